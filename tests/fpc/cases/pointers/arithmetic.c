/* Pointer arithmetic, differences, comparisons and byte views of objects. */
#include <stddef.h>
#include <stdio.h>

int main(void)
{
    /* arr holds the squares 0, 1, 4, ..., 49. */
    int arr[8];
    for (int i = 0; i < 8; i++)
        arr[i] = i * i;
    int *p = arr;
    int *q = arr + 5;
    printf("p[2] %d *(p + 3) %d q[-1] %d *q %d\n", p[2], *(p + 3), q[-1], *q);
    /* A pointer difference counts elements, not bytes: q - p is 5 and p - q is -5. */
    ptrdiff_t diff = q - p;
    printf("q - p = %td, p - q = %td\n", diff, p - q);
    printf("p < q %d, q <= p %d, p + 5 == q %d\n", p < q, q <= p, p + 5 == q);
    /* end points one past the last element; it may be formed and compared but not dereferenced. */
    int *end = arr + 8;
    int sum = 0;
    for (int *it = arr; it != end; it++)
        sum += *it;
    printf("sum %d\n", sum);
    /* The pre-decrement comes before the read, so the loop starts at arr[7] and never reads *end. */
    for (int *it = end; it > arr;)
        printf("%d ", *--it);
    printf("\n");
    /* 2[arr] means *(2 + arr), the same element as arr[2], which is 4. */
    printf("2[arr] %d\n", 2 [arr]);
    /* Five ints expressed in bytes: 5 * sizeof(int). */
    printf("(char *)q - (char *)p = %td\n", (char *)q - (char *)p);

    unsigned int word = 0x11223344u;
    unsigned char *bytes = (unsigned char *)&word;
    /* Byte order depends on the machine; a little-endian one prints 44 33 22 11. */
    printf("bytes %02x %02x %02x %02x\n", bytes[0], bytes[1], bytes[2], bytes[3]);
    /* This replaces the second byte in memory; on a little-endian machine word becomes 1122ab44. */
    bytes[1] = 0xAB;
    printf("word %08x\n", word);

    long longs[3] = {1, 2, 3};
    long *lp = &longs[1];
    char *cp = (char *)lp;
    /* Stepping sizeof(long) bytes moves by one long, so lp ends at longs[2], which holds 3. */
    cp += sizeof(long);
    lp = (long *)cp;
    printf("after byte step %ld\n", *lp);

    short shorts[4] = {1, -2, 3, -4};
    short *sp = shorts + 3;
    /* sp moves from shorts + 3 to shorts + 1: it reads -2 at index 1. */
    sp -= 2;
    printf("*sp %d, sp - shorts %td\n", *sp, sp - shorts);
    /* sp now points at shorts[2], which becomes 3 * 100 = 300. */
    sp += 1;
    *sp *= 100;
    printf("shorts %d %d %d %d\n", shorts[0], shorts[1], shorts[2], shorts[3]);

    double ds[4] = {0.5, 1.5, 2.5, 3.5};
    double *dp = ds;
    /* Integer plus pointer works in either order; dp lands on ds[2], which is 2.5, so dp[-2] is
       0.5 and dp[1] is 3.5. */
    dp = 2 + dp;
    printf("*dp %g, dp[-2] %g, dp[1] %g\n", *dp, dp[-2], dp[1]);
    return (int)(q - p) * 10 + (int)(sp - shorts); /* 52 */
}
