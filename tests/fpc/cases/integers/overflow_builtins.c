/* The overflow builtins on operands of at most 32 bits: the exact result, cut to the target, and whether it fitted. */
#include <stdio.h>
#include <limits.h>
int main(void) {
  int r; unsigned u; long l; unsigned long ul; short s;
  int o1 = __builtin_add_overflow(INT_MAX, 1, &r);
  int o2 = __builtin_sub_overflow(0u, 1u, &u);
  int o3 = __builtin_mul_overflow(65536, 65536, &l);
  int o4 = __builtin_sub_overflow(1, 2, &ul);
  int o5 = __builtin_mul_overflow(300, 300, &s);
  printf("%d %d %d %u %d %ld %d %lu %d %d\n", o1, r, o2, u, o3, l, o4, ul, o5, s);
  return o1 + o2 * 2 + o3 * 4 + o4 * 8 + o5 * 16;
}
