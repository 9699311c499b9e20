/* Functions, parameters, struct tags, members, typedefs, enumerators and labels named like Pascal keywords. */
#include <stdio.h>

struct record {
    int begin, end;
    const char *string;
};

typedef struct record array;
typedef int integer;
/* repeat is 0, until is set to 5, and downto follows it at 6. */
enum procedure { repeat, until = 5, downto };

/* Doubles its argument: begin(21) is 42. */
static int begin(int end)
{
    return end * 2;
}

/* With of = {3, 10} the first call gives 7; after with() raises begin to 4, the call in return
   gives 6. */
static integer end(array type)
{
    return type.end - type.begin;
}

/* Sums above 10 jump to label and are returned negated: function(2, 3) is 5 and function(8, 9) is
   -17. */
static int function(int var, int out)
{
    int result = var + out;
    if (result > 10)
        goto label;
    return result;
label:
    return -result;
}

/* Changes the caller's record through the pointer: begin goes from 3 to 4 and string is replaced. */
static void with(struct record *self)
{
    self->begin++;
    self->string = "changed";
}

int main(void)
{
    array of = {3, 10, "record"};
    printf("begin(21) %d end(of) %d\n", begin(21), end(of));
    with(&of);
    printf("%s %d %d\n", of.string, of.begin, of.end);
    printf("function %d %d\n", function(2, 3), function(8, 9));
    enum procedure p = until;
    printf("repeat %d until %d downto %d p %d\n", repeat, until, downto, p);
    integer i = downto;
    int unit = 0;
    /* i starts at 6, and the loop adds 5, 4 and 3 to unit; when i reaches 2 the goto leaves with
       unit 12. */
    while (i-- > 0) {
        if (i == 2)
            goto then;
        unit += i;
    }
then:
    printf("unit %d i %d\n", unit, i);
    return begin(21) + end(of); /* 42 + 6 */
}
