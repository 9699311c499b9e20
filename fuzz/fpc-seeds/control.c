/* Mixes two unsigned values bit by bit, gives an int's sign, and finds a counted buffer's last
   non-blank character. */
unsigned mix(unsigned a, unsigned b)
{
    unsigned r = 0;
    int k = 0;
    do {
        switch (a & 3) {
        case 0:
            r ^= b << 3;
            /* fall through */
        case 1:
            r += a >> 1, b--;
            break;
        default:
            if (r > 100)
                goto done;
            /* Goes to the loop test: a still shifts, k stays. */
            continue;
        }
        k++;
    } while ((a >>= 1) != 0 && k < 32);
done:
    return r ? r : ~b & 0xFFu;
}

int sign(int x) { return x < 0 ? -1 : x > 0; }

char last(const char *s, int n)
{
    while (n-- > 0 && s[n] == ' ')
        ;
    return n >= 0 ? s[n] : '\0';
}
