// ref-translate FILE [-o OUT]: the parser whose actions build each production's
// text from its children (the first child's string moved, the others appended),
// standing in for string-building reduce actions. Writes the unit's text to OUT
// (default /dev/null); exit 0 when accepted, 1 when not.
#include <cstdio>
#include <cstring>

#include "RefScanner.h"
#include "RefSupport.h"

int main(int argc, char** argv) {
  const char* input = nullptr;
  const char* output = "/dev/null";
  bool usage = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
      output = argv[++i];
    else if (!input)
      input = argv[i];
    else
      usage = true;
  }
  if (!input || usage) {
    std::fprintf(stderr, "usage: ref-translate FILE [-o OUT]\n");
    return 2;
  }
  std::string text = readScannerText(input);
  refScanBegin(text);
  std::string result;
  if (!refParse(&result)) return 1;
  writeText(output, result);
  return 0;
}
