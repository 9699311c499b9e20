// LexTable: a loaded lexer table image: a 36-byte file header followed by the
// expression lists (engine/ExpressionList.h) in file order. A malformed image raises
// EngineError code 4 ("name (reason)") and nothing outside it is ever read.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/ExpressionList.h"
#include "lexer/LexTableFormat.h"

namespace morvane {

// A loaded lexer table: its expression lists in file order.
class LexTable {
 public:
  // Loads an image held in memory; `name` only fills the %s of error messages. An
  // empty image cannot be read at all: code 0, as a table that cannot be opened.
  LexTable(std::span<const unsigned char> image, const char* name);
  ~LexTable();
  LexTable(const LexTable&) = delete;
  LexTable& operator=(const LexTable&) = delete;

  // The list with that index; code 6 with the index when it is out of range.
  LexExpressionList& expressionList(std::int32_t index);
  const LexExpressionList& expressionList(std::int32_t index) const;
  std::int32_t listCount() const noexcept { return static_cast<std::int32_t>(lists_.size()); }

 private:
  void load(std::span<const unsigned char> image, const char* name);
  std::vector<std::unique_ptr<LexExpressionList>> lists_;
};

}  // namespace morvane
