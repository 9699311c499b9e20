// The largest text a string consumer takes: its line numbers (1 + the line feeds)
// must fit in 32 bits, so a text of INT32_MAX bytes is refused. The bytes come from
// an untouched private mapping: refusing reads none of them.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "lexer/LexConsumer.h"

namespace morvane {
namespace {

TEST(HugeText, AStringConsumerRefusesInt32MaxBytes) {
  constexpr std::size_t size = std::numeric_limits<std::int32_t>::max();
  void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(bytes, MAP_FAILED);
  // Were they all line feeds, the consumer would count line 2^31 at the end.
  EXPECT_THROW(LexStringConsumer(std::string_view(static_cast<const char*>(bytes), size)), std::length_error);
  ::munmap(bytes, size);
}

}  // namespace
}  // namespace morvane
