// Follows every label address of a routine from where it is taken to where it goes.
// A label address may be kept in a local variable of pointer type or an element of a
// local array of pointers (static or not), copied from one of those to another,
// compared with == or != and be the target of `goto *`; such variables may hold other
// pointers too (what a goto to one of those would do is undefined in C anyway). Any
// other use (arithmetic, a call, a global, a return, an address taken) is a fault.
#include "freepascal/FrontLabelValues.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Expr.h>
#include <clang/AST/ParentMapContext.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <clang/AST/Stmt.h>

#include <map>
#include <set>
#include <vector>

namespace morvane::fpc {

namespace {

constexpr const char* kEscapes =
    "a label's address used other than kept in its routine's variables, copied, compared or jumped to";

// What the body holds that matters: label addresses, computed gotos, variable uses.
class Collector : public clang::RecursiveASTVisitor<Collector> {
 public:
  bool VisitAddrLabelExpr(clang::AddrLabelExpr* e) {
    addresses.push_back(e);
    return true;
  }
  bool VisitIndirectGotoStmt(clang::IndirectGotoStmt* s) {
    gotos.push_back(s);
    return true;
  }
  bool VisitDeclRefExpr(clang::DeclRefExpr* e) {
    if (const auto* v = llvm::dyn_cast<clang::VarDecl>(e->getDecl())) uses[v].push_back(e);
    return true;
  }
  std::vector<const clang::AddrLabelExpr*> addresses;
  std::vector<const clang::IndirectGotoStmt*> gotos;
  std::map<const clang::VarDecl*, std::vector<const clang::DeclRefExpr*>> uses;
};

class LabelValues {
 public:
  LabelValues(clang::ASTContext& ctx, const clang::Stmt* body) : ctx_(ctx) {
    found_.TraverseStmt(const_cast<clang::Stmt*>(body));
  }

  void check() {
    for (const clang::AddrLabelExpr* address : found_.addresses) goesTo(address);
    while (!pending_.empty()) {
      const clang::VarDecl* v = pending_.back();
      pending_.pop_back();
      for (const clang::DeclRefExpr* use : found_.uses[v]) used(v, use);
    }
    for (const clang::IndirectGotoStmt* jump : found_.gotos) {
      const clang::Expr* target = jump->getTarget()->IgnoreParenImpCasts();
      if (llvm::isa<clang::AddrLabelExpr>(target)) continue;
      const clang::VarDecl* v = place(target);
      if (!v || !holders_.count(v))
        fault(jump, "a computed goto to an address that no label of its routine gave");
    }
  }

 private:
  // The node that takes e's value, past parentheses and conversions between pointers.
  struct User {
    const clang::Stmt* stmt = nullptr;
    const clang::Decl* decl = nullptr;
    const clang::Stmt* child = nullptr;  // the node below it: e, or what wraps e
  };
  User user(const clang::Stmt* e) const {
    const clang::Stmt* child = e;
    for (;;) {
      const auto parents = ctx_.getParents(*child);
      if (parents.empty()) return {nullptr, nullptr, child};
      const auto* s = parents[0].get<clang::Stmt>();
      if (!s) return {nullptr, parents[0].get<clang::Decl>(), child};
      if (!keepsPointer(s)) return {s, nullptr, child};
      child = s;
    }
  }
  static bool keepsPointer(const clang::Stmt* s) {
    if (llvm::isa<clang::ParenExpr>(s)) return true;
    const auto* cast = llvm::dyn_cast<clang::CastExpr>(s);
    if (!cast || !cast->getType()->isPointerType()) return false;
    const clang::CastKind kind = cast->getCastKind();
    return kind == clang::CK_NoOp || kind == clang::CK_BitCast || kind == clang::CK_LValueToRValue;
  }

  static bool isLocal(const clang::VarDecl* v) {
    return v && v->isLocalVarDecl() && !v->hasExternalStorage();
  }
  bool isPointerArray(const clang::VarDecl* v) const {
    const clang::ArrayType* array = ctx_.getAsArrayType(v->getType());
    return array && array->getElementType()->isPointerType();
  }
  // The variable that a place belongs to: a local pointer, or an element of a local array of pointers.
  const clang::VarDecl* place(const clang::Expr* e) const {
    e = e->IgnoreParens();
    if (const auto* element = llvm::dyn_cast<clang::ArraySubscriptExpr>(e)) {
      const auto* ref = llvm::dyn_cast<clang::DeclRefExpr>(element->getBase()->IgnoreParenImpCasts());
      const auto* v = ref ? llvm::dyn_cast<clang::VarDecl>(ref->getDecl()) : nullptr;
      return isLocal(v) && isPointerArray(v) ? v : nullptr;
    }
    const auto* ref = llvm::dyn_cast<clang::DeclRefExpr>(e);
    const auto* v = ref ? llvm::dyn_cast<clang::VarDecl>(ref->getDecl()) : nullptr;
    return isLocal(v) && v->getType()->isPointerType() ? v : nullptr;
  }

