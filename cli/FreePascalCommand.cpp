// morvane-cli --fpc: the C files translated together into Free Pascal units and a
// program by the module that app/core loads. Nothing is written unless the whole
// translation succeeds: then one file (-o), standard output, or DIR/<unit>.pas for
// every unit (--out-dir).
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <utility>

#include "app/core/FreePascalTarget.h"
#include "cli/Cli.h"
#include "cli/OutputFiles.h"
#include "cli/TerminalProgress.h"
#include "support/CText.h"
#include "support/FileIO.h"

namespace morvane::cli {

namespace {

namespace fs = std::filesystem;

// A file name's stem as a Pascal identifier: every other character becomes '_', and
// a leading digit gets one before it.
std::string pascalIdentifier(const std::string& stem) {
  std::string name;
  for (const char c : stem) name += isIdentifierChar(c) ? c : '_';
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())) != 0) name.insert(0, "_");
  return name;
}

// Pascal names ignore case: two units that differ only in case are the same unit.
std::string nameKey(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

bool toStandardOutput(const Options& options) {
  return options.outputFolder.empty() && (options.outputFile.empty() || options.outputFile == "-");
}

// The unit name of each input: -o's file names the one unit, otherwise the input's
// own name does; standard input without one leaves it to the translator (empty).
std::vector<std::string> unitNames(const Options& options) {
  std::vector<std::string> names;
  std::map<std::string, std::string> inputOfName;
  for (const std::string& file : options.files) {
    std::string name;
    if (!options.outputFile.empty() && options.outputFile != "-")
      name = pascalIdentifier(fs::path(options.outputFile).stem().string());
    else if (file != "-")
      name = pascalIdentifier(fs::path(file).stem().string());
    if (!name.empty()) {
      const auto [other, added] = inputOfName.emplace(nameKey(name), file);
      if (!added) {
        throw UsageError("the inputs " + other->second + " and " + file + " would both be the unit " + name +
                         " (Pascal names ignore case)");
      }
    }
    names.push_back(std::move(name));
  }
  return names;
}

fs::path unitFile(const Options& options, const std::string& unitName) {
  return fs::path(options.outputFolder) / (unitName + ".pas");
}

// The units' files in the output folder. The names come from the translator: each
// must be a Pascal identifier, and no two the same file.
std::vector<fs::path> unitFiles(const Options& options, const std::vector<fpc::Unit>& units) {
  std::vector<fs::path> paths;
  std::map<std::string, std::string> seen;
  for (const fpc::Unit& unit : units) {
    if (unit.name.empty() || !std::all_of(unit.name.begin(), unit.name.end(), isIdentifierChar))
      throw IoError("the Free Pascal target named a unit '" + unit.name + "', which is no Pascal identifier");
    if (!seen.emplace(nameKey(unit.name), unit.name).second)
      throw IoError("the Free Pascal target gave two units the name " + unit.name);
    paths.push_back(unitFile(options, unit.name));
  }
  return paths;
}

fpc::Options translatorOptions(const Options& options) {
  fpc::Options translator;
  translator.includeFolders = options.includeFolders;
  translator.definitions = options.definitions;
  if (!options.standard.empty()) translator.standard = options.standard;
  std::error_code ec;
  translator.sourceFolder = fs::current_path(ec).string();  // standard input's "..." includes
  translator.typeNames = freePascalTypeNames(readUserTypes(options.typesFile));
  return translator;
}

void writeUnits(const Options& options, const std::vector<fpc::Unit>& units) {
  if (toStandardOutput(options)) {
    std::string text;
    for (const fpc::Unit& unit : units) text += unit.text;
    writeStandardOutput(text);
    return;
  }
  if (options.outputFolder.empty()) {
    if (units.size() != 1)
      throw IoError("the Free Pascal target gave " + std::to_string(units.size()) + " units for one -o file");
    writeFileAtomically(options.outputFile, units.front().text);
    return;
  }
  const std::vector<fs::path> paths = unitFiles(options, units);
  refuseOutputsOverInputs(options, paths);  // the translator may have named them otherwise
  std::error_code ec;
  fs::create_directories(options.outputFolder, ec);
  if (ec) throw IoError("cannot create the folder " + options.outputFolder + ": " + ec.message());
  for (std::size_t i = 0; i < units.size(); ++i) writeFileAtomically(paths[i], units[i].text);
}

}  // namespace

void refuseClassicOptionsWithFpc(const Options& options) {
  const std::pair<bool, const char*> classic[] = {
      {options.fragment, "--fragment"},
      {options.check, "--check"},
      {options.trace, "--trace"},
      {options.tokens, "--tokens"},
      {options.indent, "--indent"},
      {options.lineFeeds, "--lf"},
      {options.preprocess, "--preprocess"},
      {options.typedefNames, "--typedef-names"},
      {options.standardTypes, "--std-types"},
      {!options.dumpTable.empty(), "--dump-table"},
  };
  std::string given;
  for (const auto& [on, name] : classic)
    if (on) given += (given.empty() ? "" : ", ") + std::string(name);
  if (!given.empty())
    throw UsageError("--fpc cannot go with " + given + " (options of the classic translation)");
}

int runFreePascal(const Options& options) {
  if (!freePascalTargetBuilt())
    throw UsageError(
        "--fpc: this build of morvane-cli has no Free Pascal target (built with MORVANE_BUILD_FPC=OFF)");
  if (!options.outputFolder.empty() && std::count(options.files.begin(), options.files.end(), "-") > 0)
    throw UsageError("--out-dir needs input files: standard input (-) has no name for its unit");
  const std::vector<std::string> names = unitNames(options);
  std::vector<fs::path> outputs;
  if (!options.outputFolder.empty()) {
    for (const std::string& name : names) outputs.push_back(unitFile(options, name));
  } else if (!toStandardOutput(options)) {
    outputs.push_back(options.outputFile);
  }
  refuseOutputsOverInputs(options, outputs);

  std::vector<fpc::SourceFile> sources;
  std::size_t inputBytes = 0;
  for (std::size_t i = 0; i < options.files.size(); ++i) {
    sources.push_back({options.files[i], readInput(options.files[i]), names[i]});
    inputBytes += sources.back().text.size();
  }
  fpc::Options translator = translatorOptions(options);
  std::unique_ptr<TerminalProgress> progress;
  if (wantsProgressBar(options.quiet, inputBytes)) {
    progress = std::make_unique<TerminalProgress>(
        sources.size() == 1 ? sources.front().path : std::to_string(sources.size()) + " files");
    translator.progress = [bar = progress.get()](int percent) {
      bar->setPercent(percent);
      return true;
    };
  }
  const fpc::Result result = translateToFreePascal(sources, translator);
  progress.reset();

  if (!result.errors.empty()) {
    std::fflush(stdout);
    for (const fpc::Diagnostic& diagnostic : result.errors)
      std::cerr << fpc::formatDiagnostic(diagnostic) << "\n";
    return kExitTranslationError;
  }
  if (result.units.empty()) {
    std::cerr << "morvane-cli: the Free Pascal target gave neither a unit nor an error\n";
    return kExitTranslationError;
  }
  writeUnits(options, result.units);
  return kExitOk;
}

}  // namespace morvane::cli
