/* <ctype.h> classification and case mapping over a mixed text. */
#include <ctype.h>
#include <stdio.h>

/* Classifies each character of a fixed text with <ctype.h>, echoes it with its letter case
   swapped, and prints the counts; the exit status is the letter count. */
int main(void)
{
    const char *text = "Hello, World 2024!\tTabs and\nlines.";
    int alpha = 0, digit = 0, space = 0, punct = 0, upper = 0;
    for (const char *p = text; *p; p++) {
        /* ctype functions take values representable as unsigned char or EOF, so the cast keeps
           negative chars out. */
        unsigned char c = (unsigned char)*p;
        alpha += isalpha(c) != 0;
        digit += isdigit(c) != 0;
        space += isspace(c) != 0;
        punct += ispunct(c) != 0;
        upper += isupper(c) != 0;
        putchar(islower(c) ? toupper(c) : tolower(c));
    }
    printf("\nalpha %d digit %d space %d punct %d upper %d\n", alpha, digit, space, punct, upper);
    printf("isxdigit: %d %d %d, isalnum('_') %d\n", isxdigit('f') != 0, isxdigit('G') != 0, isxdigit('9') != 0,
           isalnum('_') != 0);
    printf("toupper('q') %c tolower('Q') %c toupper('1') %c\n", toupper('q'), tolower('Q'), toupper('1'));
    return alpha; /* 22 */
}
