/* Arrays of strings: pointer tables, two-dimensional char arrays, sorting by hand. */
#include <stdio.h>
#include <string.h>

/* A const array of const pointers, so neither the table nor the strings change; sizeof over sizeof
   gives its 6 entries. */
static const char *const months[] = {"jan", "feb", "mar", "apr", "may", "jun"};

int main(void)
{
    /* The NULL entry ends the list: the while loop counts 5 names, but sizeof still counts the
       table's 6 slots, NULL included. */
    const char *names[] = {"pear", "apple", "fig", "banana", "cherry", NULL};
    int n = 0;
    while (names[n])
        n++;
    printf("n %d, table size %zu\n", n, sizeof names / sizeof names[0]);
    /* A bubble sort that swaps only the pointers, so the literals never move; afterwards the order
       is apple, banana, cherry, fig, pear. */
    for (int i = 0; i < n - 1; i++)
        for (int j = 0; j < n - 1 - i; j++)
            if (strcmp(names[j], names[j + 1]) > 0) {
                const char *t = names[j];
                names[j] = names[j + 1];
                names[j + 1] = t;
            }
    for (int i = 0; i < n; i++)
        printf("%d: %s (%zu)\n", i, names[i], strlen(names[i]));

    /* Rows left out of the initializer are zero-filled, so table[3] prints as "" with first byte
       0; "three" takes 6 of the 8 bytes. */
    char table[4][8] = {"one", "two", "three"};
    for (int i = 0; i < 4; i++)
        printf("table[%d] = \"%s\" first %d\n", i, table[i], table[i][0]);
    strcpy(table[3], "four");
    table[0][0] = 'O';
    for (int i = 0; i < 4; i++)
        printf("%s ", table[i]);
    printf("\n");

    int total = 0;
    for (unsigned i = 0; i < sizeof months / sizeof months[0]; i++)
        total += months[i][0];
    printf("month letters %d, months[4] %s\n", total, months[4]);

    const char *matrix[2][2] = {{"a", "b"}, {"c", "d"}};
    printf("%s%s%s%s\n", matrix[0][0], matrix[0][1], matrix[1][0], matrix[1][1]);
    /* After sorting, names[4] is "pear", so the result is 4 * 10 + 5 = 45. */
    return (int)strlen(names[n - 1]) * 10 + n; /* pear: 40 + 5 */
}
