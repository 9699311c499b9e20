/* Old-style (K&R) definitions: parameter declarations after the list, promoted arguments. */
#include <stdio.h>

int add(a, b)
int a;
int b;
{
    return a + b;
}

/* An old-style definition supplies no prototype, so the float argument is passed promoted to
   double and converted back to float inside. 5.0f gives 2.5. */
double half(x)
float x;
{
    return x / 2;
}

/* c and s are promoted to int for the call, so 65 + 1000 + 100000 = 101065. */
int pick(c, s, n)
char c;
short s;
long n;
{
    return c + s + (int)n;
}

int count(s)
const char *s;
{
    int n = 0;
    while (*s++)
        n++;
    return n;
}

/* Empty parentheses here give no parameter information. */
unsigned noParams()
{
    return 77u;
}

int main(void)
{
    printf("add %d\n", add(2, 40));
    printf("half %g\n", half(5.0f));
    printf("pick %d\n", pick('A', 1000, 100000L));
    printf("count %d\n", count("old style"));
    printf("noParams %u\n", noParams());
    return add(count("abc"), 30); /* 33 */
}
