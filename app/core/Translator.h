// Translator: the translation driver without widgets. It owns the two tables
// (loaded on the first run, kept for its lifetime), the program-wide OutputText
// (kept across runs) and the UserTypeTable, and runs one translation at a time:
// substitute user types, drop CRs, wrap a fragment, parse, and hand back what the
// Pascal editor must show. The window keeps one for the whole program run; the
// CLI and each test make their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "translate/CParser.h"
#include "translate/SyntaxNote.h"
#include "usertypes/UserTypes.h"

namespace morvane {

class LexTable;
class ParseTable;
class ParseObserver;

// The status pane's texts.
inline constexpr std::string_view kStatusTranslating = "translating...";
inline constexpr std::string_view kStatusSuccess = "Sucess !!!";
inline constexpr std::string_view kStatusError = "Error !!!";

// Fragment mode puts the text between these, with no line break added: the
// fragment's lines keep their numbers, line 1 moves right by 13 columns.
inline constexpr std::string_view kFragmentOpening = "void test() {";
inline constexpr std::string_view kFragmentClosing = "}";

struct TranslationRequest {
  std::string cText;                  // the C editor's whole text, CR LF or LF line ends
  bool fragmentMode = false;          // "Piece of code": wrap as the body of void test()
  UserTypeRows userTypes;             // the user type rows
  std::int32_t editorLineCount = -1;  // the C editor's line count; -1: count the lines of cText
  bool checkOnly = false;             // lex and parse only: no Pascal text, OutputText untouched
  ParseObserver* observer = nullptr;  // sees every shift, reduction and the accept (traces)
  // Called with the run's parser before it parses: an observer that reads the parse
  // stack (the window's line links) gets it here. None by default.
  std::function<void(const Parser&)> parserReady;

  // The real-C options, all off by default (then nothing above changes).
  bool typedefNames = false;                // "Recognise typedef names"
  bool preprocess = false;                  // "Run the C preprocessor": cText through cpp first
  std::vector<std::string> includeFolders;  // -I DIR for cpp
  std::vector<std::string> definitions;     // -D NAME[=VALUE] for cpp
  std::string sourceFolder;  // the C file's folder, where cpp looks first; empty: the current one
  std::string preprocessorProgram = "cpp";  // the program run as cpp
  bool standardTypes = false;               // "Use the standard C types": the list added below userTypes
};

enum class TranslationStatus {
  Clean,        // accepted: "Sucess !!!"
  Stopped,      // the parse stopped without an engine error: the status text stays
  EngineError,  // an EngineError, or a C preprocessor error: "Error !!!", the failing line marked
  OtherError,   // any other failure (a table that cannot be loaded, a bad user type)
};

struct TranslationResult {
  TranslationStatus status = TranslationStatus::Clean;
  std::string pascalText;   // the Pascal editor's text: every line followed by CR LF
                            // (empty when checking)
  std::uint8_t code = 0;    // EngineError: the exception's code
  std::string message;      // EngineError, OtherError: the reason
  std::int32_t line = 0;    // EngineError: the consumer's line after the failure
  std::int32_t offset = 0;  // EngineError: the consumer's offset after the failure
  // EngineError inside a file that the C text includes (preprocessing): that file, and the
  // place in it; line then names the #include line of the C text. Empty otherwise.
  std::string file;
  std::int32_t fileLine = 0;
  std::int32_t fileOffset = 0;
  // Preprocessing: every file that cpp read for the C text, as the caller names it.
  std::vector<std::string> includedFiles;
  // EngineError after a syntax error that the recovery could not mend: the offending
  // token at its own place and what the grammar would have taken there.
  std::optional<SyntaxNote> note;
  // EngineError for a token the lexer cannot read: its place as the message gives it
  // (line, and offset from 0) and its text, for mapping the message's place.
  struct InvalidToken {
    std::int32_t line = 0;
    std::int32_t offset = 0;
    std::string text;
  };
  std::optional<InvalidToken> invalidToken;
};

// The text the lexer sees: the user types substituted (the table filled from the
// rows; UserTypeOverflow when they name too many), every CR dropped, and in fragment
// mode the wrapper around it.
std::string prepareLexerText(std::string_view cText, bool fragmentMode, const UserTypeRows& rows,
                             UserTypeTable& table);

// Where a Translator gets its tables, on its first run. The default loads the
// embedded C tables (cgrammar/CTables.h); tests hand in others. A loader that raises makes
// that run an OtherError, and the next run tries again.
struct TableLoaders {
  std::function<std::unique_ptr<LexTable>()> lexTable;
  std::function<std::unique_ptr<ParseTable>()> parseTable;
  static TableLoaders embedded();
};

class Translator {
 public:
  Translator();
  explicit Translator(TableLoaders loaders);
  ~Translator();
  Translator(const Translator&) = delete;
  Translator& operator=(const Translator&) = delete;

  TranslationResult translate(const TranslationRequest& request, TranslationProgress* progress = nullptr);

  // The translation of the external declarations reduced so far; never cleared.
  std::string_view outputText() const noexcept { return outputText_.view(); }
  const UserTypeTable& userTypeTable() const noexcept { return userTypes_; }

 private:
  void loadTables();
  void runParse(const TranslationRequest& request, TranslationProgress* progress, TranslationResult& result);

  TableLoaders loaders_;
  std::unique_ptr<LexTable> lexTable_;
  std::unique_ptr<ParseTable> parseTable_;
  Text outputText_;
  UserTypeTable userTypes_;
};

}  // namespace morvane
