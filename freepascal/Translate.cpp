// The Free Pascal target's entry: each file through clang, then the lowering with
// the bodies read ahead (BodyPipeline.h), on a thread with a large stack.
#include <cctype>
#include <filesystem>
#include <set>

#include "freepascal/BodyPipeline.h"
#include "freepascal/Front.h"
#include "freepascal/LargeStackThread.h"
#include "freepascal/Lowering.h"

namespace morvane::fpc {

namespace {

// Builds the Pascal unit name: the given unitName, else the path's stem ("stdin" for "-" or an
// empty path). Each character other than a letter, digit or '_' becomes '_', an empty or digit-led
// name gets "c_" in front, and a reserved word gets "_unit" after it. For example, "3d-math.c"
// becomes "3d_math" and then "c_3d_math".
std::string unitNameFor(const SourceFile& file) {
  std::string stem = file.unitName;
  if (stem.empty())
    stem = file.path == "-" || file.path.empty() ? "stdin" : std::filesystem::path(file.path).stem().string();
  std::string name;
  for (unsigned char c : stem) name += std::isalnum(c) || c == '_' ? static_cast<char>(c) : '_';
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) name = "c_" + name;
  if (isReservedPascalName(name)) name += "_unit";
  return name;
}

// Works in two passes. The first reads every file and records which unit defines each exported
// name. The second lowers the files, but only while no error has been recorded yet.
Result run(const std::vector<SourceFile>& files, const Options& options) {
  Result result;
  std::set<std::string> unitNames;
  // Every file through clang first: the files tell each other what they define.
  std::vector<FrontResult> fronts;
  std::vector<std::string> names;
  Exports exports;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const SourceFile& file = files[i];
    // The first pass reports 0 to 89 percent: with 4 files it reports 0, 22, 45 and 67. A false
    // return from the callback cancels the whole run with no units.
    if (options.progress && !options.progress(static_cast<int>(i * 90 / files.size()))) {
      result.errors.push_back({file.path, 0, 0, "cancelled"});
      return result;
    }
    fronts.push_back(readC(file, options));
    names.push_back(unitNameFor(file));
    // A clash of unit names is recorded, but reading goes on so that the other files' errors are
    // reported too.
    if (!unitNames.insert(names.back()).second)
      result.errors.push_back({file.path, 0, 0, "two files would make the unit " + names.back()});
    FrontResult& front = fronts.back();
    // A file clang could not read gives its own diagnostics and adds no exports.
    if (!front.unit) {
      for (Diagnostic& d : front.errors) result.errors.push_back(std::move(d));
      continue;
    }
    // Only functions with a body count as exports, and not static ones, system-header ones or
    // main. Globals count only when they have storage here and are not from a system header.
    for (const FunctionDecl* f : front.unit->functionOrder)
      if (f->hasBody && !f->isStatic && !f->fromSystemHeader && f->name != "main")
        exports.unitOf[f->name] = names.back();
    for (const VarDecl* v : front.unit->globals)
      if (v->defined && v->storage == Storage::Global && !v->fromSystemHeader)
        exports.unitOf[v->name] = names.back();
  }
  // A single file has no other unit to import from, so no name is mapped to a unit.
  if (files.size() == 1) exports.unitOf.clear();
  int mains = 0;
  // Any error from the first pass, or from an earlier file here, stops the lowering before it
  // begins.
  for (std::size_t i = 0; i < files.size() && result.errors.empty(); ++i) {
    const SourceFile& file = files[i];
    FrontResult& front = fronts[i];
    try {
      Unit unit = lowerReadingAhead(*front.unit, options, names[i], exports, *front.bodies);
      unit.sourcePath = file.path;
      // Only the first file that yields a program is kept; each later one is an error, and its
      // unit is dropped.
      if (unit.isProgram && ++mains > 1) {
        result.errors.push_back({file.path, 0, 0, "a second file that defines main"});
        continue;
      }
      result.units.push_back(std::move(unit));
    } catch (const Refusal& refusal) {
      const auto& paths = front.unit->files;
      // The refusal's file index picks the header it came from. Index 0 (the main file) and an
      // index out of range report the file's own path.
      const std::string where = refusal.pos.file > 0 && refusal.pos.file < static_cast<int>(paths.size())
                                    ? paths[refusal.pos.file]
                                    : file.path;
      result.errors.push_back({where, refusal.pos.line, refusal.pos.column, kRefusalPrefix + refusal.reason});
    }
  }
  // All or nothing: one error anywhere discards every unit.
  if (!result.errors.empty()) result.units.clear();
  if (options.progress) options.progress(100);
  return result;
}

}  // namespace

// Runs the work on a large-stack thread and waits for it, or on the calling thread when that
// thread did not start. An exception is caught where the work ran and rethrown here. The node
// pools are released on the same thread that filled them.
Result translate(const std::vector<SourceFile>& files, const Options& options) {
  Result result;
  std::exception_ptr failure;
  const auto job = [&] {
    try {
      result = run(files, options);
    } catch (...) {
      failure = std::current_exception();
    }
    releaseNodePools();
  };
  LargeStackThread thread(job);
  if (thread.started())
    thread.join();
  else
    job();
  if (failure) std::rethrow_exception(failure);
  return result;
}

}  // namespace morvane::fpc
