// refuse: 16
/* setjmp and longjmp jump across calls: no Free Pascal construct does that faithfully. */
#include <setjmp.h>
#include <stdio.h>

static jmp_buf env;

static void fail(int code);

int main(void)
{
    int attempts = 0;
    int code;
    /* The first place that cannot be translated is the setjmp call below. */
    attempts++;
    code = setjmp(env);
    if (code == 0)
        fail(attempts);
    printf("came back with %d\n", code);
    return 0;
}

static void fail(int code)
{
    longjmp(env, code + 1);
}
