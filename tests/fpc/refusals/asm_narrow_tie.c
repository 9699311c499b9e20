// refuse: 10:19
/* An output tied to a narrower input that is not a constant: gcc leaves the upper
   bits of the register to its own choice (zero here, but nothing promises it). */
#include <stdio.h>

int main(void)
{
    int small = -1;
    long wide;
    asm("" : "=r"(wide) : "0"(small));
    printf("%ld\n", wide);
    return 0;
}
