// ref-scan [--tokens] FILE: the flex scanner alone; prints the number of tokens it
// delivers (ignored text is no token), or with --tokens each token's number and
// text, escaped as morvane-cli --tokens writes them. Exit 1 on text that no rule
// matches.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "RefScanner.h"
#include "RefSupport.h"
#include "RefTokens.h"

namespace {

// Backslash, line feed, tab and CR escaped, every other byte below 32 or above 126
// as \xHH.
std::string escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\')
      out += "\\\\";
    else if (byte == '\n')
      out += "\\n";
    else if (byte == '\t')
      out += "\\t";
    else if (byte == '\r')
      out += "\\r";
    else if (byte < 32 || byte > 126)
      out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    else
      out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bool list = argc == 3 && std::strcmp(argv[1], "--tokens") == 0;
  if (argc != 2 && !list) {
    std::fprintf(stderr, "usage: ref-scan [--tokens] FILE\n");
    return 2;
  }
  const char* file = argv[argc - 1];
  std::string text = readScannerText(file);
  refScanBegin(text);
  long long tokens = 0;
  for (int token; (token = refScanNext()) != 0; ++tokens) {
    if (token == kRefLexError) {
      std::fprintf(stderr, "%s: error: unmatched text after %lld tokens\n", file, tokens);
      return 1;
    }
    if (list) std::printf("%d %s\n", token, escaped(refScanText()).c_str());
  }
  if (!list) std::printf("%lld\n", tokens);
  return 0;
}
