/* return from inside nested loops, a switch, a do-while and a void function. */
#include <stdio.h>

static int firstPair(int target)
{
    /* b starts at a, so each pair is tried with a <= b. For 12, a of 1 cannot reach 12 with b
       below 10, so the first hit is 2 and 6, giving 26. */
    for (int a = 1; a < 10; a++)
        for (int b = a; b < 10; b++)
            if (a * b == target)
                return a * 10 + b;
    return -1;
}

static const char *grade(int score)
{
    /* score / 10 truncates toward zero, so -3 gives 0 and matches no case. The checks after the
       switch then separate negative scores from failing ones. */
    switch (score / 10) {
    case 10:
    case 9:
        return "A";
    case 8:
        return "B";
    case 7:
        return "C";
    }
    if (score < 0)
        return "invalid";
    return "F";
}

static int countdown(int n)
{
    /* The test runs before the decrement, so countdown(20) returns 14. countdown(6) reaches 0
       without meeting a multiple of 7 and ends at return 0. */
    do {
        if (n % 7 == 0)
            return n;
        n--;
    } while (n > 0);
    return 0;
}

static int calls;

static void maybe(int n)
{
    /* calls is bumped before either early return, so all three calls from main are counted. */
    calls++;
    if (n < 0)
        return;
    printf("maybe %d\n", n);
    if (n > 10)
        return;
    printf("small %d\n", n);
}

int main(void)
{
    printf("firstPair 12: %d, 49: %d, 97: %d\n", firstPair(12), firstPair(49), firstPair(97));
    int scores[] = {100, 95, 85, 71, 42, -3};
    for (int i = 0; i < 6; i++)
        printf("%d -> %s\n", scores[i], grade(scores[i]));
    printf("countdown 20: %d, 6: %d\n", countdown(20), countdown(6));
    maybe(-1);
    maybe(5);
    maybe(50);
    printf("calls %d\n", calls);
    return firstPair(12); /* 26 */
}
