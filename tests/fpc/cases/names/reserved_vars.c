/* Variables named like Pascal's reserved words, globals and locals. */
#include <stdio.h>

/* These are ordinary C globals; they hold 1 to 9, which sum to 45. */
int begin = 1, end = 2, type = 3, label = 4, set = 5, string = 6, file = 7, unit = 8, program = 9;
/* The statics hold 10 to 18, which sum to 126. */
static int record = 10, array = 11, of = 12, div = 13, mod = 14, and = 15, or = 16, not = 17, xor = 18;
double shl = 1.5, shr = 2.5;

int main(void)
{
    /* The locals in the first total hold 19 to 38 and sum to 570; those in the second hold 39 to
       64 and sum to 1339. */
    int in = 19, with = 20, then = 21, to = 22, downto = 23, repeat = 24, until = 25, var = 26;
    int function = 27, procedure = 28, object = 29, class = 30, property = 31, interface = 32;
    int implementation = 33, uses = 34, nil = 35, packed = 36, operator = 37, constructor = 38;
    int destructor = 39, inherited = 40, self = 41, try = 42, except = 43, finally = 44, raise = 45;
    int out = 46, threadvar = 47, library = 48, exports = 49, resourcestring = 50, specialize = 51;
    int generic = 52, is = 53, as = 54, on = 55, absolute = 56, initialization = 57, finalization = 58;
    int dispose = 59, new = 60, exit = 61, result = 62, otherwise = 63, dynamic = 64;
    int total = begin + end + type + label + set + string + file + unit + program;
    printf("globals %d\n", total);
    total = record + array + of + div + mod + and + or + not + xor;
    printf("statics %d, shl %g shr %g\n", total, shl, shr);
    total = in + with + then + to + downto + repeat + until + var + function + procedure + object + class +
            property + interface + implementation + uses + nil + packed + operator + constructor;
    printf("locals %d\n", total);
    total = destructor + inherited + self + try + except + finally + raise + out + threadvar + library +
            exports + resourcestring + specialize + generic + is + as + on + absolute + initialization +
            finalization + dispose + new + exit + result + otherwise + dynamic;
    printf("more locals %d\n", total);
    /* begin becomes 1 + 2 * 3 = 7. */
    begin += end * type;
    /* div is 14 % 5 = 4, and the next line uses that new value, so mod becomes 4 / 2 = 2. */
    div = mod % 5;
    mod = div / 2;
    /* not is 17, so !not is 0. */
    not = !not;
    /* 18 ^ 0xFF flips the low byte, giving 237. */
    xor ^= 0xFF;
    printf("begin %d div %d mod %d not %d xor %d\n", begin, div, mod, not, xor);
    /* This then is a new loop variable that hides the local then (21) only inside the loop. */
    for (int then = 0; then < 2; then++)
        printf("then %d\n", then);
    result = in * to;
    return result % 100; /* 418 % 100 = 18 */
}
