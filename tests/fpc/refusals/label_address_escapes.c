// refuse: 13:13
/* A label's address handed out of its routine: elsewhere it would be a number that
   means nothing, so the routine is refused. */
#include <stdio.h>

static void *saved;

static int step(int n)
{
    if (n > 0)
        goto *saved;
here:
    saved = &&here;
    return n;
}

int main(void)
{
    printf("%d\n", step(0));
    return 0;
}
