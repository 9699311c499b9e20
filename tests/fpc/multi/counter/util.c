/* The other file: a variable and a routine of external linkage, a static helper of its own. */
int counter = 5;
static int hidden(int x) { return x * 2; }
int twice(int x)
{
    counter++;
    return hidden(x);
}
