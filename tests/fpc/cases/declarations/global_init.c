/* Initialised globals: nested aggregates, zero-filled rests, designators, addresses, strings. */
#include <stdio.h>

struct inner {
    char c;
    double d;
};

struct outer {
    int a;
    int b[3];
    struct inner in;
    const char *name;
};

struct node {
    int value;
    struct node *next;
};

static int twice(int x) { return 2 * x; }

/* Elements without an initialiser are zero, so counts is 1, 2 and eight zeros. */
int counts[10] = {1, 2};
/* After [1] = 3, the next plain value goes to index 2, giving 0 3 9 0 7 0. */
int designated[6] = {[4] = 7, [1] = 3, 9};
struct outer full = {1, {2, 3}, {'x', 2.5}, "full"};
/* Designators may name members in any order. Unnamed members, including name, are zeroed, so name
   is a null pointer. */
struct outer partial = {.in.d = -1.25, .a = 4};
/* Array designators can jump backwards: [2] is set first, then [0]. The undesignated third
   initialiser then fills index 1, setting only its name. */
struct outer many[3] = {[2] = {.b = {[2] = 8}}, [0] = {5, {6}, {'y', 0.5}, "first"}, {.name = "second"}};
/* A short inner brace zero-fills only its own row, so matrix row 1 is 4 0 0. */
int matrix[2][3] = {{1, 2, 3}, {4}};
int flat[2][2] = {{1, 2}, {3}};
/* The string takes 7 bytes plus the terminator. The remaining bytes up to 16 are zero, so
   gname[15] prints 0. */
char gname[16] = "morvane";
/* With no size given, the array takes the string length plus the terminator: 6 bytes. */
char sized[] = "sized";
const char *words[] = {"alpha", "beta", 0};
/* Addresses of static objects are constant expressions, and gp2 - counts is 5. */
int *gp = &counts[1];
int *gp2 = counts + 5;
struct node n1 = {1, 0};
struct node n2 = {2, &n1};
/* The nodes link n3 to n2 to n1, so walking from n3 builds chain 321. */
struct node n3 = {3, &n2};
int (*fp)(int) = twice;
/* inName points at gname[3], so it prints the string from its fourth character on. */
char *inName = gname + 3;
double zeros[4];
long bigs[] = {1L << 40, -1, 0x7FFFFFFFFFFFFFFF};
unsigned char bytes[] = {255, 0x80, 'A', '\n'};
/* pairs[1] gets only its c; its d is 0. */
struct inner pairs[] = {{'a', 1}, {'b'}};
/* unset, like zeros, has static storage and no initialiser, so it reads as 0. */
int unset;

int main(void)
{
    for (int i = 0; i < 10; i++)
        printf("%d ", counts[i]);
    printf("\n");
    for (int i = 0; i < 6; i++)
        printf("%d ", designated[i]);
    printf("\n");
    printf("full %d [%d %d %d] %c %g %s\n", full.a, full.b[0], full.b[1], full.b[2], full.in.c, full.in.d,
           full.name);
    printf("partial %d [%d %d %d] %d %g %s\n", partial.a, partial.b[0], partial.b[1], partial.b[2], partial.in.c,
           partial.in.d, partial.name ? partial.name : "(null)");
    for (int i = 0; i < 3; i++)
        printf("many[%d] %d [%d %d %d] %d %g %s\n", i, many[i].a, many[i].b[0], many[i].b[1], many[i].b[2],
               many[i].in.c, many[i].in.d, many[i].name ? many[i].name : "(null)");
    printf("matrix %d %d %d %d %d %d flat %d %d %d %d\n", matrix[0][0], matrix[0][1], matrix[0][2], matrix[1][0],
           matrix[1][1], matrix[1][2], flat[0][0], flat[0][1], flat[1][0], flat[1][1]);
    printf("gname %s sizeof %zu last %d, sized %s sizeof %zu\n", gname, sizeof gname, gname[15], sized,
           sizeof sized);
    printf("words %s %s %p\n", words[0], words[1], (void *)words[2]);
    *gp += 40;
    printf("*gp %d counts[1] %d gp2 - counts %td\n", *gp, counts[1], gp2 - counts);
    int chain = 0;
    for (struct node *n = &n3; n; n = n->next)
        chain = chain * 10 + n->value;
    printf("chain %d fp(21) %d inName %s\n", chain, fp(21), inName);
    printf("zeros %g %g bigs %ld %ld %ld\n", zeros[0], zeros[3], bigs[0], bigs[1], bigs[2]);
    printf("bytes %d %d %d %d sizeof %zu\n", bytes[0], bytes[1], bytes[2], bytes[3], sizeof bytes);
    printf("pairs %c %g %c %g unset %d\n", pairs[0].c, pairs[0].d, pairs[1].c, pairs[1].d, unset);
    return chain % 256; /* 321 % 256 = 65 */
}
