/* Static locals keep their value between calls and are initialised once. */
#include <stdio.h>

static int counter(void)
{
    /* n is initialised once, before the first call. Each call returns the old value, so the loop
       gets 10, 11, 12 and the final call in main gets 13. */
    static int n = 10;
    return n++;
}

static int otherCounter(void)
{
    /* A static with no initialiser starts at 0, so n reaches 20 on the fourth call. */
    static int n;
    n += 5;
    return n;
}

static const char *nextName(void)
{
    static const char *names[] = {"ann", "bob", "cid"};
    static int i = 0;
    const char *r = names[i];
    /* The index wraps modulo 3, so the fourth call returns "ann" again. */
    i = (i + 1) % 3;
    return r;
}

static int *history(int v)
{
    static int buf[4];
    /* pos is a ring cursor into buf. After writes of 1, 4, 9, 16, 25, 36, the array holds 25 36 9
       16. */
    static int *pos = buf;
    *pos = v;
    if (++pos == buf + 4)
        pos = buf;
    return buf;
}

static int depth(int n)
{
    static int deepest;
    /* deepest is shared by all recursive calls and by every call from main. So depth(3) returns
       the 5 already reached by depth(0). */
    if (n > deepest)
        deepest = n;
    if (n < 5)
        depth(n + 1);
    return deepest;
}

static double average(double v)
{
    static double sum = 0;
    static int count = 0;
    sum += v;
    count++;
    /* This is a running mean over every call; after 1, 2 and 6 it is 3. */
    return sum / count;
}

int main(void)
{
    for (int i = 0; i < 3; i++)
        printf("counter %d other %d name %s\n", counter(), otherCounter(), nextName());
    printf("name %s\n", nextName());
    int *h = 0;
    for (int v = 1; v <= 6; v++)
        h = history(v * v);
    printf("history %d %d %d %d\n", h[0], h[1], h[2], h[3]);
    printf("depth %d, again %d\n", depth(0), depth(3));
    average(1);
    average(2);
    printf("average %g\n", average(6));
    {
        /* A block-scope static is also initialised only once. main runs this block once, so it
           prints 101. */
        static int blockStatic = 100;
        blockStatic++;
        printf("block static %d\n", blockStatic);
    }
    return counter() + otherCounter(); /* 13 + 20 */
}
