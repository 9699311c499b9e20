/* abs and labs from <stdlib.h>; sqrt, pow, floor, ceil, fabs, fmod, sin, exp, log from libm. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    printf("abs %d %d labs %ld\n", abs(-17), abs(17), labs(-5000000000L));
    double vals[] = {2.0, 10.0, 0.25, 1e6};
    for (int i = 0; i < 4; i++)
        printf("sqrt(%g) = %.15g\n", vals[i], sqrt(vals[i]));
    printf("pow %g %g %.10g\n", pow(2, 10), pow(9, 0.5), pow(1.5, 7.25));
    printf("floor %g %g ceil %g %g\n", floor(2.7), floor(-2.7), ceil(2.2), ceil(-2.2));
    /* fmod keeps the sign of the dividend, so fmod(10.5, 3) is 1.5 and fmod(-10.5, 3) is -1.5. */
    printf("fabs %g fmod %g %g\n", fabs(-3.25), fmod(10.5, 3), fmod(-10.5, 3));
    printf("sin %.6f cos %.6f atan2 %.6f\n", sin(1.0), cos(1.0), atan2(1.0, -1.0));
    printf("exp %.10f log %.10f log10 %g\n", exp(1.0), log(10.0), log10(1000.0));
    /* sqrt(2.0) is rounded, so with 17 digits the product shows as 2.0000000000000004 rather than
       2. */
    printf("round-trip %.17g\n", sqrt(2.0) * sqrt(2.0));
    float f = sqrtf(2.0f);
    printf("sqrtf %.9g\n", f);
    /* hypot(3, 4) is 5, and the cast truncates toward zero. */
    int hyp = (int)hypot(3.0, 4.0);
    printf("hypot %d\n", hyp);
    return (int)sqrt(2500.0) + hyp; /* 50 + 5 */
}
