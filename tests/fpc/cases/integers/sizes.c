/* Sizes and ranges of the integer types on x86-64: char is signed, long is 64 bits. */
#include <limits.h>
#include <stdio.h>

/* Prints the integer types' widths and limits, then converts between them: widening signed char,
   wrapping narrow stores, unsigned to long without sign extension, and 64 bits cut to 32; exits
   with a sum of sizes. */
int main(void)
{
    printf("char %zu short %zu int %zu long %zu llong %zu ptr %zu\n", sizeof(char), sizeof(short),
           sizeof(int), sizeof(long), sizeof(long long), sizeof(void *));
    printf("uchar %zu ushort %zu uint %zu ulong %zu\n", sizeof(unsigned char),
           sizeof(unsigned short), sizeof(unsigned int), sizeof(unsigned long));

    char c = (char)0xF0;
    /* char is signed here, so 0xF0 widens to -16. */
    int fromChar = c;
    printf("char 0xF0 -> %d, CHAR_MIN %d CHAR_MAX %d\n", fromChar, CHAR_MIN, CHAR_MAX);

    signed char sc = -128;
    unsigned char uc = 200;
    printf("signed char %d unsigned char %d sum %d\n", sc, uc, sc + uc);

    short s = 32767;
    s = s + 1; /* int 32768 stored back into short */
    unsigned short us = 65535;
    us = us + 1;
    printf("short wrap %d ushort wrap %d\n", s, us);

    long l = 1L << 40;
    long neg = -l;
    printf("long %ld neg %ld\n", l, neg);
    printf("INT_MIN %d INT_MAX %d UINT_MAX %u\n", INT_MIN, INT_MAX, UINT_MAX);
    printf("LONG_MIN %ld LONG_MAX %ld ULONG_MAX %lu\n", LONG_MIN, LONG_MAX, ULONG_MAX);
    printf("LLONG_MIN %lld ULLONG_MAX %llu\n", LLONG_MIN, ULLONG_MAX);

    int i = -1;
    unsigned int u = (unsigned int)i;
    /* long holds every unsigned int, so u stays 4294967295 while i widens to -1. */
    long fromU = u;
    long fromI = i;
    printf("u %u long(u) %ld long(i) %ld\n", u, fromU, fromI);

    unsigned long big = 0xFFFFFFFFFFFFFFFFUL;
    int cut = (int)big;
    unsigned int ucut = (unsigned int)(big >> 4);
    printf("cut %d ucut %u\n", cut, ucut);
    /* Top-level qualifiers are ignored, so int and const int match; long and long long do not
       despite equal size; int[5] matches int[]; cut is int, not unsigned. */
    printf("compatible %d %d %d %d\n", __builtin_types_compatible_p(int, const int),
           __builtin_types_compatible_p(long, long long), __builtin_types_compatible_p(int[5], int[]),
           __builtin_types_compatible_p(__typeof__(cut), unsigned));

    return (int)(sizeof(long) + sizeof(short) + sizeof(long long)); /* 18 */
}
