// gcc's __builtin_{add,sub,mul}_overflow(a, b, &r): a op b computed exactly, stored
// cut to r's type, and whether it did not fit. Operands of at most 32 bits are exact
// in Int64; wider ones go through MorvaneOverflow, which keeps 128 bits.
#include "freepascal/Lowering.h"

namespace morvane::fpc {

// Lowers an overflow builtin whose kids 1 and 2 are the operands and kid 3 the pointer to the
// result; it pushes the computing and storing statements onto pre and returns a 0/1 expression
// telling whether the value did not fit.
PExpr RoutineLowering::overflowCall(const Expr& e, const std::string& op, PStmts& pre) {
  const int line = e.pos.line;
  const Expr& a = *e.kids[1];
  const Expr& b = *e.kids[2];
  const Expr& result = *e.kids[3];
  const auto isInteger = [](const TypeRef& t) {
    return t->kind == TypeKind::Int || t->kind == TypeKind::Bool;
  };
  if (!isInteger(a.type) || !isInteger(b.type) || result.type->kind != TypeKind::Pointer ||
      !isInteger(result.type->element))
    u_.refuse(e.pos, "an overflow builtin on operands that are no integers");
  const TypeRef& target = result.type->element;
  const std::string t = u_.typeName(target);
  auto int64 = std::make_shared<Type>();
  int64->kind = TypeKind::Int;
  int64->bytes = 8;
  int64->isSigned = true;
  // Both operands are evaluated once, here, so neither path below evaluates an argument twice.
  const PExpr x = exact(value(a, pre), a.type);
  const PExpr y = exact(value(b, pre), b.type);
  if (a.type->bytes <= 4 && b.type->bytes <= 4) {
    const std::string exactResult = temp(int64);
    pre.push_back(simple(exactResult + " := Int64(" + x.text + ") " + op + " Int64(" + y.text + ")", line));
    pre.push_back(simple("(" + value(result, pre).text + ")^ := " + t + "(" + exactResult + ")", line));
    // An 8-byte target takes any Int64 when signed, so the flag is 0; an unsigned one fails only
    // on a negative value, e.g. 1 - 2 = -1 gives Ord(True) = 1.
    if (target->bytes == 8) return {target->isSigned ? "0" : "Ord(" + exactResult + " < 0)", 5, false};
    // Cut to the target and widened back: the two differ just when the value did not fit, e.g. a
    // Byte target with 200 + 100 = 300 gives Byte(300) = 44, and 44 <> 300 yields 1.
    return {"Ord(Int64(" + t + "(" + exactResult + ")) <> " + exactResult + ")", 5, false};
  }
  u_.needsOverflow = true;
  auto word = std::make_shared<Type>(*int64);
  word->isSigned = false;
  const std::string low = temp(word);
  const std::string overflowed = boolTemp();
  // Signed operands go through Int64 first so that their sign spreads over all 64 bits, e.g. a
  // ShortInt -1 becomes QWord(Int64(-1)) with every bit set; unsigned ones are widened with zeros.
  const auto bits = [](const PExpr& v, const TypeRef& type) {
    const bool isSigned = type->kind == TypeKind::Int && type->isSigned;
    return isSigned ? "QWord(Int64(" + v.text + "))" : "QWord(" + v.text + ")";
  };
  const auto flag = [](bool on) { return std::string(on ? "True" : "False"); };
  // The helper gets the operator, both operands as 64-bit patterns with their signedness, the
  // target's width in bits and signedness, and low to receive the bits of the result.
  pre.push_back(simple(overflowed + " := MorvaneOverflow('" + op + "', " + bits(x, a.type) + ", " +
                           bits(y, b.type) + ", " + flag(a.type->kind == TypeKind::Int && a.type->isSigned) +
                           ", " + flag(b.type->kind == TypeKind::Int && b.type->isSigned) + ", " +
                           std::to_string(target->bytes * 8) + ", " + flag(target->isSigned) + ", " + low +
                           ")",
                       line));
  pre.push_back(simple("(" + value(result, pre).text + ")^ := " + t + "(" + low + ")", line));
  return {"Ord(" + overflowed + ")", 5, false};
}

}  // namespace morvane::fpc
