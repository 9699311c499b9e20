// error: 7:12
/* Not a refusal: clang's own error for a name that was never declared. */
#include <stdio.h>

int main(void)
{
    return missing_name + 1;
}
