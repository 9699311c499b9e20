/* goto forward and backward, out of nested loops, and to a cleanup label. */
#include <stdio.h>
#include <stdlib.h>

static int find(int grid[3][3], int target, int *row, int *col)
{
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            if (grid[i][j] == target) {
                *row = i;
                *col = j;
                /* One goto leaves both loops at once. found is reached only from here, so running
                   off the end of the loops returns 0. */
                goto found;
            }
    return 0;
found:
    return 1;
}

static int process(int n)
{
    int status = -1;
    int *buf = malloc(sizeof(int) * 4);
    /* The labels are ordered so each exit undoes only what was done. A failed malloc skips the
       free, and a negative n frees the buffer but keeps status at -1. */
    if (!buf)
        goto out;
    if (n < 0)
        goto free_buf;
    for (int i = 0; i < 4; i++)
        buf[i] = n * i;
    /* For n 5, buf holds 0, 5, 10, 15, so status becomes 15. */
    status = buf[3];
free_buf:
    free(buf);
out:
    return status;
}

int main(void)
{
    int i = 0, sum = 0;
/* The backward goto runs the body for i 0 through 4, leaving sum at 10. */
again:
    sum += i;
    i++;
    if (i < 5)
        goto again;
    printf("sum %d\n", sum);

    int grid[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    int r = -1, c = -1;
    int ok = find(grid, 6, &r, &c);
    printf("found 6: %d at %d,%d\n", ok, r, c);
    ok = find(grid, 10, &r, &c);
    printf("found 10: %d\n", ok);
    printf("process 5: %d, process -1: %d\n", process(5), process(-1));

    int n = 0;
    /* Entry jumps past the first n += 100, so n goes 1, 102, 203 and the loop stops at 203. */
    goto middle;
top:
    n += 100;
middle:
    n++;
    if (n < 200)
        goto top;
    printf("n %d\n", n);

    int k = 3;
    if (k > 2)
        goto skip;
    printf("not printed\n");
skip:
    printf("skipped to here\n");
    {
        int steps = 0;
    loop:
        if (steps < 3) {
            steps++;
            goto loop;
        }
        printf("steps %d\n", steps);
    }
    goto end;
end:;
    return sum + r; /* 10 + 1 */
}
