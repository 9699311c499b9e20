// refuse: 9:35
/* Computed goto through arithmetic on label addresses: a label's address stands for a
   small number in the translation, and offsets between labels have no meaning there. */
#include <stdio.h>

int main(void)
{
    int i = 0, total = 0;
    static const int offsets[] = {&&add - &&add, &&skip - &&add};
    int steps[] = {0, 1, 0, 0, 1};
    goto *(&&add + offsets[steps[i]]);
add:
    total += i;
skip:
    if (++i < 5)
        goto *(&&add + offsets[steps[i]]);
    printf("%d\n", total);
    return 0;
}
