/* Function pointers: tables, typedefs, callbacks, returned and compared. */
#include <stdio.h>

/* binop is a pointer to a function that takes two ints and returns int; fold, choose and f use it. */
typedef int (*binop)(int, int);

static int add(int a, int b) { return a + b; }
static int sub(int a, int b) { return a - b; }
static int mul(int a, int b) { return a * b; }

/* Applies op from left to right starting at init: fold(v, 4, sub, 0) is 0 - 1 - 2 - 3 - 4 = -10. */
static int fold(const int *v, int n, binop op, int init)
{
    int acc = init;
    for (int i = 0; i < n; i++)
        acc = op(acc, v[i]);
    return acc;
}

/* Any character other than '+' or '-' selects mul. */
static binop choose(char c)
{
    switch (c) {
    case '+': return add;
    case '-': return sub;
    default: return mul;
    }
}

struct command {
    const char *name;
    void (*run)(int *);
};

static void twice(int *x) { *x *= 2; }
static void bump(int *x) { (*x)++; }

static void hello(void)
{
    printf("hello through a pointer\n");
}

int main(void)
{
    /* names is parallel to ops by index. */
    int (*ops[])(int, int) = {add, sub, mul};
    const char *names[] = {"add", "sub", "mul"};
    for (int i = 0; i < 3; i++)
        printf("%s(7, 3) = %d\n", names[i], ops[i](7, 3));
    int v[] = {1, 2, 3, 4};
    printf("fold add %d, fold mul %d\n", fold(v, 4, add, 0), fold(v, 4, mul, 1));
    /* A returned pointer can be called directly or dereferenced first, and both forms call the
       same function: 7, 3 and 10. */
    printf("choose: %d %d %d\n", choose('+')(5, 2), (*choose('-'))(5, 2), choose('*')(5, 2));
    binop f = add;
    printf("f == add %d, f == sub %d, f != NULL %d\n", f == add, f == sub, f != NULL);
    /* &sub and sub give the same pointer value. */
    f = &sub;
    printf("(*f)(10, 4) = %d\n", (*f)(10, 4));

    /* run receives a pointer, so each command changes x in place: 5 becomes 10, then 11, then 22. */
    struct command cmds[] = {{"twice", twice}, {"bump", bump}, {"twice", twice}};
    int x = 5;
    for (int i = 0; i < 3; i++) {
        cmds[i].run(&x);
        printf("after %s: %d\n", cmds[i].name, x);
    }
    void (*h)(void) = hello;
    h();
    binop none = NULL;
    if (!none)
        printf("none is NULL\n");
    return x + fold(v, 4, sub, 0); /* 22 - 10 */
}
