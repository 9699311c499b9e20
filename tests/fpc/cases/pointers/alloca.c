/* alloca: blocks that live until the routine returns, whichever way it returns, each
   one apart from the others, aligned to 16 bytes (or more when asked), even of size 0. */
#include <alloca.h>
#include <stdio.h>
#include <string.h>

struct node {
    struct node *next;
    int value;
};

/* A list built in blocks of a loop: all of them stay until the end. */
static int sum_list(int n)
{
    struct node *head = 0;
    int total = 0;
    for (int i = 1; i <= n; i++) {
        struct node *fresh = alloca(sizeof *fresh);
        fresh->value = i * i;
        fresh->next = head;
        head = fresh;
    }
    for (; head; head = head->next) {
        if (head->value == 4)
            return total + 1000; /* leaves early: the blocks go too */
        total += head->value;
    }
    return total;
}

static unsigned misaligned(int n)
{
    unsigned bad = 0;
    for (int i = 0; i < n; i++) {
        char *p = __builtin_alloca(i);
        bad += ((unsigned long)p & 15) != 0;
    }
    char *wide = __builtin_alloca_with_align(8, 512);
    bad += ((unsigned long)wide & 63) != 0;
    return bad;
}

static const char *join(const char *a, const char *b, char *out)
{
    char *tmp = alloca(strlen(a) + strlen(b) + 1);
    strcpy(tmp, a);
    strcat(tmp, b);
    strcpy(out, tmp);
    return out;
}

static int depth(int n)
{
    int *here = alloca(sizeof *here);
    *here = n;
    if (n > 0)
        depth(n - 1);
    return *here;
}

int main(void)
{
    char buffer[32];
    char *empty = alloca(0);
    char *next = alloca(1);
    printf("sum_list: %d %d\n", sum_list(5), sum_list(1));
    printf("misaligned: %u\n", misaligned(40));
    printf("join: %s\n", join("ab", "cd", buffer));
    printf("depth: %d\n", depth(50));
    printf("apart: %d\n", empty != next);
    return sum_list(3) % 100;
}
