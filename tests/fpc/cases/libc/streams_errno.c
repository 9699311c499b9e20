/* stdout, stderr and errno used as variables. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Takes the stream as a parameter so one call can write to stdout or to stderr. */
static void report(FILE *to, const char *what, int value)
{
    fprintf(to, "%s = %d\n", what, value);
}

int main(void)
{
    FILE *out = stdout;
    FILE *streams[2];
    streams[0] = stdout;
    streams[1] = stderr;
    fprintf(out, "through a FILE * variable\n");
    for (int i = 0; i < 2; i++)
        report(streams[i], "stream", i);
    fputc('c', out);
    fputc('\n', out);
    fputs("fputs to out\n", out);
    printf("stdout == out: %d, stderr != stdout: %d\n", out == stdout, stderr != stdout);

    /* errno is cleared first because strtol sets it only on failure, so a leftover value would
       look like an error. */
    errno = 0;
    /* The number is too large for long, so strtol returns LONG_MAX and sets errno to ERANGE. */
    long v = strtol("99999999999999999999999", NULL, 10);
    printf("strtol overflow %ld, errno == ERANGE: %d\n", v, errno == ERANGE);
    errno = 0;
    v = strtol("12", NULL, 10);
    printf("strtol ok %ld, errno %d\n", v, errno);
    errno = 42;
    /* saved keeps 42 while errno is changed afterwards; saved is the exit code. */
    int saved = errno;
    errno += 1;
    printf("saved %d errno %d\n", saved, errno);
    /* errno is an lvalue whose address can be taken, so a write through perr changes errno. */
    int *perr = &errno;
    *perr = 7;
    printf("through a pointer %d\n", errno);
    errno = ERANGE;
    printf("strerror: %s\n", strerror(errno));
    fflush(out);
    return saved; /* 42 */
}
