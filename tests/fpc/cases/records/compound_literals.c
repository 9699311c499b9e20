/* Compound literals: struct and array values made in place, at block and file scope. */
#include <stdio.h>

struct point {
    int x, y;
};

/* File-scope compound literals have static storage, so primes and corner point at objects that
   last for the whole run. */
static int *primes = (int[]){2, 3, 5, 7};
static struct point *corner = &(struct point){9, 9};

static int manhattan(struct point p)
{
    return (p.x < 0 ? -p.x : p.x) + (p.y < 0 ? -p.y : p.y);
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
    struct point p = (struct point){3, -4};
    printf("p (%d, %d) manhattan %d\n", p.x, p.y, manhattan(p));
    printf("literal argument %d\n", manhattan((struct point){.y = -7, .x = 1}));
    printf("sum %d\n", sum((int[]){1, 2, 3, 4, 5}, 5));
    /* Only the first element is given, so the rest start at zero and v prints 10 0 30. */
    int *v = (int[3]){10};
    v[2] = 30;
    printf("v %d %d %d\n", v[0], v[1], v[2]);
    printf("primes %d %d, corner (%d, %d)\n", primes[0], primes[3], corner->x, corner->y);
    corner->x = 1;
    /* This block-scope literal lasts until main's block ends; the loop adds 0, 1 and 2, leaving q
       at (3, -3). */
    struct point *q = &(struct point){0, 0};
    for (int i = 0; i < 3; i++) {
        q->x += i;
        q->y -= i;
    }
    printf("q (%d, %d) corner.x %d\n", q->x, q->y, corner->x);
    /* The right side reads p.y and p.x before p is overwritten, so (3, -4) becomes (-4, 3). */
    p = (struct point){p.y, p.x};
    printf("swapped (%d, %d)\n", p.x, p.y);
    return manhattan(p) + sum(primes, 4); /* 7 + 17 */
}
