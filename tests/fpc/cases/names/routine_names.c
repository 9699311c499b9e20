/* Functions of the program named like Free Pascal's own routines. */
#include <stdio.h>

/* Only write, writeln, inc, dec and halt increment calls; the other helpers leave it unchanged. */
static int calls;

static void write(const char *s) { calls++; printf("[write %s]", s); }
static void writeln(const char *s) { calls++; printf("[writeln %s]\n", s); }
static int inc(int x) { calls++; return x + 1; }
static int dec(int x) { calls++; return x - 1; }
static int length(const char *s) { int n = 0; while (s[n]) n++; return n; }
/* ord maps 'a' to 1, so ord('c') is 3; chr goes the other way, so chr(4) is 'd'. */
static int ord(char c) { return c - 'a' + 1; }
static char chr(int n) { return (char)('a' + n - 1); }
/* halt doubles its argument: halt(3) is 6, and main returns halt(21), which is 42. */
static int halt(int code) { calls++; return code * 2; }
/* high and low start from v[0], so n must be at least 1. */
static int high(const int *v, int n) { int m = v[0]; for (int i = 1; i < n; i++) if (v[i] > m) m = v[i]; return m; }
static int low(const int *v, int n) { int m = v[0]; for (int i = 1; i < n; i++) if (v[i] < m) m = v[i]; return m; }
static int succ(int x) { return x + 10; }
static int pred(int x) { return x - 10; }
/* Returns 1 when x is even: odd(3) is 0 and odd(4) is 1. */
static int odd(int x) { return x % 2 == 0; }
static int str(int x) { return -x; }
static int copy(int x) { return x * 3; }
/* pos returns the zero-based index of the first match, or -1 if there is none: pos("find", 'n') is
   2. */
static int pos(const char *s, char c) { for (int i = 0; s[i]; i++) if (s[i] == c) return i; return -1; }
static int read(void) { return 5; }
static int close(int x) { return x; }
/* assign stores v through x and returns it, so target and assigned both hold 77. */
static int assign(int *x, int v) { *x = v; return v; }
static int randomize(void) { return 4; }
/* sqr adds x to itself, so sqr(6) is 12. */
static int sqr(int x) { return x + x; }
static int paramcount(void) { return 123; }

int main(void)
{
    write("a");
    writeln("b");
    /* C does not fix the order in which arguments are evaluated, but calls is printed only later,
       so it reads 5 either way. */
    printf("inc %d dec %d length %d ord %d chr %c halt %d\n", inc(1), dec(1), length("four"), ord('c'), chr(4),
           halt(3));
    int v[] = {4, -2, 9, 3};
    printf("high %d low %d succ %d pred %d odd %d %d\n", high(v, 4), low(v, 4), succ(1), pred(1), odd(3), odd(4));
    int target = 0;
    int assigned = assign(&target, 77);
    printf("str %d copy %d pos %d read %d close %d assign %d target %d\n", str(5), copy(5), pos("find", 'n'),
           read(), close(8), assigned, target);
    printf("randomize %d sqr %d paramcount %d\n", randomize(), sqr(6), paramcount());
    printf("calls %d\n", calls);
    return halt(inc(20)); /* 42 */
}
