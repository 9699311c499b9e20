/* Assignments and compound assignments used as values inside expressions. */
#include <stdio.h>

/* Advances state to state * 5 + 1 and returns it mod 7; starting from 1, the results are 6, 3, 2,
   4, and then 0 at state 3906. */
static int next(int *state)
{
    *state = *state * 5 + 1;
    return *state % 7;
}

int main(void)
{
    int a, b, c;
    a = b = c = 5;
    printf("a %d b %d c %d\n", a, b, c);

    int x = 1;
    int y = (x += 3) * 2;
    printf("x %d y %d\n", x, y);
    y = (x -= 1) + (c *= 2);
    printf("x %d c %d y %d\n", x, c, y);
    y = (x <<= 2) | 1;
    printf("x %d y %d\n", x, y);
    y = (x >>= 1) - (b %= 3);
    printf("x %d b %d y %d\n", x, b, y);
    /* The three assignments give x 6 & 5 = 4, a 5 | 8 = 13 and c 10 ^ 3 = 9, so y is 26. */
    y = (x &= 5) + (a |= 8) + (c ^= 3);
    printf("x %d a %d c %d y %d\n", x, a, c, y);
    y = (a /= 2) * 10;
    printf("a %d y %d\n", a, y);

    int state = 1, r, hits = 0;
    /* r is assigned before the comparison, so after the loop it holds the 0 that stopped it, and
       hits counts the 4 nonzero results. */
    while ((r = next(&state)) != 0 && hits < 20)
        hits++;
    printf("hits %d r %d state %d\n", hits, r, state);

    const char *s = "count the letters";
    char ch;
    int letters = 0;
    /* ch takes each character and s moves past it in the same expression, so the loop ends right
       after the terminator; skipping spaces leaves 15 letters. */
    while ((ch = *s++) != '\0')
        if (ch != ' ')
            letters++;
    printf("letters %d\n", letters);

    int k;
    if ((k = 42) > 40)
        printf("k %d\n", k);
    int arr[4] = {0};
    int idx = 0;
    /* The index assignment runs inside the subscript, so arr[2] receives 7 and idx stays 2. */
    arr[idx = 2] = 7;
    printf("idx %d arr %d %d %d %d\n", idx, arr[0], arr[1], arr[2], arr[3]);

    unsigned char small;
    int threeHundred = 300;
    /* An assignment's value is the stored value after conversion, so 300 kept in an unsigned char
       is 44 and wide is 45. */
    int wide = (small = threeHundred) + 1;
    printf("small %d wide %d\n", small, wide);
    double dv;
    /* The cast applies to the assignment's value, 2.75, giving 2, and times 2 that is 4; dv keeps
       2.75. */
    int iv = (int)(dv = 2.75) * 2;
    printf("dv %g iv %d\n", dv, iv);

    int p = 0, q = 0;
    p = (q = 3) + 1;
    /* q += 2 runs first and yields 5, so p goes from 4 to 9. */
    p += q += 2;
    printf("p %d q %d\n", p, q);
    return y + letters; /* 70 + 15 */
}
