/* stderr is not stdout: only stdout's bytes and the exit code are the program's result. */
#include <stdio.h>

int main(void)
{
    fprintf(stderr, "to stderr 1\n");
    printf("to stdout 1\n");
    fputs("to stderr 2\n", stderr);
    fprintf(stdout, "to stdout %d\n", 2);
    fputc('!', stderr);
    fputc('\n', stdout);
    fflush(stdout);
    printf("after flush");
    return 6;
}
