/* Recursion: direct, mutual (through prototypes), on arrays, with early returns. */
#include <stdio.h>

/* This prototype lets isEven call isOdd before isOdd is defined. */
static int isOdd(unsigned n);

static int isEven(unsigned n)
{
    /* Each call removes 1 and hands off to the other function. For example, isEven(7) reaches
       isOdd(0) after seven steps and returns 0. */
    return n == 0 ? 1 : isOdd(n - 1);
}

static int isOdd(unsigned n)
{
    return n == 0 ? 0 : isEven(n - 1);
}

static long factorial(int n)
{
    /* n is converted to long for each multiply, because factorial returns long. */
    return n <= 1 ? 1 : n * factorial(n - 1);
}

static int fib(int n)
{
    /* fib(0) = 0 and fib(1) = 1 anchor the tree recursion; fib(20) is 6765. */
    if (n < 2)
        return n;
    return fib(n - 1) + fib(n - 2);
}

static int ackermann(int m, int n)
{
    if (m == 0)
        return n + 1;
    if (n == 0)
        return ackermann(m - 1, 1);
    /* The inner call must finish first to supply the outer call's n. ackermann(2, 3) gives 2*3+3 =
       9. */
    return ackermann(m - 1, ackermann(m, n - 1));
}

static int moves;

/* Moving n disks takes two moves of n-1 disks plus one. So 6 disks make 63 moves, counted in the
   static moves. */
static void hanoi(int n, char from, char to, char via)
{
    if (n == 0)
        return;
    hanoi(n - 1, from, via, to);
    moves++;
    /* Disk 3 moves once per 3-disk subproblem, and with 6 disks that prints 8 lines. */
    if (n == 3)
        printf("move disk 3 %c -> %c\n", from, to);
    hanoi(n - 1, via, to, from);
}

static void permute(char *s, int k, int n, int *count)
{
    if (k == n) {
        (*count)++;
        if (*count <= 4 || *count == 24)
            printf("perm %d: %s\n", *count, s);
        return;
    }
    /* Each pass swaps candidate i into slot k, recurses on the rest, then swaps back so the next i
       sees the string unchanged. Four letters give 24 permutations. */
    for (int i = k; i < n; i++) {
        char t = s[k];
        s[k] = s[i];
        s[i] = t;
        permute(s, k + 1, n, count);
        t = s[k];
        s[k] = s[i];
        s[i] = t;
    }
}

static int search(const int *v, int lo, int hi, int key)
{
    if (lo > hi)
        return -1;
    /* lo and hi are inclusive bounds on a sorted array. Searching for 9 returns index 4, while
       searching for 4 narrows until lo > hi and returns -1. */
    int mid = (lo + hi) / 2;
    if (v[mid] == key)
        return mid;
    return v[mid] < key ? search(v, mid + 1, hi, key) : search(v, lo, mid - 1, key);
}

int main(void)
{
    printf("even(10) %d odd(7) %d even(7) %d\n", isEven(10), isOdd(7), isEven(7));
    printf("20! = %ld\n", factorial(20));
    printf("fib(20) = %d\n", fib(20));
    printf("ackermann(2, 3) = %d\n", ackermann(2, 3));
    hanoi(6, 'A', 'C', 'B');
    printf("moves %d\n", moves);
    char s[] = "abcd";
    int count = 0;
    permute(s, 0, 4, &count);
    printf("permutations %d\n", count);
    int sorted[] = {1, 3, 5, 7, 9, 11, 13};
    printf("search 9: %d, search 4: %d\n", search(sorted, 0, 6, 9), search(sorted, 0, 6, 4));
    return moves; /* 63 */
}
