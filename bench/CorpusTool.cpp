// morvane-corpus: writes generated C to standard output, for timing the command
// line on large files and on input shapes.
//
//   morvane-corpus SIZE[K|M] [SEED]     a corpus of about SIZE bytes
//   morvane-corpus --shape NAME N       a shape with N items (see bench/Shapes.cpp)
//   morvane-corpus --shapes             the shape names, "list" or "nesting" beside each
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/CorpusGenerator.h"
#include "bench/Shapes.h"

namespace {

int write(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string usage = "usage: morvane-corpus SIZE[K|M] [SEED] | --shape NAME N | --shapes\n";
  if (argc < 2) {
    std::cerr << usage;
    return 2;
  }
  const std::string first = argv[1];
  if (first == "--shapes") {
    for (const std::string& name : morvane::bench::shapeNames())
      std::cout << name << (morvane::bench::isNesting(name) ? " nesting" : " list") << "\n";
    return 0;
  }
  if (first == "--shape") {
    if (argc != 4) {
      std::cerr << usage;
      return 2;
    }
    const auto text = morvane::bench::generateShape(argv[2], std::strtoull(argv[3], nullptr, 10));
    if (!text) {
      std::cerr << "morvane-corpus: no shape " << argv[2] << " (--shapes lists them)\n";
      return 2;
    }
    return write(*text);
  }
  char* end = nullptr;
  unsigned long long bytes = std::strtoull(first.c_str(), &end, 10);
  if (end && (*end == 'K' || *end == 'k')) bytes <<= 10;
  if (end && (*end == 'M' || *end == 'm')) bytes <<= 20;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
  return write(morvane::bench::generateCorpus(bytes, seed));
}
