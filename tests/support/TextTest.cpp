// Text against std::string under random appends, prepends and drops at both ends:
// the bytes always agree, whether the text began borrowed, empty or owned, and
// copies and moves keep the bytes and the notes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/Text.h"

namespace morvane {
namespace {

std::string randomBytes(std::mt19937& random, std::size_t length) {
  std::string bytes(length, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);  // every byte value, NUL included
  return bytes;
}

TEST(Text, AgreesWithAStringUnderRandomEdits) {
  std::mt19937 random(7);
  static const std::string kLiteral = "a literal of the program";
  for (int round = 0; round < 200; ++round) {
    Text text = round % 3 == 0   ? Text::borrowed(kLiteral)
                : round % 3 == 1 ? Text()
                                 : Text(std::string("xyz"));
    std::string model = round % 3 == 0 ? kLiteral : round % 3 == 1 ? "" : "xyz";
    for (int step = 0; step < 60; ++step) {
      const std::string piece = randomBytes(random, random() % (step % 10 == 0 ? 300 : 6));
      switch (random() % 5) {
        case 0:
          text.append(piece);
          model += piece;
          break;
        case 1:
          text.prepend(piece);
          model.insert(0, piece);
          break;
        case 2: {
          const std::size_t n = model.empty() ? 0 : random() % (model.size() + 1);
          text.dropFront(n);
          model.erase(0, n);
          break;
        }
        case 3: {
          const std::size_t n = model.empty() ? 0 : random() % (model.size() / 2 + 1);
          text.dropBack(n);
          model.resize(model.size() - n);
          break;
        }
        default:
          if (!model.empty()) {
            text.setBack('!');
            model.back() = '!';
          }
      }
      ASSERT_EQ(text.view(), model) << "round " << round << " step " << step;
    }
  }
}

TEST(Text, CopiesAndMovesKeepBytesAndNotes) {
  Text text("middle");
  text.prepend("<");
  text.append(">");
  text.setNote(0, 3);
  text.setNote(1, 9);
  const Text copy = text;
  EXPECT_EQ(copy, "<middle>");
  EXPECT_EQ(copy.note(0), 3u);
  EXPECT_EQ(copy.note(1), 9u);
  Text moved = std::move(text);
  EXPECT_EQ(moved, "<middle>");
  EXPECT_EQ(moved.note(1), 9u);
  EXPECT_TRUE(text.empty());  // NOLINT(bugprone-use-after-move): a moved-from text is empty
  EXPECT_EQ(text.note(0), 0u);
  moved = moved.view().substr(1, 3);  // assigning its own bytes
  EXPECT_EQ(moved, "mid");
  EXPECT_EQ(moved.note(1), 0u);
}

TEST(Text, ABorrowedTextIsCopiedBeforeItChanges) {
  static const char kBytes[] = "constant";
  Text text = Text::borrowed(kBytes);
  EXPECT_EQ(text.data(), kBytes);
  text.setBack('T');
  EXPECT_EQ(text, "constanT");
  EXPECT_STREQ(kBytes, "constant");
}

}  // namespace
}  // namespace morvane
