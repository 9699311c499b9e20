/* A small formatter of the program's own: ints, longs, doubles (floats arrive as doubles), chars, strings. */
#include <stdarg.h>
#include <stdio.h>

/* Writes into out and returns the number of chars written, not counting the final NUL. */
static int format(char *out, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = 0;
    for (const char *p = fmt; *p; p++) {
        if (*p != '%') {
            out[n++] = *p;
            continue;
        }
        /* *++p reads the char after the '%', and the loop's p++ then moves past it. */
        switch (*++p) {
        case 'd':
            /* sprintf returns the count it wrote, so n moves past the digits; its NUL is
               overwritten by the next write or by the one at the end. */
            n += sprintf(out + n, "%d", va_arg(ap, int));
            break;
        case 'l':
            /* Here a lone 'l' means long; it is not a length modifier. */
            n += sprintf(out + n, "%ld", va_arg(ap, long));
            break;
        case 'u':
            n += sprintf(out + n, "%u", va_arg(ap, unsigned int));
            break;
        case 'f':
            /* The float argument was promoted to double by the default promotions, so
               va_arg(double) reads it: 1.25 prints as 1.250. */
            n += sprintf(out + n, "%.3f", va_arg(ap, double));
            break;
        case 'c':
            /* A char argument arrives promoted to int and has to be read as int. */
            out[n++] = (char)va_arg(ap, int);
            break;
        case 's': {
            const char *s = va_arg(ap, const char *);
            while (*s)
                out[n++] = *s++;
            break;
        }
        /* This 'p' prints the int that the pointer points to: &target gives <99>. */
        case 'p': {
            int *ip = va_arg(ap, int *);
            n += sprintf(out + n, "<%d>", *ip);
            break;
        }
        default:
            /* "%%" lands here and writes a single '%'. */
            out[n++] = *p;
        }
    }
    va_end(ap);
    out[n] = '\0';
    return n;
}

int main(void)
{
    char buf[256];
    float f = 1.25f;
    int target = 99;
    int n = format(buf, "int %d long %l uint %u double %f float %f char %c str %s ptr %p 100%%", -7,
                   -5000000000L, 4000000000u, 3.14159, f, 'x', "ok", &target);
    printf("%s (%d)\n", buf, n);
    n = format(buf, "no conversions");
    printf("%s (%d)\n", buf, n);
    short s = -12;
    /* short and unsigned char are promoted to int: "-12|250|A" is 9 chars. */
    n = format(buf, "%d|%d|%c", s, (unsigned char)250, 65);
    printf("%s (%d)\n", buf, n);
    return n; /* 9 */
}
