/* Block variables hide outer ones of the same name until their block ends. */
#include <stdio.h>

static int x = 1;
static double shade = 0.5;

static int useGlobal(void)
{
    /* Only the file-scope x is visible here, so main's local x of 2 has no effect and the result
       is 100. */
    return x * 100;
}

static int param(int x)
{
    /* For param(5): r starts at 5, adds 50 from the block's x and 1 from 0.25 * 4. It adds 50
       again once the double x's scope ends, then the parameter 5, for 111. */
    int r = x;
    {
        int x = 50;
        r += x;
        {
            double x = 0.25;
            r += (int)(x * 4);
        }
        r += x;
    }
    return r + x;
}

int main(void)
{
    printf("global x %d\n", x);
    int x = 2;
    printf("main x %d, useGlobal %d\n", x, useGlobal());
    {
        int x = 3;
        printf("block x %d\n", x);
        {
            char x = 'c';
            printf("inner x %c\n", x);
        }
        x += 10;
        printf("block x %d\n", x);
    }
    printf("main x %d\n", x);
    int total = 0;
    /* The for's x exists only inside the loop, so main's x is still 2 afterwards. */
    for (int x = 0; x < 4; x++)
        total += x;
    printf("total %d, x after the for %d\n", total, x);
    for (int i = 0; i < 2; i++) {
        int x = i * 7;
        printf("loop body x %d\n", x);
    }
    if (x == 2) {
        double shade = 9.0;
        printf("shade %g\n", shade);
    }
    printf("global shade %g\n", shade);
    printf("param(5) %d\n", param(5));
    {
        int a = 1;
        {
            /* Each declarator's scope starts at its own end, so b reads the outer a (1) before the
               inner a = 40 begins. b is 2. */
            int b = a + 1, a = 40;
            printf("b %d a %d\n", b, a);
        }
        printf("a %d\n", a);
    }
    return x + total + param(5); /* 2 + 6 + 111 */
}
