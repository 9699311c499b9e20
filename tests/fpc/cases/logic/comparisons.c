/* Comparisons and ! give int 0 or 1, usable as numbers. */
#include <stdio.h>

static int sign(int x)
{
    return (x > 0) - (x < 0);
}

int main(void)
{
    int a = 3, b = 5;
    /* Each comparison is 0 or 1 and acts as a digit: 1 + 0 + 100 + 0 = 101. */
    int r = (a < b) + (b < a) * 10 + (a == 3) * 100 + (a != 3) * 1000;
    printf("r = %d\n", r);
    /* ~!0 is ~1, which is -2 in two's complement, and -!0 is -1. */
    printf("!0 = %d, !5 = %d, !!-3 = %d, ~!0 = %d, -!0 = %d\n", !0, !5, !!-3, ~!0, -!0);
    printf("(a < b) == (b > a): %d\n", (a < b) == (b > a));
    /* A comparison has type int, so this prints sizeof(int). */
    printf("sizeof(a < b) = %zu\n", sizeof(a < b));
    printf("sign: %d %d %d\n", sign(-9), sign(0), sign(42));

    int count = 0;
    /* For -5..5 there are five even values, and 3, 4 and 5 each add 2, so count is 5 + 6 = 11. */
    for (int i = -5; i <= 5; i++)
        count += (i % 2 == 0) + (i > 2) * 2;
    printf("count %d\n", count);

    int t[2] = {10, 20};
    printf("t[a < b] = %d, t[a > b] = %d\n", t[a < b], t[a > b]);

    /* Conversion to _Bool gives 1 for any nonzero number or non-null pointer and 0 otherwise. */
    _Bool flag = 5;
    _Bool off = 0.0;
    int *pa = &a;
    _Bool fromPtr = pa;
    printf("_Bool 5 -> %d, 0.0 -> %d, &a -> %d, sum %d\n", flag, off, fromPtr, flag + fromPtr + 1);
    /* flag + 1 is the int 2, which becomes 1 again when stored in the _Bool. */
    flag = flag + 1;
    printf("_Bool 1 + 1 -> %d\n", flag);

    double x = 0.1;
    /* In double, 0.1 + 0.2 is not equal to 0.3, and 0.1 * 3 lands just above 0.3, so the results
       are 1, 0 and 1. */
    printf("0.1 < 0.2: %d, 0.1 + 0.2 == 0.3: %d, x * 3 > 0.3: %d\n", x < 0.2, 0.1 + 0.2 == 0.3, x * 3 > 0.3);
    char c = 'm';
    printf("c >= 'a' && c <= 'z': %d\n", c >= 'a' && c <= 'z');
    printf("(a < b) << 3 = %d, -(a < b) = %d, (a == b) ^ 1 = %d\n", (a < b) << 3, -(a < b), (a == b) ^ 1);
    int eq = (a == b) == 0;
    printf("(a == b) == 0: %d\n", eq);
    /* 101 + 11 gives 112. */
    return r + count;
}
