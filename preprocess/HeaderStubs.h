// Empty stand-ins for C library headers that this machine lacks. Their lines
// would be dropped anyway (--preprocess leaves the library out), so a missing
// #include <...> should not stop the translation: cpp finds an empty file instead,
// in a temporary folder searched after every other (-idirafter), which makes it a
// system header like the real ones.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace morvane {

class HeaderStubs {
 public:
  HeaderStubs() = default;
  ~HeaderStubs();
  HeaderStubs(const HeaderStubs&) = delete;
  HeaderStubs& operator=(const HeaderStubs&) = delete;

  // The folder, made on first use; empty until then.
  const std::string& folder() const noexcept { return folder_; }
  // An empty file for the header name (sys/types.h makes the folder sys too). False
  // when the name cannot stand in the folder (absolute, or with ..) or already does.
  bool add(const std::string& header);

 private:
  std::string folder_;
};

// The header that cpp's "fatal error: NAME: No such file or directory" names, when
// the line it points at is an #include <NAME>; empty for any other error. lineText
// gives a line of a file as cpp names it ("<stdin>" for the C text).
std::string missingLibraryHeader(
    std::string_view errors, const std::function<std::string(const std::string& file, int line)>& lineText);

}  // namespace morvane
