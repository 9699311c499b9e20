/* The types of integer constants: decimal, hex, octal and their suffixes. */
#include <stdio.h>

/* Prints sizes and values of integer constants: unsuffixed decimal moves from int to long, hex and
   octal may also take unsigned types, and suffixes set the starting type; exits with 63. */
int main(void)
{
    printf("sizeof 2147483647 %zu, 2147483648 %zu, 0x7FFFFFFF %zu, 0xFFFFFFFF %zu, 0x100000000 %zu\n",
           sizeof(2147483647), sizeof(2147483648), sizeof(0x7FFFFFFF), sizeof(0xFFFFFFFF), sizeof(0x100000000));
    printf("sizeof 1U %zu 1L %zu 1UL %zu 1LL %zu 'a' %zu\n", sizeof(1U), sizeof(1L), sizeof(1UL), sizeof(1LL),
           sizeof('a'));

    long x = -2147483648;
    printf("-2147483648 = %ld\n", x);
    printf("0xFFFFFFFF + 1 = %u\n", 0xFFFFFFFF + 1);
    /* 4294967295 is already long, so adding 1 gives 4294967296 without wrapping. */
    printf("4294967295 + 1 = %ld\n", 4294967295 + 1);
    printf("0x7FFFFFFF + 1u = %u\n", 0x7FFFFFFF + 1u);
    printf("octal 0777 = %d, 017 = %d, 0 = %d\n", 0777, 017, 0);
    printf("hex 0xdeadBEEF = %u, 0XAbc = %d\n", 0xdeadBEEF, 0XAbc);
    printf("-1u = %u, -1ul = %lu\n", -1u, -1ul);
    printf("0x80000000 >> 31 = %u\n", 0x80000000 >> 31);
    /* 0x80000000 is unsigned int, so negating it wraps to 2147483648. */
    printf("-0x80000000 = %u\n", -0x80000000);
    printf("1000000 * 1000L = %ld\n", 1000000 * 1000L);
    printf("0x7FFFFFFFFFFFFFFF = %ld\n", 0x7FFFFFFFFFFFFFFF);
    printf("0xFFFFFFFFFFFFFFFF = %lu\n", 0xFFFFFFFFFFFFFFFF);
    printf("18446744073709551615u = %lu\n", 18446744073709551615u);

    unsigned int mask = ~0xFF;
    printf("~0xFF = %u\n", mask);
    long longMask = ~0xFFu;
    printf("~0xFFu as long = %ld\n", longMask);

    return 0777 & 0x3F; /* 63 */
}
