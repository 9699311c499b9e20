/* Conditions of every scalar type: int, pointer, double, char, bit masks. */
#include <stdio.h>

int main(void)
{
    double half = 0.5, none = 0.0;
    const char *text = "abc";
    const char *nothing = 0;
    int result = 0;

    /* A double counts as true when it is nonzero, so 0.5 adds 1 and 0.0 adds nothing. */
    if (half)
        result += 1;
    if (none)
        result += 100;
    if (text)
        result += 2;
    if (!nothing)
        result += 4;
    if (*text)
        result += 8;
    /* text[3] is the terminator of "abc", so 200 is not added and result ends as 1 + 2 + 4 + 8 =
       15. */
    if (text[3])
        result += 200;
    printf("result %d\n", result);

    int len = 0;
    /* The loop stops at the terminator, so len is 3. */
    for (const char *p = text; *p; p++)
        len++;
    printf("len %d\n", len);

    int n = 5, steps = 0;
    for (; n; n--)
        steps++;
    printf("steps %d\n", steps);

    /* 0x2C is 32 + 8 + 4, so bits 2, 3 and 5 are reported. */
    int flags = 0x2C;
    for (int bit = 0; bit < 8; bit++)
        if (flags & (1 << bit))
            printf("bit %d set\n", bit);

    for (int i = 1; i <= 15; i++)
        if (!(i % 3))
            printf("%d divisible by 3\n", i);

    int a = 7, b = 0;
    /* Each operator yields 0 or 1: andv 0, orv 1, both 1, and neither 0 because 0.0 is false. */
    int andv = a && b, orv = a || b, both = a && 3, neither = b || 0.0;
    printf("and %d or %d both %d neither %d\n", andv, orv, both, neither);

    char c = 0;
    while (!c)
        c = 'x';
    printf("c %c\n", c);

    /* Masking keeps only the low 32 bits, which are all zero here, so a true value becomes false. */
    long big = 0x100000000L;
    if (big)
        printf("64-bit value is true\n");
    int lowBits = (int)(big & 0xFFFFFFFF);
    printf("low bits %d -> %s\n", lowBits, lowBits ? "true" : "false");
    return result + len; /* 15 + 3 */
}
