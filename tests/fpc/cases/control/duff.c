/* Duff's device: case labels inside a do-while inside a switch. */
#include <stdio.h>

static void copy(short *to, const short *from, int count)
{
    /* n counts passes of the do-while, rounded up. For count 13, n is 2: the first pass enters at
       case 5 (13 % 8) and copies 5, and the second copies the remaining 8. */
    int n = (count + 7) / 8;
    /* The switch only picks where the loop body is entered. After that, the do-while runs full
       eight-copy passes while --n stays above zero. */
    switch (count % 8) {
    case 0: do { *to++ = *from++;
    case 7:      *to++ = *from++;
    case 6:      *to++ = *from++;
    case 5:      *to++ = *from++;
    case 4:      *to++ = *from++;
    case 3:      *to++ = *from++;
    case 2:      *to++ = *from++;
    case 1:      *to++ = *from++;
            } while (--n > 0);
    }
}

int main(void)
{
    short src[20], dst[20];
    for (int i = 0; i < 20; i++)
        src[i] = (short)(i * 3);
    /* Counts run 1, 7, 13, 19, so every call has a positive count. dst[count] staying -1 shows
       that no element past count was written. */
    for (int count = 1; count <= 20; count += 6) {
        for (int i = 0; i < 20; i++)
            dst[i] = -1;
        copy(dst, src, count);
        int sum = 0;
        for (int i = 0; i < 20; i++)
            sum += dst[i];
        printf("count %d: sum %d, dst[count-1] %d, dst[count] %d\n", count, sum, dst[count - 1],
               count < 20 ? dst[count] : 0);
    }
    return 8;
}
