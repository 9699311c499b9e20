/* Pointers to members of structs and to elements of arrays of structs. */
#include <stddef.h>
#include <stdio.h>

struct point {
    int x, y;
};

struct shape {
    char tag;
    struct point corners[3];
    double weight;
};

static void shift(struct point *p, int dx)
{
    p->x += dx;
}

int main(void)
{
    struct shape s = {'t', {{0, 0}, {4, 0}, {0, 3}}, 2.5};
    /* py points into a nested array element, so the write through it changes s: 3 * 10 = 30. */
    int *py = &s.corners[2].y;
    *py *= 10;
    printf("corner 2 y %d\n", s.corners[2].y);
    /* The array decays to a pointer to its first element, so pc[1] and pc + 2 reach s.corners[1]
       and s.corners[2]. */
    struct point *pc = s.corners;
    pc[1].y = 7;
    (pc + 2)->x = -1;
    /* shift gets the address of corners[0], so its x goes from 0 to 11. */
    shift(&s.corners[0], 11);
    for (int i = 0; i < 3; i++)
        printf("corner %d: (%d, %d)\n", i, s.corners[i].x, s.corners[i].y);
    double *pw = &s.weight;
    *pw /= 2;
    printf("weight %g\n", s.weight);
    /* offsetof and the byte difference of addresses give the same offsets; the numbers depend on
       the padding after tag. */
    printf("offsets: corners %zu weight %zu, by pointers %td %td\n", offsetof(struct shape, corners),
           offsetof(struct shape, weight), (char *)&s.corners - (char *)&s, (char *)pw - (char *)&s);
    struct shape *ps = &s;
    char *tag = &ps->tag;
    *tag = 'T';
    printf("tag %c\n", s.tag);
    struct point *last = &ps->corners[2];
    /* The difference counts elements: 2. */
    printf("last - first = %td\n", last - ps->corners);
    /* handle points at pc itself, so incrementing *handle moves pc to corners[1] and prints (4,
       7). */
    struct point **handle = &pc;
    (*handle)++;
    printf("handle -> (%d, %d)\n", (*handle)->x, pc->y);
    return s.corners[2].y + s.corners[0].x; /* 30 + 11 */
}
