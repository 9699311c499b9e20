// Arithmetic on a bit field of a 64-bit type 33 to 63 bits wide, as gcc computes it.
// gcc gives such a field a type of its own width (a field of at most 32 bits is
// promoted to int or unsigned int, as clang does too): `s.f + 1` of an
// `unsigned long long f : 40` wraps at 2^40, `s.f == -1` converts -1 to 40 bits, and
// the usual arithmetic conversions pick the operand of more bits, whatever its sign.
// Clang types all of these as the declared 64-bit type. A value of such a type is
// held in Int64 or QWord, cut back to its width (masked, or sign-extended) after every
// operation whose upper bits could differ.
#include <cstdio>

#include "freepascal/Lowering.h"

namespace morvane::fpc {

namespace {

// The operand before clang's usual arithmetic conversions and promotions.
const Expr& beforeConversions(const Expr& e) {
  const Expr* x = &e;
  while (x->kind == ExprKind::Cast && !x->explicitCast &&
         (x->castKind == CastKind::Integral || x->castKind == CastKind::NoOp))
    x = x->kids[0].get();
  return *x;
}

// An ordinary integer type after promotion; 0 bits for any other type.
NarrowInt promoted(const TypeRef& t) {
  if (t->kind != TypeKind::Int && t->kind != TypeKind::Char && t->kind != TypeKind::Bool) return {0, false};
  if (t->bytes < 4) return {32, true};
  return {t->bytes * 8, t->kind != TypeKind::Int || t->isSigned};
}

}  // namespace

std::optional<NarrowInt> RoutineLowering::narrowType(const Expr& e) {
  switch (e.kind) {
    case ExprKind::Member:
      if (isBitField(e)) {
        const Field& f = bitField(e);
        if (f.type->bytes == 8 && f.bitWidth > 32 && f.bitWidth < 64)
          return NarrowInt{f.bitWidth, f.type->isSigned};
      }
      return std::nullopt;
    case ExprKind::Cast:
      return e.castKind == CastKind::NoOp && !e.explicitCast ? narrowType(*e.kids[0]) : std::nullopt;
    case ExprKind::Unary:
      return e.unaryOp == UnaryOp::LogNot ? std::nullopt : narrowType(*e.kids[0]);
    case ExprKind::Binary:
      switch (e.binaryOp) {
        case BinaryOp::Shl:
        case BinaryOp::Shr:
          return narrowType(*e.kids[0]);
        case BinaryOp::Mul:
        case BinaryOp::Div:
        case BinaryOp::Rem:
        case BinaryOp::Add:
        case BinaryOp::Sub:
        case BinaryOp::BitAnd:
        case BinaryOp::BitXor:
        case BinaryOp::BitOr:
          return narrowCommonType(*e.kids[0], *e.kids[1], e.type, e.pos);
        default:
          return std::nullopt;  // comparisons and logic give int
      }
    case ExprKind::Comma:
      return narrowType(*e.kids[1]);
    case ExprKind::Conditional:
      if (e.kids.size() == 4) return narrowCommonType(*e.kids[0], *e.kids[3], e.type, e.pos);
      return narrowCommonType(*e.kids[1], *e.kids[2], e.type, e.pos);
    default:
      // An assignment or ++ gives the field's value after (or before) the store.
      return isUpdate(e.kind) ? narrowType(*e.kids[0]) : std::nullopt;
  }
}

// gcc's common type of two operands when one of them has a narrow bit field's type:
// the one of more bits, unsigned when both have as many. Empty when that is a type of
// C's own; refused where gcc and clang would disagree on the signedness.
std::optional<NarrowInt> RoutineLowering::narrowCommonType(const Expr& a, const Expr& b,
                                                           const TypeRef& clangType, const SourcePos& pos) {
  const Expr& x = beforeConversions(a);
  const Expr& y = beforeConversions(b);
  const std::optional<NarrowInt> nx = narrowType(x);
  const std::optional<NarrowInt> ny = narrowType(y);
  if (!nx && !ny) return std::nullopt;
  const NarrowInt tx = nx ? *nx : promoted(x.type);
  const NarrowInt ty = ny ? *ny : promoted(y.type);
  if (tx.bits == 0 || ty.bits == 0) return std::nullopt;  // a pointer or a floating operand
  NarrowInt common = tx.bits > ty.bits ? tx : ty;
  if (tx.bits == ty.bits) common.isSigned = tx.isSigned && ty.isSigned;
  if (clangType->kind == TypeKind::Int && common.isSigned != clangType->isSigned)
    u_.refuse(pos,
              "arithmetic on a bit field of a 64-bit type narrower than 64 bits with an operand that gcc "
              "and C convert to types of different signedness");
  if (common.bits >= 64) return std::nullopt;
  return common;
}

// v (an integer of 64 bits) cut to the narrow type: masked, or its sign bit spread.
PExpr RoutineLowering::narrowed(const PExpr& v, const NarrowInt& type) {
  const std::string spare = std::to_string(64 - type.bits);
  const bool typed = v.text.rfind("QWord(", 0) == 0 && v.text.back() == ')' && v.prec == 5 &&
                     v.text.find(')') == v.text.size() - 1;
  const std::string word = typed ? v.text : "QWord(" + v.text + ")";
  if (type.isSigned) return {"SarInt64(Int64(" + word + " shl " + spare + "), " + spare + ")", 5, false};
  char mask[32];
  std::snprintf(mask, sizeof mask, "$%llX",
                static_cast<unsigned long long>((std::uint64_t{1} << type.bits) - 1));
  return {"(" + word + " and " + mask + ")", 5, false};
}

// The value of e, of Pascal text v, at the narrow type: as it is when it has that type.
PExpr RoutineLowering::atNarrowType(const Expr& e, const PExpr& v, const NarrowInt& type) {
  const std::optional<NarrowInt> own = narrowType(e);
  if (own && own->bits == type.bits && own->isSigned == type.isSigned) return v;
  return narrowed(v, type);
}

// a / b, a % b or a >> b of operands at the narrow type (gcc converts -5 to 2^40 - 5
// for a 40-bit unsigned field, where C takes 2^64 - 5).
PExpr RoutineLowering::narrowArithmetic(BinaryOp op, const PExpr& a, const PExpr& b, const NarrowInt& type) {
  switch (op) {
    case BinaryOp::Div:
      return {"(" + a.text + " div " + b.text + ")", 5, false};
    case BinaryOp::Rem:
      return {"(" + a.text + " mod " + b.text + ")", 5, false};
    default:  // Shr: b is the count
      if (type.isSigned) return {"SarInt64(" + a.text + ", " + b.text + ")", 5, false};
      return {"(" + a.text + " shr " + b.text + ")", 5, false};
  }
}

// The value of a unary, binary or conditional expression of a narrow type.
PExpr RoutineLowering::narrowValue(const Expr& e, const NarrowInt& type, PStmts& pre) {
  if (e.kind == ExprKind::Unary) {
    const Expr& sub = *e.kids[0];
    const PExpr v = value(sub, pre);
    if (e.unaryOp == UnaryOp::Minus) return narrowed({"-(" + v.text + ")", 4, true}, type);
    if (e.unaryOp == UnaryOp::BitNot)
      return narrowed({"not " + u_.typeName(sub.type) + "(" + v.text + ")", 4, true}, type);
    return v;
  }
  if (e.kind == ExprKind::Binary) {
    const Expr& a = *e.kids[0];
    const Expr& b = *e.kids[1];
    const auto [left, right] = operands(a, b, pre, false);
    switch (e.binaryOp) {
      case BinaryOp::Div:
      case BinaryOp::Rem:
        return narrowArithmetic(e.binaryOp, atNarrowType(a, left, type), atNarrowType(b, right, type), type);
      case BinaryOp::Shr:
        return narrowArithmetic(e.binaryOp, atNarrowType(a, left, type), exact(right, b.type), type);
      default:
        // The low bits of a sum, product, shift or bitwise result depend on the operands' low bits only.
        return narrowed(arithmetic(e.binaryOp, left, right, a.type, b.type, e.type, e.pos), type);
    }
  }
  return narrowed(valueOf(e, pre), type);  // a ?: b whose arms were converted to 64 bits
}

}  // namespace morvane::fpc
