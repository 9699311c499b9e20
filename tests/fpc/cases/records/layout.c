/* Struct and union layout: sizes, member offsets and padding as gcc lays them out. */
#include <stddef.h>
#include <stdio.h>

/* Each member goes at the next multiple of its alignment and the total rounds up to the largest
   alignment; with a 4-byte int, b lands at 4, c at 8, and the size is 12. */
struct cic { char a; int b; char c; };
struct cd { char a; double b; };
struct sc { short a; char b; };
struct arrlong { char a[3]; long b; };
struct inner { char tag; short value; };
/* inner has 2-byte alignment and size 4, so in sits at 2, after is pushed from 6 to 8, and pair
   starts at 12, making outer 20 bytes with a 4-byte int. */
struct outer { char first; struct inner in; int after; struct inner pair[2]; };
struct withPtr { char c; void *p; char d; };
struct ld { char c; long double x; };
union num { char c; int i; double d; };
/* A union's size is its largest member rounded up to its strictest alignment, so the 5 bytes round
   up to 8 with a 4-byte int. */
union mixed { char bytes[5]; int i; };
struct flex { int n; char items[7]; };

int main(void)
{
    printf("cic %zu: %zu %zu %zu\n", sizeof(struct cic), offsetof(struct cic, a), offsetof(struct cic, b),
           offsetof(struct cic, c));
    printf("cd %zu: %zu %zu\n", sizeof(struct cd), offsetof(struct cd, a), offsetof(struct cd, b));
    printf("sc %zu: %zu %zu\n", sizeof(struct sc), offsetof(struct sc, a), offsetof(struct sc, b));
    printf("arrlong %zu: %zu %zu\n", sizeof(struct arrlong), offsetof(struct arrlong, a),
           offsetof(struct arrlong, b));
    printf("inner %zu outer %zu: first %zu in %zu in.value %zu after %zu pair %zu pair[1].value %zu\n",
           sizeof(struct inner), sizeof(struct outer), offsetof(struct outer, first), offsetof(struct outer, in),
           offsetof(struct outer, in.value), offsetof(struct outer, after), offsetof(struct outer, pair),
           offsetof(struct outer, pair[1].value));
    printf("withPtr %zu: %zu %zu %zu\n", sizeof(struct withPtr), offsetof(struct withPtr, c),
           offsetof(struct withPtr, p), offsetof(struct withPtr, d));
    printf("ld %zu: %zu\n", sizeof(struct ld), offsetof(struct ld, x));
    printf("union num %zu, union mixed %zu, flex %zu\n", sizeof(union num), sizeof(union mixed),
           sizeof(struct flex));
    struct outer arr[3];
    /* The stride between array elements equals sizeof(struct outer), because that size already
       includes the trailing padding. */
    printf("array of outer %zu, stride %td\n", sizeof arr, (char *)&arr[1] - (char *)&arr[0]);

    struct cic v = {'x', 1000, 'y'};
    /* Viewed as bytes, b starts at offset 4 and c at 8; raw[4] and raw[5] are 1000's low bytes,
       232 and 3, only on a little-endian target. */
    unsigned char *raw = (unsigned char *)&v;
    printf("raw a %c b-low %d b-next %d c %c\n", raw[0], raw[4], raw[5], raw[8]);

    union {
        float f;
        unsigned int u;
        unsigned char b[4];
    } pun;
    /* Writing f and then reading u or b reinterprets the same 4 bytes; 1.0f in IEEE single
       precision is 0x3f800000. */
    pun.f = 1.0f;
    printf("1.0f bits %08x, bytes %02x %02x %02x %02x\n", pun.u, pun.b[0], pun.b[1], pun.b[2], pun.b[3]);
    pun.u = 0xC0490FDBu;
    printf("bits c0490fdb as float %.6f\n", pun.f);
    return (int)(sizeof(struct outer) + sizeof(struct ld)); /* 20 + 32 */
}
