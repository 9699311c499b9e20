// Pascal names for C names. Pascal ignores case and reserves words that C allows,
// so a C name keeps its spelling unless it is a reserved word, a name that the
// output itself uses (Halt, Ord, LongInt, ...) or a name already given in its
// scope in another case; then it gets "_" and, if need be, a number: begin ->
// begin_, the second of a and A -> A_2. The first declaration keeps its name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace morvane::fpc {

bool isReservedPascalName(std::string_view name);

class NameScope {
 public:
  explicit NameScope(const NameScope* outer = nullptr) : outer_(outer) {}
  // A Pascal name for `wanted`, unique in this scope and its outer ones.
  std::string declare(const std::string& wanted);
  // Takes `name` as it is (a name the output must have, such as a unit's).
  void reserve(const std::string& name);
  bool taken(const std::string& name) const;

 private:
  static std::string fold(std::string_view name);
  const NameScope* outer_;
  std::unordered_set<std::string> names_;
};

}  // namespace morvane::fpc
