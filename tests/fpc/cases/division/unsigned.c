/* Unsigned division, and signed operands converted to unsigned before dividing. */
#include <stdio.h>

/* Divides unsigned values of each width, and signed operands that convert to unsigned first,
   printing quotients and remainders; twelve divisions of 1000003 fold into acc, whose remainder by
   97 is the exit status. */
int main(void)
{
    unsigned int u = 4294967295u;
    printf("%u / 2 = %u, %% 2 = %u\n", u, u / 2, u % 2);
    printf("%u / 10 = %u, %% 10 = %u\n", u, u / 10, u % 10);

    int neg = -7;
    unsigned int two = 2;
    /* -7 converts to 4294967289 before dividing, so the quotient is 2147483644 and the remainder
       1. */
    printf("-7 / 2u = %u, -7 %% 2u = %u\n", neg / two, neg % two);
    printf("-7 %% 3u = %u\n", neg % 3u);
    printf("(unsigned)-7 / 3 = %u\n", (unsigned)-7 / 3);

    unsigned char uc = 200;
    signed char sc = -3;
    printf("uchar 200 / schar -3 = %d, %% = %d\n", uc / sc, uc % sc);

    unsigned short us = 65000;
    short ss = -7;
    printf("ushort 65000 / short -7 = %d\n", us / ss);

    unsigned long ul = 18446744073709551615UL;
    printf("%lu / 3 = %lu, %% 7 = %lu\n", ul, ul / 3, ul % 7);
    long ln = -10;
    printf("-10L / 3UL = %lu\n", ln / 3UL);
    /* long holds every unsigned int, so 3u becomes long and -10 / 3 truncates to -3. */
    printf("-10L / 3u = %ld (long holds every unsigned)\n", ln / 3u);

    unsigned int acc = 0;
    for (unsigned int d = 1; d <= 12; d++) {
        unsigned int q = 1000003u / d, r = 1000003u % d;
        acc = acc * 31u + q + r;
        printf("1000003 / %u = %u r %u\n", d, q, r);
    }
    printf("acc %u\n", acc);

    unsigned int v = 100;
    v /= 7;
    v %= 5;
    printf("100 /= 7 %%= 5 -> %u\n", v);

    return (int)(acc % 97);
}
