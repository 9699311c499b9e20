/* printf's floating conversions on float and double arguments. */
#include <stdio.h>

/* Prints doubles, including the subnormal 2.5e-310, through each floating conversion with width,
   precision and flags, then a float and negative zero. */
int main(void)
{
    double vals[] = {0.0, 1.0, -1.5, 3.14159265358979, 123456789.0, 0.0001, 1e-5, 1e21, 2.5e-310};
    for (unsigned i = 0; i < sizeof vals / sizeof vals[0]; i++)
        printf("[%f] [%e] [%g] [%.3e] [%10.4f] [%-12.2f] [%+g] [%a]\n", vals[i], vals[i], vals[i], vals[i],
               vals[i], vals[i], vals[i], vals[i]);
    float f = 2.718281828f;
    printf("float %f %g %.10g %e\n", f, f, f, f);
    double negZero = -0.0;
    /* Negative zero prints with its sign yet compares equal to 0.0. */
    printf("-0.0: %g %f, == 0.0: %d\n", negZero, negZero, negZero == 0.0);
    printf("%5.1f|%-5.1f|%05.1f|%.0f|%.0f|%.0f\n", 3.14159, 3.14159, 3.14159, 0.5, 1.5, 2.5);
    printf("%*.*f\n", 12, 3, 1.0 / 7);
    return 11;
}
