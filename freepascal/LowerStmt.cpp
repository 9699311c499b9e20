// C statements in Pascal, and a function as a Pascal routine. Loops keep their
// form where Pascal has the same one; a for with an increment runs it after the
// body, and its continue jumps there; a switch whose cases never fall through is a
// case statement, any other a chain of gotos; C's block variables become the
// routine's (renamed where an inner one hides an outer one).
#include <algorithm>

#include "freepascal/Lowering.h"

namespace morvane::fpc {

namespace {

// Lowers C statements into lists of Pascal statement nodes. statement() dispatches on each kind
// and appends to an output list. A condition or value may first append its own setup statements,
// which loops move inside the loop so they run each time. A loops_ stack of Loop records tells
// break and continue where to go: switches are on it, marked isSwitch, so break leaves a switch by
// its done label while continue passes over them to the nearest loop. Labels are made through
// names_ and recorded in labels_; a loop or switch label nothing jumped to is erased again.
// switchStatement picks the case form or the goto form, and the goto form fills caseLabels_ before
// it lowers the body so that each Case statement finds its label.
PStmtPtr ifStmt(std::string cond, PStmtPtr then, PStmtPtr otherwise, int line) {
  auto s = std::make_unique<PStmt>();
  s->kind = PKind::If;
  s->text = std::move(cond);
  s->cLine = line;
  s->kids.push_back(std::move(then));
  if (otherwise) s->kids.push_back(std::move(otherwise));
  return s;
}

// Unwraps a list of exactly one statement. A lone label, an empty list or a longer one goes
// through block().
PStmtPtr asOne(PStmts stmts, int line) {
  if (stmts.size() == 1 && stmts[0]->kind != PKind::Label) return std::move(stmts[0]);
  return block(std::move(stmts), line);
}

// True when control cannot run on into the next statement: break, continue, return, goto, or a
// compound whose last child is one of these. An empty compound, or one ending in a null child,
// counts as falling through. switchStatement uses it to check that no group runs into the next.
bool endsFlow(const Stmt& s) {
  switch (s.kind) {
    case StmtKind::Break:
    case StmtKind::Continue:
    case StmtKind::Return:
    case StmtKind::Goto:
      return true;
    case StmtKind::Compound:
      return !s.kids.empty() && s.kids.back() && endsFlow(*s.kids.back());
    default:
      return false;
  }
}

// Stops at a nested switch, whose case labels are its own, so the switch inside `case 1: { switch
// (y) { case 2: ; } }` does not count against the outer group.
bool containsCaseLabel(const Stmt& s) {
  if (s.kind == StmtKind::Case || s.kind == StmtKind::Default) return true;
  if (s.kind == StmtKind::Switch) return false;
  for (const StmtPtr& k : s.kids)
    if (k && containsCaseLabel(*k)) return true;
  return false;
}

// Unlike containsCaseLabel, this one goes into nested switches, and it counts case and default as
// labels, because any of them can be a jump target.
bool containsLabel(const Stmt& s) {
  if (s.kind == StmtKind::Label || s.kind == StmtKind::Case || s.kind == StmtKind::Default) return true;
  return std::any_of(s.kids.begin(), s.kids.end(), [](const StmtPtr& k) { return k && containsLabel(*k); });
}

// not (c), written as a person would: a comparison of integers or pointers turned
// round (not of floats: a NaN compares false both ways), not not taken away.
std::string negated(const std::string& c) {
  if (c == "True") return "False";
  if (c == "False") return "True";
  // The outer not is stripped only if the parenthesis at index 4 closes at the very end. For "not
  // (x)" that gives "x". For "not (a) and (b)" depth returns to 0 before the end, so the result is
  // "not (not (a) and (b))".
  if (c.rfind("not (", 0) == 0 && c.back() == ')') {
    int depth = 0;
    bool whole = true;
    for (std::size_t i = 4; i < c.size(); ++i) {
      if (c[i] == '(') ++depth;
      if (c[i] == ')' && --depth == 0 && i + 1 != c.size()) whole = false;
    }
    if (whole) return c.substr(5, c.size() - 6);
  }
  return "not (" + c + ")";
}

}  // namespace

// The routine's name table is built over the unit's globals.
RoutineLowering::RoutineLowering(UnitContext& unit, FunctionDecl& function)
    : u_(unit), f_(function), names_(&unit.globals) {}

// The stem gets a counter shared by every stem, so the first call newLabel("next") asks for
// "next1" and a later newLabel("done") asks for "done2". names_.declare may alter the name, and
// the result is added to labels_.
std::string RoutineLowering::newLabel(const std::string& stem) {
  const std::string name = names_.declare(stem + std::to_string(++labelCount_));
  labels_.insert(name);
  return name;
}

// Gives one Pascal name per C label, kept in cLabels_, so a goto that comes before its label uses
// the same name as the label itself.
std::string RoutineLowering::labelFor(const std::string& cLabel) {
  auto found = cLabels_.find(cLabel);
  if (found != cLabels_.end()) return found->second;
  const std::string name = names_.declare(cLabel);
  labels_.insert(name);
  cLabels_.emplace(cLabel, name);
  return name;
}

// Null entries are skipped. Before each statement of the main file (file 0), the comments pending
// up to its line are written out.
void RoutineLowering::statements(const std::vector<StmtPtr>& list, PStmts& out) {
  for (const StmtPtr& s : list) {
    if (!s) continue;
    if (s->pos.file == 0) u_.takeComments(s->pos.line, out);
    statement(*s, out);
  }
}

// The result is always a Block, so callers can move its children into a larger list.
PStmtPtr RoutineLowering::loopBody(const Stmt& body) {
  PStmts stmts;
  statement(body, stmts);
  return block(std::move(stmts), body.pos.line);
}

void RoutineLowering::statement(const Stmt& s, PStmts& out) {
  const int line = s.pos.line;
  switch (s.kind) {
    case StmtKind::Null:
      return;
    case StmtKind::Compound:
      statements(s.kids, out);
      return;
    case StmtKind::ExprStmt:
      effect(*s.expr, out);
      return;
    case StmtKind::Decl:
      for (VarDecl* v : s.decls) localInit(*v, out);
      return;
    case StmtKind::If: {
      // condition may append setup statements to out, and they come before the if.
      std::string c = condition(*s.cond, out);
      // The branch that a constant condition never takes: fpc drops it, and with it a
      // label that a goto still reaches. Such a branch keeps only what follows its first
      // label (gcc drops the rest too: a call there must not need its routine), and the
      // condition goes through a variable.
      const int dead = c == "False" ? 0 : c == "True" ? 1 : -1;
      const bool reached = dead >= 0 && s.kids[dead] && containsLabel(*s.kids[dead]);
      if (reached) {
        const std::string t = boolTemp();
        out.push_back(simple(t + " := " + c, line));
        c = t;
      }
      PStmts branches[2];
      for (int i = 0; i < 2; ++i) {
        if (!s.kids[i]) continue;
        // Only a dead branch that is a compound is cut down. A dead branch of any other kind is
        // lowered whole.
        if (i == dead && reached && s.kids[i]->kind == StmtKind::Compound) {
          const auto& list = s.kids[i]->kids;
          auto first =
              std::find_if(list.begin(), list.end(), [](const StmtPtr& k) { return k && containsLabel(*k); });
          // Everything from the first child that holds a label is kept. In `if (0) { a(); L: b();
          // }` only `L: b();` is lowered.
          for (; first != list.end(); ++first)
            if (*first) statement(**first, branches[i]);
        } else {
          statement(*s.kids[i], branches[i]);
        }
      }
      PStmts& then = branches[0];
      PStmts& otherwise = branches[1];
      PStmtPtr elsePart;
      // otherwise can only be non-empty when kids[1] was lowered, so kids[1] is not null here.
      if (!otherwise.empty()) elsePart = asOne(std::move(otherwise), s.kids[1]->pos.line);
      // An empty then list still gives a statement, because asOne turns it into an empty block.
      out.push_back(ifStmt(c, asOne(std::move(then), line), std::move(elsePart), line));
      return;
    }
    case StmtKind::While: {
      PStmts pre;
      // The condition's setup goes into pre rather than out, because it has to run again on every
      // iteration.
      const std::string c = condition(*s.cond, pre);
      loops_.push_back({});
      PStmtPtr body = loopBody(*s.kids[0]);
      loops_.pop_back();
      auto w = std::make_unique<PStmt>();
      w->kind = PKind::While;
      w->cLine = line;
      // With no setup this is a plain `while c do`.
      if (pre.empty()) {
        w->text = c;
        w->kids.push_back(std::move(body));
      } else {
        // With setup the loop becomes `while True`: setup, then `if not c then Break`, then the
        // body. A Continue in the body restarts the block, so the setup and test run again.
        w->text = "True";
        pre.push_back(ifStmt(negated(c), simple("Break", line), nullptr, line));
        for (PStmtPtr& k : body->kids) pre.push_back(std::move(k));
        w->kids.push_back(block(std::move(pre), line));
      }
      out.push_back(std::move(w));
      return;
    }
    case StmtKind::DoWhile: {
      PStmts pre;
      const std::string c = condition(*s.cond, pre);
      Loop loop;
      // With setup, a continue has to reach the setup and the test at the bottom, so it needs a
      // label. repeat..until needs none, because Continue there goes to the until test.
      if (!pre.empty()) loop.continueLabel = newLabel("next");
      loops_.push_back(loop);
      PStmtPtr body = loopBody(*s.kids[0]);
      // The record is copied back after the body, so its label name is still at hand once it
      // leaves the stack.
      const Loop done = loops_.back();
      loops_.pop_back();
      if (pre.empty()) {
        auto r = std::make_unique<PStmt>();
        r->kind = PKind::Repeat;
        r->cLine = line;
        // `repeat body until not c`: C loops while c, Pascal loops until its test holds.
        r->text = negated(c);
        r->kids = std::move(body->kids);
        out.push_back(std::move(r));
        return;
      }
      PStmts stmts = std::move(body->kids);
      auto label = std::make_unique<PStmt>();
      label->kind = PKind::Label;
      // The label comes before the setup and the test: `while True do begin body; next1: pre; if
      // not c then Break end`.
      label->text = done.continueLabel;
      stmts.push_back(std::move(label));
      for (PStmtPtr& k : pre) stmts.push_back(std::move(k));
      stmts.push_back(ifStmt(negated(c), simple("Break", line), nullptr, line));
      auto w = std::make_unique<PStmt>();
      w->kind = PKind::While;
      w->text = "True";
      w->cLine = line;
      w->kids.push_back(block(std::move(stmts), line));
      out.push_back(std::move(w));
      return;
    }
    case StmtKind::For: {
      // The init part is lowered once, in front of the loop.
      if (s.init) statement(*s.init, out);
      PStmts pre;
      std::string c = s.cond ? condition(*s.cond, pre) : "True";
      Loop loop;
      // With an increment, a continue has to run it, so it is turned into a goto to a label placed
      // just before the increment.
      if (s.expr) loop.continueLabel = newLabel("next");
      loops_.push_back(loop);
      PStmtPtr body = loopBody(*s.kids[0]);
      const Loop done = loops_.back();
      loops_.pop_back();
      PStmts stmts;
      // When the condition needs setup, the setup and an `if not c then Break` test lead the body,
      // and the loop itself tests True.
      if (!pre.empty()) {
        for (PStmtPtr& k : pre) stmts.push_back(std::move(k));
        stmts.push_back(ifStmt(negated(c), simple("Break", line), nullptr, line));
        c = "True";
      }
      for (PStmtPtr& k : body->kids) stmts.push_back(std::move(k));
      if (s.expr) {
        // The label is emitted only if some continue jumped to it; otherwise its name is taken out
        // of labels_. For example, `for (i = 0; i < n; i++) { if (x) continue; y(); }` becomes
        // `while i < n do begin if x then goto next1; y(); next1: i++ end`.
        if (done.usedContinueLabel) {
          auto label = std::make_unique<PStmt>();
          label->kind = PKind::Label;
          label->text = done.continueLabel;
          stmts.push_back(std::move(label));
        } else {
          labels_.erase(done.continueLabel);
        }
        effect(*s.expr, stmts);
      }
      auto w = std::make_unique<PStmt>();
      w->kind = PKind::While;
      w->text = c;
      w->cLine = line;
      w->kids.push_back(block(std::move(stmts), line));
      out.push_back(std::move(w));
      return;
    }
    case StmtKind::Switch:
      switchStatement(s, out);
      return;
    case StmtKind::Case:
    case StmtKind::Default: {
      // In a switch written with gotos: the case's label.
      auto found = caseLabels_.find(&s);
      if (found == caseLabels_.end()) u_.refuse(s.pos, "a case label outside the body of its switch");
      auto label = std::make_unique<PStmt>();
      label->kind = PKind::Label;
      label->text = found->second;
      label->cLine = line;
      out.push_back(std::move(label));
      if (s.kids[0]) statement(*s.kids[0], out);
      return;
    }
    case StmtKind::Break: {
      if (loops_.empty()) u_.refuse(s.pos, "break outside a loop");
      Loop& loop = loops_.back();
      // Pascal's Break would leave the loop around the switch, so a break in a switch is a goto to
      // the switch's done label.
      if (loop.isSwitch) {
        loop.usedBreakLabel = true;
        out.push_back(simple("goto " + loop.breakLabel, line));
      } else {
        out.push_back(simple("Break", line));
      }
      return;
    }
    case StmtKind::Continue: {
      // Continue passes over switch records to the innermost real loop.
      auto loop = std::find_if(loops_.rbegin(), loops_.rend(), [](const Loop& l) { return !l.isSwitch; });
      if (loop == loops_.rend()) u_.refuse(s.pos, "continue outside a loop");
      if (!loop->continueLabel.empty()) {
        loop->usedContinueLabel = true;
        out.push_back(simple("goto " + loop->continueLabel, line));
      } else {
        out.push_back(simple("Continue", line));
      }
      return;
    }
    case StmtKind::Return: {
      if (!s.expr) {
        out.push_back(simple("Exit", line));
        return;
      }
      // In a void routine the returned expression is run only for its effects, and then the
      // routine exits.
      if (f_.type->function->result->kind == TypeKind::Void) {
        effect(*s.expr, out);
        out.push_back(simple("Exit", line));
        return;
      }
      // value may append setup statements before the Exit.
      PExpr v = value(*s.expr, out);
      out.push_back(simple("Exit(" + v.text + ")", line));
      return;
    }
    case StmtKind::Goto:
      out.push_back(simple("goto " + labelFor(s.label), line));
      return;
    case StmtKind::ComputedGoto: {
      // &&label is the label's number among those whose address the routine takes.
      auto jump = std::make_unique<PStmt>();
      jump->kind = PKind::Case;
      jump->text = "PtrUInt(" + value(*s.expr, out).text + ")";
      jump->cLine = line;
      // Arm i+1 jumps to the label of addressedLabels[i]. A value outside 1..n matches no arm, and
      // the case has no else.
      for (std::size_t i = 0; i < f_.addressedLabels.size(); ++i)
        jump->arms.push_back(
            {std::to_string(i + 1), simple("goto " + labelFor(f_.addressedLabels[i]), line)});
      out.push_back(std::move(jump));
      return;
    }
    case StmtKind::Label: {
      auto label = std::make_unique<PStmt>();
      label->kind = PKind::Label;
      label->text = labelFor(s.label);
      label->cLine = line;
      out.push_back(std::move(label));
      if (s.kids[0]) statement(*s.kids[0], out);
      return;
    }
    case StmtKind::Asm:
      asmStatement(s, out);
      return;
  }
}

// An asm statement with an empty template: the operands in C's order, then each tied
// output given its input's value. With more than one tie every input is read before
// any output is written ("=r"(a), "=r"(b) : "0"(b), "1"(a) swaps them).
void RoutineLowering::asmStatement(const Stmt& s, PStmts& out) {
  const std::vector<AsmOperand>& operands = s.asmOperands;
  // When there is more than one operand, none of them may change state.
  if (operands.size() > 1)
    for (const AsmOperand& operand : operands)
      if (changesState(*operand.expr))
        u_.refuse(operand.expr->pos,
                  "an asm operand with side effects beside other operands, which gcc "
                  "evaluates in an order of its own");
  const auto ties = std::count_if(operands.begin(), operands.end(),
                                  [](const AsmOperand& o) { return o.role == AsmRole::Tied; });
  // inputValues and isTied are indexed by operand position. isTied marks each input that some tied
  // output reads through tiedInput.
  std::vector<PExpr> inputValues(operands.size());
  std::vector<bool> isTied(operands.size(), false);
  for (const AsmOperand& operand : operands)
    if (operand.role == AsmRole::Tied) isTied[static_cast<std::size_t>(operand.tiedInput)] = true;
  for (std::size_t i = 0; i < operands.size(); ++i) {
    const Expr& e = *operands[i].expr;
    if (operands[i].role == AsmRole::Tied) continue;  // its place is reached when it is written
    // An input that no output reads is evaluated only for its effects.
    if (!isTied[i]) {
      effect(e, out);
      continue;
    }
    inputValues[i] = value(e, out);
    if (ties > 1) {
      const std::string t = temp(e.type);
      out.push_back(simple(t + " := " + inputValues[i].text, s.pos.line));
      inputValues[i] = PExpr{t, 5, false};
    }
  }
  // The outputs are written in operand order, each given its input's value converted from the
  // input's type to the output's type.
  for (const AsmOperand& operand : operands) {
    if (operand.role != AsmRole::Tied) continue;
    const auto input = static_cast<std::size_t>(operand.tiedInput);
    const PExpr v =
        convert(inputValues[input], operands[input].expr->type, operand.expr->type, operand.expr->pos);
    const std::string place = lvalue(*operand.expr, out, false);
    out.push_back(simple(place + " := " + v.text, s.pos.line));
  }
}

void RoutineLowering::switchStatement(const Stmt& s, PStmts& out) {
  const int line = s.pos.line;
  // The selector is computed first, along with any setup it needs.
  PExpr selector = exactValue(*s.cond, out);
  const TypeRef& type = s.cond->type;
  if (std::uint64_t constant = 0; foldInteger(*s.cond, constant)) {
    // fpc 3.2.2 fails on a case statement over a constant: give it a variable.
    const std::string t = temp(type);
    out.push_back(simple(t + " := " + selector.text, line));
    selector = PExpr{t, 5, false};
  }
  // For a signed type the stored 64-bit value is printed as signed, so 0xFFFFFFFFFFFFFFFF prints
  // as -1.
  auto caseValue = [&](std::uint64_t v) {
    if (type->isSigned) return std::to_string(static_cast<std::int64_t>(v));
    return std::to_string(v);
  };
  Loop loop;
  loop.isSwitch = true;
  // Both forms make the done label. In the case form it survives only if a break used it.
  loop.breakLabel = newLabel("done");
  // The case form: every case label at the top of the body, and no group falling into the next.
  const Stmt* body = s.kids[0].get();
  bool caseForm = body && body->kind == StmtKind::Compound;
  struct Group {
    std::vector<const Stmt*> labels;  // Case or Default statements
    std::vector<const Stmt*> stmts;
  };
  std::vector<Group> groups;
  if (caseForm) {
    for (const StmtPtr& k : body->kids) {
      const Stmt* st = k.get();
      if (!st) continue;
      if (st->kind == StmtKind::Case || st->kind == StmtKind::Default) {
        // A new group starts only after the previous one has statements, so `case 1: case 2: x();
        // break;` is one group with labels {1, 2} and statements {x(), break}.
        if (groups.empty() || !groups.back().stmts.empty()) groups.push_back({});
        // Stacked labels nest: each Case's kids[0] is the next label or the statement itself.
        while (st && (st->kind == StmtKind::Case || st->kind == StmtKind::Default)) {
          groups.back().labels.push_back(st);
          st = st->kids[0].get();
        }
        if (st) groups.back().stmts.push_back(st);
      } else {
        // A statement before any case label forces the goto form.
        if (groups.empty()) {
          caseForm = false;
          break;
        }
        groups.back().stmts.push_back(st);
      }
    }
    // Each group is checked: no case label may be hidden inside its statements, and every group
    // but the last must be non-empty and end its flow.
    for (std::size_t i = 0; caseForm && i < groups.size(); ++i) {
      for (const Stmt* st : groups[i].stmts)
        if (containsCaseLabel(*st)) caseForm = false;
      const bool last = i + 1 == groups.size();
      if (!last && (groups[i].stmts.empty() || !endsFlow(*groups[i].stmts.back()))) caseForm = false;
    }
    // A default that shares its group with case labels is fine; one in the middle too.
  }
  if (caseForm) {
    auto c = std::make_unique<PStmt>();
    c->kind = PKind::Case;
    c->text = selector.text;
    c->cLine = line;
    loops_.push_back(loop);
    for (Group& g : groups) {
      std::string labels;
      bool isDefault = false;
      for (const Stmt* l : g.labels) {
        if (l->kind == StmtKind::Default) {
          isDefault = true;
          continue;
        }
        labels += (labels.empty() ? "" : ", ") + caseValue(l->caseLow);
        if (l->caseHigh != l->caseLow) labels += ".." + caseValue(l->caseHigh);
      }
      std::vector<const Stmt*> stmts = g.stmts;
      // A trailing break is dropped, since a Pascal case arm ends by itself. Any other break
      // inside the group becomes a goto to done.
      if (!stmts.empty() && stmts.back()->kind == StmtKind::Break) stmts.pop_back();
      PStmts lowered;
      for (const Stmt* st : stmts) statement(*st, lowered);
      if (isDefault) {
        // Its case labels lead to the same statements as else does.
        c->hasElse = true;
        c->elseArm = block(std::move(lowered), g.labels.front()->pos.line);
        continue;
      }
      c->arms.push_back({labels, asOne(std::move(lowered), g.labels.front()->pos.line)});
      if (c->arms.back().body->kind == PKind::Block && c->arms.back().body->kids.empty())
        c->arms.back().body = block({}, g.labels.front()->pos.line);
    }
    const Loop done = loops_.back();
    loops_.pop_back();
    // When a default is the only group, its statements go straight into out. An empty switch body
    // emits nothing.
    if (c->arms.empty()) {
      // Only a default: its statements.
      if (c->elseArm)
        for (PStmtPtr& k : c->elseArm->kids) out.push_back(std::move(k));
    } else {
      out.push_back(std::move(c));
    }
    // The done label is emitted only if some break jumped to it.
    if (done.usedBreakLabel) {
      auto label = std::make_unique<PStmt>();
      label->kind = PKind::Label;
      label->text = done.breakLabel;
      out.push_back(std::move(label));
    } else {
      labels_.erase(done.breakLabel);
    }
    return;
  }
  // The goto form: the selector once, a jump to each case's label, the body with its labels.
  const std::string t = temp(type);
  out.push_back(simple(t + " := " + selector.text, line));
  std::vector<std::pair<const Stmt*, std::string>> targets;
  std::string defaultLabel;
  // A depth-first walk in source order, since children are pushed in reverse. It skips nested
  // switches and also visits a statement's init part.
  std::vector<const Stmt*> stack = {body};
  while (!stack.empty()) {
    const Stmt* st = stack.back();
    stack.pop_back();
    if (!st) continue;
    if (st->kind == StmtKind::Switch) continue;
    if (st->kind == StmtKind::Case || st->kind == StmtKind::Default) {
      targets.emplace_back(st, newLabel("case"));
      if (st->kind == StmtKind::Default) defaultLabel = targets.back().second;
    }
    for (auto k = st->kids.rbegin(); k != st->kids.rend(); ++k) stack.push_back(k->get());
    if (st->init) stack.push_back(st->init.get());
  }
  for (const auto& [st, label] : targets) {
    if (st->kind != StmtKind::Case) continue;
    // A single value gives `t = v`. A range lo..hi gives `(t >= lo) and (t <= hi)`.
    const std::string cond = st->caseLow == st->caseHigh
                                 ? t + " = " + caseValue(st->caseLow)
                                 : "(" + t + " >= " + caseValue(st->caseLow) + ") and (" + t +
                                       " <= " + caseValue(st->caseHigh) + ")";
    out.push_back(ifStmt(cond, simple("goto " + label, st->pos.line), nullptr, st->pos.line));
  }
  loop.usedBreakLabel = true;
  // When no test matches, control goes to default, or else to done. The done label is always
  // emitted at the end.
  out.push_back(simple("goto " + (defaultLabel.empty() ? loop.breakLabel : defaultLabel), line));
  // This is filled before the body is lowered, so each Case and Default statement finds its label
  // when it is reached.
  for (const auto& [st, label] : targets) caseLabels_[st] = label;
  loops_.push_back(loop);
  if (body) statement(*body, out);
  loops_.pop_back();
  auto label = std::make_unique<PStmt>();
  label->kind = PKind::Label;
  label->text = loop.breakLabel;
  out.push_back(std::move(label));
}

}  // namespace morvane::fpc
