/* 64-bit unsigned values above 2^63: comparisons, division, shifts and mixing with signed. */
#include <stdio.h>

/* Works unsigned long values at and above 2^63 through comparisons, division, shifts and wrapping
   sums, a 64-bit byte hash and a divide-by-1000 loop; exits with the hash modulo 100 plus the step
   count. */
int main(void)
{
    unsigned long big = 0x8000000000000000UL;
    unsigned long top = 0xFFFFFFFFFFFFFFFFUL;
    long neg = -1;
    printf("big > 1: %d, top > big: %d, big > LONG_MAX: %d\n", big > 1, top > big, big > 0x7FFFFFFFFFFFFFFFUL);
    printf("top / 3 = %lu, top %% 10 = %lu, big / 7 = %lu\n", top / 3, top % 10, big / 7);
    printf("big >> 63 = %lu, top >> 1 = %lu, big << 1 = %lu\n", big >> 63, top >> 1, big << 1);
    printf("top * 3 = %lu, big + big = %lu, 0 - big = %lu\n", top * 3, big + big, 0 - big);
    /* neg converts to unsigned long for the comparison, so both tests give 1. */
    printf("(unsigned long)-1 == top: %d, neg == top: %d\n", (unsigned long)neg == top, neg == top);
    long back = (long)big;
    printf("(long)big = %ld, (long)(big - 1) = %ld\n", back, (long)(big - 1));
    unsigned long mixed = big + (unsigned long)neg;
    printf("big + -1 = %lu\n", mixed);
    unsigned long long h = 14695981039346656037ULL;
    for (const char *s = "wide"; *s; s++) {
        h ^= (unsigned char)*s;
        h *= 1099511628211ULL;
    }
    printf("fnv64 %016llx\n", h);
    unsigned long steps = 0;
    /* top is about 1.8e19, so six divisions bring x down to 18, leaving steps at 6. */
    for (unsigned long x = top; x > 1000; x /= 1000)
        steps++;
    printf("steps %lu\n", steps);
    unsigned int u32 = 4000000000u;
    unsigned long widened = u32;
    long signedWide = u32;
    printf("widened %lu %ld\n", widened, signedWide);
    /* 2^63 is a power of two, so it converts to double and back exactly. */
    double d = big;
    printf("big as double %.1f, back %lu\n", d, (unsigned long)d);
    return (int)(h % 100) + (int)steps;
}
