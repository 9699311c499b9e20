/* <string.h> and number parsing: copying, comparing, searching, moving memory. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Reduces a comparison result to -1, 0 or 1, because strcmp and memcmp only promise its sign. */
static int sign(int v)
{
    return (v > 0) - (v < 0);
}

int main(void)
{
    char buf[32];
    strcpy(buf, "hello");
    strcat(buf, ", world");
    printf("%s (%zu)\n", buf, strlen(buf));
    char small[8];
    /* strncpy adds no terminator when the source is longer than the count, so small[7] is set by
       hand. */
    strncpy(small, "abcdefghij", sizeof small - 1);
    small[7] = '\0';
    printf("strncpy %s\n", small);
    /* strcmp("x", "x") and strncmp over the three equal leading bytes are both 0, so those two
       need no sign(). */
    printf("strcmp %d %d %d, strncmp %d\n", sign(strcmp("abc", "abd")), sign(strcmp("b", "a")), strcmp("x", "x"),
           strncmp("abcX", "abcY", 3));
    const char *s = "find the needle in the haystack";
    printf("strchr %s\n", strchr(s, 'n'));
    printf("strrchr %s\n", strrchr(s, 'e'));
    printf("strstr %s\n", strstr(s, "hay"));
    printf("strstr missing %d\n", strstr(s, "pin") == NULL);
    /* The first 'h' is at offset 6 in "find the...", after "find t". */
    printf("strchr offset %td\n", strchr(s, 'h') - s);

    int src[5] = {1, 2, 3, 4, 5}, dst[5] = {0};
    memcpy(dst, src, sizeof src);
    /* The regions overlap, and memmove copies as if through a temporary, so src becomes 1 1 2 3 5. */
    memmove(src + 1, src, 3 * sizeof(int));
    printf("dst %d %d %d %d %d, moved %d %d %d %d %d\n", dst[0], dst[1], dst[2], dst[3], dst[4], src[0], src[1],
           src[2], src[3], src[4]);
    /* Five stars overwrite the start of "hello, world", and the terminator at index 5 cuts off the
       rest. */
    memset(buf, '*', 5);
    buf[5] = '\0';
    printf("memset %s\n", buf);
    printf("memcmp %d %d\n", sign(memcmp("abc", "abd", 3)), memcmp(dst, dst, sizeof dst));

    /* atoi skips leading spaces and stops at the first non-digit, giving 123, -45 and 7. */
    printf("atoi %d %d %d\n", atoi("123"), atoi("-45xyz"), atoi("  7"));
    char *end;
    /* Base 16 accepts the 0x prefix, and parsing stops at Z, so v is 31 and end points at "ZZ". */
    long v = strtol("0x1fZZ", &end, 16);
    printf("strtol %ld rest %s\n", v, end);
    /* 777 in base 8 is 511. */
    v = strtol("777", &end, 8);
    printf("strtol octal %ld\n", v);
    /* end is left at " tail", including its leading space. */
    double d = strtod("2.5e3 tail", &end);
    printf("strtod %g rest \"%s\"\n", d, end);
    unsigned long big = strtoul("18446744073709551615", NULL, 10);
    printf("strtoul %lu\n", big);
    /* s has 31 characters. */
    return (int)strlen(s); /* 31 */
}
