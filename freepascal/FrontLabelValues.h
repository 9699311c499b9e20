// Where GNU label addresses (&&label) go inside one routine. The translation writes a
// label's address as a small number and `goto *p` as a case over those numbers, which
// is faithful only while the numbers never meet anything but each other: kept in the
// routine's own variables, copied, compared and jumped to. No clang header here.
#pragma once

#include <optional>
#include <string>

namespace clang {
class ASTContext;
class Stmt;
}  // namespace clang

namespace morvane::fpc {

struct LabelValueFault {
  const clang::Stmt* place = nullptr;  // the expression or statement that breaks the rule
  std::string reason;
};

// The first use of a label address in `body` that the translation cannot follow, if any.
std::optional<LabelValueFault> findLabelValueFault(clang::ASTContext& ctx, const clang::Stmt* body);

}  // namespace morvane::fpc
