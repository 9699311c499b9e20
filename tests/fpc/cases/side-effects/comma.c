/* The comma operator: each part runs in order, the value is the last one. */
#include <stdio.h>

static int log_value(int v)
{
    printf("log %d\n", v);
    return v;
}

int main(void)
{
    int a = 1, b = 2;
    /* a++ and b++ finish before a + b is read, so x is 2 + 3 = 5. */
    int x = (a++, b++, a + b);
    printf("x %d a %d b %d\n", x, a, b);

    int i, j, steps = 0;
    for (i = 0, j = 10; i < j; i++, j--)
        steps++;
    printf("steps %d i %d j %d\n", steps, i, j);

    int c = 0, n = 0;
    /* Only c < 3 decides the loop; log_value runs for 0 through 3, leaving c at 3 and n at 4. */
    while (c = log_value(n), n++, c < 3)
        ;
    printf("c %d n %d\n", c, n);

    int y = (log_value(1), log_value(2), log_value(3)) * 10;
    printf("y %d\n", y);

    int arr[3] = {7, 8, 9};
    int k = 0;
    /* k is incremented twice before it is read, so arr[2], which is 9, is picked. */
    int pick = arr[(k++, k++, k)];
    printf("pick %d k %d\n", pick, k);

    int t = 5;
    if (t--, t > 3)
        printf("t %d after if\n", t);
    return x + steps + y; /* 5 + 5 + 30 */
}
