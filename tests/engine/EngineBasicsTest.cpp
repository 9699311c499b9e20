// EngineError formatting and Stack growth and failures.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineError.h"
#include "engine/Stack.h"

namespace morvane {
namespace {

TEST(EngineErrorTest, FillsPlaceholdersInOrder) {
  struct Case {
    EngineError error;
    std::uint8_t code;
    const char* message;
  };
  // Placeholders are filled in the order of the arguments, ints in decimal and a text cut to the
  // length passed with it. The lowest int is written -2147483647 - 1 because the literal
  // 2147483648 would not be an int.
  const Case cases[] = {
      {EngineError(code::kNoTop, msg::kNoTop), 7, "Stack0002e: No top, stack empty"},
      {EngineError(code::kInvalidLexTable, msg::kInvalidLexTable, "c.dfa"), 4,
       "Lexer0104e: Invalid table, c.dfa"},
      {EngineError(code::kInvalidListIndex, msg::kInvalidListIndex, -1), 6,
       "Lexer0106e: Invalid expression list index, -1"},
      {EngineError(code::kInvalidToken, msg::kInvalidToken, 12, 0, "abc", 3), 9,
       "Lexer0105e: Invalid token, Line 12, Offset 0, abc"},
      // Only `length` characters of the text, even when it goes on.
      {EngineError(code::kInvalidToken, msg::kInvalidToken, 1, 1, "xyz", 1), 9,
       "Lexer0105e: Invalid token, Line 1, Offset 1, x"},
      {EngineError(code::kInvalidToken, msg::kInvalidToken, 1, 1, "", 0), 9,
       "Lexer0105e: Invalid token, Line 1, Offset 1, "},
      {EngineError(code::kInvalidToken, msg::kInvalidToken, -2147483647 - 1, 2147483647, "q", 1), 9,
       "Lexer0105e: Invalid token, Line -2147483648, Offset 2147483647, q"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.code(), c.code);
    EXPECT_STREQ(c.error.what(), c.message);
  }
}

TEST(EngineErrorTest, CutsMessagesAt255Characters) {
  // 400 characters carry the message far past 255; the result must equal the first 255 characters
  // of the full message.
  const std::string longName(400, 'n');
  const EngineError fromName(code::kInvalidLexTable, msg::kInvalidLexTable, longName.c_str());
  const std::string expected = std::string("Lexer0104e: Invalid table, ") + longName;
  EXPECT_EQ(fromName.what(), expected.substr(0, 255));

  const std::string longText(1000, 't');
  // With length 1000 the text is cut by the 255 limit instead of its length, and the line and
  // offset before it survive.
  const EngineError fromToken(code::kInvalidToken, msg::kInvalidToken, 3, 4, longText.c_str(), 1000);
  EXPECT_EQ(std::string(fromToken.what()).size(), 255u);
  EXPECT_EQ(std::string(fromToken.what()).rfind("Lexer0105e: Invalid token, Line 3, Offset 4, ttt", 0), 0u);

  // A message with no placeholders is cut the same way.
  const EngineError plain(code::kParseFailed, std::string(300, 'p'));
  EXPECT_EQ(std::string(plain.what()), std::string(255, 'p'));
}

TEST(StackTest, DoublesWhenFullAndKeepsOrder) {
  // The stack starts with room for 32 and doubles on each push that finds it full: 33 pushes give
  // 64, 65 give 128 and 129 give 256.
  for (const auto& [pushes, capacity] : {std::pair{32, 32}, {33, 64}, {64, 64}, {65, 128}, {129, 256}}) {
    Stack<int> stack;
    EXPECT_EQ(stack.capacity(), 32);
    for (int i = 0; i < pushes; ++i) stack.push(i * 7);
    EXPECT_EQ(stack.capacity(), capacity);
    ASSERT_EQ(stack.count(), pushes);
    // Index 0 is the first push, so growth keeps the bottom-to-top order.
    for (int i = 0; i < pushes; ++i) EXPECT_EQ(stack[i], i * 7);
    EXPECT_EQ(stack.top(), (pushes - 1) * 7);
  }
}

TEST(StackTest, PopAndTopOnEmptyRaiseAndLeaveTheStackUnchanged) {
  Stack<int> stack;
  // 40 pushes grow the array once, to 64, before it is emptied.
  for (int i = 0; i < 40; ++i) stack.push(i);
  for (int i = 0; i < 40; ++i) stack.pop();
  // Each failed call throws and changes nothing, as the count and capacity checks after both
  // blocks confirm.
  try {
    stack.pop();
    FAIL() << "pop on an empty stack";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.code(), 8);
    EXPECT_STREQ(e.what(), "Stack0004e: Cannot pop empty stack");
  }
  try {
    stack.top();
    FAIL() << "top on an empty stack";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.code(), 7);
    EXPECT_STREQ(e.what(), "Stack0002e: No top, stack empty");
  }
  EXPECT_EQ(stack.count(), 0);
  // The grown array is reused, never shrunk.
  EXPECT_EQ(stack.capacity(), 64);
  stack.push(5);
  EXPECT_EQ(stack.capacity(), 64);
  EXPECT_EQ(stack.top(), 5);
}

}  // namespace
}  // namespace morvane
