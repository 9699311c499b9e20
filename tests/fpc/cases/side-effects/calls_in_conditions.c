/* Calls with side effects in conditions: each must run exactly as often as in C. */
#include <stdio.h>

static int length_calls, counter;

static int length(const char *s)
{
    length_calls++;
    int n = 0;
    while (s[n])
        n++;
    return n;
}

static int tick(void)
{
    return ++counter;
}

static int pick(int n)
{
    return n % 3;
}

int main(void)
{
    const char *s = "hello";
    int total = 0;
    /* The condition calls length before each iteration and once more when it fails, so "hello"
       costs 6 calls. */
    for (int i = 0; i < length(s); i++)
        total += s[i];
    printf("total %d, length called %d times\n", total, length_calls);

    /* The failing call still increments counter, so the loop prints 1 to 4 and leaves counter at
       5. */
    while (tick() < 5)
        printf("tick %d\n", counter);
    printf("counter %d\n", counter);

    /* The body runs before the first test; counter goes to 6, 7 and 8 and stops at 8. */
    do
        printf("do %d\n", counter);
    while (tick() % 4 != 0);
    printf("counter %d\n", counter);

    for (int n = 0; n < 5; n++) {
        /* tick runs once per iteration, so pick sees 9 through 13 and gives 0, 1, 2, 0, 1. */
        switch (pick(tick())) {
        case 0:
            printf("zero at %d\n", counter);
            break;
        case 1:
            printf("one at %d\n", counter);
            break;
        default:
            printf("other at %d\n", counter);
        }
    }
    /* The first tick gives 14, which is not over 100, so the second runs and gives 15, which
       passes. */
    if (tick() > 100 || tick() > 10)
        printf("big counter %d\n", counter);
    else
        printf("small counter %d\n", counter);
    int calls_before = counter;
    /* The condition's tick gives 16 and the chosen arm gives 17; the 0 arm never runs, so 2 ticks. */
    int r = tick() ? tick() : 0;
    printf("r %d, ticks %d\n", r, counter - calls_before);
    return counter; /* 17 */
}
