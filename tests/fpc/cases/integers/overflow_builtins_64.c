/* The overflow builtins on 64-bit operands: exact in 128 bits, whatever the signs of
   the operands and of the target, cut to the target. */
#include <limits.h>
#include <stdio.h>

/* The overflows so far, so that each one that is missed or added shows on its line. */
static void show(const char *what, int overflows, long long value)
{
    printf("%-28s %d %lld\n", what, overflows, value);
}

int main(void)
{
    long long s;
    unsigned long long u;
    int i;
    short h;
    int count = 0;

    count += __builtin_add_overflow(LLONG_MAX, 1LL, &s);
    show("LLONG_MAX + 1 -> long long", count, s);
    count += __builtin_add_overflow(LLONG_MAX, 1LL, &u);
    show("LLONG_MAX + 1 -> unsigned", 0, (long long)u);
    count += __builtin_sub_overflow(LLONG_MIN, 1LL, &s);
    show("LLONG_MIN - 1", count, s);
    count += __builtin_sub_overflow(0ULL, 1ULL, &u);
    show("0u - 1u", count, (long long)u);
    count += __builtin_sub_overflow(0ULL, 1ULL, &s);
    show("0u - 1u -> long long", count, s);
    count += __builtin_mul_overflow(ULLONG_MAX, ULLONG_MAX, &u);
    show("ULLONG_MAX * ULLONG_MAX", count, (long long)u);
    count += __builtin_mul_overflow(LLONG_MIN, -1LL, &s);
    show("LLONG_MIN * -1", count, s);
    count += __builtin_mul_overflow(LLONG_MIN, -1LL, &u);
    show("LLONG_MIN * -1 -> unsigned", count, (long long)u);
    count += __builtin_mul_overflow(-4294967296LL, 4294967296LL, &s);
    show("-2^32 * 2^32", count, s);
    count += __builtin_mul_overflow(-3037000499LL, 3037000499LL, &s);
    show("-3037000499^2", count, s);
    count += __builtin_add_overflow(ULLONG_MAX, LLONG_MIN, &s);
    show("ULLONG_MAX + LLONG_MIN", count, s);
    count += __builtin_add_overflow(70000LL, 0ULL, &i);
    show("70000 -> int", count, i);
    count += __builtin_mul_overflow(-182LL, 180ULL, &h);
    show("-182 * 180 -> short", count, h);
    count += __builtin_sub_overflow(-5LL, -5LL, &u);
    show("-5 - -5 -> unsigned", count, (long long)u);
    return count;
}
