/* The operand of sizeof is not evaluated: its side effects and calls never happen. */
#include <stdio.h>

static int calls;

static int bump(void)
{
    return ++calls;
}

static double ratio(int n)
{
    calls += 100;
    return n / 2.0;
}

int main(void)
{
    int i = 5;
    size_t a = sizeof(i++);
    size_t b = sizeof(bump());
    size_t c = sizeof ratio(i--);
    int arr[10];
    int k = 0;
    size_t d = sizeof arr[k++];
    size_t e = sizeof(i = 99);
    printf("sizes %zu %zu %zu %zu %zu\n", a, b, c, d, e);
    printf("i %d k %d calls %d\n", i, k, calls);
    long l = 0;
    size_t f = sizeof(l += bump());
    printf("f %zu l %ld calls %d\n", f, l, calls);
    int counted = bump();
    printf("counted %d\n", counted);
    return i + k + calls; /* 5 + 0 + 1 */
}
