/* String literals with escapes, embedded NULs and concatenation, byte by byte. */
#include <stdio.h>
#include <string.h>

/* Each byte is promoted to int, so bytes above 127 print as negative where char is signed; n may
   reach past embedded NULs. */
static void dump(const char *label, const char *s, int n)
{
    printf("%s:", label);
    for (int i = 0; i < n; i++)
        printf(" %d", s[i]);
    printf("\n");
}

int main(void)
{
    const char *esc = "a\tb\\c\"d\'e\n";
    /* The +1 also dumps the terminating NUL that strlen leaves out. */
    dump("esc", esc, (int)strlen(esc) + 1);
    printf("%s", esc);
    /* An octal escape takes at most three digits: \0123 is \012 followed by '3', so the literal
       holds 5 bytes plus its NUL. */
    dump("octal", "\101\7\0123\60", 6);
    dump("hex", "\x41\x7e\x7F\x00z", 6);
    dump("high", "\xff\x80\377\200", 4);
    /* sizeof counts all 4 bytes, both NULs included, while strlen stops at the embedded NUL and
       gives 1. */
    printf("sizeof(\"a\\0b\") %zu, strlen %zu\n", sizeof("a\0b"), strlen("a\0b"));
    /* Adjacent literals are joined before sizeof sees them: "concatAB" is 8 chars plus NUL, 9 in
       all. */
    const char joined[] = "con" "cat" "\x41" "B";
    printf("joined %s sizeof %zu\n", joined, sizeof joined);
    printf("%s\n", "bell\a? question\? percent %% stays");
    /* \e is a GNU extension, not standard C. */
    dump("misc", "\r\v\f\b\e", 6);
    char s[] = "hello";
    printf("sizeof s %zu\n", sizeof s);
    char t[10] = "hi";
    dump("t", t, 10);
    /* C lets "abc" fill all 3 bytes with no NUL, so only a bounded %.3s reads u. */
    char u[3] = "abc";
    printf("u %.3s\n", u);
    printf("[%s]\n", "");
    printf("%c%c%c\n", "xyz"[2], *"xyz", *("xyz" + 1));
    printf("quote\"in\" 'single' \\back\\\n");
    return (int)sizeof(joined) + (int)strlen(esc); /* 9 + 10 */
}
