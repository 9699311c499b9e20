// The shared builders of the action rows and the dispatch: an array indexed by
// production number, built once from the group tables.
#include "translate/ReduceActions.h"

#include <array>

namespace morvane {

namespace build {

// The child's text is moved out unchanged. isPassProduction recognises these rows by comparing
// against this function's address, so a row that copies its child some other way is not counted as
// a pass.
Text pass(Rhs& r) { return r.t(0); }

// The row's arg is borrowed, not copied. This needs the arg to outlive the text, which holds for
// the constexpr rows.
Text literal(Rhs& r) { return literalText(r.arg()); }

Text token(Rhs& r) { return textOf(r.tok(0)); }

Text append(Rhs& r) { return join(r.t(0), r.t(1)); }

Text joinNext(Rhs& r) { return join(r.t(0), r.arg(), r.t(1)); }

// Child 1, the operator token, is skipped, and the row's arg is written in its place.
Text binary(Rhs& r) { return join(r.t(0), r.arg(), r.t(2)); }

Text binaryParen(Rhs& r) { return join("(", r.t(0), r.arg(), r.t(2), ")"); }

Text suffix(Rhs& r) { return join(r.t(0), r.arg()); }

Text typeAfter(Rhs& r) { return join(r.t(1), r.arg(), r.t(0)); }

// Child 1, the separator, is skipped, and the newer item, t2, comes first.
Text newestFirst(Rhs& r) { return join(r.t(2), r.arg(), r.t(0)); }

Text parenthesised(Rhs& r) { return join("(", r.t(1), ")"); }

Text parenSuffix(Rhs& r) { return join("(", r.t(1), ")", r.t(3)); }

Text pointer(Rhs& r) { return join(r.t(1), "^"); }

}  // namespace build

namespace {

using DispatchTable = std::array<const ActionRow*, kLastProduction + 1>;

// The table starts all null, and index 0 is never filled. Rows outside 1..kLastProduction are
// ignored. If two rows name the same production, the later group in this list wins.
DispatchTable makeDispatchTable() {
  DispatchTable table{};
  for (auto group : {literalActions(), expressionActions(), declarationActions(), declaratorActions(),
                     statementActions(), functionActions()}) {
    for (const ActionRow& row : group) {
      if (row.production >= 1 && row.production <= kLastProduction) {
        table[static_cast<std::size_t>(row.production)] = &row;
      }
    }
  }
  return table;
}

const DispatchTable& dispatchTable() {
  // Built once, on the first call, including when callers are concurrent; after that every lookup
  // is a plain array index.
  static const DispatchTable table = makeDispatchTable();
  return table;
}

}  // namespace

const ActionRow* findActionRow(std::uint32_t production) {
  const DispatchTable& table = dispatchTable();
  // A production number at or past the table size gives null, as do 0 and any production without a
  // row.
  return production < table.size() ? table[production] : nullptr;
}

bool isPassProduction(std::uint32_t production) {
  const ActionRow* row = findActionRow(production);
  return row != nullptr && row->build == &build::pass;
}

Text runAction(std::uint32_t production, Rhs& rhs) {
  const ActionRow* row = findActionRow(production);
  // A production without a row still yields a text: its number in braces. For example, production
  // 42 gives "{42}".
  if (row == nullptr) return textOf("{" + std::to_string(production) + "}");
  // The arg must be set before the builder runs, because builders read it through r.arg().
  rhs.setArg(row->arg);
  return row->build(rhs);
}

}  // namespace morvane
