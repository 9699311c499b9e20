/* Enumerations: implicit and explicit values, negatives, duplicates, use as ints. */
#include <stdio.h>

/* Prints enumeration constants given implicit, explicit, negative and duplicate values, then uses
   them as ints in array bounds, loops, arithmetic and comparisons; the exit status is 116. */
enum color { RED, GREEN, BLUE };
/* MID follows LOW as -4 and TOP follows HIGH as 11; ALSO_TOP repeats 11, which an enumeration
   allows. */
enum level { LOW = -5, MID, HIGH = 10, TOP, ALSO_TOP = TOP, BIG = 0x7FFFFFFF };
enum { ANON_A = 3, ANON_B = ANON_A * 4 };

static const char *colorName(enum color c)
{
    switch (c) {
    case RED: return "red";
    case GREEN: return "green";
    case BLUE: return "blue";
    }
    /* Reached only for a value matching no case, since the switch has no default. */
    return "?";
}

int main(void)
{
    printf("RED %d GREEN %d BLUE %d\n", RED, GREEN, BLUE);
    printf("LOW %d MID %d HIGH %d TOP %d ALSO_TOP %d BIG %d\n", LOW, MID, HIGH, TOP, ALSO_TOP, BIG);
    /* sizeof(BLUE) is sizeof(int), because enumeration constants have type int whatever the size
       of the enum itself. */
    printf("ANON_A %d ANON_B %d sizeof(enum color) %zu sizeof(BLUE) %zu\n", ANON_A, ANON_B, sizeof(enum color),
           sizeof(BLUE));
    int table[ANON_B];
    printf("table has %zu elements\n", sizeof table / sizeof table[0]);
    for (enum color c = RED; c <= BLUE; c++)
        printf("%d is %s\n", c, colorName(c));
    enum color c = 2;
    printf("from int 2: %s\n", colorName(c));
    enum level l = MID;
    l = l + 3;
    printf("MID + 3 = %d\n", l);
    int sum = RED + GREEN * 10 + BLUE * 100 + LOW;
    printf("sum %d\n", sum);
    printf("BIG - 1 > HIGH: %d, MID < 0: %d\n", BIG - 1 > HIGH, MID < 0);
    enum level arr[3] = {TOP, LOW, HIGH};
    int best = 0;
    for (int i = 1; i < 3; i++)
        if (arr[i] > arr[best])
            best = i;
    printf("best %d\n", best);
    return sum + TOP - 100; /* 205 + 11 - 100 */
}
