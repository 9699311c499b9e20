/* Bit fields: widths, sign extension, wraparound on store, promotion and layout. */
#include <stdio.h>

struct flags {
    /* a is a signed 3-bit field holding -4 to 3, so gcc wraps the stores of 4 and of 3 + 1 to -4. */
    int a : 3;
    /* Stores into this unsigned 5-bit field reduce modulo 32, so 40 becomes 8; because every value
       of b fits in int, b promotes to int and 3 - 10 is -7, not a large unsigned number. */
    unsigned b : 5;
    signed c : 4;
    unsigned d : 1;
    /* e spans -524288 to 524287, so 600000 wraps to 600000 - 1048576 = -448576. */
    int e : 20;
};

struct wide {
    unsigned long long lo : 40;
    unsigned long long hi : 24;
};

struct mixed {
    char tag;
    unsigned int x : 4;
    unsigned int y : 12;
    short after;
};

/* Reading raw shows where the compiler placed each field inside the word; that placement is
   implementation-defined. */
union view {
    struct flags f;
    unsigned int raw;
};

int main(void)
{
    struct flags s = {0};
    int forty = 40, two = 2, three = 3;
    s.a = 3;
    printf("a = 3 -> %d\n", s.a);
    s.a = 4;
    printf("a = 4 -> %d\n", s.a);
    s.a = -1;
    printf("a = -1 -> %d\n", s.a);
    s.a++;
    printf("a++ -> %d\n", s.a);
    s.a = 3;
    s.a++;
    printf("3 + 1 -> %d\n", s.a);
    s.b = forty;
    printf("b = 40 -> %u\n", s.b);
    s.b = 3;
    printf("b - 10 = %d (promoted to int)\n", s.b - 10);
    s.c = 7;
    s.c += 2;
    printf("c 7 + 2 -> %d\n", s.c);
    s.d = two;
    printf("d = 2 -> %u\n", s.d);
    s.d = three;
    printf("d = 3 -> %u\n", s.d);
    s.e = -300000;
    printf("e = -300000 -> %d\n", s.e);
    s.e += 1000;
    printf("e += 1000 -> %d\n", s.e);
    s.e = 600000;
    printf("e = 600000 -> %d\n", s.e);
    printf("sizeof flags %zu\n", sizeof(struct flags));

    union view v = {{0}};
    v.f.a = -1;
    printf("raw after a = -1: %08x\n", v.raw);
    v.f.b = 31;
    printf("raw after b = 31: %08x\n", v.raw);
    v.f.d = 1;
    v.f.e = -2;
    printf("raw %08x\n", v.raw);
    v.raw = 0xDEADBEEFu;
    printf("from raw: a %d b %u c %d d %u e %d\n", v.f.a, v.f.b, v.f.c, v.f.d, v.f.e);

    struct wide w = {0};
    w.lo = 0xFFFFFFFFFFull;
    /* lo is 40 bits wide, so 0xFFFFFFFFFF + 2 wraps to 1. */
    w.lo += 2;
    w.hi = 0xABCDEF;
    printf("wide lo %llx hi %llx sizeof %zu\n", (unsigned long long)w.lo, (unsigned long long)w.hi, sizeof w);

    struct mixed m = {'m', 15, 4095, -2};
    /* x is 4 bits, so 15 + 1 wraps to 0; y is 12 bits, so 4095 + 2 becomes 1. */
    m.x++;
    m.y += 2;
    printf("mixed %c x %u y %u after %d sizeof %zu\n", m.tag, m.x, m.y, m.after, sizeof m);
    /* s.a is -4, s.c is -7 (7 + 2 wrapped in 4 bits), and s.e / 1000 truncates -448576 to -448,
       giving -459. */
    int total = s.a + s.c + s.e / 1000;
    printf("total %d\n", total);
    return total + 500; /* -459 + 500 */
}
