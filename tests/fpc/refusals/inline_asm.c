// refuse: 8:5
/* Inline assembly has no Free Pascal counterpart that keeps its meaning. */
#include <stdio.h>

static int twice(int x)
{
    int r = x;
    __asm__ volatile("addl %0, %0" : "+r"(r));
    return r;
}

int main(void)
{
    printf("%d\n", twice(21));
    return 0;
}
