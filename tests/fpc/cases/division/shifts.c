/* >> of negative values is arithmetic with gcc; << and >> on unsigned are logical. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    int vals[] = {-7, -1, -16, -123456789, INT_MIN, 7, INT_MAX};
    for (unsigned i = 0; i < sizeof vals / sizeof vals[0]; i++) {
        int v = vals[i];
        /* The sign bit is copied in, so v >> 31 gives -1 for negative values and 0 otherwise. */
        printf("%d >> 1 = %d, >> 4 = %d, >> 31 = %d\n", v, v >> 1, v >> 4, v >> 31);
    }
    for (int n = 0; n < 32; n += 5)
        printf("-123456789 >> %d = %d\n", n, -123456789 >> n);

    long l = -1L;
    /* The shift keeps the sign, so LONG_MIN >> 62 gives -2 on a 64-bit long. */
    printf("-1L >> 63 = %ld, LONG_MIN >> 62 = %ld\n", l >> 63, LONG_MIN >> 62);
    signed char sc = -128;
    /* sc is promoted to int before the shift, so -128 >> 2 is -32. */
    printf("(signed char)-128 >> 2 = %d\n", sc >> 2);
    short sh = -300;
    /* An arithmetic shift rounds toward minus infinity: -300 >> 3 is -38, not -37. */
    printf("(short)-300 >> 3 = %d\n", sh >> 3);

    unsigned int u = 0x80000000u;
    printf("0x80000000u >> 31 = %u, >> 4 = %x\n", u >> 31, u >> 4);
    unsigned int allOnes = 0xFFFFFFFFu;
    printf("0xFFFFFFFF << 4 = %x, << 31 = %x\n", allOnes << 4, allOnes << 31);
    printf("1u << 31 = %u, 1L << 40 = %ld, 1UL << 63 = %lu\n", 1u << 31, 1L << 40, 1UL << 63);

    unsigned char byte = 0x80;
    /* byte is promoted to int, so the top bit is kept and 0x80 << 1 is 256. */
    printf("(uchar)0x80 << 1 = %d\n", byte << 1);
    char count = 3;
    printf("5 << (char)3 = %d\n", 5 << count);

    int x = -1000;
    /* -1000 >> 3 is exactly -125. Negating it and shifting left by 2 gives 500. */
    x >>= 3;
    printf("-1000 >>= 3 -> %d\n", x);
    x = -x;
    x <<= 2;
    printf("negated <<= 2 -> %d\n", x);
    unsigned int ux = 0xF0000000u;
    ux >>= 28;
    printf("0xF0000000u >>= 28 -> %u\n", ux);

    int bits = 0;
    /* An unsigned m shifts logically, so it reaches zero after at most 32 steps. Each 0xA5 byte
       has 4 set bits, giving 16. */
    for (unsigned int m = 0xA5A5A5A5u; m != 0; m >>= 1)
        bits += m & 1;
    printf("popcount %d\n", bits);

    return (-200 >> 3) + 100; /* -25 + 100 = 75 */
}
