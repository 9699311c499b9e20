/* Unsigned arithmetic wraps modulo 2^32 (or 2^64), and mixed comparisons convert. */
#include <stdio.h>

/* Prints results that run below 0 or past the top of each unsigned width, then compares signed
   with unsigned operands of each width; exits with twice big modulo 200. */
int main(void)
{
    unsigned int zero = 0;
    unsigned int m1 = zero - 1;
    printf("0u - 1 = %u\n", m1);

    unsigned int big = 4000000000u;
    unsigned int twice = big + big;
    printf("big + big = %u\n", twice);
    unsigned int prod = big * 7u;
    printf("big * 7 = %u\n", prod);
    /* Negation gives 2^32 - 4000000000 = 294967296. */
    unsigned int negated = -big;
    printf("-big = %u\n", negated);
    printf("~0u = %u, ~0u >> 1 = %u\n", ~0u, ~0u >> 1);

    unsigned int a = 0xFFFFFFF0u, b = 0x20u;
    /* A wrapped sum is smaller than its operand: here it is 0x10, so this branch runs. */
    if (a + b < a)
        printf("a + b wrapped to %u\n", a + b);
    else
        printf("a + b did not wrap\n");

    unsigned int c = 100;
    printf("a + b < c: %d\n", a + b < c);
    printf("a + b > c: %d\n", a + b > c);

    int neg = -1;
    unsigned int one = 1;
    /* -1 converts to 4294967295, so this prints 0. */
    printf("-1 < 1u: %d\n", neg < one);
    long lneg = -1;
    /* long holds every unsigned int, so 1u becomes long and -1L stays negative: this prints 1. */
    printf("-1L < 1u: %d\n", lneg < one);
    unsigned long ul = 1;
    printf("-1 < 1UL: %d\n", neg < ul);

    unsigned long long ull = 0;
    ull -= 1;
    printf("0ULL - 1 = %llu\n", ull);
    ull += 2;
    printf("plus 2 = %llu\n", ull);

    unsigned char ucount = 250;
    for (int i = 0; i < 10; i++)
        ucount++;
    printf("uchar 250 + 10 = %u\n", ucount);

    unsigned short sdown = 3;
    sdown -= 5;
    printf("ushort 3 - 5 = %u\n", sdown);

    unsigned int diff = 3u - 5u;
    printf("3u - 5u = %u, > 10: %d\n", diff, diff > 10);

    return (int)(twice % 200); /* 3705032704 % 200 = 104 */
}
