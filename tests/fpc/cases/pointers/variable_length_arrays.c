/* Variable-length arrays: the length computed once where the declaration runs, sizeof
   at run time, a fresh array each time a loop or a goto comes back to the declaration,
   arrays of records, and parameters written as arrays whose length has side effects. */
#include <stdio.h>
#include <string.h>

struct point {
    int x, y;
};

static int calls;

static int next_length(void)
{
    return ++calls + 3;
}

static long sum_squares(int n)
{
    long squares[n];
    long total = 0;
    for (int i = 0; i < n; i++)
        squares[i] = (long)i * i;
    for (size_t i = 0; i < sizeof squares / sizeof squares[0]; i++)
        total += squares[i];
    return total;
}

/* The length of b is computed on entry: n grows by one before the body runs. */
static int entry(int n, int b[n++])
{
    return n * 10 + b[0];
}

static void fill(int n, int values[n])
{
    for (int i = 0; i < n; i++)
        values[i] = i + 1;
}

int main(void)
{
    int rounds = 0, checksum = 0;
    printf("sum_squares: %ld %ld\n", sum_squares(10), sum_squares(1));

    char name[next_length()];
    printf("sizeof name: %zu after %d call\n", sizeof name, calls);
    strcpy(name, "abc");

    struct point path[calls + 1];
    for (int i = 0; i < (int)(sizeof path / sizeof path[0]); i++) {
        path[i].x = i;
        path[i].y = -i;
    }
    printf("path: %zu bytes, last %d %d\n", sizeof(path), path[calls].x, path[calls].y);

again:;
    int grow[rounds * 100 + 1];
    fill(rounds * 100 + 1, grow);
    checksum += grow[rounds * 100] + (int)sizeof grow;
    if (++rounds < 5)
        goto again;
    printf("checksum: %d, name %s\n", checksum, name);

    int one[1] = {7};
    printf("entry: %d\n", entry(3, one));
    return checksum % 100;
}
