/* Typedefs of scalars, pointers, arrays, functions and structs; a typedef hidden in a block. */
#include <stdio.h>

/* Declares objects through typedefs of scalars, pointers, arrays, function types and a struct,
   each interchangeable with its spelled-out type, and hides one typedef behind a block's variable;
   exits with the dot product plus 3. */
typedef int number;
typedef number count;
typedef unsigned char byte;
typedef char *string_t;
typedef int vec3[3];
typedef int (*unary)(int);
typedef int unaryFn(int);
typedef struct pair {
    number a, b;
} pair;
typedef pair pairs[2];

static int square(int x) { return x * x; }
/* A function typedef can only declare negate; the definition below has to spell out its parameter
   list. */
static unaryFn negate;
static int negate(int x) { return -x; }

static number dot(const vec3 x, const vec3 y)
{
    return x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
}

int main(void)
{
    count n = 5;
    byte b = 250;
    /* 260 does not fit in a byte and wraps to 4. */
    b += 10;
    printf("n %d b %d sizeof(byte) %zu sizeof(vec3) %zu\n", n, b, sizeof(byte), sizeof(vec3));
    vec3 u = {1, 2, 3}, v = {4, 5, 6};
    printf("dot %d\n", dot(u, v));
    unary fs[2] = {square, negate};
    unaryFn *g = square;
    printf("fs %d %d g %d\n", fs[0](7), fs[1](7), g(-3));
    pair p = {1, 2};
    struct pair q = p;
    pairs both = {p, {3, 4}};
    printf("p %d %d q %d %d both[1].b %d sizeof(pairs) %zu\n", p.a, p.b, q.a, q.b, both[1].b, sizeof(pairs));
    char text[] = "typedef";
    string_t s = text;
    s[0] = 'T';
    printf("%s\n", s);
    {
        /* Inside this block number names an int, so number += n adds 5 and gives 17. */
        int number = 12;
        number += n;
        printf("hidden typedef, variable %d\n", number);
    }
    number after = 3;
    printf("typedef visible again %d\n", after);
    typedef long local_long;
    local_long big = 1L << 35;
    printf("local typedef %ld sizeof %zu\n", big, sizeof(local_long));
    return dot(u, v) + after; /* 32 + 3 */
}
