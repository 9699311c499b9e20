/* Bit fields of a 64-bit type 33 to 63 bits wide: gcc computes on them at the
   field's own width (sums wrap there, other operands are converted to it), clang and
   C at 64 bits. */
// clang differs: it computes these at 64 bits
#include <stdio.h>

struct wide {
    unsigned long long u40 : 40;
    long long s40 : 40;
    unsigned long long u33 : 33;
    long long s50 : 50;
    unsigned long long small : 20; /* promoted to int, as by clang */
};

static unsigned long long show(unsigned long long v)
{
    return v;
}

int main(void)
{
    struct wide w = {0};
    struct wide *p = &w;
    int minus_one = -1, minus_five = -5, one = 1;
    unsigned long long old;

    w.u40 = 0xFFFFFFFFFFull;
    w.s40 = -3;
    w.u33 = 0x1FFFFFFFFull;
    w.s50 = 5;
    w.small = 0xFFFFF;

    printf("wrap: %llx %llx %llx %llx\n", show(w.u40 + 1), show(w.u40 * 16), show(w.u40 << 4),
           show(w.u33 + one));
    printf("negate: %llx %llx %llx\n", show(-w.u40), show(~w.u40), show(-w.u33));
    printf("converted: %llx %llx %llx\n", show(w.u40 | minus_one), show(w.u40 / minus_five),
           show(w.u40 % -7));
    printf("compare: %d %d %d %d\n", w.u40 == minus_one, w.u40 > minus_five, w.u33 + 1 == 0,
           p->u40 + one < 5);
    printf("signed: %lld %lld %lld %lld\n", (long long)(w.s40 * 0x10000000), (long long)(w.s40 >> 1),
           (long long)(w.s40 - w.u40), (long long)(w.s50 + one));
    printf("declared type: %llx %llx %llx\n", show((unsigned long long)w.u40 + 1), show(w.u40 + 1ull),
           show(w.u40 + 1.0 > 1e12));
    old = show((w.u40 = 0xFFFFFFFFFFull) + 1);
    printf("values: %llx %llx %llx\n", old, show((one ? w.u40 : 0) + 1), show((minus_one = -1, w.u40) + 1));
    old = w.u40++;
    printf("post increment: %llx then %llx, %llx\n", old, show(w.u40), show(w.u33++ + 1));
    w.u40 = 0xFFFFFFFFFFull;
    w.u40 /= minus_five;
    w.s40 = -9;
    w.s40 %= 4;
    printf("compound: %llx %lld\n", show(w.u40), (long long)w.s40);
    printf("small: %llx %llx\n", show(w.small + 1), show((-w.small) >> 4));
    return (int)((w.u40 + w.u33) & 0x3f);
}
