/* const and volatile: const globals and tables, pointers to const, volatile counters. */
#include <stdio.h>

/* Reads const scalars and tables, writes through pointers whose const binds to the pointee or to
   the pointer itself, and counts in volatile objects; exits with value plus ticks. */
static const int limit = 7;
static const double scale = 2.5;
static const char *const greeting = "hi";
static const int primes[] = {2, 3, 5, 7, 11, 13};
static volatile int ticks;

struct config {
    const char *name;
    volatile int hits;
    const int id;
};

static int sum(const int *v, int n)
{
    int s = 0;
    for (int i = 0; i < n; i++)
        s += v[i];
    return s;
}

static void bump(volatile int *p)
{
    (*p)++;
}

int main(void)
{
    printf("limit %d scale %g greeting %s\n", limit, scale, greeting);
    printf("sum of primes %d\n", sum(primes, (int)(sizeof primes / sizeof primes[0])));
    /* Seven passes here plus the bump below leave ticks at 8. */
    for (volatile int i = 0; i < limit; i++)
        ticks++;
    bump(&ticks);
    printf("ticks %d\n", ticks);

    int value = 10;
    const int *readOnly = &value;
    int *const fixed = &value;
    const int *const both = &value;
    *fixed += 5;
    printf("value %d via readOnly %d via both %d\n", value, *readOnly, *both);
    /* readOnly itself is not const, so it may be pointed elsewhere; only writes through it are
       barred. */
    readOnly = &limit;
    printf("readOnly now %d\n", *readOnly);

    int writable = 3;
    const int *cp = &writable;
    /* Writing through the cast is defined here because writable itself is not const. */
    int *back = (int *)cp;
    *back = 30;
    printf("writable %d\n", writable);

    struct config cfg = {"cfg", 0, 42};
    cfg.hits++;
    cfg.hits += 2;
    printf("%s hits %d id %d\n", cfg.name, cfg.hits, cfg.id);
    const struct config copy = cfg;
    printf("copy hits %d\n", copy.hits);
    volatile double vd = 1.5;
    vd *= 3;
    printf("vd %g\n", vd);
    const char msg[] = "const array";
    /* sizeof counts the terminating NUL: 11 characters plus one gives 12. */
    printf("%s %zu\n", msg, sizeof msg);
    return value + ticks; /* 15 + 8 */
}
