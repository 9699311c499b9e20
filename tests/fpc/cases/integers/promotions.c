/* Integer promotions and the usual arithmetic conversions. */
#include <stdio.h>

/* Shows chars and shorts promoting to int before arithmetic, results cut back when stored into
   narrow types, and signed operands turning unsigned beside an unsigned of equal rank. */
int main(void)
{
    char a = 100, b = 100;
    int sum = a + b;
    /* 200 does not fit signed char and is stored as -56. */
    char csum = a + b;
    printf("char 100 + 100: int %d, stored in char %d\n", sum, csum);
    printf("sizeof(a + b) %zu sizeof(a) %zu\n", sizeof(a + b), sizeof(a));

    unsigned char uc = 0x0F;
    /* uc promotes to int 15 first, so ~ gives -16, not 0xF0. */
    int notUc = ~uc;
    printf("~(uchar)0x0F = %d\n", notUc);
    unsigned char allOnes = 0xFF;
    printf("uchar 0xFF == ~0: %d, uchar 0xFF == 0xFF: %d\n", allOnes == (unsigned char)~0, allOnes == 0xFF);
    uc = -1;
    printf("uchar = -1 -> %d, uc == 255: %d, uc == -1: %d\n", uc, uc == 255, uc == -1);

    unsigned char high = 0x7F;
    int shifted = high << 24;
    /* Without the cast, 255 << 24 would exceed INT_MAX in int. */
    unsigned int ushifted = (unsigned int)allOnes << 24;
    printf("0x7F << 24 = %d, (unsigned)0xFF << 24 = %u\n", shifted, ushifted);

    unsigned short us = 65535;
    int widened = us + 1;
    printf("ushort 65535 + 1 = %d\n", widened);
    unsigned short halfMul = 40000;
    int smallMul = halfMul / 2 * 3;
    printf("ushort 40000 / 2 * 3 = %d\n", smallMul);

    signed char sc = -1;
    unsigned int fromSc = sc;
    unsigned long fromScL = sc;
    printf("signed char -1 -> unsigned %u, unsigned long %lu\n", fromSc, fromScL);

    short s = -5;
    unsigned short fromS = s;
    printf("short -5 -> ushort %u\n", fromS);

    int neg = -2;
    long ln = neg;
    unsigned long viaU = (unsigned int)neg;
    printf("int -2 -> long %ld, via unsigned %lu\n", ln, viaU);

    int x = 100000;
    long wide = (long)x * x;
    long long wider = (long long)x * x * x;
    printf("widened products %ld %lld\n", wide, wider);

    unsigned char u8 = 250;
    u8 += 10;
    printf("uchar 250 += 10 -> %d\n", u8);

    unsigned int ui = 7;
    int si = -3;
    /* si converts to 4294967293, so the sum wraps to 4, the product to 4294967275, and the
       quotient is 613566756. */
    printf("7u + -3 = %u, 7u * -3 = %u, -3 / 7u... as unsigned %u\n", ui + si, ui * si, si / ui);
    long lsum = si + 0L;
    printf("-3 + 0L = %ld\n", lsum);

    char sig = -100;
    unsigned char mix = 200;
    /* Both operands promote to int, so -100 < 200 holds and the sum is 100. */
    printf("char -100 < uchar 200: %d, sum %d\n", sig < mix, sig + mix);

    return sum - csum - 156; /* 200 - (-56) - 156 = 100 */
}
