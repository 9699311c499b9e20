/* goto into the middle of a loop body and of an if, and out of a switch inside a loop. */
#include <stdio.h>

static int walk(int start)
{
    int i = start, visits = 0;
    if (start > 2)
        goto middle;
    while (i < 6) {
        printf("top %d\n", i);
    middle:
        printf("middle %d\n", i);
        visits++;
        i++;
    }
    return visits;
}

static int branch(int x)
{
    int r = 0;
    if (x > 0)
        goto positive;
    if (x < -5) {
        r = -100;
    positive:
        r += x * 2;
    }
    return r;
}

static int scan(const int *v, int n)
{
    int i;
    for (i = 0; i < n; i++) {
        switch (v[i]) {
        case 0:
            continue;
        case -1:
            goto done;
        default:
            printf("value %d\n", v[i]);
        }
    }
done:
    return i;
}

int main(void)
{
    int v1 = walk(0);
    int v2 = walk(4);
    printf("visits %d %d\n", v1, v2);
    printf("branch %d %d %d\n", branch(3), branch(-2), branch(-9));
    int data[] = {5, 0, 7, -1, 9};
    int stop = scan(data, 5);
    printf("stopped at %d\n", stop);
    return v1 * 10 + v2 + stop; /* 60 + 2 + 3 */
}
