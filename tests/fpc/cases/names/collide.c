/* Names that may meet the program's own: its file name, the System unit, argc and argv, a result
   variable, a local named like its function, a local named printf. */
#include <stdio.h>

int system = 3;
int objpas = 4;
int argc = 5;
char **argv;
int collide = 6;

static int count(int n)
{
    int count = n * 2;
    return count + 1;
}

static int total(int n)
{
    int result = 0;
    for (int i = 1; i <= n; i++)
        result += i;
    return result;
}

static int Result(int x)
{
    return x - 1;
}

int main(void)
{
    printf("system %d objpas %d argc %d argv %d collide %d\n", system, objpas, argc, argv == NULL, collide);
    printf("count %d total %d Result %d\n", count(4), total(10), Result(9));
    char *fake[] = {"x", 0};
    argv = fake;
    argc = 1;
    printf("argv[0] %s argc %d\n", argv[0], argc);
    {
        int printf = 7;
        putchar('0' + printf);
        putchar('\n');
    }
    printf("printf is back\n");
    return total(10) + collide; /* 55 + 6 */
}
