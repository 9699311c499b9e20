// join() and the counted edits keep the number of case markers "{case}" of every
// text exact, markers that two pieces make together across a junction included;
// join() keeps the largest child's buffer.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "translate/PascalText.h"

namespace morvane {
namespace {

std::uint32_t markersIn(std::string_view text) {
  std::uint32_t count = 0;
  for (auto at = text.find(kCaseMarker); at != std::string_view::npos; at = text.find(kCaseMarker, at + 1))
    ++count;
  return count;
}

// Short pieces made of marker fragments, so that junctions often complete one.
std::string fragment(std::mt19937& random) {
  static const char* const kParts[] = {"{",   "c",   "a", "s",    "e",   "}", "{case}",
                                       "{ca", "se}", "x", "{cas", "e}{", ""};
  std::string text;
  for (int i = static_cast<int>(random() % 4); i >= 0; --i) text += kParts[random() % std::size(kParts)];
  return text;
}

TEST(PascalText, JoinCountsMarkersAcrossJunctions) {
  std::mt19937 random(3);
  for (int round = 0; round < 3000; ++round) {
    Text a = textOf(fragment(random));
    Text b = textOf(fragment(random));
    const std::string literal = fragment(random);
    const std::string expected = a.str() + literal + b.str() + "}";
    const Text joined = join(std::move(a), literal, std::move(b), "}");
    ASSERT_EQ(joined, expected);
    ASSERT_EQ(joined.note(0), markersIn(expected)) << expected;
  }
}

TEST(PascalText, EditsAtTheEndsKeepTheCount) {
  std::mt19937 random(5);
  for (int round = 0; round < 3000; ++round) {
    Text text = textOf(fragment(random) + fragment(random) + fragment(random));
    std::string model = text.str();
    switch (round % 3) {
      case 0: {
        const std::size_t n = random() % (model.size() + 1);
        dropFront(text, n);
        model.erase(0, n);
        break;
      }
      case 1: {
        const std::size_t n = random() % (model.size() + 1);
        dropBack(text, n);
        model.resize(model.size() - n);
        break;
      }
      default:
        if (model.empty()) continue;
        setBack(text, "}{ex"[random() % 4]);
        model.back() = text.back();
    }
    ASSERT_EQ(text, model);
    ASSERT_EQ(text.note(0), markersIn(model)) << model;
  }
}

TEST(PascalText, JoinKeepsTheLargestChildsBuffer) {
  Text small = textOf("x");
  Text large = textOf(std::string(1000, 'L'));
  const char* largeBytes = large.data();
  const Text joined = join("(", std::move(small), ", ", std::move(large), ")");
  EXPECT_EQ(joined.size(), 1005u);
  // Written around the large text in place: its bytes did not move.
  EXPECT_EQ(joined.data() + 4, largeBytes);
}

}  // namespace
}  // namespace morvane
