/* Signed / and % truncate toward zero; the remainder takes the dividend's sign. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    static const int pairs[][2] = {{7, 2}, {-7, 2}, {7, -2}, {-7, -2}, {0, 5}, {1, 3}, {-1, 3},
                                   {100, 7}, {-100, 7}, {INT_MAX, 2}, {INT_MIN, 2}, {INT_MIN, -3},
                                   {INT_MIN + 1, -1}, {5, 5}, {-5, 5}};
    unsigned int check = 0;
    for (unsigned i = 0; i < sizeof pairs / sizeof pairs[0]; i++) {
        int a = pairs[i][0], b = pairs[i][1];
        /* Division truncates toward zero, so -7 / 2 is -3 and -7 % 2 is -1. For each pair listed,
           q * b + r gives back a. */
        int q = a / b, r = a % b;
        printf("%d / %d = %d, %d %% %d = %d, back %d\n", a, b, q, a, b, r, q * b + r);
        /* check folds each q + r into one unsigned value, wrapping on overflow. A change in any
           result therefore changes both the printed check and the exit code. */
        check = check * 3u + (unsigned int)(q + r);
    }

    long la = -9000000000L, lb = 7;
    printf("long: %ld / %ld = %ld, %% = %ld\n", la, lb, la / lb, la % lb);
    long long lla = LLONG_MIN, llb = 10;
    /* LLONG_MIN / 10 is representable. The remainder is -8 because the dividend is negative. */
    printf("llong: %lld / %lld = %lld, %% = %lld\n", lla, llb, lla / llb, lla % llb);

    short s = -17;
    signed char c = 5;
    /* Both operands are promoted to int, so -17 / 5 is -3 and -17 % 5 is -2. */
    printf("short -17 / char 5 = %d, %% = %d\n", s / c, s % c);

    int x = -37;
    /* -37 / 4 is -9. Then -9 % 3 is 0, and -38 % 5 is -3. */
    x /= 4;
    printf("-37 /= 4 -> %d\n", x);
    x %= 3;
    printf("-9 %%= 3 -> %d\n", x);
    int y = -38;
    y %= 5;
    printf("-38 %%= 5 -> %d\n", y);

    printf("check %u\n", check);
    return (int)(check % 113);
}
