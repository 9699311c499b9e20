/* atexit handlers run, last registered first, when main returns; their output reaches stdout. */
#include <stdio.h>
#include <stdlib.h>

static int handled;

static void first(void)
{
    handled++;
    printf("first handler (%d), no newline", handled);
}

static void second(void)
{
    handled++;
    printf("second handler (%d)\n", handled);
}

int main(void)
{
    atexit(first);
    atexit(second);
    printf("main returns");
    return 21;
}
