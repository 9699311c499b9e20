/*
 * Tallies lowercase letters over all arguments, prints each seen letter's count, and returns 1 if
 * the first argument exceeds three characters.
 */
#include <stdio.h>
#include <string.h>

static int counts[26];

static void tally(const char *text)
{
    for (; *text; text++)
        if (*text >= 'a' && *text <= 'z')
            counts[*text - 'a']++;
}

int main(int argc, char **argv)
{
    int i;
    for (i = 1; i < argc; i++)
        tally(argv[i]);
    for (i = 0; i < 26; i++)
        if (counts[i] != 0)
            printf("%c %d\n", 'a' + i, counts[i]);
    return strlen(argc > 1 ? argv[1] : "") > 3;
}
