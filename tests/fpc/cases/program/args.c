// args: one two three
/* main(argc, argv): the arguments, in order, and the NULL after the last one. */
#include <stdio.h>
#include <string.h>

int main(int argc, char *argv[])
{
    printf("argc %d\n", argc);
    printf("argv[0] set: %d\n", argv[0] != NULL && argv[0][0] != '\0');
    size_t letters = 0;
    for (int i = 1; i < argc; i++) {
        printf("argv[%d] = \"%s\" (%zu)\n", i, argv[i], strlen(argv[i]));
        letters += strlen(argv[i]);
    }
    printf("argv[argc] == NULL: %d\n", argv[argc] == NULL);
    char **p = argv + 1;
    while (*p)
        printf("%c", **p++);
    printf("\n");
    return argc * 10 + (int)letters; /* 40 + 11 */
}
