/* Names that Free Pascal predefines (types, constants, System routines) used as C variables. */
#include <stdio.h>

/* These are ordinary C statics whose names mean nothing special to C; integer through qword are
   plain longs holding 1 to 5. */
static long integer = 1, longint = 2, cardinal = 3, int64 = 4, qword = 5;
static unsigned char byte = 250;
static unsigned short word = 65535;
static int boolean = 2;
static double real = 0.5, single = 1.5, extended = 2.5;
static const char *pchar = "pchar";
static void *pointer;
static char text[] = "text";

int main(void)
{
    /* true, false and maxint are plain ints here; true holds 0 and false holds 1. */
    int shortint = 300, smallint = 70000, longword = -1, true = 0, false = 1, maxint = 5;
    int length = 3, ord = 4, chr = 5, high = 6, low = 7, succ = 8, pred = 9, sizeof_ = 10;
    int writeln = 11, write = 12, halt = 13, inc = 14, dec = 15, assigned = 16, ptr = 17, addr = 18;
    int copy = 19, pos = 20, insert = 21, delete = 22, str = 23, val = 24, concat = 25, upcase = 26;
    /* byte is an unsigned char, so 250 + 10 wraps to 4. */
    byte += 10;
    /* word is an unsigned short, so 65535 + 1 wraps to 0. */
    word++;
    /* pointer is a void *, so main casts it back to unsigned char * before reading it, which shows
       4. */
    pointer = &byte;
    printf("integer %ld longint %ld cardinal %ld int64 %ld qword %ld\n", integer, longint, cardinal, int64, qword);
    printf("byte %d word %d boolean %d *pointer %d\n", byte, word, boolean, *(unsigned char *)pointer);
    printf("real %g single %g extended %g pchar %s text %s\n", real, single, extended, pchar, text);
    printf("shortint %d smallint %d longword %d true %d false %d maxint %d\n", shortint, smallint, longword, true,
           false, maxint);
    /* The locals hold 3 to 26, so sum is 348. */
    int sum = length + ord + chr + high + low + succ + pred + sizeof_ + writeln + write + halt + inc + dec +
              assigned + ptr + addr + copy + pos + insert + delete + str + val + concat + upcase;
    printf("sum %d\n", sum);
    /* true is 0 here, so the first branch is skipped; false is 1, so the second branch runs. */
    if (true)
        printf("true is false here\n");
    if (false)
        printf("false is true here\n");
    return sum - 300; /* 348 - 300 */
}
