// TypedefScopes: one list of entries for all open scopes, each entry remembering the
// entry of the same name it hides, so that closing a scope gives the outer
// declarations back in the order they were hidden.
#include "translate/TypedefScopes.h"

namespace morvane {

TypedefScopes::TypedefScopes() { scopes_.push_back({0, 0}); }

void TypedefScopes::open(Tag tag) { scopes_.push_back({entries_.size(), tag}); }

void TypedefScopes::close() {
  if (scopes_.size() <= 1) return;
  const std::size_t first = scopes_.back().firstEntry;
  while (entries_.size() > first) {
    Entry& entry = entries_.back();
    if (entry.shadowed < 0) {
      const auto found = visible_.find(std::string_view(entry.name));
      if (found != visible_.end()) visible_.erase(found);
    } else {
      visible_.find(std::string_view(entry.name))->second = entry.shadowed;
    }
    entries_.pop_back();
  }
  scopes_.pop_back();
}

TypedefScopes::Names TypedefScopes::take() {
  Names names;
  if (scopes_.size() <= 1) return names;
  for (std::size_t i = scopes_.back().firstEntry; i < entries_.size(); ++i)
    names.emplace_back(entries_[i].name, entries_[i].kind);
  close();
  return names;
}

void TypedefScopes::declare(std::string_view name, Kind kind) {
  const auto found = visible_.find(name);
  if (found == visible_.end()) {
    visible_.emplace(std::string(name), static_cast<std::int32_t>(entries_.size()));
    entries_.push_back({std::string(name), kind, -1});
    return;
  }
  const std::int32_t innermost = found->second;
  if (static_cast<std::size_t>(innermost) >= scopes_.back().firstEntry) {
    entries_[static_cast<std::size_t>(innermost)].kind = kind;  // declared again in the same scope
    return;
  }
  found->second = static_cast<std::int32_t>(entries_.size());
  entries_.push_back({std::string(name), kind, innermost});
}

std::optional<TypedefScopes::Kind> TypedefScopes::find(std::string_view name) const {
  const auto found = visible_.find(name);
  if (found == visible_.end()) return std::nullopt;
  return entries_[static_cast<std::size_t>(found->second)].kind;
}

}  // namespace morvane
