// ref-scan FILE: the flex scanner alone; prints the number of tokens it delivers
// (ignored text is no token). Exit 1 on text that no rule matches.
#include <cstdio>

#include "RefScanner.h"
#include "RefSupport.h"
#include "RefTokens.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ref-scan FILE\n");
    return 2;
  }
  std::string text = readScannerText(argv[1]);
  refScanBegin(text);
  long long tokens = 0;
  for (int token; (token = refScanNext()) != 0; ++tokens) {
    if (token == kRefLexError) {
      std::fprintf(stderr, "%s: error: unmatched text after %lld tokens\n", argv[1], tokens);
      return 1;
    }
  }
  std::printf("%lld\n", tokens);
  return 0;
}
