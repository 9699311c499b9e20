/* Division and remainder in loops: digits of negative numbers, bases, gcd. */
#include <stdio.h>

static void digits(int n)
{
    printf("digits of %d:", n);
    do {
        /* % keeps the dividend's sign, so -12345 prints -5 -4 -3 -2 -1. The do-while still prints
           one digit for 0. */
        printf(" %d", n % 10);
        n /= 10;
    } while (n != 0);
    printf("\n");
}

static void toBase(unsigned int n, unsigned int base)
{
    char buf[40];
    int len = 0;
    do {
        /* Digits come out least significant first and are printed back from the end of buf. 40
           characters holds the 32 binary digits of an unsigned int. */
        buf[len++] = "0123456789abcdefghijklmnopqrstuvwxyz"[n % base];
        n /= base;
    } while (n);
    printf("base %u: ", base);
    while (len > 0)
        putchar(buf[--len]);
    putchar('\n');
}

static int gcd(int a, int b)
{
    while (b != 0) {
        int t = a % b;
        a = b;
        b = t;
    }
    /* The remainders carry signs, so a can end negative. For example, gcd(17, -5) ends with a =
       -1, which is returned as 1. */
    return a < 0 ? -a : a;
}

int main(void)
{
    digits(-12345);
    digits(9876);
    digits(0);
    for (unsigned int b = 2; b <= 36; b += 7)
        toBase(3735928559u, b);
    printf("gcd(1071, 462) = %d, gcd(-48, 18) = %d, gcd(17, -5) = %d\n", gcd(1071, 462), gcd(-48, 18),
           gcd(17, -5));
    int ok = 1;
    /* This checks a == (a / b) * b + a % b for both signs of a and b, skipping b of 0. */
    for (int a = -20; a <= 20; a += 3)
        for (int b = -7; b <= 7; b++)
            if (b != 0 && (a / b) * b + a % b != a)
                ok = 0;
    printf("identity holds: %d\n", ok);
    return gcd(1071, 462) + ok; /* 21 + 1 */
}
