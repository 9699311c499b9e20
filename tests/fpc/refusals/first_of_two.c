// refuse: 12:20
/* Two routines that cannot be translated: the refusal given is the first routine's,
   although the second one's body is read while the first one is lowered. */
#include <stdio.h>

struct pair {
    int a, b;
};

static void first(struct pair p)
{
    printf("%d\n", p);
}

static void second(void) { __asm__ volatile("nop"); }

int main(void)
{
    struct pair p = {1, 2};
    first(p);
    second();
    return 0;
}
