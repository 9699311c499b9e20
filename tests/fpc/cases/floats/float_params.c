/* float parameters and results of prototyped functions stay float; floats in structs by value. */
#include <stdio.h>

/* Passes floats and all-float structs by value through prototyped functions: arguments convert to
   float, results stay float, and a callee's edits to its copy stay there. */
struct sample {
    float value;
    float weight;
};

static float scale(float x, float by)
{
    return x * by;
}

static float weighted(struct sample s)
{
    return s.value * s.weight;
}

static struct sample halve(struct sample s)
{
    s.value /= 2;
    s.weight /= 2;
    return s;
}

static double widen(float f)
{
    return f;
}

int main(void)
{
    float third = scale(1.0f, 1.0f / 3.0f);
    printf("third %.10f\n", third);
    /* The int argument converts to the float parameter and rounds to 16777216. */
    printf("scale int args %.9g\n", scale(16777217, 1));
    struct sample s = {0.1f, 3.0f};
    printf("weighted %.10f\n", weighted(s));
    struct sample h = halve(s);
    printf("halved %.10f %.10f, original %.10f\n", h.value, h.weight, s.value);
    printf("widen %.17g\n", widen(0.1f));
    float acc = 0;
    for (int i = 1; i <= 10; i++)
        acc += scale(0.1f, (float)i);
    printf("acc %.9g\n", acc);
    float big = 1e30f;
    /* The float product overflows to infinity. */
    printf("big * big %f\n", scale(big, big));
    return (int)(acc * 2); /* 11 */
}
