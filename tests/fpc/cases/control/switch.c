/* switch: fall-through, default in the middle, nested switches, break and continue inside. */
#include <stdio.h>

static const char *classify(int n)
{
    /* default catches every value not listed, so no return is needed after the switch. Although
       default sits in the middle, it still runs only when no case matches. */
    switch (n) {
    case 0:
        return "zero";
    case 1:
    case 3:
    case 5:
        return "small odd";
    default:
        return "other";
    case 2:
    case 4:
        return "small even";
    case -1:
        return "minus one";
    }
}

static int fall(int n)
{
    int r = 0;
    /* Without breaks, each entry point runs down to the next break. n 1 gives 1+10+100+1000 =
       1111, n 2 gives 1110, n 3 gives 1000 and n 4 gives 10000. Any other value enters at default
       for 1100. */
    switch (n) {
    case 1:
        r += 1;
    case 2:
        r += 10;
    default:
        r += 100;
    case 3:
        r += 1000;
        break;
    case 4:
        r += 10000;
    }
    return r;
}

int main(void)
{
    for (int n = -2; n <= 6; n++)
        printf("%d: %s, fall %d\n", n, classify(n), fall(n));

    int loops = 0, hits = 0;
    for (int i = 0; i < 8; i++) {
        loops++;
        /* continue skips the += 1000 after the switch, while break only leaves the switch. i % 4
           of 3 matches no case and also falls out, so six passes add 1000. The rest adds 1+1+15+25
           = 42. */
        switch (i % 4) {
        case 0:
            continue; /* next iteration of the for */
        case 1:
            hits += 1;
            break; /* leaves the switch only */
        case 2:
            switch (i) {
            case 2:
                hits += 10;
                break;
            default:
                hits += 20;
            }
            hits += 5;
            break;
        }
        hits += 1000;
    }
    printf("loops %d hits %d\n", loops, hits);

    const char *text = "a1-b2 c!";
    int letters = 0, digits = 0, other = 0;
    for (const char *p = text; *p; p++) {
        /* The text has 3 letters, 2 digits and 3 other characters: the hyphen, the space and the
           '!'. */
        switch (*p) {
        case 'a':
        case 'b':
        case 'c':
            letters++;
            break;
        case '0':
        case '1':
        case '2':
            digits++;
            break;
        default:
            other++;
        }
    }
    printf("letters %d digits %d other %d\n", letters, digits, other);

    int x = 7, evaluated = 0;
    /* The comma operator evaluates evaluated++ once and then switches on x * 2 = 14, so the
       message shows evaluated as 1. */
    switch (evaluated++, x * 2) {
    case 14:
        printf("x * 2 is 14, evaluated %d\n", evaluated);
    }
    /* An empty switch still evaluates x and then does nothing. */
    switch (x) {
    }
    switch (x) {
    default:
        printf("only default\n");
    }
    long big = 5000000000L;
    /* The controlling expression keeps type long, so a case constant beyond int range still
       compares correctly. */
    switch (big) {
    case 5000000000L:
        printf("long case\n");
        break;
    case 1:
        printf("wrong\n");
    }
    return hits % 100; /* 6042 % 100 = 42 */
}
