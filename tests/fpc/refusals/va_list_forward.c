// refuse: 10
/* A variadic function that hands its va_list to vprintf. */
#include <stdarg.h>
#include <stdio.h>

static void say(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vprintf(fmt, ap);
    va_end(ap);
}

int main(void)
{
    say("%d %s\n", 3, "three");
    return 0;
}
