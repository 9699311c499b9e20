/* Pointers to pointers, void *, NULL and pointer/integer casts. */
#include <stdint.h>
#include <stdio.h>

/* Exchanges the two pointers, not the ints they point at, so after swap(&p, &q) p points at two
   and q at one. */
static void swap(int **a, int **b)
{
    int *t = *a;
    *a = *b;
    *b = t;
}

static void advance(const char **cursor, int n)
{
    *cursor += n;
}

/* Swaps size bytes one at a time through unsigned char views, so it works for any object type;
   both regions must hold at least size bytes and must not overlap. */
static void genericSwap(void *a, void *b, unsigned size)
{
    unsigned char *x = a, *y = b;
    for (unsigned i = 0; i < size; i++) {
        unsigned char t = x[i];
        x[i] = y[i];
        y[i] = t;
    }
}

int main(void)
{
    int one = 1, two = 2;
    int *p = &one, *q = &two;
    swap(&p, &q);
    printf("*p %d *q %d\n", *p, *q);
    /* pp points at p, which now points at two, so writing **pp sets two to 20; the triple pointer
       then adds 5, giving 25. */
    int **pp = &p;
    **pp = 20;
    printf("two %d\n", two);
    int ***ppp = &pp;
    ***ppp += 5;
    printf("two %d\n", two);

    const char *text = "abcdefgh";
    const char *cursor = text;
    advance(&cursor, 3);
    printf("cursor at %s (%td)\n", cursor, cursor - text);

    const char *words[] = {"zero", "one", "two", NULL};
    const char **w = words;
    int count = 0;
    /* The loop stops at the NULL after the last word, so count ends at 3. */
    while (*w) {
        printf("word %s len-char %c\n", *w, (*w)[1]);
        w++;
        count++;
    }
    printf("count %d\n", count);

    double d1 = 1.5, d2 = -2.5;
    genericSwap(&d1, &d2, sizeof(double));
    printf("d1 %g d2 %g\n", d1, d2);
    void *vp = &one;
    int *back = vp;
    *back = 77;
    printf("one %d\n", one);

    int arr[4] = {0};
    uintptr_t addr = (uintptr_t)&arr[1];
    printf("aligned %d\n", (int)(addr % sizeof(int)));
    /* Adding sizeof(int) to the integer form of &arr[1] gives the address of arr[2], which then
       receives 9. */
    int *fromInt = (int *)(addr + sizeof(int));
    *fromInt = 9;
    printf("arr[2] %d\n", arr[2]);
    printf("distance %d\n", (int)((uintptr_t)&arr[3] - (uintptr_t)&arr[0]));
    int *null = NULL;
    printf("null == 0: %d, (uintptr_t)null %lu, !null %d\n", null == 0, (unsigned long)(uintptr_t)null, !null);
    void *vnull = 0;
    printf("vnull == null %d\n", vnull == (void *)null);
    return two + count; /* 25 + 3 */
}
