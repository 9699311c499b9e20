// Harness 1: the whole translation of arbitrary bytes, as the window runs it (one
// Translator for every run), in both modes, with up to three user types drawn from
// the input and the in-process real-C options (typedef names, standard types).
//
// Input: the C text, then a trailer read from the end: one flag byte (bit 0 piece of
// code, bit 1 typedef names, bit 2 standard types, bits 3-4 the number of user
// types, bits 5-7 all clear: compare with a fresh translator), and per user type a 16-bit position (the C
// name is the identifier found from there, or a fixed odd name) and a byte choosing its Pascal name.
//
// Checked on every input:
// - an engine failure is a listed code with its message; any other failure is a
//   translation error of a user type word, never a crash or another exception;
// - no lexeme or stack element outlives a run;
// - the same request again gives the same result, field by field;
// - the parse alone (check-only) stops where the translation stops, with the same code;
// - a fresh translator stops at the same place with the same message (for one input
//   in eight: loading the tables costs more than a translation);
// - afterwards the same translator still translates a fixed good text exactly as a
//   fresh one does.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <string>

#include "app/core/Translator.h"
#include "fuzz/FuzzChecks.h"
#include "support/CText.h"
#include "usertypes/UserTypes.h"

namespace {

using namespace morvane;
using morvane::fuzz::require;

constexpr std::string_view kGoodText =
    "typedef struct point { int x, y; } point_t;\n"
    "static const char *names[] = { \"a\", \"b\" };\n"
    "int sum(int *v, int n)\n{\n  int i, s = 0;\n"
    "  for (i = 0; i < n; i++) { if (v[i] > 0) s += v[i]; else s -= (int)v[i]; }\n"
    "  while (n--) s = s * 2 + 'x';\n  switch (s) { case 1: return -1; default: break; }\n"
    "  return s ? s : 0;\n}\n";

// C names that are no plain identifier of the text: blanks around, a space inside,
// an empty cell, a keyword, the substitution's own word, 8-bit letters.
constexpr std::array<std::string_view, 8> kOddCNames = {" DWORD ",      "a b",       "",  "int",
                                                        "UserDefined1", "\xE9t\xE9", "x", "UserDefined"};
constexpr std::array<std::string_view, 8> kPascalNames = {
    "Cardinal", "", "  ", "Integer", "a;b", "UserDefined2", "\xE9t\xE9", "{ x }"};

std::string identifierFrom(const std::string& text, std::size_t position) {
  if (text.empty()) return {};
  std::size_t i = position % text.size();
  while (i < text.size() && !isIdentifierChar(text[i])) ++i;
  std::size_t end = i;
  while (end < text.size() && isIdentifierChar(text[end])) ++end;
  return text.substr(i, end - i);
}

std::string describe(const TranslationResult& r) {
  return "status " + std::to_string(static_cast<int>(r.status)) + ", code " + std::to_string(r.code) +
         " at " + std::to_string(r.line) + ":" + std::to_string(r.offset) + ", " + r.message + "\n---\n" +
         r.pascalText;
}

bool sameResult(const TranslationResult& a, const TranslationResult& b) {
  return a.status == b.status && a.pascalText == b.pascalText && a.code == b.code && a.message == b.message &&
         a.line == b.line && a.offset == b.offset && a.file == b.file && a.fileLine == b.fileLine &&
         a.fileOffset == b.fileOffset;
}

bool sameStop(const TranslationResult& a, const TranslationResult& b) {
  return a.status == b.status && a.code == b.code && a.message == b.message && a.line == b.line &&
         a.offset == b.offset;
}

TranslationRequest goodRequest() {
  TranslationRequest request;
  request.cText = std::string(kGoodText);
  return request;
}

const TranslationResult& goodReference() {
  static const TranslationResult reference = [] {
    Translator fresh;
    TranslationResult result = fresh.translate(goodRequest());
    require(result.status == TranslationStatus::Clean, "the good text does not translate", describe(result));
    return result;
  }();
  return reference;
}

void checkResult(const TranslationResult& r, const TranslationRequest& request) {
  switch (r.status) {
    case TranslationStatus::Clean:
    case TranslationStatus::Stopped:
      break;
    case TranslationStatus::EngineError:
      fuzz::checkEngineFailure(r.code, r.message);
      break;
    case TranslationStatus::OtherError:
      // The one failure of the text that is no engine error: a user type word whose
      // number names no entry, written in the text or made by a substitution.
      require(r.message.find(kUserTypeWord) != std::string::npos, "an unexpected failure", describe(r));
      require(!request.checkOnly, "a check-only run failed outside the engines", describe(r));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Translator translator;  // one for the whole session, as in the window
  const TranslationResult& good = goodReference();

  FuzzedDataProvider in(data, size);
  const auto flags = in.ConsumeIntegral<std::uint8_t>();
  TranslationRequest request;
  request.fragmentMode = (flags & 1) != 0;
  request.typedefNames = (flags & 2) != 0;
  request.standardTypes = (flags & 4) != 0;
  const int typeCount = (flags >> 3) & 3;
  std::array<std::uint16_t, 3> positions{};
  std::array<std::uint8_t, 3> pascalChoices{};
  for (int i = 0; i < typeCount; ++i) {
    positions[static_cast<std::size_t>(i)] = in.ConsumeIntegral<std::uint16_t>();
    pascalChoices[static_cast<std::size_t>(i)] = in.ConsumeIntegral<std::uint8_t>();
  }
  request.cText = in.ConsumeRemainingBytesAsString();
  for (int i = 0; i < typeCount; ++i) {
    const std::uint16_t position = positions[static_cast<std::size_t>(i)];
    const std::uint8_t choice = pascalChoices[static_cast<std::size_t>(i)];
    UserTypeRow row;
    row.cName = (choice & 0x80) != 0 ? std::string(kOddCNames[position % kOddCNames.size()])
                                     : identifierFrom(request.cText, position);
    row.pascalName = std::string(kPascalNames[choice % kPascalNames.size()]);
    request.userTypes.push_back(std::move(row));
  }

  const TranslationResult first = translator.translate(request);
  checkResult(first, request);
  fuzz::checkNothingAlive("a translation");

  const TranslationResult second = translator.translate(request);
  fuzz::checkNothingAlive("the same translation again");
  require(sameResult(first, second), "the same request gave another result",
          describe(first) + "\n=== then ===\n" + describe(second));

  if (first.status != TranslationStatus::OtherError) {
    TranslationRequest check = request;
    check.checkOnly = true;
    const TranslationResult parsed = translator.translate(check);
    checkResult(parsed, check);
    fuzz::checkNothingAlive("a check-only run");
    require(sameStop(first, parsed), "check-only stops elsewhere than the translation",
            describe(first) + "\n=== check-only ===\n" + describe(parsed));
  }

  if ((flags >> 5) == 0) {
    Translator fresh;
    const TranslationResult alone = fresh.translate(request);
    fuzz::checkNothingAlive("a fresh translator");
    require(sameStop(first, alone), "a fresh translator stops elsewhere",
            describe(first) + "\n=== fresh ===\n" + describe(alone));
  }

  const TranslationResult next = translator.translate(goodRequest());
  fuzz::checkNothingAlive("the good text");
  require(sameResult(next, good), "the translator no longer translates the good text",
          describe(next) + "\n=== expected ===\n" + describe(good));
  return 0;
}
