/* asm statements with an empty template: nothing runs, but every operand is
   evaluated, "+" and "=m" outputs keep their values and a tied output receives its
   input's value (cut to the output's type). */
#include <stdio.h>

static int calls;
static int cell = 5;

static int *next_cell(void)
{
    calls++;
    return &cell;
}

struct pair {
    int a, b;
};

int main(void)
{
    int x = 7, y = 9, i;
    long wide = 0x123456789L;
    unsigned char low = 1;
    unsigned u = 3;
    long from_constant;
    char *text = "tied";
    const char *seen;
    struct pair s = {1, 2};

    asm volatile("" : : : "memory");
    asm("");
    __asm__ __volatile__("  \t" ::: "memory");
    asm volatile("" : "+r"(x));
    asm volatile("" : "=m"(y) : "m"(y));
    asm volatile("" : "+m"(s));
    printf("kept: %d %d %d %d\n", x, y, s.a, s.b);

    asm("" : "+r"(*next_cell()));
    asm volatile("" : : "r"(next_cell()) : "memory");
    printf("operands once: %d calls, cell %d\n", calls, cell);

    asm("" : "=r"(x) : "0"(y + 1));
    asm("" : "=r"(low) : "0"(wide));
    asm("" : "=r"(u) : "0"(-2));
    asm("" : "=r"(from_constant) : "0"(40));
    asm("" : "=r"(seen) : "0"(text + 1));
    printf("tied: %d %u %u %ld %s\n", x, low, u, from_constant, seen);

    /* Both inputs are read before either output is written. */
    asm("" : "=r"(x), "=r"(y) : "0"(y), "1"(x));
    printf("swapped: %d %d\n", x, y);

    for (i = 0; i < 3; i++) {
        asm volatile("" : "+g"(i));
        x += i;
    }
    printf("loop: %d\n", x);
    return x % 100 + calls;
}
