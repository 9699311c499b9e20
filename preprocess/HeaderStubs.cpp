// HeaderStubs: a folder under the system's temporary folder, removed with the
// object; missingLibraryHeader reads cpp's first fatal error.
#include "preprocess/HeaderStubs.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>

namespace morvane {

namespace fs = std::filesystem;

HeaderStubs::~HeaderStubs() {
  // Nothing is removed when add never made the folder; the error_code form keeps a failed removal
  // from throwing in the destructor.
  if (folder_.empty()) return;
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

bool HeaderStubs::add(const std::string& header) {
  const fs::path name(header);
  // Empty, absolute or ".."-bearing names are refused, so a stub can only land inside the folder.
  if (header.empty() || name.is_absolute()) return false;
  for (const fs::path& part : name)
    if (part == "..") return false;
  if (folder_.empty()) {
    std::random_device random;
    // Up to 100 random names are tried; create_directory answers false for an existing name, so a
    // folder already there is never taken, and when all fail add answers false.
    for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
      const fs::path candidate = fs::temp_directory_path() / ("morvane-headers-" + std::to_string(random()));
      if (fs::create_directory(candidate)) folder_ = candidate.string();
    }
    if (folder_.empty()) return false;
  }
  const fs::path file = fs::path(folder_) / name;
  // An existing stub is not rewritten; add answers false.
  if (fs::exists(file)) return false;
  fs::create_directories(file.parent_path());
  std::ofstream stub(file);
  // True only when the empty file could be opened for writing.
  return static_cast<bool>(stub);
}

std::string missingLibraryHeader(
    std::string_view errors, const std::function<std::string(const std::string& file, int line)>& lineText) {
  // Only the first matching line counts: group 2 is the file, 3 the line, 4 the header name.
  static const std::regex missing(
      R"((^|\n)(.+?):(\d+):\d+: fatal error: (.+): No such file or directory(\n|$))");
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_search(errors.begin(), errors.end(), match, missing)) return {};
  const std::string header = match[4].str();
  const int line = std::stoi(match[3].str());
  static const std::regex include(R"(^\s*#\s*include\s*<([^>]+)>.*$)");
  std::smatch directive;
  const std::string text = lineText(match[2].str(), line);
  // A quoted include, or a line naming another header, gives an empty answer.
  if (!std::regex_match(text, directive, include) || directive[1].str() != header) return {};
  return header;
}

}  // namespace morvane
