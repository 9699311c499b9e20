// refuse: 9
/* Computed goto: label addresses and goto *p. */
#include <stdio.h>

int main(void)
{
    int i = 0, total = 0;
    int steps[] = {1, 0, 1, 1, 0};
    static void *targets[] = {&&add, &&skip}; goto *targets[steps[i]];
add:
    total += i;
skip:
    if (++i < 5)
        goto *targets[steps[i]];
    printf("%d\n", total);
    return 0;
}
