// Builds the LR(0) automaton: closure of kernels, goto on every symbol after a dot,
// states numbered in the order they are first reached (breadth-first).
#include "tools/tablegen/lalr/Lr0Automaton.h"

#include <algorithm>
#include <map>

#include "parser/ParseTable.h"
#include "tools/tablegen/DefinitionError.h"

namespace morvane::tablegen::lalr {

// Binary search over the state's transitions, which expand leaves sorted by symbol; a symbol with
// no transition from this state gives -1.
std::int32_t Lr0Automaton::target(std::int32_t state, SymbolIndex symbol) const {
  const auto& transitions = states[state].transitions;
  const auto it = std::lower_bound(transitions.begin(), transitions.end(), symbol,
                                   [](const Transition& t, SymbolIndex s) { return t.symbol < s; });
  return it != transitions.end() && it->symbol == symbol ? it->target : -1;
}

namespace {

// Runs the construction once: build seeds state 0, then expands states in number order while
// addState appends each newly reached kernel, so every state is expanded once, after all states
// numbered before it.
class Builder {
 public:
  // byLhs_ lists, per symbol index, the numbers of the productions that symbol heads, so closure
  // can add them without scanning the grammar.
  explicit Builder(const Grammar& g) : g_(g), byLhs_(g.symbols.size()) {
    for (const Production& p : g.productions) byLhs_[p.lhs].push_back(p.number);
  }

  Lr0Automaton build() {
    // The start state's kernel is the single item of production 0 with the dot at the left.
    addState({Item{0, 0}});
    // The bound is re-read on every pass because expand appends states; the loop ends when an
    // expansion reaches no new kernel.
    for (std::size_t next = 0; next < automaton_.states.size(); ++next)
      expand(static_cast<std::int32_t>(next));
    return std::move(automaton_);
  }

 private:
  // -1 means the dot is at the end of the right side, a completed item.
  SymbolIndex afterDot(const Item& item) const {
    const auto& rhs = g_.productions[item.production].rhs;
    return item.dot < static_cast<std::int32_t>(rhs.size()) ? rhs[item.dot] : -1;
  }

  std::int32_t addState(std::vector<Item> kernel) {
    // Kernels are keyed by their sorted item list, so reaching a known kernel returns its number;
    // a new one is numbered with the current state count.
    const auto [it, inserted] = numbers_.emplace(kernel, static_cast<std::int32_t>(automaton_.states.size()));
    if (!inserted) return it->second;
    // Targets are 16 bits wide; stop before a runaway grammar eats the memory.
    if (automaton_.states.size() > ActionTargetMask)
      throw DefinitionError(0, "the grammar needs more than 65536 states: at most 65535 fit");
    Lr0State state;
    state.kernel = std::move(kernel);
    state.items = state.kernel;
    // added marks nonterminals already closed, so left recursion such as A -> A x adds A's
    // productions only once.
    std::vector<bool> added(g_.symbols.size(), false);
    // An index loop, because items grows inside it and the new items are closed too: S -> . A
    // brings A -> . B c, which brings B's productions.
    for (std::size_t i = 0; i < state.items.size(); ++i) {
      const SymbolIndex next = afterDot(state.items[i]);
      if (next < 0 || g_.isTerminal(next) || added[next]) continue;
      added[next] = true;
      for (std::int32_t p : byLhs_[next]) state.items.push_back({p, 0});
    }
    automaton_.states.push_back(std::move(state));
    // Map iterators stay valid across the push_back, so it->second is still the new number.
    return it->second;
  }

  // Successors are made in the order their symbols first follow a dot, so the
  // numbering follows the grammar text.
  void expand(std::int32_t number) {
    std::vector<SymbolIndex> order;
    // kernels collects, per symbol after a dot, the items with the dot moved past it; order keeps
    // first-seen order, which the map alone would lose.
    std::map<SymbolIndex, std::vector<Item>> kernels;
    for (const Item& item : automaton_.states[number].items) {
      const SymbolIndex next = afterDot(item);
      if (next < 0) continue;
      auto& kernel = kernels[next];
      if (kernel.empty()) order.push_back(next);
      kernel.push_back({item.production, item.dot + 1});
    }
    std::vector<Transition> transitions;
    for (SymbolIndex symbol : order) {
      auto& kernel = kernels[symbol];
      // Sorting makes the kernel a canonical key, so one item set reached in different orders
      // becomes one state.
      std::sort(kernel.begin(), kernel.end());
      transitions.push_back({symbol, addState(std::move(kernel))});
    }
    // Sorted for target's binary search; the successors were already numbered in first-seen order
    // above.
    std::sort(transitions.begin(), transitions.end(),
              [](const Transition& a, const Transition& b) { return a.symbol < b.symbol; });
    automaton_.states[number].transitions = std::move(transitions);
  }

  const Grammar& g_;
  std::vector<std::vector<std::int32_t>> byLhs_;
  std::map<std::vector<Item>, std::int32_t> numbers_;
  Lr0Automaton automaton_;
};

}  // namespace

Lr0Automaton buildLr0Automaton(const Grammar& grammar) { return Builder(grammar).build(); }

}  // namespace morvane::tablegen::lalr