  void holds(const clang::VarDecl* v) {
    if (holders_.insert(v).second) pending_.push_back(v);
  }

  [[noreturn]] static void fault(const clang::Stmt* at, const char* reason) {
    throw LabelValueFault{at, reason};
  }

  // A label address, or a value read from a variable that may hold one: where it goes.
  void goesTo(const clang::Expr* value) {
    const User use = user(value);
    if (use.decl) {
      const auto* v = llvm::dyn_cast<clang::VarDecl>(use.decl);
      if (!isLocal(v) || !v->getType()->isPointerType()) fault(value, kEscapes);
      holds(v);
      return;
    }
    if (!use.stmt) fault(value, kEscapes);
    if (llvm::isa<clang::IndirectGotoStmt>(use.stmt)) return;
    if (const auto* op = llvm::dyn_cast<clang::BinaryOperator>(use.stmt)) {
      if (op->getOpcode() == clang::BO_EQ || op->getOpcode() == clang::BO_NE) return;
      if (op->getOpcode() == clang::BO_Assign && op->getRHS() == use.child) {
        const clang::VarDecl* v = place(op->getLHS());
        const User after = user(op);
        if (!v || (after.stmt && llvm::isa<clang::Expr>(after.stmt))) fault(value, kEscapes);
        holds(v);
        return;
      }
    }
    if (llvm::isa<clang::InitListExpr>(use.stmt)) {
      // An element of the initializer of a local array of pointers.
      const User list = user(use.stmt);
      const auto* v = llvm::dyn_cast_or_null<clang::VarDecl>(list.decl);
      if (!isLocal(v) || !isPointerArray(v)) fault(value, kEscapes);
      holds(v);
      return;
    }
    fault(value, kEscapes);
  }

  const clang::Stmt* parentOf(const clang::Stmt* s) const {
    for (;;) {
      const auto parents = ctx_.getParents(*s);
      const auto* parent = parents.empty() ? nullptr : parents[0].get<clang::Stmt>();
      if (!parent || !llvm::isa<clang::ParenExpr>(parent)) return parent;
      s = parent;
    }
  }

  // A use of a variable that may hold label addresses.
  void used(const clang::VarDecl* v, const clang::DeclRefExpr* ref) {
    const clang::Stmt* parent = parentOf(ref);
    if (parent && llvm::isa<clang::UnaryExprOrTypeTraitExpr>(parent)) return;  // sizeof
    const clang::Expr* placeUsed = ref;
    if (isPointerArray(v)) {
      // Only its elements: l[i].
      const auto* decay = llvm::dyn_cast_or_null<clang::ImplicitCastExpr>(parent);
      const auto* element =
          decay ? llvm::dyn_cast_or_null<clang::ArraySubscriptExpr>(parentOf(decay)) : nullptr;
      if (!element || element->getBase()->IgnoreParenImpCasts() != ref) fault(ref, kEscapes);
      placeUsed = element;
      parent = parentOf(element);
    }
    if (const auto* op = llvm::dyn_cast_or_null<clang::BinaryOperator>(parent);
        op && op->getOpcode() == clang::BO_Assign && op->getLHS()->IgnoreParens() == placeUsed)
      return;  // a store: a label address stored is followed from its own place
    if (const auto* read = llvm::dyn_cast_or_null<clang::ImplicitCastExpr>(parent);
        read && read->getCastKind() == clang::CK_LValueToRValue) {
      goesTo(read);
      return;
    }
    fault(placeUsed, kEscapes);
  }

  clang::ASTContext& ctx_;
  Collector found_;
  std::set<const clang::VarDecl*> holders_;
  std::vector<const clang::VarDecl*> pending_;
};

}  // namespace

std::optional<LabelValueFault> findLabelValueFault(clang::ASTContext& ctx, const clang::Stmt* body) {
  LabelValues values(ctx, body);
  try {
    values.check();
  } catch (const LabelValueFault& fault) {
    return fault;
  }
  return std::nullopt;
}

}  // namespace morvane::fpc
