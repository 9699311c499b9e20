/* gcc's bit builtins over a table of values, __builtin_clrsb among them (its operand
   read once although the translation needs it twice), and __builtin_isinf. */
#include <limits.h>
#include <math.h>
#include <stdio.h>

/* Applies gcc's bit builtins to 32- and 64-bit tables and sums the redundant sign bit counts into
   the exit status; next counts its calls in reads, showing how often __builtin_clrsb evaluates its
   operand. */
static int reads;

static int next(int v)
{
    reads++;
    return v;
}

int main(void)
{
    static const int values[] = {1, 5, -1, 0, INT_MAX, INT_MIN, 0x00F0F000, -256};
    static const long long wide[] = {1, -1, 0, LLONG_MAX, LLONG_MIN, 0x0000F00000000000LL, -4096};
    unsigned total = 0;
    for (int i = 0; i < (int)(sizeof values / sizeof values[0]); i++) {
        unsigned u = (unsigned)values[i];
        printf("%11d: clrsb %2d popcount %2d parity %d bswap %08x", values[i], __builtin_clrsb(values[i]),
               __builtin_popcount(u), __builtin_parity(u), __builtin_bswap32(u));
        /* clz and ctz are undefined for 0, so a zero value skips them. */
        if (u != 0)
            printf(" clz %2d ctz %2d", __builtin_clz(u), __builtin_ctz(u));
        printf("\n");
        /* The eight counts add to 150: for example 0x00F0F000 has 8 leading zeros, so 7 redundant,
           and -256 has 24 leading ones, so 23. */
        total += __builtin_clrsb(values[i]);
    }
    for (int i = 0; i < (int)(sizeof wide / sizeof wide[0]); i++) {
        unsigned long long u = (unsigned long long)wide[i];
        printf("%20lld: clrsbll %2d popcountll %2d", wide[i], __builtin_clrsbll(wide[i]), __builtin_popcountll(u));
        if (u != 0)
            printf(" clzll %2d ctzll %2d", __builtin_clzll(u), __builtin_ctzll(u));
        printf("\n");
        /* The seven 64-bit counts add 254, making total 404 and the exit status 4. */
        total += __builtin_clrsbll(wide[i]);
    }
    int once = __builtin_clrsb(next(3));
    printf("clrsb of a call: %d, read %d time(s)\n", once, reads);

    volatile double zero = 0.0;
    double inf = 1.0 / zero, nan = zero / zero;
    float finf = (float)-inf;
    long double linf = (long double)inf;
    printf("isinf: %d %d %d %d %d %d\n", __builtin_isinf(inf), __builtin_isinf(-inf), __builtin_isinf(nan),
           __builtin_isinf(1e308), __builtin_isinff(finf), __builtin_isinfl(linf));
    return (int)(total % 100);
}
