/* exit() from a function nested three calls deep, with output that has no newline yet. */
#include <stdio.h>
#include <stdlib.h>

static void level3(int n)
{
    printf("level3 %d, leaving without a newline", n);
    exit(n + 4);
}

static int level2(int n)
{
    printf("level2 %d\n", n);
    level3(n * 2);
    printf("never printed\n");
    return 1;
}

static void level1(void)
{
    printf("level1\n");
    level2(3);
    printf("never printed either\n");
}

int main(void)
{
    printf("start; ");
    level1();
    return 99;
}
