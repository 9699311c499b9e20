/* while, do-while, for with missing parts, continue (which runs a for's increment), break. */
#include <stdio.h>

int main(void)
{
    int i = 0, total = 0;
    /* i is incremented before the continue, so skipping multiples of 3 cannot stall the loop.
       total is 1+2+4+5+7+8+10 = 37. */
    while (i < 10) {
        i++;
        if (i % 3 == 0)
            continue;
        total += i;
    }
    printf("while: total %d i %d\n", total, i);

    int runs = 0;
    do
        runs++;
    while (0);
    printf("do-while with false condition ran %d time(s)\n", runs);

    int n = 0;
    /* The continue at n 2 still evaluates n < 4, so the loop prints 1, 3 and 4. */
    do {
        n++;
        if (n == 2)
            continue; /* goes to the condition */
        printf("do n %d\n", n);
    } while (n < 4);

    int sum = 0;
    /* Only even k are added, giving 0+2+4+6+8 = 20. */
    for (int k = 0; k < 10; k++) {
        if (k % 2)
            continue; /* the increment still runs */
        sum += k;
    }
    printf("for continue: sum %d\n", sum);

    int j = 0;
    for (;;) {
        /* The pre-increment makes the test see 6 on the sixth pass, so j ends at 6. */
        if (++j > 5)
            break;
    }
    printf("for (;;) j %d\n", j);
    int m = 0;
    for (; m < 3;)
        m++;
    printf("for (; m < 3;) m %d\n", m);
    int p;
    /* p doubles 1, 2, ... 128. The first value over 100 stops the loop before another doubling. */
    for (p = 1;; p *= 2)
        if (p > 100)
            break;
    printf("for without condition p %d\n", p);
    int q = 10;
    /* q steps through even values down to exactly 0, which ends the loop. */
    for (; q; q -= 2)
        ;
    printf("empty body q %d\n", q);

    int pairs = 0;
    /* The inner break ends only the b loop. The inner count of pairs with b <= a and an even sum
       is 9, and a == 3 skips its +100, so pairs ends at 409. */
    for (int a = 0; a < 5; a++) {
        for (int b = 0; b < 5; b++) {
            if (b > a)
                break; /* inner loop only */
            if ((a + b) % 2)
                continue;
            pairs++;
        }
        if (a == 3)
            continue;
        pairs += 100;
    }
    printf("pairs %d\n", pairs);

    int w = 0, iterations = 0;
    /* w sums 1, 2, 3 and so on, and first exceeds 20 at 21 after six iterations. */
    while (1) {
        iterations++;
        w += iterations;
        if (w > 20)
            break;
    }
    printf("w %d iterations %d\n", w, iterations);
    return total + sum + j; /* 37 + 20 + 6 */
}
