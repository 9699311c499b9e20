// args: a bc
#include <stdio.h>

int main(int argc, char **argv)
{
    printf("%d %s %s", argc, argv[1], argv[2]);
    return 3;
}
