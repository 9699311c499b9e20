/* float arithmetic stays in float; a float passed to printf's ... becomes a double. */
#include <stdio.h>

/* Runs the same operations in float and double to show the two roundings of 0.1, absorption at
   2^24, accumulated rounding, non-associative sums, subnormals and overflow; exits with ten times
   1.1f^12, truncated. */
int main(void)
{
    float f = 0.1f;
    double d = 0.1;
    printf("0.1f = %.20f\n0.1  = %.20f\n", f, d);
    /* f widens to double here, and that value differs from the double 0.1, so the first test is 0. */
    printf("f == 0.1: %d, f == 0.1f: %d, (double)f == d: %d\n", f == 0.1, f == 0.1f, (double)f == d);

    float big = 16777216.0f;
    float bigPlus = big + 1.0f;
    printf("2^24 + 1 in float: %.1f, equal: %d\n", bigPlus, bigPlus == big);
    double dbig = big + 1.0;
    printf("2^24 + 1.0 in double: %.1f\n", dbig);

    float third = 1.0f / 3.0f;
    printf("1f / 3f = %.20f\n", third);
    float sum = 0.0f;
    for (int i = 0; i < 10; i++)
        sum += 0.1f;
    printf("ten 0.1f: %.9g, == 1: %d\n", sum, sum == 1.0f);
    double dsum = 0.0;
    for (int i = 0; i < 10; i++)
        dsum += 0.1;
    printf("ten 0.1: %.17g, == 1: %d\n", dsum, dsum == 1.0);

    float prod = 1.0f;
    for (int i = 1; i <= 12; i++)
        prod *= 1.1f;
    printf("1.1f^12 = %.9g\n", prod);

    float a = 1e20f, b = -1e20f, c = 1.0f;
    /* b + c rounds back to b in float, so the second grouping gives 0 while the first gives 1. */
    printf("(a + b) + c = %g, a + (b + c) = %g\n", (a + b) + c, a + (b + c));
    float tiny = 1e-45f;
    printf("denormal %g, half of it %g\n", tiny, tiny / 2);
    double huge = 1e308;
    printf("1e308 * 10 = %f, float 3e38 * 10 = %f\n", huge * 10, 3e38f * 10.0f);
    printf("sizeof float %zu double %zu 1.0f %zu 1.0 %zu\n", sizeof(float), sizeof(double), sizeof 1.0f,
           sizeof 1.0);
    return (int)(prod * 10); /* 31 */
}
