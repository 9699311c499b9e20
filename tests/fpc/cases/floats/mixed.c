/* Mixed integer and floating expressions, comparisons and a Newton iteration. */
#include <stdio.h>

/* Takes Newton square roots, averages ints with a float division and mixes int, unsigned, long,
   float and double operands; exits with ten times root(50), truncated. */
static double root(double v)
{
    /* Starting at the larger of v and 1 keeps x nonzero when v is 0. */
    double x = v > 1 ? v : 1;
    for (int i = 0; i < 30; i++)
        x = (x + v / x) / 2;
    return x;
}

static float average(const int *values, int n)
{
    long total = 0;
    for (int i = 0; i < n; i++)
        total += values[i];
    return (float)total / n;
}

int main(void)
{
    printf("root(2) = %.17g, root(1e10) = %.17g\n", root(2), root(1e10));
    int values[] = {3, 4, 4, 9};
    printf("average %.9g\n", average(values, 4));
    double c = 1.0;
    for (int i = 0; i < 5; i++) {
        c = c * 3 / 2 + i;
        printf("c %d = %.17g\n", i, c);
    }
    float f = 1.0f;
    double d = 1.0;
    int n = 3;
    printf("n / 2 * f = %g, n / 2.0f = %g, f / n = %.9g, d / n = %.17g\n", n / 2 * f, n / 2.0f, f / n,
           d / n);
    unsigned u = 3000000000u;
    printf("u * 1.5 = %.1f, u + 0.5f = %.1f\n", u * 1.5, u + 0.5f);
    long big = 123456789012345L;
    printf("big * 0.5 = %.1f\n", big * 0.5);
    printf("1.5 > 1: %d, -0.5 < 0: %d, 2.0f == 2: %d\n", 1.5 > 1, -0.5 < 0, 2.0f == 2);
    double acc = 0;
    /* 143 of the 1000 values of i are multiples of 7, so acc ends at 143 * 0.25 - 857 * 0.125 =
       -71.375. */
    for (int i = 0; i < 1000; i++)
        acc += i % 7 == 0 ? 0.25 : -0.125;
    printf("acc %.6f\n", acc);
    return (int)(root(50) * 10); /* 70 */
}
