// Every production that C text can reach is reduced at least once by the golden
// corpus (tests/golden/cases), and none of those built on TYPEDEF_NAME is: the
// cases run through the translator with an observer that records the reductions.
// (With typedef names on, TypedefNamesTest reduces those too.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/core/Translator.h"
#include "cgrammar/CGrammar.h"
#include "cgrammar/CSymbols.h"
#include "parser/Parser.h"
#include "usertypes/UserTypeFile.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

class ReductionRecorder final : public ParseObserver {
 public:
  void onShift(const Lexeme&, std::int32_t) override {}
  void onReduce(std::int32_t production, std::int32_t) override { reduced.insert(production); }
  void onAccept() override {}
  std::set<std::int32_t> reduced;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GoldenCoverage, CorpusReducesEveryLiveProduction) {
  ReductionRecorder recorder;
  Translator translator;
  int caseCount = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(MORVANE_SOURCE_DIR) / "tests/golden/cases")) {
    const fs::path source = entry.path();
    if (source.extension() != ".c") continue;
    ++caseCount;
    fs::path options = source;
    options.replace_extension(".opts");
    fs::path typesFile = source;
    typesFile.replace_extension(".types");
    UserTypeGrid grid;
    if (fs::exists(typesFile)) grid.loadFileText(readFile(typesFile));

    TranslationRequest request;
    request.cText = readFile(source);
    request.fragmentMode = fs::exists(options) && readFile(options).find("--fragment") != std::string::npos;
    request.userTypes = grid.rows();
    request.observer = &recorder;
    // The error cases stop early; what they reduced before still counts.
    translator.translate(request);
  }
  ASSERT_GT(caseCount, 0);

  const std::set<std::int32_t> unreachable(std::begin(cgrammar::kTypedefNameProductions),
                                           std::end(cgrammar::kTypedefNameProductions));
  for (std::int32_t n = 1; n < cgrammar::kProductionCount; ++n) {
    if (unreachable.count(n) != 0) {
      EXPECT_EQ(recorder.reduced.count(n), 0u) << "production " << n << " needs TYPEDEF_NAME";
    } else {
      EXPECT_EQ(recorder.reduced.count(n), 1u)
          << "no golden case reduces production " << n << ": " << cgrammar::productionRule(n);
    }
  }
}

}  // namespace
}  // namespace morvane
