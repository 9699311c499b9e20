// ref-check FILE: the flex scanner and the bison parser without actions; exit 0
// when the grammar accepts the text, 1 when not.
#include <cstdio>

#include "RefScanner.h"
#include "RefSupport.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ref-check FILE\n");
    return 2;
  }
  std::string text = readScannerText(argv[1]);
  refScanBegin(text);
  return refParse(nullptr) ? 0 : 1;
}
