/* A va_list handed on to a routine of the program: the callee's va_arg moves the caller's list. */
#include <stdarg.h>
#include <stdio.h>

static int vsum(int n, va_list ap)
{
    int total = 0;
    while (n--)
        total += va_arg(ap, int);
    return total;
}

static double vmean(int n, va_list ap)
{
    double total = 0;
    for (int i = 0; i < n; i++)
        total += va_arg(ap, double);
    return n ? total / n : 0;
}

static int sum_then_next(int n, ...)
{
    va_list ap;
    va_start(ap, n);
    int first = vsum(2, ap);
    int next = va_arg(ap, int);
    va_end(ap);
    return first * 100 + next;
}

/* va_copy in the routine that was handed the list: the copy walks on its own. */
static int twice(int n, va_list ap)
{
    va_list again;
    va_copy(again, ap);
    int first = vsum(n, ap);
    int second = vsum(n, again);
    va_end(again);
    return first + second;
}

static int sum_twice(int n, ...)
{
    va_list ap;
    va_start(ap, n);
    int total = twice(n, ap);
    va_end(ap);
    return total;
}

static double mean(int n, ...)
{
    va_list ap, copy;
    va_start(ap, n);
    va_copy(copy, ap);
    double m = vmean(n, ap);
    double again = vmean(n, copy);
    va_end(copy);
    va_end(ap);
    return m + again;
}

int main(void)
{
    printf("%d\n", sum_then_next(3, 1, 2, 7));
    printf("%.3f\n", mean(3, 1.5, 2.5, 4.0));
    printf("%d\n", sum_twice(3, 10, 20, 30));
    return sum_then_next(3, 4, 5, 6) % 100;
}
