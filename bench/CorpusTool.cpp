// morvane-corpus: writes generated C to standard output, for timing the command
// line on large files and on input shapes.
//
//   morvane-corpus SIZE[K|M] [SEED]          a code corpus of about SIZE bytes
//   morvane-corpus --declarations SIZE [SEED] declarations only
//   morvane-corpus --user-types SIZE [SEED]  functions that use 256 user types
//   morvane-corpus --fpc SIZE [SEED]         a valid C program (clang accepts it) for
//                                            the Free Pascal target (bench/FpcCorpus.h)
//   morvane-corpus --user-type-file          the user type file for them
//   morvane-corpus --substitute              standard input with the user types
//                                            replaced as the translator replaces them
//   morvane-corpus --shape NAME N            a shape with N items (bench/Shapes.cpp)
//   morvane-corpus --shapes                  the shape names, "list" or "nesting" beside each
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

#include "bench/CorpusGenerator.h"
#include "bench/FpcCorpus.h"
#include "bench/Shapes.h"

namespace {

int write(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}

std::size_t parseSize(const std::string& size) {
  char* end = nullptr;
  unsigned long long bytes = std::strtoull(size.c_str(), &end, 10);
  if (end && (*end == 'K' || *end == 'k')) bytes <<= 10;
  if (end && (*end == 'M' || *end == 'm')) bytes <<= 20;
  return static_cast<std::size_t>(bytes);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace morvane::bench;
  const std::string usage =
      "usage: morvane-corpus SIZE[K|M] [SEED] | --declarations SIZE [SEED] | --user-types SIZE [SEED]\n"
      "       | --fpc SIZE [SEED] | --user-type-file | --substitute | --shape NAME N | --shapes\n";
  const std::string first = argc > 1 ? argv[1] : "";
  auto seedAt = [&](int i) {
    return argc > i ? static_cast<unsigned>(std::strtoul(argv[i], nullptr, 10)) : 1u;
  };
  if (first == "--shapes") {
    for (const std::string& name : shapeNames())
      std::cout << name << (isNesting(name) ? " nesting" : " list") << "\n";
    return 0;
  }
  if (first == "--shape" && argc == 4) {
    const auto text = generateShape(argv[2], std::strtoull(argv[3], nullptr, 10));
    if (!text) {
      std::cerr << "morvane-corpus: no shape " << argv[2] << " (--shapes lists them)\n";
      return 2;
    }
    return write(*text);
  }
  if (first == "--declarations" && argc >= 3)
    return write(generateDeclarations(parseSize(argv[2]), seedAt(3)));
  if (first == "--user-types" && argc >= 3)
    return write(generateUserTypeCorpus(parseSize(argv[2]), seedAt(3)));
  if (first == "--fpc" && argc >= 3) return write(generateFpcCorpus(parseSize(argv[2]), seedAt(3)));
  if (first == "--user-type-file") return write(userTypeFile());
  if (first == "--substitute") {
    const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    return write(withUserTypesSubstituted(text));
  }
  if (first.empty() || first[0] == '-') {
    std::cerr << usage;
    return 2;
  }
  return write(generateCorpus(parseSize(first), seedAt(2)));
}
