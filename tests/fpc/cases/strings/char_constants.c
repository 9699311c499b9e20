/* Character constants are ints: arithmetic, comparisons, case mapping by hand. */
#include <stdio.h>

/* Only 'a' to 'z' move: 'h' becomes 'h' - 'a' + 'A', that is 'H'; every other char comes back
   unchanged. */
static char upper(char c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

/* Only lowercase hex digits are read; any other char, uppercase 'A' to 'F' included, gives -1. */
static int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

int main(void)
{
    printf("'A' + 1 = %d, 'a' - 'A' = %d, '\\n' = %d, '\\0' = %d, '\\377' = %d, '\\x80' = %d\n", 'A' + 1,
           'a' - 'A', '\n', '\0', '\377', '\x80');
    /* A character constant has type int in C, so sizeof('a') is sizeof(int), not 1. */
    printf("sizeof('a') %zu, sizeof(char) %zu\n", sizeof('a'), sizeof(char));
    printf("'\\'' %d '\\\\' %d '\"' %d '\\t' %d\n", '\'', '\\', '"', '\t');
    const char *word = "Hello, World";
    for (const char *p = word; *p; p++)
        putchar(upper(*p));
    putchar('\n');
    const char *hex = "1f3a";
    int value = 0;
    for (const char *p = hex; *p; p++)
        value = value * 16 + digitValue(*p);
    printf("0x%s = %d\n", hex, value);
    char c = 'z';
    /* Incrementing 'z' gives 123, the char that follows it. */
    c++;
    printf("'z' + 1 = %d (%c)\n", c, c);
    char letters[26];
    for (int i = 0; i < 26; i++)
        letters[i] = 'a' + (i * 7) % 26;
    printf("%.26s\n", letters);
    int counts[4] = {0};
    /* For "a mixed Text 42!" the counts are 9 lower, 1 upper, 2 digits and 4 other (three blanks
       and '!'), which together make the 16 chars. */
    for (const char *p = "a mixed Text 42!"; *p; p++) {
        char ch = *p;
        if (ch >= 'a' && ch <= 'z')
            counts[0]++;
        else if (ch >= 'A' && ch <= 'Z')
            counts[1]++;
        else if (ch >= '0' && ch <= '9')
            counts[2]++;
        else
            counts[3]++;
    }
    printf("lower %d upper %d digits %d other %d\n", counts[0], counts[1], counts[2], counts[3]);
    /* high is negative where plain char is signed, while uhigh is 233; both are promoted to int
       before ==, so they compare equal only where char is unsigned. */
    char high = '\xe9';
    unsigned char uhigh = '\xe9';
    printf("high %d uhigh %d equal %d\n", high, uhigh, high == uhigh);
    /* Wide character constants are numbers of their own types: no sign from char. */
    printf("wide %d %d %u %u %d\n", L'\400', L'\xe9', u'\xffff' + 1, U'\x10000', (int)sizeof(L'a'));
    return value % 256; /* 7994 % 256 = 58 */
}
