/* Local initialisers: partial arrays zero-filled, structs, strings, values from earlier locals and calls. */
#include <stdio.h>

struct rec {
    int id;
    char name[8];
    double w;
    int tags[3];
};

static int seven(void)
{
    return 7;
}

static int sum(const int *v, int n)
{
    int s = 0;
    for (int i = 0; i < n; i++)
        s += v[i];
    return s;
}

int main(void)
{
    for (int round = 0; round < 2; round++) {
        /* Automatic aggregates are initialised again on every pass. The elements after the two
           given values are zero each round, even though arr[5] was set to 99 at the end of the
           previous pass. */
        int arr[6] = {round + 1, seven()};
        /* Only name and tags[1] are given, so id, w and the other tags are zero each round. */
        struct rec r = {.name = "rec", .tags = {[1] = round + 5}};
        /* buf gets 'a', 'b' and six zero bytes, so buf[7] reads 0 again despite the 'z' written in
           the previous round. */
        char buf[8] = "ab";
        printf("round %d: arr", round);
        for (int i = 0; i < 6; i++)
            printf(" %d", arr[i]);
        printf(" | r %d %s %g [%d %d %d] | buf", r.id, r.name, r.w, r.tags[0], r.tags[1], r.tags[2]);
        for (int i = 0; i < 8; i++)
            printf(" %d", buf[i]);
        printf("\n");
        arr[5] = 99;
        r.id = 1;
        buf[7] = 'z';
    }
    /* Each declarator is initialised in order, so b sees a = 3 and c sees b = 6, making c 13. */
    int a = 3, b = a * 2, c = b + seven();
    printf("a %d b %d c %d\n", a, b, c);
    int v[] = {a, b, c, a + b + c};
    printf("sizeof v %zu sum %d\n", sizeof v, sum(v, 4));
    /* Positional initialisers follow member order: id 3, name "x", w 6.5 and tags 6 0 0. */
    struct rec copy = {a, "x", c / 2.0, {b}};
    printf("copy %d %s %g %d\n", copy.id, copy.name, copy.w, copy.tags[0]);
    int grid[2][3] = {{1}, {2, 3}};
    printf("grid %d %d %d %d %d %d\n", grid[0][0], grid[0][1], grid[0][2], grid[1][0], grid[1][1], grid[1][2]);
    const char *ptrs[3] = {"first"};
    printf("ptrs %s %d %d\n", ptrs[0], ptrs[1] == 0, ptrs[2] == 0);
    /* a / 2 is integer division, giving 1 before it is converted to 1.0. */
    double d = a / 2;
    float f = c;
    printf("d %g f %g\n", d, f);
    return sum(v, 4); /* 3 + 6 + 13 + 22 */
}
