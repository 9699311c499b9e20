/* Multi-dimensional arrays, row pointers and arrays passed to functions. */
#include <stdio.h>

/* The column count 4 must be part of the parameter type so that m[i] can find each row; only the
   row count is passed in n. */
static int trace(int m[][4], int n)
{
    int t = 0;
    for (int i = 0; i < n; i++)
        t += m[i][i];
    return t;
}

static void fillRow(int *row, int n, int base)
{
    for (int i = 0; i < n; i++)
        row[i] = base + i;
}

int main(void)
{
    int m[3][4];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 4; j++)
            m[i][j] = i * 10 + j;
    /* sizeof m is 12 ints and one row is 4 ints. */
    printf("sizeof m %zu, m[0] %zu, m[0][0] %zu\n", sizeof m, sizeof m[0], sizeof m[0][0]);
    /* m decays to a pointer to its first row, int (*)[4], so row + 2 skips two whole rows:
       row[1][2] is 12, m[2][1] is 21 and row[2][3] is 23. */
    int (*row)[4] = m;
    printf("row[1][2] %d, *(*(m + 2) + 1) %d, (*(row + 2))[3] %d\n", row[1][2], *(*(m + 2) + 1),
           (*(row + 2))[3]);
    row++;
    printf("after row++: (*row)[0] %d\n", (*row)[0]);
    /* The trace is 0 + 11 + 22 = 33. */
    printf("trace %d\n", trace(m, 3));
    /* m[2] decays to &m[2][0], so the last row becomes 100..103 and the later trace is 0 + 11 +
       102 = 113. */
    fillRow(m[2], 4, 100);
    /* The rows are stored one after another, so flat[k] walks all 12 elements; flat[10] is
       m[2][2]. */
    int *flat = &m[0][0];
    for (int k = 0; k < 12; k++)
        printf("%d%c", flat[k], k == 11 ? '\n' : ' ');

    int cube[2][3][4];
    int n = 0;
    for (int a = 0; a < 2; a++)
        for (int b = 0; b < 3; b++)
            for (int c = 0; c < 4; c++)
                cube[a][b][c] = n++;
    /* cube[a][b][c] equals a * 12 + b * 4 + c, so [1][2][3] is 23 and [1][0][2] is 14. */
    printf("cube[1][2][3] %d cube[1][0][2] %d sizeof cube[1] %zu\n", cube[1][2][3], cube[1][0][2],
           sizeof cube[1]);

    /* Each row holds 6 chars, enough for "alpha" and its terminator; shorter strings are padded
       with zeros. */
    char grid[3][6] = {"alpha", "beta", "pi"};
    for (int i = 0; i < 3; i++)
        printf("grid[%d] = %s (%c)\n", i, grid[i], grid[i][1]);
    grid[1][0] = 'B';
    printf("%s\n", grid[1]);

    int tbl[2][2] = {{1, 2}, {3, 4}};
    /* tp points to the whole row tbl[1], so (*tp)[1] is tbl[1][1], which becomes 4 + 40 = 44. */
    int (*tp)[2] = &tbl[1];
    (*tp)[1] += 40;
    printf("tbl %d %d %d %d\n", tbl[0][0], tbl[0][1], tbl[1][0], tbl[1][1]);
    return trace(m, 3) + tbl[1][1] - 100; /* 0 + 11 + 102 + 44 - 100 */
}
