// Loading of lexer table images: the file header, then one expression list block
// after another.
#include "lexer/LexTable.h"

#include <new>
#include <string>

#include "engine/EngineError.h"
#include "engine/TableImage.h"

namespace morvane {

namespace {

[[noreturn]] void raiseMalformed(const char* name, const std::string& reason) {
  throw EngineError(code::kInvalidLexTable, msg::kInvalidLexTable, nameWithReason(name, reason).c_str());
}

}  // namespace

LexTable::LexTable(std::span<const unsigned char> image, const char* name) { load(image, name); }

LexTable::~LexTable() = default;

void LexTable::load(std::span<const unsigned char> bytes, const char* name) {
  // An item that holds nothing cannot be read at all: reported as failing to open.
  if (bytes.empty()) throw EngineError(code::kErrorOpeningFile, msg::kErrorOpeningFile, name ? name : "");
  const TableImage image(bytes);
  if (!image.contains(0, kLexFileHeaderSize)) raiseMalformed(name, "file header truncated");
  if (image.word(kLexFileMagic) != kLexTableMagic)
    throw EngineError(code::kInvalidLexTable, msg::kInvalidLexTable, name ? name : "");
  try {
    const std::int32_t count = image.signedWord(kLexFileListCount);
    std::int64_t offset = kLexFileHeaderSize;
    // Every block takes at least its header, so a huge count ends at the image's end.
    for (std::int32_t i = 0; i < count; ++i) {
      const std::string context = "list " + std::to_string(i);
      if (offset == image.size()) raiseMalformed(name, context + ": missing, the image ends before it");
      lists_.push_back(std::make_unique<LexExpressionList>(bytes.subspan(static_cast<std::size_t>(offset)),
                                                           name, context,
                                                           LexExpressionList::BlockMagic::Unchecked));
      offset += lists_.back()->blockSize();
    }
  } catch (const std::bad_alloc&) {
    throw EngineError(code::kOutOfMemory, msg::kOutOfMemory);
  }
}

LexExpressionList& LexTable::expressionList(std::int32_t index) {
  if (index < 0 || index >= listCount())
    throw EngineError(code::kInvalidListIndex, msg::kInvalidListIndex, index);
  return *lists_[static_cast<std::size_t>(index)];
}

const LexExpressionList& LexTable::expressionList(std::int32_t index) const {
  return const_cast<LexTable*>(this)->expressionList(index);
}

}  // namespace morvane
