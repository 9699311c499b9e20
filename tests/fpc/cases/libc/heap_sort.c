/* malloc, calloc, realloc and free; qsort and bsearch with comparison callbacks. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct person {
    char name[12];
    int age;
};

/* Returns -1, 0 or 1 from two comparisons instead of x - y, so the sign is right for any pair of
   ints; qsort and bsearch look only at the sign. */
static int byValue(const void *a, const void *b)
{
    int x = *(const int *)a, y = *(const int *)b;
    return (x > y) - (x < y);
}

/* Swapping the arguments reverses the order, so the same comparison code gives a descending sort. */
static int byValueDown(const void *a, const void *b)
{
    return byValue(b, a);
}

static int byName(const void *a, const void *b)
{
    const struct person *p = a, *q = b;
    return strcmp(p->name, q->name);
}

/* Counted by byAge so main can show that qsort called the callback; only compares > 0 is printed,
   because the number of calls depends on the qsort implementation. */
static int compares;

static int byAge(const void *a, const void *b)
{
    compares++;
    return ((const struct person *)a)->age - ((const struct person *)b)->age;
}

int main(void)
{
    int n = 12;
    int *v = malloc(n * sizeof *v);
    unsigned int seed = 7;
    for (int i = 0; i < n; i++) {
        /* Unsigned arithmetic wraps on overflow, so starting from seed 7 the sequence is the same
           on every run. */
        seed = seed * 1103515245u + 12345u;
        /* seed >> 16 is never negative, so % 1000 gives 0..999 and subtracting 500 puts each value
           in -500..499. */
        v[i] = (int)(seed >> 16) % 1000 - 500;
    }
    qsort(v, n, sizeof *v, byValue);
    for (int i = 0; i < n; i++)
        printf("%d ", v[i]);
    printf("\n");
    /* The key is taken from the sorted array, so bsearch must find it; with duplicate values it
       may return any matching element. */
    int key = v[7];
    int *hit = bsearch(&key, v, n, sizeof *v, byValue);
    printf("bsearch %d at %td\n", key, hit - v);
    /* 501 is above the largest value the generator can produce, 499, so the search reports
       missing. */
    key = 501;
    printf("bsearch 501: %s\n", bsearch(&key, v, n, sizeof *v, byValue) ? "found" : "missing");
    qsort(v, n, sizeof *v, byValueDown);
    printf("largest %d smallest %d\n", v[0], v[n - 1]);

    /* realloc keeps the first n values, and the new upper half is filled with 12..23 before the
       sum. */
    v = realloc(v, 2 * n * sizeof *v);
    for (int i = n; i < 2 * n; i++)
        v[i] = i;
    long total = 0;
    for (int i = 0; i < 2 * n; i++)
        total += v[i];
    printf("total after realloc %ld\n", total);
    free(v);

    /* calloc zeroes the block, so each value read prints 0. */
    int *zeros = calloc(5, sizeof(int));
    printf("calloc %d %d %d\n", zeros[0], zeros[2], zeros[4]);
    free(zeros);

    struct person people[] = {{"mia", 31}, {"bo", 25}, {"zed", 40}, {"ann", 28}};
    /* Sorted by name the order is ann:28 bo:25 mia:31 zed:40. */
    qsort(people, 4, sizeof people[0], byName);
    for (int i = 0; i < 4; i++)
        printf("%s:%d ", people[i].name, people[i].age);
    printf("\n");
    /* Sorted by age the order is bo:25 ann:28 mia:31 zed:40, so people[0].age is 25. */
    qsort(people, 4, sizeof people[0], byAge);
    for (int i = 0; i < 4; i++)
        printf("%s:%d ", people[i].name, people[i].age);
    printf("\ncompares made: %d\n", compares > 0);
    /* Struct assignment copies the whole name array, so the strcpy below leaves people[3].name
       ("zed") unchanged. */
    struct person *heap = malloc(sizeof *heap);
    *heap = people[3];
    strcpy(heap->name, "copy");
    printf("%s %d, original %s\n", heap->name, heap->age, people[3].name);
    free(heap);
    return people[0].age; /* 25 */
}
