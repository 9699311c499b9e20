// expectedTokens: one run of the automaton per terminal over a view of the state
// stack that pops into the original and pushes onto a small list of its own, so the
// stack is never copied.
#include "parser/ExpectedTokens.h"

#include <algorithm>

namespace morvane {

namespace {

// The state stack of one trial run: the lower `kept` states of the original, then
// the states the run pushed.
class TrialStack {
 public:
  explicit TrialStack(std::span<const std::int32_t> original) : original_(original), kept_(original.size()) {}

  bool empty() const noexcept { return kept_ == 0 && pushed_.empty(); }
  std::size_t size() const noexcept { return kept_ + pushed_.size(); }
  std::int32_t top() const noexcept { return pushed_.empty() ? original_[kept_ - 1] : pushed_.back(); }
  void push(std::int32_t state) { pushed_.push_back(state); }
  void pop(std::size_t n) noexcept {
    const std::size_t fromPushed = std::min(n, pushed_.size());
    pushed_.resize(pushed_.size() - fromPushed);
    kept_ -= std::min(n - fromPushed, kept_);
  }

 private:
  std::span<const std::int32_t> original_;
  std::size_t kept_;
  std::vector<std::int32_t> pushed_;
};

// Every terminal that some state has an action for.
std::vector<std::int32_t> terminalsOf(const ParseTable& table) {
  std::vector<std::int32_t> terminals;
  for (std::int32_t state = 0; state < table.stateCount(); ++state)
    for (const ParseEntry& action : table.stateRecord(state).actions)
      if (action.symbol != kErrorToken && action.symbol < kFirstNonterminal)
        terminals.push_back(action.symbol);
  std::sort(terminals.begin(), terminals.end());
  terminals.erase(std::unique(terminals.begin(), terminals.end()), terminals.end());
  return terminals;
}

bool goesOnWith(const ParseTable& table, std::span<const std::int32_t> stateStack, std::int32_t token) {
  TrialStack stack(stateStack);
  // Reductions without a shift are bounded in a sound table; the budget (the
  // parser's own) keeps a faulty one from looping.
  for (std::int64_t steps =
           64 * (std::int64_t{table.productionCount()} + static_cast<std::int64_t>(stack.size()));
       steps > 0 && !stack.empty(); --steps) {
    const std::uint32_t word = table.actionWord(stack.top(), token);
    const auto target = static_cast<std::int32_t>(word & ActionTargetMask);
    if (word & (ActionShift | ActionAccept)) return true;
    // A conflict reads further tokens to decide: the token is expected when the
    // resolving automaton takes it as its first.
    if (word & ActionConflict) return table.lookaheadList(target).nextState(token, 0) != -1;
    if (!(word & ActionReduce)) return false;
    const ParseProduction& production = table.productionAt(target);
    if (static_cast<std::size_t>(production.rhsLength) >= stack.size()) return false;
    stack.pop(static_cast<std::size_t>(production.rhsLength));
    const std::int32_t next = table.gotoTarget(stack.top(), production.lhs);
    if (next < 0) return false;
    stack.push(next);
  }
  return false;
}

}  // namespace

std::vector<std::int32_t> expectedTokens(const ParseTable& table, std::span<const std::int32_t> stateStack) {
  std::vector<std::int32_t> expected;
  if (stateStack.empty()) return expected;
  for (const std::int32_t token : terminalsOf(table))
    if (goesOnWith(table, stateStack, token)) expected.push_back(token);
  return expected;
}

std::vector<std::int32_t> stateStackOf(const ParseStack& stack) {
  std::vector<std::int32_t> states(static_cast<std::size_t>(stack.count()));
  for (std::int32_t i = 0; i < stack.count(); ++i) states[static_cast<std::size_t>(i)] = stack[i]->state();
  return states;
}

}  // namespace morvane
