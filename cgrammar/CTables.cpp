// Loading the embedded C tables into the engines.
#include "cgrammar/CTables.h"

#include "cgrammar/EmbeddedResource.h"

namespace morvane::cgrammar {

std::unique_ptr<LexTable> loadLexTable(const char* name) {
  return std::make_unique<LexTable>(findEmbeddedResource(kLexImageItem), name);
}

std::unique_ptr<ParseTable> loadParseTable(const char* name) {
  return std::make_unique<ParseTable>(findEmbeddedResource(kParseImageItem), name);
}

}  // namespace morvane::cgrammar
