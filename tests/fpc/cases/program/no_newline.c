/* Output without a final newline, then a return from main. */
#include <stdio.h>

int main(void)
{
    printf("first line\n");
    printf("partial");
    putchar(' ');
    fputs("and more, still no newline", stdout);
    return 5;
}
