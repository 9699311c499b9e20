// refuse: 14:12
/* A routine defined in the old style, called with fewer arguments than it names:
   C does not check the call, and Pascal has nothing to pass for the missing one. */
#include <stdio.h>

static int pair(a, b)
int a, b;
{
    return a + b;
}

static int first(void)
{
    return pair(1);
}

int main(void)
{
    printf("%d\n", first());
    return 0;
}
