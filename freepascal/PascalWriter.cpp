// Lays out the Pascal statements: two spaces per level, begin/end on their own
// lines, no ';' before else.
#include "freepascal/PascalTree.h"

namespace morvane::fpc {

namespace {

// Passing false leaves out the ';' on a statement that ends just before an else, where Pascal
// rejects one.
const char* semi(bool semicolon) { return semicolon ? ";" : ""; }

// A branch of if/while/case: a block keeps "begin" on the line of its head.
void writeBranch(PascalText& out, const std::string& head, const PStmt& body, int indent, bool semicolon) {
  // The body's C line is used for the head and the closing end, and only the end carries the
  // caller's semicolon choice.
  if (body.kind == PKind::Block) {
    out.line(indent, head + " begin", body.cLine);
    writeStatements(out, body.kids, indent + 1);
    out.line(indent, std::string("end") + semi(semicolon), body.cLine);
    return;
  }
  // Any other body goes on the next line, one level deeper, and passes the semicolon choice on.
  out.line(indent, head, body.cLine);
  writeStatement(out, body, indent + 1, semicolon);
}

}  // namespace

// Every statement in a list ends with ';', including the last one, which Pascal allows before end.
void writeStatements(PascalText& out, const PStmts& stmts, int indent) {
  for (const PStmtPtr& s : stmts) writeStatement(out, *s, indent, true);
}

void writeStatement(PascalText& out, const PStmt& s, int indent, bool semicolon) {
  switch (s.kind) {
    case PKind::Simple:
      out.line(indent, s.text + semi(semicolon), s.cLine);
      return;
    case PKind::Comment:
      out.line(indent, s.text, s.cLine);
      return;
    case PKind::Label:
      // A label is written one level out from its statement (never below column 0) so it stands
      // apart from the code.
      out.line(indent > 0 ? indent - 1 : 0, s.text + ":", s.cLine);
      return;
    case PKind::Block:
      out.line(indent, "begin", s.cLine);
      writeStatements(out, s.kids, indent + 1);
      out.line(indent, std::string("end") + semi(semicolon), s.cLine);
      return;
    case PKind::If: {
      // An else exists only when a second kid is present and not null; an If whose kids[1] is null
      // is written as if it had no else.
      const bool hasElse = s.kids.size() > 1 && s.kids[1];
      const PStmt& then = *s.kids[0];
      if (!hasElse) {
        writeBranch(out, "if " + s.text + " then", then, indent, semicolon);
        return;
      }
      // The then block's end gets no ';' because else follows it.
      if (then.kind == PKind::Block) {
        out.line(indent, "if " + s.text + " then begin", then.cLine);
        writeStatements(out, then.kids, indent + 1);
        out.line(indent, "end", then.cLine);
      } else {
        out.line(indent, "if " + s.text + " then", s.cLine);
        // A nested if without else would take this else: give it a block.
        if (then.kind == PKind::If && !(then.kids.size() > 1 && then.kids[1])) {
          out.line(indent, "begin", then.cLine);
          writeStatement(out, then, indent + 1, true);
          out.line(indent, "end", then.cLine);
        } else {
          writeStatement(out, then, indent + 1, false);
        }
      }
      // The else part follows, either as "else if" on one line or as an ordinary else branch.
      const PStmt& other = *s.kids[1];
      // The nested if is first written into its own text at the same indent, and "else " is put
      // before its first non-blank character, which turns "if c then" into "else if c then".
      if (other.kind == PKind::If) {
        // else if: on one line, as written by hand.
        PascalText nested;
        writeStatement(nested, other, indent, semicolon);
        std::string text = nested.text();
        const std::size_t start = text.find_first_not_of(' ');
        text.insert(start, "else ");
        // Re-emit line by line, keeping the line links.
        std::size_t begin = 0;
        std::size_t index = 0;
        // The text is split back into lines. Each line already holds its indenting spaces, so it
        // is written at indent 0 and takes the C line stored at the same index in nested.cLines.
        while (begin < text.size()) {
          const std::size_t end = text.find('\n', begin);
          std::string line = text.substr(begin, end - begin);
          const std::size_t lead = line.find_first_not_of(' ');
          out.line(0, lead == std::string::npos ? "" : std::string(lead, ' ') + line.substr(lead),
                   nested.cLines()[index++]);
          begin = end + 1;
        }
        return;
      }
      writeBranch(out, "else", other, indent, semicolon);
      return;
    }
    case PKind::While:
      writeBranch(out, "while " + s.text + " do", *s.kids[0], indent, semicolon);
      return;
    // The finally statements come from elseArm's kids, so a Try statement needs a non-null
    // elseArm.
    case PKind::Try:
      out.line(indent, "try", s.cLine);
      writeStatements(out, s.kids, indent + 1);
      out.line(indent, "finally", s.cLine);
      writeStatements(out, s.elseArm->kids, indent + 1);
      out.line(indent, std::string("end") + semi(semicolon), s.cLine);
      return;
    case PKind::Repeat:
      out.line(indent, "repeat", s.cLine);
      writeStatements(out, s.kids, indent + 1);
      out.line(indent, "until " + s.text + semi(semicolon), s.cLine);
      return;
    case PKind::Case:
      out.line(indent, "case " + s.text + " of", s.cLine);
      // Every arm ends with ';', since the else or end of the case comes after it.
      for (const CaseArm& arm : s.arms) writeBranch(out, arm.labels + ":", *arm.body, indent + 1, true);
      // hasElse with a null elseArm writes an empty else. A Block else arm is unwrapped because
      // case's else takes a statement list up to end.
      if (s.hasElse) {
        out.line(indent, "else", s.cLine);
        if (s.elseArm) {
          if (s.elseArm->kind == PKind::Block)
            writeStatements(out, s.elseArm->kids, indent + 1);
          else
            writeStatement(out, *s.elseArm, indent + 1, true);
        }
      }
      out.line(indent, std::string("end") + semi(semicolon), s.cLine);
      return;
  }
}

}  // namespace morvane::fpc
