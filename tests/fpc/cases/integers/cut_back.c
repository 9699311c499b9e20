/* 32-bit results whose upper bits would show if the arithmetic ran wider. */
#include <stdio.h>

/* Hashes a string, steps a linear congruential generator and xorshift, and evaluates wrapping
   expressions, all in 32-bit unsigned arithmetic where bits kept above 32 would change the output;
   exits with eight generator outputs summed, modulo 100. */
static unsigned int fnv1a(const char *s)
{
    unsigned int h = 2166136261u;
    while (*s) {
        /* The unsigned char cast keeps bytes of 0x80 and above from sign-extending; an empty
           string returns the starting value unchanged. */
        h ^= (unsigned char)*s++;
        h *= 16777619u;
    }
    return h;
}

static unsigned int lcg(unsigned int *seed)
{
    *seed = *seed * 1103515245u + 12345u;
    return (*seed >> 16) & 0x7FFF;
}

static unsigned int xorshift(unsigned int x)
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

int main(void)
{
    unsigned int a = 0xFFFFFFFFu, b = 3;
    /* 3 * 0xFFFFFFFF wraps to 4294967293, so the shift gives 65535 rather than the wider 196607. */
    printf("(a * b) >> 16 = %u\n", (a * b) >> 16);
    printf("(a + b) >> 1 = %u\n", (a + b) >> 1);
    printf("(a + 1) == 0: %d\n", (a + 1) == 0);
    unsigned int m = 0xFFFFFFFEu, n = 4;
    printf("(m + n) / 2 = %u\n", (m + n) / 2);
    unsigned int top = 1u << 31;
    printf("(top << 1) >> 1 = %u\n", (top << 1) >> 1);
    printf("(top * 2) %% 7 = %u\n", (top * 2) % 7);
    unsigned int c = 10;
    printf("m + n < c: %d\n", m + n < c);

    printf("fnv1a(\"morvane\") = %08x\n", fnv1a("morvane"));
    printf("fnv1a(\"\") = %08x\n", fnv1a(""));

    unsigned int seed = 42;
    unsigned int acc = 0;
    for (int i = 0; i < 8; i++) {
        unsigned int r = lcg(&seed);
        acc += r;
        printf("lcg %d: %u (seed %u)\n", i, r, seed);
    }
    unsigned int x = 2463534242u;
    for (int i = 0; i < 5; i++) {
        x = xorshift(x);
        printf("xorshift %d: %u\n", i, x);
    }

    unsigned short h16 = 0;
    for (int i = 0; i < 20; i++)
        h16 = h16 * 31 + 1000;
    printf("16-bit hash %u\n", h16);

    int si = 0x40000000;
    int fits = (int)((unsigned int)si * 2u) >> 1;
    printf("signed from wrapped product %d\n", fits);

    /* The product wraps in 32 bits before widening, giving 4294967293, against 12884901885 when a
       is widened first. */
    long l = (long)(a * b);
    printf("long of 32-bit product %ld\n", l);
    unsigned long wide = (unsigned long)a * b;
    printf("64-bit product %lu\n", wide);

    return (int)(acc % 100);
}
