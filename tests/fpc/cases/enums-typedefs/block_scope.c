/* Enumeration constants of a block hide the file's constants of the same name. */
#include <stdio.h>

enum { A = 1, B = 5 };

static int inner(void)
{
    enum { A = 2 };
    int total = A * 10 + B;
    {
        enum { B = 7 };
        total += A * 100 + B;
    }
    return total + B;
}

int main(void)
{
    const int got = inner();
    printf("inner %d, file scope A %d B %d\n", got, A, B);
    return got == 237 ? A : 3;
}
