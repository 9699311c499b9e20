// refuse: 9:28
/* An "=r" output tied to no input: after an empty template it holds whatever the
   register held, which no translation can know. */
#include <stdio.h>

int main(void)
{
    int x = 1;
    asm volatile("" : "=r"(x));
    printf("%d\n", x);
    return 0;
}
