/* x++ of a place reached through side effects: the place is found once, the old value kept. */
#include <stdio.h>

int a[5] = {1, 2, 3, 4, 5};
static int calls;

static int idx(int i)
{
    calls++;
    return i;
}

int main(void)
{
    int *p = a;
    int x = a[idx(1)]++;
    int y = (*p++)++;
    double d[2] = {0.5, 1.5};
    double *q = d;
    double z = (*q++)--;
    printf("%d %d %d %d %d %d\n", x, y, a[0], a[1], (int)(p - a), calls);
    printf("%.2f %.2f %d\n", z, d[0], (int)(q - d));
    /* The value of x += y and ++x of such a place: the place once, its new value. */
    int w = (a[idx(2)] += 10);
    int v = ++*p--;
    double u = (*--q *= 4);
    printf("%d %d %.2f %d %d %d\n", w, v, u, a[2], (int)(p - a), calls);
    return x + y + calls;
}
