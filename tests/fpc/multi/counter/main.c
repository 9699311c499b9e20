/* Calls into util.c and reads its variable; util.c has a static helper named like one here. */
#include <stdio.h>
extern int counter;
int twice(int);
static int hidden(void) { return 1; }
int main(void)
{
    int r = twice(21);
    counter += hidden();
    printf("%d %d\n", r, counter);
    return r - 40;
}
