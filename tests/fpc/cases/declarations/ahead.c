/* Prototypes, calls ahead of definitions, extern declarations and tentative definitions. */
#include <stdio.h>

int later(int);
static double scale(double x, int times);
extern int shared;
/* Two file-scope declarations without an initialiser are tentative definitions of one object. It
   is zero until main sets it. */
int tentative;
int tentative;
extern const char *label;

static int useShared(void)
{
    /* This block-scope extern refers to the file-scope hidden_counter defined below main, which
       starts at 100. Two calls each add shared's 5, giving 105 and then 110. */
    extern int hidden_counter;
    hidden_counter += shared;
    return hidden_counter;
}

int main(void)
{
    printf("later(4) %d\n", later(4));
    printf("scale %g\n", scale(1.5, 3));
    tentative = 7;
    int first = useShared();
    int second = useShared();
    printf("useShared %d %d\n", first, second);
    printf("label %s, tentative %d\n", label, tentative);
    return later(10) + tentative; /* 100 + 7 */
}

int shared = 5;
int hidden_counter = 100;
const char *label = "defined after main";

int later(int n)
{
    return n * n;
}

static double scale(double x, int times)
{
    /* times-- tests before decrementing, so times 3 doubles three times and 1.5 becomes 12. */
    while (times-- > 0)
        x *= 2;
    return x;
}
