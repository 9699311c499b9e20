// refuse: 7
/* _Complex arithmetic. */
#include <stdio.h>

int main(void)
{
    // The first _Complex value; the header's refusal points to this declaration.
    double _Complex z = 1.0 + 2.0i;
    z = z * z;
    printf("%g %g\n", __real__ z, __imag__ z);
    return 0;
}
