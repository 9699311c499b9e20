// TypedefScopes: the names that decide whether an identifier is a typedef name, as
// C scopes them. A stack of scopes, the file scope at the bottom; each scope holds
// the names declared in it, each either a typedef name or an ordinary identifier (a
// variable, a function, a parameter, an enumerator) that hides an outer typedef name
// of the same spelling until its scope ends. A name looked up is the innermost
// declaration of it that is still visible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace morvane {

class TypedefScopes {
 public:
  enum class Kind : std::uint8_t { Ordinary, Typedef };
  // What the owner knows of a scope (which brace opened it, or what kind it is);
  // the scopes only keep it.
  using Tag = std::int64_t;
  using Names = std::vector<std::pair<std::string, Kind>>;

  // The file scope, tagged 0, which is never closed.
  TypedefScopes();

  void open(Tag tag);
  // Closes the innermost scope; the file scope stays.
  void close();
  // Closes the innermost scope and hands back its names in declaration order.
  Names take();

  // Declares the name in the innermost scope; a second declaration there changes
  // its kind.
  void declare(std::string_view name, Kind kind);

  // The kind of the innermost visible declaration of the name; none when the name
  // is declared nowhere (or only in closed scopes).
  std::optional<Kind> find(std::string_view name) const;
  bool isTypedefName(std::string_view name) const { return find(name) == Kind::Typedef; }

  // Scopes open, the file scope included (never below 1).
  std::size_t depth() const noexcept { return scopes_.size(); }
  Tag tag() const noexcept { return scopes_.back().tag; }
  void setTag(Tag tag) noexcept { scopes_.back().tag = tag; }
  // The tag of the scope n levels below the innermost one (0: the innermost).
  Tag tagBelow(std::size_t n) const noexcept { return scopes_[scopes_.size() - 1 - n].tag; }

 private:
  struct Entry {
    std::string name;
    Kind kind;
    std::int32_t shadowed;  // the entry of the same name it hides, or -1
  };
  struct Scope {
    std::size_t firstEntry;
    Tag tag;
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
      return std::hash<std::string_view>{}(name);
    }
  };

  std::vector<Entry> entries_;  // the declarations of all open scopes, innermost scope last
  std::vector<Scope> scopes_;
  // Each visible name: its innermost entry.
  std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>> visible_;
};

}  // namespace morvane
