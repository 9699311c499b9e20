// Assembles the actions of every state from the automaton and the lookaheads:
// shifts, reductions on exactly their lookahead terminals, accept in place of the
// end-of-input shift of production 0. Declared conflicts are resolved; any other
// conflict fails with a description of each.
#include "tools/tablegen/lalr/LalrTable.h"

#include <algorithm>
#include <optional>

#include "tools/tablegen/DefinitionError.h"

namespace morvane::tablegen::lalr {

// The loop runs one step past the right side so a dot at the end is printed. Production 3 "expr:
// expr '+' term" with dot 1 gives "3 expr: expr . '+' term", and with dot 3 gives "3 expr: expr
// '+' term .".
std::string itemText(const Grammar& g, const Item& item) {
  const Production& p = g.productions[item.production];
  std::string text = std::to_string(p.number) + " " + g.symbols[p.lhs].name + ":";
  for (std::size_t i = 0; i <= p.rhs.size(); ++i) {
    if (static_cast<std::int32_t>(i) == item.dot) text += " .";
    if (i < p.rhs.size()) text += " " + g.symbols[p.rhs[i]].name;
  }
  return text;
}

namespace {

// Caps how many conflicts are written into the error; the count at its head stays exact.
constexpr std::size_t kMaxConflictsShown = 20;

// True when the state holds an item of the given production with the dot right before the symbol,
// that is, the production shifts the symbol in this state.
bool hasItemBefore(const Grammar& g, const Lr0State& state, std::int32_t production, SymbolIndex symbol) {
  return std::any_of(state.items.begin(), state.items.end(), [&](const Item& item) {
    const auto& rhs = g.productions[item.production].rhs;
    return item.production == production && item.dot < static_cast<std::int32_t>(rhs.size()) &&
           rhs[item.dot] == symbol;
  });
}

std::string describeConflict(const Grammar& g, std::int32_t number, const Lr0State& state, SymbolIndex symbol,
                             std::optional<std::int32_t> shiftTarget,
                             const std::vector<std::int32_t>& reduces) {
  std::string text = "conflict in state " + std::to_string(number) + " on " + g.symbols[symbol].name + ":\n";
  for (const Item& item : state.items) {
    // Kernel items are always shown for context. The binary_search relies on state.kernel being
    // sorted.
    const bool kernel = std::binary_search(state.kernel.begin(), state.kernel.end(), item);
    const bool completed = item.dot == static_cast<std::int32_t>(g.productions[item.production].rhs.size());
    // A non-kernel item is shown only if it takes part: a completed item whose production is among
    // the reductions, or an item whose next symbol is the conflict symbol.
    const bool involved = completed
                              ? std::find(reduces.begin(), reduces.end(), item.production) != reduces.end()
                              : g.productions[item.production].rhs[item.dot] == symbol;
    if (kernel || involved) text += "  " + itemText(g, item) + "\n";
  }
  if (shiftTarget) text += "  shift, and go to state " + std::to_string(*shiftTarget) + "\n";
  for (std::int32_t p : reduces)
    text += "  reduce by production " + g.productions[p].name + " (" + g.ruleText(p) + ")\n";
  return text;
}

}  // namespace

LalrTable buildLalrTable(const Grammar& g, const Lr0Automaton& automaton,
                         const std::vector<std::vector<Reduction>>& lookaheads) {
  LalrTable table;
  std::vector<bool> expectedMet(g.expected.size(), false);
  std::vector<std::string> conflicts;
  const auto startLength = static_cast<std::int32_t>(g.productions[0].rhs.size());

  for (std::size_t number = 0; number < automaton.states.size(); ++number) {
    const Lr0State& state = automaton.states[number];
    TableState out;
    // For each terminal: the shift target if there is one, and every production reduced on it.
    std::vector<std::optional<std::int32_t>> shifts(g.terminalCount);
    std::vector<std::vector<std::int32_t>> reduces(g.terminalCount);
    for (const Transition& t : state.transitions) {
      if (g.isTerminal(t.symbol))
        shifts[t.symbol] = t.target;
      else
        out.gotos.push_back({t.symbol, t.target});
    }
    for (const Reduction& r : lookaheads[number])
      for (SymbolIndex t = 0; t < g.terminalCount; ++t)
        if (r.lookahead.contains(t)) reduces[t].push_back(r.production);

    for (SymbolIndex t = 0; t < g.terminalCount; ++t) {
      // Skips the cases with no conflict: no shift and at most one reduction, or a shift and no
      // reduction. What remains is shift/reduce or reduce/reduce.
      if (!shifts[t] && reduces[t].size() <= 1) continue;
      if (shifts[t] && reduces[t].empty()) continue;
      std::optional<std::size_t> match;
      // Only a shift against exactly one reduction can match a declaration, so reduce/reduce
      // always goes to the error list. If several %expect lines fit, the last one wins.
      if (shifts[t] && reduces[t].size() == 1)
        for (std::size_t e = 0; e < g.expected.size(); ++e)
          if (g.expected[e].symbol == t && g.expected[e].reduced == reduces[t][0] &&
              hasItemBefore(g, state, g.expected[e].shifted, t))
            match = e;
      // An unmatched conflict keeps all its actions here. No table is returned, because the build
      // throws after all states are done.
      if (!match) {
        conflicts.push_back(
            describeConflict(g, static_cast<std::int32_t>(number), state, t, shifts[t], reduces[t]));
        continue;
      }
      expectedMet[*match] = true;
      const bool keepShift = g.expected[*match].keepShift;
      out.resolved.push_back({t, reduces[t][0], *shifts[t], keepShift});
      // The losing action is dropped, so the loops below emit only the winner.
      if (keepShift)
        reduces[t].clear();
      else
        shifts[t].reset();
    }

    // Accept replaces the eof shift in the state whose kernel holds Item{0, startLength - 1}. For
    // "goal: unit EOF", startLength is 2, giving 1.
    const bool accepts =
        std::binary_search(state.kernel.begin(), state.kernel.end(), Item{0, startLength - 1});
    for (SymbolIndex t = 0; t < g.terminalCount; ++t) {
      if (!shifts[t]) continue;
      if (t == g.eof && accepts)
        out.actions.push_back({t, ActionKind::Accept, 0});
      else
        out.actions.push_back({t, ActionKind::Shift, *shifts[t]});
    }
    // Reductions follow shifts, grouped by production in lookahead order and by terminal within
    // each group. Only reduces[t][0] is emitted.
    for (const Reduction& r : lookaheads[number])
      for (SymbolIndex t = 0; t < g.terminalCount; ++t)
        if (!reduces[t].empty() && reduces[t][0] == r.production)
          out.actions.push_back({t, ActionKind::Reduce, r.production});
    table.states.push_back(std::move(out));
  }

  if (!conflicts.empty()) {
    std::string message = std::to_string(conflicts.size()) + " unexpected conflict" +
                          (conflicts.size() == 1 ? "" : "s") + ":\n";
    for (std::size_t i = 0; i < conflicts.size() && i < kMaxConflictsShown; ++i) message += conflicts[i];
    if (conflicts.size() > kMaxConflictsShown)
      message += "... and " + std::to_string(conflicts.size() - kMaxConflictsShown) + " more\n";
    // Drops the final newline that ends every conflict text and the "more" line.
    message.pop_back();
    throw DefinitionError(0, message);
  }
  // Reached only when no unexpected conflict remains. A declared conflict that matched in no state
  // is an error of the grammar.
  for (std::size_t e = 0; e < g.expected.size(); ++e)
    if (!expectedMet[e])
      throw DefinitionError(g.expected[e].line,
                            "the declared conflict on " + g.symbols[g.expected[e].symbol].name +
                                " between productions " + g.productions[g.expected[e].reduced].name +
                                " and " + g.productions[g.expected[e].shifted].name + " does not occur");
  return table;
}

}  // namespace morvane::tablegen::lalr
