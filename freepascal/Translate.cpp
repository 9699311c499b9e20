// Temporary stand-in until the front end lands: every file is refused.
#include "freepascal/FreePascal.h"

namespace morvane::fpc {

Result translate(const std::vector<SourceFile>& files, const Options&) {
  Result result;
  for (const SourceFile& file : files)
    result.errors.push_back({file.path, 1, 1, std::string(kRefusalPrefix) + "not built yet"});
  return result;
}

std::string formatDiagnostic(const Diagnostic& d) {
  if (d.line <= 0) return d.file + ": error: " + d.message;
  return d.file + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) + ": error: " + d.message;
}

}  // namespace morvane::fpc
