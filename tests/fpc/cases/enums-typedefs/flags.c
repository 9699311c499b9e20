/* Enum constants as bit flags combined with | & ~ and stored in structs. */
#include <stdio.h>

/* Combines one-bit enum constants into permission masks held in struct file, prints each file as
   an rwx string with its size name, then clears and sets bits and tallies the sizes. */
enum perm { READ = 1 << 0, WRITE = 1 << 1, EXEC = 1 << 2, ALL = READ | WRITE | EXEC };

typedef enum { SMALL, MEDIUM, LARGE, SIZE_COUNT } size_kind;

struct file {
    const char *name;
    enum perm perms;
    size_kind size;
};

static void show(const struct file *f)
{
    /* Indexed by the size field, so every size stored must stay below SIZE_COUNT. */
    static const char *sizeNames[SIZE_COUNT] = {"small", "medium", "large"};
    printf("%-6s %c%c%c %s\n", f->name, f->perms & READ ? 'r' : '-', f->perms & WRITE ? 'w' : '-',
           f->perms & EXEC ? 'x' : '-', sizeNames[f->size]);
}

int main(void)
{
    struct file files[] = {{"a.txt", READ | WRITE, SMALL}, {"run", ALL, LARGE}, {"lock", 0, MEDIUM}};
    for (int i = 0; i < 3; i++)
        show(&files[i]);
    files[1].perms &= ~WRITE;
    files[2].perms |= EXEC;
    files[0].size++;
    for (int i = 0; i < 3; i++)
        show(&files[i]);
    int mask = 0;
    /* p runs 1, 2, 4 and the loop ends at 8, leaving mask holding the digits 124. */
    for (enum perm p = READ; p <= EXEC; p <<= 1)
        mask = mask * 10 + p;
    printf("mask %d ALL %d ~ALL %d\n", mask, ALL, ~ALL);
    int counts[SIZE_COUNT] = {0};
    for (int i = 0; i < 3; i++)
        counts[files[i].size]++;
    printf("counts %d %d %d\n", counts[SMALL], counts[MEDIUM], counts[LARGE]);
    return mask - 100; /* 24 */
}
