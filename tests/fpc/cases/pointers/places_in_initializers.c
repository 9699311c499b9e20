/* Addresses of members reached through an array's address in initial values:
   &(table + 1)->field and &table->field are places the program knows before it runs. */
#include <stdio.h>

struct item {
    int id;
    const char *name;
};

static struct item table[3] = {{1, "one"}, {2, "two"}, {3, "three"}};
static int *second_id = &((table + 1)->id);
static int *first_id = &(table->id);
static const char **last_name = &(table + 2)->name;
static int *third_id = &(*(table + 2)).id;

int main(void)
{
    *second_id += 40;
    printf("%d %d %s %d\n", *first_id, table[1].id, *last_name, *third_id);
    return table[1].id;
}
