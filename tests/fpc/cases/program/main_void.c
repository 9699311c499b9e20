/* int main(void) whose result is the exit code. */
#include <stdio.h>

int main(void)
{
    printf("main(void) here\n");
    return 42;
}
