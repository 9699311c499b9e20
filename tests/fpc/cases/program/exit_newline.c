/* exit() called from main after complete lines, with code 12. */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    for (int i = 0; i < 3; i++)
        printf("line %d\n", i);
    exit(12);
}
