/* ++ and -- before and after, on ints, pointers, chars, floats and through pointers. */
#include <stdio.h>

struct item {
    int x;
};

int main(void)
{
    int i = 5;
    /* Postfix yields the old value and prefix the new: a 5, b 7, c 7, d 5, with i back at 5. */
    int a = i++;
    int b = ++i;
    int c = i--;
    int d = --i;
    printf("a %d b %d c %d d %d i %d\n", a, b, c, d, i);
    int x = i++ + 10;
    int y = 10 - --i;
    printf("x %d y %d i %d\n", x, y, i);

    int arr[5] = {10, 20, 30, 40, 50};
    int *p = arr;
    /* *p++ reads arr[0] and then moves p; *++p moves to arr[2] first; (*p)++ and ++*p raise arr[2]
       to 31 and 32 without moving p; *p-- reads 32 and steps back to arr[1]. */
    int v1 = *p++;
    int v2 = *++p;
    int v3 = (*p)++;
    int v4 = ++*p;
    int v5 = *p--;
    printf("v %d %d %d %d %d, at %d, arr[2] %d\n", v1, v2, v3, v4, v5, (int)(p - arr), arr[2]);

    int k = 0;
    int sum = 0;
    while (k < 5)
        sum += arr[k++];
    printf("sum %d k %d\n", sum, k);
    int n = 4, count = 0;
    /* The test uses n before the decrement, so the body runs 4 times and n ends at -1; with --n
       below, it runs 3 times and stops at 0. */
    while (n-- > 0)
        count++;
    printf("count %d n %d\n", count, n);
    n = 4;
    count = 0;
    while (--n > 0)
        count++;
    printf("count %d n %d\n", count, n);

    unsigned char uc = 255;
    /* uc promotes to int, becomes 256 and converts back to 0; sc's -129 does not fit, and gcc
       converts it to 127. */
    uc++;
    signed char sc = -128;
    sc--;
    printf("uc %d sc %d\n", uc, sc);
    double f = 1.5;
    f++;
    ++f;
    double g = f--;
    printf("f %g g %g\n", f, g);

    struct item items[3] = {{1}, {2}, {3}};
    struct item *it = items;
    /* it++ yields items[0] for the += and then moves to items[1]; ++it moves on to items[2] before
       the *= applies. */
    it++->x += 100;
    (++it)->x *= 10;
    printf("items %d %d %d\n", items[0].x, items[1].x, items[2].x);
    items[1].x++;
    ++items[0].x;
    printf("items %d %d %d\n", items[0].x, items[1].x, items[2].x);

    char text[] = "abc";
    char *t = text;
    while (*t)
        (*t++)--;
    printf("text %s\n", text);

    /* (*pp[1])++ raises arr[4] to 51 and ++*pp[0] raises arr[0] to 11; pp[0]++ moves only the
       pointer, so *pp[0] is then arr[1], 20. */
    int *pp[2] = {&arr[0], &arr[4]};
    (*pp[1])++;
    ++*pp[0];
    pp[0]++;
    printf("arr %d %d %d %d %d, *pp[0] %d\n", arr[0], arr[1], arr[2], arr[3], arr[4], *pp[0]);
    /* Where long is wider than 32 bits, 0x7FFFFFFF + 1 is 2147483648. */
    long big = 0x7FFFFFFF;
    big++;
    printf("big %ld\n", big);
    return x + y; /* 15 + 5 */
}
