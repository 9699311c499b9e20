// refuse: 6:12
/* A parameter that points to rows of a variable length: its steps are known only at
   run time, and a Pascal pointer steps by a size fixed when it is compiled. */
#include <stdio.h>

static int corner(int n, int grid[][n])
{
    return grid[1][n - 1];
}

int main(void)
{
    int grid[2][3] = {{1, 2, 3}, {4, 5, 6}};
    printf("%d\n", corner(3, grid));
    return 0;
}
