/* main that ends without a return statement exits with 0. */
#include <stdio.h>

static int work(int n)
{
    int s = 0;
    for (int i = 1; i <= n; i++)
        s += i;
    return s;
}

int main(void)
{
    printf("work %d", work(100));
}
