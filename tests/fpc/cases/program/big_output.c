/* Much more output than one stdio buffer holds, mixing printf, puts and putchar, then exit(). */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    unsigned int h = 1;
    for (int line = 0; line < 3000; line++) {
        h = h * 1664525u + 1013904223u;
        printf("%5d %08x ", line, h);
        for (int i = 0; i < 8; i++)
            putchar('a' + (h >> (i * 4)) % 26);
        if (line % 3 == 0)
            puts(" puts");
        else
            printf(" printf\n");
    }
    printf("tail without newline %u", h % 1000);
    if (h != 0)
        exit(3);
    return 4;
}
