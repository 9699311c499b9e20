/*
 * Pushes values onto a singly linked node list and totals them with a static matrix cell and a
 * colour name's first character.
 */
#include <stdint.h>
#include <stdlib.h>

typedef struct node {
    struct node *next;
    union { int32_t i; double d; } value;
    unsigned flags : 3;
} node_t;

enum colour { RED, GREEN = 4, BLUE };

static const char *const names[] = { "red", "green", "blue" };
static int matrix[3][4] = { { 1, 2 }, [2] = { [3] = 9 } };

node_t *push(node_t *list, int32_t i)
{
    node_t *n = malloc(sizeof *n);
    if (n == NULL)
        return list;
    n->next = list;
    n->value.i = i;
    n->flags = (unsigned)(i & 7);
    return n;
}

long total(const node_t *list, enum colour c)
{
    /* c % 3 maps colours to rows 0..2: GREEN (4) gives row 1, BLUE (5) row 2. */
    long sum = matrix[c % 3][1] + (long)names[0][0];
    for (; list != NULL; list = list->next)
        sum += list->value.i;
    return sum;
}
