/* Labels inside a branch that a constant condition never takes: gotos and a switch
   still reach them. What comes before the first label is never run, and gcc does not
   even keep its calls: never_defined has no definition anywhere. */
#include <stdio.h>

void never_defined(void);

static int pick(int n)
{
    int result = 0;
    if (n > 1)
        goto inside;
    if (0) {
        never_defined();
    inside:
        result = n * 10;
    } else {
        result = -1;
    }
    return result;
}

static int classify(int x)
{
    int tag = 0;
    switch (x) {
    case 0:
        if (0) {
            never_defined();
        case 1:
            tag = 11;
        }
        break;
    default:
        tag = 99;
    }
    return tag;
}

int main(void)
{
    printf("pick: %d %d\n", pick(0), pick(5));
    printf("classify: %d %d %d\n", classify(0), classify(1), classify(2));
    return pick(3) + classify(1);
}
