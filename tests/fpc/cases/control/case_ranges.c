/* GNU case ranges mixed with single cases and default. */
#include <stdio.h>

static const char *kind(int c)
{
    switch (c) {
    /* Case ranges are inclusive at both ends and compare the promoted int value, so '0' ... '9'
       covers exactly the ten digit characters. A character outside all three ranges and the two
       space cases goes to default. */
    case '0' ... '9':
        return "digit";
    case 'a' ... 'z':
        return "lower";
    case 'A' ... 'Z':
        return "upper";
    case ' ':
    case '\t':
        return "space";
    default:
        return "other";
    }
}

static int bucket(int n)
{
    /* There is no default here. Values outside -100..999, such as -101 and 1000, leave the switch
       and reach the final return 9. */
    switch (n) {
    case -100 ... -1:
        return -1;
    case 0:
        return 0;
    case 1 ... 9:
        return 1;
    case 10 ... 99:
        return 2;
    case 100 ... 999:
        return 3;
    }
    return 9;
}

int main(void)
{
    const char *s = "Az 9\t_!";
    for (const char *p = s; *p; p++)
        printf("%d: %s\n", *p, kind(*p));
    /* -101 and 1000 fall outside every range and give 9 each, which is where the two 9s in the
       return sum come from. */
    int vals[] = {-101, -100, -5, 0, 1, 9, 10, 99, 100, 999, 1000};
    int total = 0;
    for (unsigned i = 0; i < sizeof vals / sizeof vals[0]; i++) {
        int b = bucket(vals[i]);
        printf("bucket(%d) = %d\n", vals[i], b);
        total += b;
    }
    unsigned char u = 200;
    /* u is promoted to int 200, which lies in the 128 ... 255 range, so "high half" is printed. */
    switch (u) {
    case 0 ... 127:
        printf("low half\n");
        break;
    case 128 ... 255:
        printf("high half\n");
        break;
    }
    return total; /* 9 - 1 - 1 + 0 + 1 + 1 + 2 + 2 + 3 + 3 + 9 */
}
