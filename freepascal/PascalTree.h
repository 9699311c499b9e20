// The Pascal side of the lowering: statements whose expressions are already Pascal
// text. The writer lays them out with indentation and remembers, for each line,
// the C line it came from.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace morvane::fpc {

struct PStmt;
using PStmtPtr = std::unique_ptr<PStmt>;
using PStmts = std::vector<PStmtPtr>;

enum class PKind {
  Simple,   // text: an assignment, a call, Exit, goto, Break, Continue
  Block,    // begin kids end
  If,       // if text then kids[0] [else kids[1]]
  While,    // while text do kids[0]
  Repeat,   // repeat kids until text
  Case,     // case text of arms else elseArm end
  Label,    // text: (the label, before the next statement)
  Try,      // try kids finally elseArm's kids end
  Comment,  // text: a comment, already in Pascal's braces or slashes
};

struct CaseArm {
  std::string labels;  // "1, 3..5"
  PStmtPtr body;
};

struct PStmt {
  PKind kind = PKind::Simple;
  std::string text;
  PStmts kids;
  std::vector<CaseArm> arms;
  PStmtPtr elseArm;
  bool hasElse = false;
  int cLine = 0;
};

inline PStmtPtr simple(std::string text, int cLine) {
  auto s = std::make_unique<PStmt>();
  s->kind = PKind::Simple;
  s->text = std::move(text);
  s->cLine = cLine;
  return s;
}

inline PStmtPtr block(PStmts kids, int cLine) {
  auto s = std::make_unique<PStmt>();
  s->kind = PKind::Block;
  s->kids = std::move(kids);
  s->cLine = cLine;
  return s;
}

// Lines of Pascal text with the C line of each.
class PascalText {
 public:
  void line(int indent, const std::string& text, int cLine) {
    text_.append(static_cast<std::size_t>(indent) * 2, ' ');
    text_ += text;
    text_ += '\n';
    cLines_.push_back(cLine);
  }
  void blank() { line(0, "", 0); }
  void append(const PascalText& other) {
    text_ += other.text_;
    cLines_.insert(cLines_.end(), other.cLines_.begin(), other.cLines_.end());
  }
  const std::string& text() const { return text_; }
  const std::vector<int>& cLines() const { return cLines_; }

 private:
  std::string text_;
  std::vector<int> cLines_;
};

// Writes statements at an indentation; `last` leaves the final ';' out where Pascal wants none (before else).
void writeStatements(PascalText& out, const PStmts& stmts, int indent);
void writeStatement(PascalText& out, const PStmt& stmt, int indent, bool semicolon);

}  // namespace morvane::fpc
