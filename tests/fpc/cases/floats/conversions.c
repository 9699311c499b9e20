/* Floating to integer conversions truncate toward zero; integer to floating rounds. */
#include <stdio.h>

/* Converts doubles to each integer width, integers to float and double, and runs compound
   assignments whose floating result is truncated back into an int; exits with the final i. */
int main(void)
{
    double vals[] = {2.9, -2.9, 0.5, -0.5, 1e9, -1e9, 2147483647.0, -2147483648.0, 123.999999};
    for (unsigned i = 0; i < sizeof vals / sizeof vals[0]; i++) {
        int t = (int)vals[i];
        long lt = (long)vals[i];
        printf("%g -> int %d long %ld\n", vals[i], t, lt);
    }
    printf("(unsigned)3.7 = %u, (unsigned)4e9 = %u\n", (unsigned)3.7, (unsigned)4e9);
    printf("(char)65.9 = %c, (unsigned char)255.5 = %d, (short)-300.7 = %d\n", (char)65.9,
           (unsigned char)255.5, (short)-300.7);
    printf("(long)1e18 = %ld, (unsigned long)1.8e19 = %lu\n", (long)1e18, (unsigned long)1.8e19);

    int i16 = 16777217;
    /* 16777217 needs 25 significant bits and float keeps 24, so it rounds to 16777216. */
    float f16 = i16;
    printf("16777217 -> float %.1f\n", f16);
    long l53 = 9007199254740993L;
    double d53 = l53;
    printf("2^53 + 1 -> double %.1f\n", d53);
    unsigned int umax = 4294967295u;
    double dumax = umax;
    printf("UINT_MAX -> double %.1f\n", dumax);
    int m1 = -1;
    printf("(double)-1 = %g, (double)(unsigned)-1 = %g\n", (double)m1, (double)(unsigned)m1);
    unsigned long ubig = 18446744073709551615UL;
    /* ULONG_MAX rounds up to 2^64, 18446744073709551616.0. */
    printf("ULONG_MAX -> double %.1f\n", (double)ubig);

    double d = 0.1;
    float fd = d;
    printf("0.1 -> float -> double %.17g\n", (double)fd);
    double rounded = 2.5, r2 = 3.5;
    printf("(int)(2.5 + 0.5) = %d, (int)(3.5 + 0.5) = %d\n", (int)(rounded + 0.5), (int)(r2 + 0.5));

    int i = 10;
    i *= 2.5;
    printf("10 *= 2.5 -> %d\n", i);
    /* i is 25 here; 25 / 0.3 is about 83.3 and truncates to 83, += 0.9 keeps 83, and -= 0.5 then
       gives 82. */
    i /= 0.3;
    printf("/= 0.3 -> %d\n", i);
    i += 0.9;
    printf("+= 0.9 -> %d\n", i);
    i -= 0.5;
    printf("-= 0.5 -> %d\n", i);
    char c = 'A';
    c += 1.7;
    printf("'A' += 1.7 -> %c\n", c);

    /* 7 / 2 is integer division giving 3, and adding 3.5 makes 6.5. */
    double frac = 7 / 2 + 7 / 2.0;
    printf("7 / 2 + 7 / 2.0 = %g\n", frac);
    return i;
}
