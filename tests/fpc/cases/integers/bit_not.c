/* ~ flips the bits of the promoted value: of an int made from an unsigned char, of a comparison's 0 or 1. */
#include <stdio.h>

int main(void)
{
    unsigned char c = 5;
    unsigned short s = 65535;
    signed char sc = -3;
    unsigned u = 7;
    int a = 3, b = 4;
    printf("%d %d %d %u\n", ~c, ~s, ~sc, ~u);
    printf("%d %d\n", ~(a < b), ~(a > b));
    printf("%d\n", (~c & 0xFF) + (~(a == b) < 0));
    unsigned long long big = ~0ULL;
    printf("%llu %d\n", ~big, (int)(~c >> 1));
    return (~c) & 0x7F;
}
