/* long double is the 80-bit extended type on x86-64, stored in 16 bytes. */
#include <float.h>
#include <stdio.h>

/* Computes in long double, prints its size and limits beside double's, and returns its precision,
   measured by halving x until 1.0L + x equals 1.0L. */
int main(void)
{
    long double third = 1.0L / 3;
    printf("1/3 = %.25Lf\n", third);
    printf("sizeof(long double) = %zu\n", sizeof(long double));
    long double big = 1e308L;
    /* 1e309 is beyond double's range but not long double's, so the product stays finite. */
    big *= 10;
    printf("1e308L * 10 = %Lg\n", big);
    printf("LDBL_EPSILON = %Lg, DBL_EPSILON = %g, FLT_EPSILON = %g\n", LDBL_EPSILON, DBL_EPSILON,
           (double)FLT_EPSILON);
    printf("LDBL_MANT_DIG = %d, DBL_MANT_DIG = %d\n", LDBL_MANT_DIG, DBL_MANT_DIG);

    long double x = 1.0L;
    int bits = 0;
    /* Ends when x reaches 2^-64, after 64 halvings, since 1.0L absorbs it. */
    while (1.0L + x != 1.0L) {
        x /= 2;
        bits++;
    }
    printf("bits of precision: %d\n", bits);

    double d = (double)third;
    printf("back to double %.17g\n", d);
    long double sum = 0;
    for (int i = 1; i <= 100; i++)
        sum += 1.0L / i;
    printf("harmonic(100) = %.18Lf\n", sum);
    long long ll = (long long)(sum * 1e15L);
    printf("scaled %lld\n", ll);
    long double fromLong = 9007199254740993LL;
    printf("2^53 + 1 exact: %.1Lf\n", fromLong);
    return bits; /* 64 */
}
