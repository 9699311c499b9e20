// runProgram: the three streams of a child at once, exit statuses (a signal's too), a
// child that closes its output early, a missing program and the working folder.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/ChildProcess.h"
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

TEST(ChildProcess, AChildEndedByASignalGives128PlusTheSignal) {
  // Killed while input is still waiting to be written and nothing was read of it.
  for (const auto& [signal, code] : {std::pair{"TERM", 143}, {"KILL", 137}}) {
    const ProgramResult result =
        runProgram({"sh",
                    {"-c", std::string("echo before; kill -") + signal + " $$; echo after"},
                    std::string(1u << 20, 'x'),
                    {},
                    {}});
    EXPECT_EQ(result.exitCode, code) << signal;
    EXPECT_EQ(result.output, "before\n") << signal;
  }
}

TEST(ChildProcess, AChildThatClosesItsOutputEarlyIsStillReadToItsEnd) {
  // Standard output ends first; standard error then carries more than a pipe holds
  // while standard input is still being fed.
  const ProgramResult result =
      runProgram({"sh",
                  {"-c", "echo out; exec >&-; head -c 300000 /dev/zero | tr '\\0' e >&2; wc -c >&2"},
                  std::string(200000, 'x'),
                  {},
                  {}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "out\n");
  EXPECT_EQ(result.errors, std::string(300000, 'e') + "200000\n");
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
