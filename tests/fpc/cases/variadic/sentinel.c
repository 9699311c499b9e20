/* Variadic lists ended by a sentinel: strings up to NULL, doubles up to a negative value. */
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

/* out is emptied first so strcat starts at its beginning; every string gets a '/' after it. */
static size_t concat(char *out, const char *first, ...)
{
    va_list ap;
    va_start(ap, first);
    out[0] = '\0';
    /* first is tested before any va_arg, so a NULL first leaves out empty and reads nothing more. */
    for (const char *s = first; s != NULL; s = va_arg(ap, const char *)) {
        strcat(out, s);
        strcat(out, "/");
    }
    va_end(ap);
    return strlen(out);
}

static double average(double first, ...)
{
    va_list ap;
    va_start(ap, first);
    double total = 0;
    int n = 0;
    /* Any negative value ends the list and is not counted: (1 + 2 + 4.5) / 3 = 2.5, and
       average(-1.0) has n = 0 and gives 0. */
    for (double v = first; v >= 0; v = va_arg(ap, double)) {
        total += v;
        n++;
    }
    va_end(ap);
    return n ? total / n : 0;
}

static long long mixed(int count, ...)
{
    va_list ap;
    va_start(ap, count);
    long long acc = 0;
    for (int i = 0; i < count; i++) {
        /* Even positions must be passed as long long and odd ones as unsigned: 10000000000 -
           3000000000 + 5 - 1 = 7000000004. */
        if (i % 2 == 0)
            acc += va_arg(ap, long long);
        else
            acc -= (long long)va_arg(ap, unsigned);
    }
    va_end(ap);
    return acc;
}

int main(void)
{
    char buf[128];
    /* NULL is cast to char * so that va_arg reads a real pointer; the result is
       "usr/share/morvane/", 18 chars. */
    size_t len = concat(buf, "usr", "share", "morvane", (char *)NULL);
    printf("%s (%zu)\n", buf, len);
    len = concat(buf, (char *)NULL);
    printf("[%s] (%zu)\n", buf, len);
    float quarter = 0.25f;
    printf("average %g %g %g\n", average(1.0, 2.0, 4.5, -1.0), average(-1.0), average(quarter, 1.75, -2.0));
    printf("mixed %lld\n", mixed(4, 10000000000LL, 3000000000u, 5LL, 1u));
    return (int)len + 17; /* 0 + 17 */
}
