/* Unions: size of the largest member, shared storage, tagged variants. */
#include <stdio.h>

/* All members start at offset 0 and share the same 8 bytes, so the union is as large as its
   largest member. */
union bits64 {
    double d;
    unsigned long long u;
    unsigned char bytes[8];
    struct {
        unsigned int lo, hi;
    } half;
};

enum shapeKind { CIRCLE, RECT };

/* kind says which member of u holds valid data: area reads circle.r only for CIRCLE and reads
   rect's w and h otherwise. */
struct shape {
    enum shapeKind kind;
    union {
        struct {
            double r;
        } circle;
        struct {
            double w, h;
        } rect;
    } u;
};

/* Uses 3.0 as the circle factor, so radius 2 gives 12 and the 3 by 4.5 rectangle gives 13.5; the
   total of 25.5 truncates to 25 when returned as int. */
static double area(struct shape s)
{
    return s.kind == CIRCLE ? 3.0 * s.u.circle.r * s.u.circle.r : s.u.rect.w * s.u.rect.h;
}

int main(void)
{
    union bits64 b;
    b.d = 1.0;
    /* Reading u after writing d shows the IEEE bit pattern of 1.0, 0x3ff0000000000000; which of lo
       and hi holds the top half depends on byte order. */
    printf("1.0 = %016llx, hi %08x lo %08x\n", b.u, b.half.hi, b.half.lo);
    b.u = 0x400921FB54442D18ull;
    printf("pi %.15f, byte 7 %02x\n", b.d, b.bytes[7]);
    b.bytes[7] = 0xC0;
    printf("negated %.15f\n", b.d);
    printf("sizeof bits64 %zu\n", sizeof b);

    struct shape shapes[2];
    shapes[0].kind = CIRCLE;
    shapes[0].u.circle.r = 2.0;
    shapes[1].kind = RECT;
    shapes[1].u.rect.w = 3.0;
    shapes[1].u.rect.h = 4.5;
    double total = 0;
    for (int i = 0; i < 2; i++) {
        double a = area(shapes[i]);
        printf("shape %d area %g\n", i, a);
        total += a;
    }
    printf("sizeof shape %zu\n", sizeof(struct shape));

    /* The braced value initializes the first member, i; s[0], s[1] and c then view parts of it
       whose values depend on byte order. */
    union {
        int i;
        short s[2];
        char c;
    } small = {0x12345678};
    printf("i %08x s0 %04x s1 %04x c %02x\n", small.i, (unsigned short)small.s[0], (unsigned short)small.s[1],
           (unsigned char)small.c);
    /* Writing -1 into s[1] sets two of i's four bytes to 0xff; which two depends on byte order. */
    small.s[1] = -1;
    printf("i %08x\n", (unsigned)small.i);
    /* Union assignment copies all 8 bytes, so clearing copy.half.lo leaves b unchanged. */
    union bits64 copy = b;
    copy.half.lo = 0;
    printf("copy %016llx original %016llx\n", copy.u, b.u);
    /* GNU casts to a union: the member of the operand's type is set. */
    union bits64 from_double = (union bits64)1.0;
    /* The cast sets the unsigned long long member because the operand has that type; total, 25.5,
       is converted to 25 before the addition. */
    union bits64 from_integer = (union bits64)(0x1234567890ull + (unsigned long long)total);
    printf("cast %016llx %016llx\n", from_double.u, from_integer.u);
    return (int)total; /* 12 + 13.5 */
}
