/* C keeps tags, members, labels and ordinary names apart: one spelling may name several things. */
#include <stdio.h>

/* The tag item, the member item and the global variable item live in separate name spaces; the
   variable is the list tail, with next NULL. */
struct item {
    int item;
    struct item *next;
} item = {1, NULL};

typedef struct box {
    int box;
} box;

struct count {
    int count;
};

/* Inside the body the parameter count hides the function, and count.count is the member: 21 * 2 =
   42. */
static int count(struct count count)
{
    return count.count * 2;
}

int main(void)
{
    struct item second = {2, &item};
    box b = {5};
    struct box *pb = &b;
    int done = 0, total = 0;
    /* The walk visits second and then item, so total is 2 + 1 = 3. */
    for (struct item *p = &second; p; p = p->next)
        total += p->item;
    printf("items %d\n", total);
    printf("box %d %d\n", b.box, pb->box);
    struct count c = {21};
    printf("count %d\n", count(c));
    while (1) {
        done++;
        if (done == 3)
            goto done;
    }
/* The label done lives in the label name space, apart from the variable done, and is reached when
   done is 3. */
done:
    printf("done %d\n", done);
    int value = 4;
    /* The label value does not clash with the variable value, which becomes 4 * 10 = 40. */
    goto value;
value:
    value *= 10;
    printf("value %d\n", value);
    return total + done + count(c); /* 3 + 3 + 42 */
}
