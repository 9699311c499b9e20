/* Truth values used as numbers, indexes and switch selectors. */
#include <stdbool.h>
#include <stdio.h>

static bool isEven(int n)
{
    /* The comparison gives 1 or 0, so summing the results counts the even numbers: 5 for 0..9. */
    return n % 2 == 0;
}

int main(void)
{
    bool b = true;
    bool c = false;
    printf("true %d false %d sizeof(bool) %zu\n", b, c, sizeof(bool));
    printf("b + b = %d, b * 5 = %d, !c + !c = %d\n", b + b, b * 5, !c + !c);
    int evens = 0;
    for (int i = 0; i < 10; i++)
        evens += isEven(i);
    printf("evens %d\n", evens);

    for (int x = -2; x <= 2; x++) {
        /* x > 0 is an int that is 0 or 1, so the two cases cover every x. */
        switch (x > 0) {
        case 0:
            printf("%d not positive\n", x);
            break;
        case 1:
            printf("%d positive\n", x);
            break;
        }
    }

    /* isEven returns 0 or 1, which indexes names directly: 3 is odd, 4 even, 5 odd. */
    const char *names[] = {"odd", "even"};
    for (int i = 3; i < 6; i++)
        printf("%d is %s\n", i, names[isEven(i)]);

    bool flags[4] = {0};
    /* Any nonzero value stored in a bool becomes 1, so flags[2] reads back as 1 and flags[3] is 1. */
    flags[2] = 7;
    flags[3] = flags[2] && !flags[0];
    for (int i = 0; i < 4; i++)
        printf("flag %d = %d\n", i, flags[i]);

    /* 0x100 > 0xFF is 1. */
    unsigned char uc = 0x100 > 0xFF;
    printf("uc %d\n", uc);
    /* 5 evens times 9, plus flags[3], gives 46. */
    return evens * 9 + flags[3]; /* 45 + 1 */
}
