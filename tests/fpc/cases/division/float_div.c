/* Division of floating values, and integer division inside floating expressions. */
#include <stdio.h>

int main(void)
{
    double third = 1.0 / 3;
    printf("1.0 / 3 = %.17g\n", third);
    /* The operand types decide each result. 7 / 2 is integer 3, while any double operand gives
       3.5. (double)(7 / 2) converts after truncation and gives 3. */
    printf("7 / 2 = %d, 7 / 2.0 = %g, (double)7 / 2 = %g, (double)(7 / 2) = %g\n", 7 / 2, 7 / 2.0,
           (double)7 / 2, (double)(7 / 2));
    printf("-7.5 / 2 = %g\n", -7.5 / 2);
    /* Conversion to int truncates toward zero, so -3.5 becomes -3. */
    printf("(int)(-7.0 / 2) = %d\n", (int)(-7.0 / 2));
    /* Evaluation is left to right. 3 / 2 is already 1 before the double multiply, giving 2, while
       the other expression gives 3. */
    printf("3 / 2 * 2.0 = %g, 3 / 2.0 * 2 = %g\n", 3 / 2 * 2.0, 3 / 2.0 * 2);

    float f = 10.0f;
    float fq = f / 3.0f;
    printf("10f / 3f = %.9g (as double %.17g)\n", fq, (double)fq);
    /* f is converted to double here, so this quotient has double precision, unlike fq. */
    double dq = f / 3.0;
    printf("10f / 3.0 = %.17g\n", dq);

    double zero = 0.0;
    double inf = 1.0 / zero;
    double ninf = -1.0 / zero;
    printf("1 / 0.0 = %f, -1 / 0.0 = %f, inf > 1e308: %d\n", inf, ninf, inf > 1e308);
    /* Under IEEE 754, 0.0 / 0.0 is a NaN, which compares unequal even to itself. */
    double nan = zero / zero;
    printf("nan == nan: %d, nan != nan: %d\n", nan == nan, nan != nan);

    int i = 17;
    double ratio = i / 4;
    double ratio2 = i / 4.0;
    printf("17 / 4 into double %g, 17 / 4.0 = %g\n", ratio, ratio2);

    double x = 100.0;
    int steps = 0;
    /* Dividing 100 by 3 repeatedly gives 33.3, 11.1, 3.7, 1.23, 0.41, so steps ends at 5. */
    while (x > 1.0) {
        x /= 3;
        steps++;
    }
    printf("steps %d x %.17g\n", steps, x);

    long double ld = 1.0L / 3;
    printf("1.0L / 3 = %.20Lf\n", ld);

    return steps * 10 + (int)(ratio2 * 4); /* 50 + 17 = 67 */
}
