/* String routines written in the program: length, copy, reverse, compare, search. */
#include <stdio.h>

/* The length is the distance the pointer walked to the NUL. */
static int len(const char *s)
{
    const char *p = s;
    while (*p)
        p++;
    return (int)(p - s);
}

static char *copy(char *d, const char *s)
{
    char *r = d;
    /* The assignment's value is the char just copied, so the loop ends after copying the NUL; the
       start of d is returned. */
    while ((*d++ = *s++))
        ;
    return r;
}

static void reverse(char *s)
{
    /* The two ends swap while moving toward the middle; in an odd length the middle char stays
       where it is. */
    char *e = s + len(s) - 1;
    while (s < e) {
        char t = *s;
        *s++ = *e;
        *e-- = t;
    }
}

static int compare(const char *a, const char *b)
{
    /* The loop stops at the end of a or at the first difference; the unsigned char casts make
       bytes above 127 compare as large. For "ab" against "abc" the result is 0 - 'c', which is
       negative. */
    while (*a && *a == *b) {
        a++;
        b++;
    }
    return (unsigned char)*a - (unsigned char)*b;
}

/* The loop stops before the NUL, so a search for '\0' also returns the null pointer. */
static const char *find(const char *s, char c)
{
    for (; *s; s++)
        if (*s == c)
            return s;
    return 0;
}

int main(void)
{
    char buf[64];
    copy(buf, "translate me");
    printf("buf %s len %d\n", buf, len(buf));
    reverse(buf);
    printf("reversed %s\n", buf);
    printf("compare: %d %d %d %d\n", compare("abc", "abd") < 0, compare("b", "a") > 0, compare("same", "same"),
           compare("ab", "abc") < 0);
    const char *pascal = "pascal";
    const char *hit = find(pascal, 's');
    /* %td prints the ptrdiff_t; 's' is at index 2 of "pascal". */
    printf("find s: %s at %td\n", hit, hit - pascal);
    printf("find z: %s\n", find(pascal, 'z') ? "found" : "missing");
    char built[32];
    int n = 0;
    /* c takes a, c, e, g, i, then '-' and the digits 9, 6, 3, 0 follow, giving "acegi-9630", 10
       chars. */
    for (char c = 'a'; c < 'a' + 10; c += 2)
        built[n++] = c;
    built[n++] = '-';
    for (int i = 9; i >= 0; i -= 3)
        built[n++] = (char)('0' + i);
    built[n] = '\0';
    printf("built %s\n", built);
    char words[] = "split these words up";
    int count = 0;
    /* Each blank becomes a NUL, splitting the buffer into count + 1 strings; here count is 3. */
    for (char *p = words; *p; p++)
        if (*p == ' ') {
            *p = '\0';
            count++;
        }
    char *w = words;
    for (int i = 0; i <= count; i++) {
        printf("word %d: %s\n", i, w);
        /* Steps past the word and its NUL to the next word. */
        w += len(w) + 1;
    }
    /* "split" plus its NUL is 6 bytes, so this prints "these". */
    printf("%s\n", words + 6);
    return len(built) + count; /* 10 + 3 */
}
