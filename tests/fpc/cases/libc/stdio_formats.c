/* printf's integer, character and string conversions, puts, putchar, fputs, snprintf. */
#include <stddef.h>
#include <stdio.h>
#include <string.h>

/* Passes on snprintf's result: the length the full text would have, even when size cuts it short. */
static int join(char *buf, size_t size, const char *a, int n, const char *b)
{
    return snprintf(buf, size, "%s-%d-%s", a, n, b);
}

int main(void)
{
    int n = -42;
    unsigned u = 3000000000u;
    long l = -1234567890123L;
    unsigned long ul = 18446744073709551615UL;
    long long ll = -9000000000000000000LL;
    /* The # flag adds a prefix: 255 under %#x prints 0xff and 8 under %#o prints 010. */
    printf("[%d] [%i] [%u] [%x] [%X] [%o] [%#x] [%#o]\n", n, n, u, u, u, u, 255u, 8u);
    /* %.3d pads 7 to 007, and %*d takes the width 6 from the argument list before the value 9. */
    printf("[%5d] [%-5d] [%05d] [%+d] [% d] [%.3d] [%*d]\n", 42, 42, 42, 42, 42, 7, 6, 9);
    printf("[%ld] [%lu] [%lld] [%lx] [%hd] [%hhd] [%hu]\n", l, ul, ll, ul, (short)-2, (signed char)-3,
           (unsigned short)65535);
    /* The ints 72 and 105 under %c print as the characters H and i. */
    printf("[%zu] [%td] [%c] [%c%c] [%%]\n", sizeof(long), (ptrdiff_t)-5, 'Q', 72, 105);
    /* %*.*s takes width 6 and precision 2, printing "    ab". */
    printf("[%s] [%10s] [%-10s] [%.3s] [%*.*s]\n", "text", "right", "left", "truncate", 6, 2, "abc");
    puts("puts adds a newline");
    putchar('p');
    putchar('\n');
    fputs("fputs does not\n", stdout);
    char buf[16];
    /* "snprintf-12345-overflow" is 23 characters, but buf holds only 15 plus the terminator, so
       wanted is 23 and strlen(buf) is 15. */
    int wanted = join(buf, sizeof buf, "snprintf", 12345, "overflow");
    printf("snprintf wanted %d, got \"%s\" (%zu)\n", wanted, buf, strlen(buf));
    int written = sprintf(buf, "%03d|%c", 7, 'z');
    printf("sprintf wrote %d: %s\n", written, buf);
    /* printf returns the number of characters written, 8 for "counted\n". */
    int count = printf("counted\n");
    printf("printf returned %d\n", count);
    fprintf(stdout, "fprintf to stdout %d\n", 17);
    fprintf(stderr, "fprintf to stderr %d\n", 18);
    return count + wanted; /* 8 + 23 */
}
