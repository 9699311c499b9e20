// refuse: 13:26
/* A 50-bit signed field plus a 40-bit unsigned one: gcc computes in 50 signed bits,
   C in 64 unsigned ones, and a value of the one kind is no value of the other. */
#include <stdio.h>

struct wide {
    long long s50 : 50;
    unsigned long long u40 : 40;
} w = {-5, 3};

int main(void)
{
    printf("%d\n", w.s50 + w.u40 < 0 ? 1 : (int)(w.s50 + w.u40));
    return 0;
}
