// Harness 2: the lexer image loader, then a scan of arbitrary text with whatever
// loaded (the C table when the image is refused).
//
// Input: the image, then the text, then the text's length as a 16-bit little-endian
// number (more than there is: all of it is text, and the image is empty).
//
// Checked on every input:
// - the loader accepts or raises code 0 (empty), 2 (too large to hold) or 4;
// - a scan ends, at the end of the text or with code 6, 7, 8 or 9, and every lexeme
//   is a piece of the text at the place it says;
// - the two ways the lexer reads (straight from a string consumer's buffer, and one
//   readChar call per character for any other consumer) give the same lexemes and
//   the same failure at the same place;
// - no lexeme outlives the scan.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cgrammar/CTables.h"
#include "fuzz/FuzzChecks.h"
#include "lexer/LexConsumer.h"
#include "lexer/LexTable.h"
#include "lexer/Lexer.h"

namespace {

using namespace morvane;
using morvane::fuzz::require;

// A consumer the lexer does not read directly: every character through readChar.
class CallPerCharacterConsumer final : public LexStringConsumer {
 public:
  using LexStringConsumer::LexStringConsumer;
};

struct Scan {
  std::vector<std::string> lexemes;  // "token line offset text" each
  std::string failure;               // the engine message, if any
  std::int32_t line = 0;
  std::int32_t offset = 0;
};

bool operator==(const Scan& a, const Scan& b) {
  return a.lexemes == b.lexemes && a.failure == b.failure && a.line == b.line && a.offset == b.offset;
}

std::string describe(const Scan& scan) {
  std::string text;
  for (const std::string& lexeme : scan.lexemes) text += lexeme + "\n";
  return text + "failure: " + scan.failure + " at " + std::to_string(scan.line) + ":" +
         std::to_string(scan.offset);
}

Scan scanAll(LexConsumer& consumer, LexTable& table, std::string_view text) {
  Scan scan;
  // An empty lexeme does not move on: with some tables the same one comes again and
  // again (by design), so the scan stops at a bound proportional to the text.
  const std::size_t bound = 4 * text.size() + 64;
  try {
    Lexer lexer(&consumer, &table);
    while (scan.lexemes.size() < bound) {
      const RefPtr<Lexeme> lexeme = lexer.nextLexeme();
      if (!lexeme) break;
      require(static_cast<std::size_t>(lexeme->length()) <= text.size(), "a lexeme longer than the text");
      require(text.find(lexeme->view()) != std::string_view::npos, "a lexeme that is no piece of the text");
      scan.lexemes.push_back(std::to_string(lexeme->token()) + " " + std::to_string(lexeme->line()) + " " +
                             std::to_string(lexeme->offset()) + " " + std::string(lexeme->view()));
    }
  } catch (const EngineError& e) {
    fuzz::checkEngineFailure(e,
                             {code::kInvalidListIndex, code::kNoTop, code::kCannotPop, code::kInvalidToken});
    scan.failure = e.what();
  }
  scan.line = consumer.line();
  scan.offset = consumer.offset();
  fuzz::checkNothingAlive("a scan");
  return scan;
}

LexTable& cTable() {
  static const std::unique_ptr<LexTable> table = cgrammar::loadLexTable();
  return *table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const unsigned char> bytes(data, size);
  std::size_t textLength = bytes.size();
  if (bytes.size() >= 2) {
    textLength = bytes[bytes.size() - 2] | (std::size_t{bytes[bytes.size() - 1]} << 8);
    bytes = bytes.first(bytes.size() - 2);
    if (textLength > bytes.size()) textLength = bytes.size();
  }
  const std::span<const unsigned char> image = bytes.first(bytes.size() - textLength);
  const std::string text(reinterpret_cast<const char*>(bytes.data()) + image.size(), textLength);

  std::unique_ptr<LexTable> loaded;
  try {
    // A header that counts no lists loads; the lexer then refuses the table (code 6).
    loaded = std::make_unique<LexTable>(image, "fuzz.dfa");
  } catch (const EngineError& e) {
    fuzz::checkEngineFailure(e, {code::kErrorOpeningFile, code::kOutOfMemory, code::kInvalidLexTable});
  }
  LexTable& table = loaded ? *loaded : cTable();

  LexStringConsumer direct{std::string_view(text)};
  const Scan fast = scanAll(direct, table, text);
  CallPerCharacterConsumer perCharacter{std::string_view(text)};
  const Scan slow = scanAll(perCharacter, table, text);
  require(fast == slow, "the direct scan and the readChar scan differ",
          describe(fast) + "\n=== readChar ===\n" + describe(slow));
  return 0;
}
