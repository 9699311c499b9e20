/* C tells names apart by case; Pascal does not. */
#include <stdio.h>

/* a and A are separate globals, so assigning one leaves the other unchanged. */
int a = 1, A = 2;
int Begin = 10, BEGIN = 20, begin = 30;

struct Point {
    /* x and X are separate members, so p = {1, 2} sets x to 1 and X to 2. */
    int x, X;
};

typedef struct Point point;

static int value(int n)
{
    return n + 1;
}

/* value and Value are separate functions: value(4) is 5 and Value(40) is 4000. */
static int Value(int n)
{
    return n * 100;
}

enum { RED = 7 };

int main(void)
{
    /* The local red is distinct from the enumerator RED and holds 8. */
    int red = RED + 1;
    int n = 4, N = 40;
    point p = {1, 2};
    struct Point Pt = {3, 4};
    printf("a %d A %d\n", a, A);
    a = 5;
    printf("after a = 5: a %d A %d\n", a, A);
    /* A becomes 2 + 5 = 7. */
    A += a;
    printf("after A += a: a %d A %d\n", a, A);
    printf("Begin %d BEGIN %d begin %d\n", Begin, BEGIN, begin);
    printf("value %d Value %d\n", value(n), Value(N));
    printf("p.x %d p.X %d Pt.x %d Pt.X %d\n", p.x, p.X, Pt.x, Pt.X);
    p.X = 9;
    printf("p.x %d p.X %d\n", p.x, p.X);
    printf("RED %d red %d\n", RED, red);
    {
        int i = 1, I = 2, Ii = 3, iI = 4;
        printf("i %d I %d Ii %d iI %d\n", i, I, Ii, iI);
    }
    return A + begin + n; /* 7 + 30 + 4 */
}
