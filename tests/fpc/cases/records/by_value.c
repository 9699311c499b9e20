/* Structs are values: assignment copies, parameters are copies, results are copies. */
#include <stdio.h>

struct vec {
    int x, y;
};

struct named {
    char name[12];
    int scores[3];
    struct vec pos;
};

/* a and b are copies of the caller's structs, and r is returned by value, so the caller receives
   its own struct. */
static struct vec add(struct vec a, struct vec b)
{
    struct vec r = {a.x + b.x, a.y + b.y};
    return r;
}

/* n is a copy of the argument, including its arrays, so these writes never reach the caller's
   struct; the result is 999 + -1 = 998. */
static int mutate(struct named n)
{
    n.scores[0] = 999;
    n.name[0] = 'X';
    n.pos.x = -1;
    return n.scores[0] + n.pos.x;
}

static struct named make(const char *name, int base)
{
    /* name starts all zero and the loop copies at most 11 characters, so name[11] stays 0 and the
       string stays terminated even for a longer input. */
    struct named n = {{0}, {base, base + 1, base + 2}, {base * 10, base * 20}};
    for (int i = 0; name[i] && i < 11; i++)
        n.name[i] = name[i];
    return n;
}

static void show(const char *label, struct named n)
{
    printf("%s: %s [%d %d %d] (%d, %d)\n", label, n.name, n.scores[0], n.scores[1], n.scores[2], n.pos.x,
           n.pos.y);
}

int main(void)
{
    struct vec a = {1, 2}, b = {10, 20};
    struct vec c = add(a, b);
    printf("c (%d, %d)\n", c.x, c.y);
    /* The inner add(a, a) gives (2, 4), so c becomes (11, 22) + (2, 4) = (13, 26). */
    c = add(c, add(a, a));
    printf("c (%d, %d)\n", c.x, c.y);
    printf("add(...).y = %d\n", add(b, b).y);

    struct named first = make("first", 5);
    /* Struct assignment copies the embedded arrays too, so the changes to second below leave first
       unchanged. */
    struct named second = first;
    second.scores[1] = 42;
    second.name[0] = 'F';
    second.pos = a;
    show("first", first);
    show("second", second);
    printf("mutate returned %d\n", mutate(first));
    show("first again", first);

    struct named list[2];
    list[0] = make("zero", 1);
    list[1] = list[0];
    list[1].pos.y = 77;
    show("list0", list[0]);
    show("list1", list[1]);

    struct vec p, q;
    /* q = b yields a value that is then stored in p, so p and q are separate copies and changing
       q.x leaves p alone. */
    p = q = b;
    q.x = 0;
    printf("p (%d, %d) q (%d, %d)\n", p.x, p.y, q.x, q.y);
    struct vec *pp = &p;
    struct vec copy = *pp;
    pp->y = 5;
    printf("copy (%d, %d) p (%d, %d)\n", copy.x, copy.y, p.x, p.y);
    /* make("first", 5) set pos to (50, 100); divided by 50 that equals a, so same is 1. */
    int same = a.x == first.pos.x / 50 && a.y == first.pos.y / 50;
    printf("same %d\n", same);
    return c.x + c.y; /* 13 + 26 */
}
