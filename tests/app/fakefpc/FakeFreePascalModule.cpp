// A stand-in for the Free Pascal module that the tests load in its place: it links
// no clang and translates nothing, but answers as the module's contract says, so that
// the loading and the command line's outputs can be tested. Each file becomes a
// unit (a program when the text has "main("), named as asked, whose text lists what
// the options brought. Words in the C text steer it:
//   FAKE_ERROR         an error at the word's line and column
//   FAKE_NOPLACE       an error without a place
//   FAKE_UNIT=NAME     the unit gets NAME instead of the asked one
#include <string>

#include "freepascal/ModuleEntry.h"

namespace {

using namespace morvane::fpc;

std::string wordValue(const std::string& text, const std::string& word) {
  const std::size_t at = text.find(word);
  if (at == std::string::npos) return {};
  const std::size_t start = at + word.size();
  std::size_t end = start;
  while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != ';') ++end;
  return text.substr(start, end - start);
}

Diagnostic errorAt(const SourceFile& file, std::size_t offset, const std::string& message) {
  Diagnostic diagnostic{file.path, 1, 1, std::string(kRefusalPrefix) + message};
  for (std::size_t i = 0; i < offset; ++i) {
    if (file.text[i] == '\n') {
      ++diagnostic.line;
      diagnostic.column = 1;
    } else {
      ++diagnostic.column;
    }
  }
  return diagnostic;
}

Unit unitOf(const SourceFile& file, const Options& options) {
  Unit unit;
  unit.sourcePath = file.path;
  unit.name = file.unitName.empty() ? "stdin" : file.unitName;
  if (const std::string renamed = wordValue(file.text, "FAKE_UNIT="); !renamed.empty()) unit.name = renamed;
  unit.isProgram = file.text.find("main(") != std::string::npos;
  unit.text = (unit.isProgram ? "program " : "unit ") + unit.name + ";\n";
  unit.text += "{ from " + file.path + ", std " + options.standard + " }\n";
  for (const std::string& folder : options.includeFolders) unit.text += "{ include " + folder + " }\n";
  for (const std::string& definition : options.definitions) unit.text += "{ define " + definition + " }\n";
  for (const auto& [cName, pascalName] : options.typeNames)
    unit.text += "{ type " + cName + " = " + pascalName + " }\n";
  if (file.path == "-") unit.text += "{ folder " + options.sourceFolder + " }\n";
  unit.text += unit.isProgram ? "begin\nend.\n" : "interface\nimplementation\nend.\n";
  return unit;
}

Result fakeTranslate(const std::vector<SourceFile>& files, const Options& options) {
  Result result;
  if (options.progress)
    for (const int percent : {0, 50, 100}) options.progress(percent);
  for (const SourceFile& file : files) {
    if (const std::size_t at = file.text.find("FAKE_ERROR"); at != std::string::npos)
      result.errors.push_back(errorAt(file, at, "a fake refusal"));
    if (file.text.find("FAKE_NOPLACE") != std::string::npos)
      result.errors.push_back({file.path, 0, 0, "a fake error without a place"});
    result.units.push_back(unitOf(file, options));
  }
  if (!result.errors.empty()) result.units.clear();
  return result;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) TranslateEntry morvane_fpc_translate_entry() {
  return &fakeTranslate;
}
