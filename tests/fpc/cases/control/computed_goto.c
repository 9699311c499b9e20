/* GNU computed goto: label addresses kept in the routine's own arrays and pointers
   (static or not), copied, compared and jumped to with goto *. */
#include <stdio.h>

/* A tiny interpreter: a static table of labels indexed by the opcodes. */
static int run(const unsigned char *code)
{
    static const void *ops[] = {&&push, &&add, &&twice, &&halt};
    int stack[8], top = 0;
    goto *ops[*code++];
push:
    stack[top++] = *code++;
    goto *ops[*code++];
add:
    top--;
    stack[top - 1] += stack[top];
    goto *ops[*code++];
twice:
    stack[top - 1] *= 2;
    goto *(ops[*code++]);
halt:
    return stack[top - 1];
}

/* Addresses stored one by one in an automatic array, copied into a pointer, compared. */
static int route(int n)
{
    void *table[3];
    void *next = &&odd;
    int steps = 0;
    table[0] = &&even;
    table[1] = next;
    table[2] = &&done;
again:
    if (n == 0)
        next = table[2];
    else
        next = table[n % 2];
    steps++;
    if (next == &&done)
        printf("  done after %d steps\n", steps);
    goto *next;
even:
    n /= 2;
    goto again;
odd:
    n -= 1;
    goto again;
done:
    return steps;
}

int main(void)
{
    static const unsigned char program[] = {0, 5, 0, 7, 1, 2, 0, 1, 1, 3};
    int result = run(program);
    printf("run: %d\n", result);
    printf("route(13): %d\n", route(13));
    printf("route(64): %d\n", route(64));
    return result % 50;
}
