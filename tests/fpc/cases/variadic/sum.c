/* A variadic function of the program reading ints with va_arg. */
#include <stdarg.h>
#include <stdio.h>

/* A count of 0 reads no arguments and gives 0. */
static int sum(int count, ...)
{
    va_list ap;
    va_start(ap, count);
    int total = 0;
    for (int i = 0; i < count; i++)
        total += va_arg(ap, int);
    va_end(ap);
    return total;
}

static int maxOf(int count, ...)
{
    va_list ap;
    va_start(ap, count);
    /* The first argument is read before the loop, so count must be at least 1. */
    int best = va_arg(ap, int);
    for (int i = 1; i < count; i++) {
        int v = va_arg(ap, int);
        if (v > best)
            best = v;
    }
    va_end(ap);
    return best;
}

int main(void)
{
    printf("sum() %d\n", sum(0));
    printf("sum(1) %d\n", sum(1, 41));
    printf("sum(5) %d\n", sum(5, 1, 2, 3, 4, 5));
    char c = 'A';
    short s = -3;
    unsigned char uc = 200;
    /* The arguments are promoted to int: 65 - 3 + 200 = 262. */
    printf("promoted char/short/uchar %d\n", sum(3, c, s, uc));
    printf("max %d %d\n", maxOf(4, -5, 17, 3, 16), maxOf(1, -9));
    /* 1 through 12 add up to 78. */
    int many = sum(12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    printf("twelve %d\n", many);
    return sum(3, 10, 20, 30); /* 60 */
}
