/* && and || stop as soon as the value is known: the right side must not run. */
#include <stdio.h>

struct node {
    int x;
};

/* yes and no both increment calls, so calls counts how many operands actually ran; skipped right
   sides leave it unchanged. */
static int calls;

static int yes(int tag)
{
    calls++;
    printf("yes(%d) ", tag);
    return 1;
}

static int no(int tag)
{
    calls++;
    printf("no(%d) ", tag);
    return 0;
}

static int value(const struct node *p)
{
    /* p is tested first, so p->x is read only when p is non-null. */
    return p && p->x > 0;
}

int main(void)
{
    int r;
    /* no(1) is false, so yes(2) never runs. */
    r = no(1) && yes(2);
    printf("-> %d\n", r);
    r = yes(3) && no(4);
    printf("-> %d\n", r);
    r = yes(5) || yes(6);
    printf("-> %d\n", r);
    r = no(7) || no(8) || yes(9) || yes(10);
    printf("-> %d\n", r);
    r = (no(11) && yes(12)) || (yes(13) && yes(14));
    printf("-> %d\n", r);
    r = yes(15) && (no(16) || yes(17)) && yes(18);
    printf("-> %d\n", r);
    r = !(yes(19) || no(20));
    printf("-> %d\n", r);
    /* Across the seven expressions, 1 + 2 + 1 + 3 + 3 + 4 + 1 = 15 operands run. */
    printf("calls %d\n", calls);

    struct node n = {5};
    struct node *none = NULL;
    printf("value(&n) %d value(NULL) %d\n", value(&n), value(none));
    if (none == NULL || none->x == 0)
        printf("NULL guarded by ||\n");

    int i = 0;
    int arr[3] = {4, 5, 6};
    /* i < 3 is tested first, so arr[3] is never read; the loop stops at i == 2, where arr[i] is 6. */
    while (i < 3 && arr[i] != 6)
        i++;
    printf("stopped at %d\n", i);

    int k = 0;
    /* k is 0, so 10 / k is never evaluated. */
    int side = (k != 0) && (10 / k > 1);
    printf("guarded division %d\n", side);

    int counter = 0;
    /* The first test sees 0 and the second sees 1, which is true, so the third never runs: z is 1
       and counter is 2. */
    int z = (counter++ > 0) || (counter++ > 0) || (counter++ > 5);
    printf("z %d counter %d\n", z, counter);
    return calls * 2 + counter;
}
