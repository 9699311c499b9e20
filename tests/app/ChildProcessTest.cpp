// runProgram: the three streams of a child at once, exit statuses, a missing
// program and the working folder.
#include <gtest/gtest.h>

#include "app/core/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace morvane {
namespace {

TEST(ChildProcess, LargeInputAndOutputDoNotBlockEachOther) {
  // More than any pipe buffer both ways: cat writes while it still reads.
  std::string input;
  for (int i = 0; input.size() < (3u << 20); ++i) input += "line " + std::to_string(i) + "\n";
  const ProgramResult result = runProgram({"cat", {}, input, {}, {}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, input);
  EXPECT_TRUE(result.errors.empty());
}

TEST(ChildProcess, StandardErrorAndExitCodeAreKept) {
  const ProgramResult result = runProgram({"sh", {"-c", "echo out; echo err >&2; exit 3"}, {}, {}, {}});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.output, "out\n");
  EXPECT_EQ(result.errors, "err\n");
}

TEST(ChildProcess, AChildThatReadsNothingEndsTheRunWithoutASignal) {
  // The unread input must not raise SIGPIPE here.
  const ProgramResult result = runProgram({"true", {}, std::string(1u << 20, 'x'), {}, {}});
  EXPECT_EQ(result.exitCode, 0);
}

TEST(ChildProcess, WorkingFolderAndEnvironmentReachTheChild) {
  testing::TempFolder folder;
  folder.write("here.txt", "x");
  const ProgramResult result = runProgram(
      {"sh", {"-c", "ls; echo $MORVANE_TEST_VALUE"}, {}, folder.string(), {"MORVANE_TEST_VALUE=42"}});
  EXPECT_EQ(result.output, "here.txt\n42\n");
  EXPECT_THROW(runProgram({"true", {}, {}, (folder.path() / "none").string(), {}}), std::runtime_error);
}

TEST(ChildProcess, AMissingProgramIsProgramNotFound) {
  EXPECT_THROW(runProgram({"morvane-no-such-program", {}, "x", {}, {}}), ProgramNotFound);
  EXPECT_THROW(runProgram({"/nonexistent/cpp", {}, {}, {}, {}}), ProgramNotFound);
}

}  // namespace
}  // namespace morvane
