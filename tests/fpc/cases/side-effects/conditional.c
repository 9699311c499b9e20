/* ?: evaluates the condition and exactly one arm; its type comes from both arms. */
#include <stdio.h>

struct node {
    int x;
    struct node *next;
};

static int calls;

static int f(int v)
{
    calls++;
    printf("f(%d) ", v);
    return v;
}

static int field(const struct node *p)
{
    return p ? p->x : 0;
}

int main(void)
{
    struct node last = {3, NULL};
    struct node first = {2, &last};
    struct node *none = NULL;
    printf("field %d %d %d\n", field(&first), field(none), field(first.next));
    int nextX = first.next ? first.next->x : -1;
    /* none is NULL, so the arm that would dereference it is never evaluated. */
    int noneX = none ? none->next->x : -1;
    printf("nextX %d noneX %d\n", nextX, noneX);

    for (int i = -1; i <= 1; i++) {
        /* Only the selected call runs, so the three iterations make three calls: f(20), f(30) and
           f(10). */
        int r = i > 0 ? f(10) : i < 0 ? f(20) : f(30);
        printf("-> %d\n", r);
    }
    printf("calls %d\n", calls);

    int c = 1;
    /* An int arm and a double arm give the whole expression type double, so sizeof reports a
       double's size even though the chosen arm is 1. */
    double mixed = c ? 1 : 2.5;
    printf("mixed %g, sizeof(c ? 1 : 2.5) %zu\n", mixed, sizeof(c ? 1 : 2.5));
    unsigned int un = c ? -1 : 1u;
    printf("c ? -1 : 1u = %u\n", un);
    /* The arms meet as unsigned int, so -1 becomes UINT_MAX; where long is wider than int, lv gets
       that value rather than -1. */
    long lv = c ? -1 : 1u;
    printf("as long %ld\n", lv);
    printf("signed arms %ld\n", c ? -1L : 1L);

    /* A conditional that picks between pointers can be dereferenced to choose which variable to
       write: a gets 50 and b gets 60. */
    int a = 1, b = 2;
    *(c ? &a : &b) = 50;
    *(!c ? &a : &b) = 60;
    printf("a %d b %d\n", a, b);

    int k = 0;
    /* k++ yields 0 and sets k to 1, so the else arm k-- yields 1 and brings k back to 0. */
    int v = k++ ? k++ : k--;
    printf("v %d k %d\n", v, k);

    int g = 0;
    /* The GNU ?: without a middle operand yields the condition itself when it is nonzero,
       evaluating it only once: 0 gives 17, and (g = 4) gives 4. */
    int elvis = g ?: 17;
    int elvis2 = (g = 4) ?: 99;
    printf("elvis %d %d\n", elvis, elvis2);

    const char *word = calls > 2 ? "many" : "few";
    printf("%s calls\n", word);
    int max = a > b ? a : b;
    return max + calls; /* 60 + 3 */
}
