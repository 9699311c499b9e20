// Indent, Comment line and Convert UNIX to DOS.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "app/core/TextTools.h"
#include "support/FileIO.h"
#include "tests/support/TempFolder.h"

namespace morvane {
namespace {

using morvane::testing::TempFolder;

// Each case runs indentPascalLines in place and compares the whole result. Begin raises the level
// by two spaces until end. If raises it for the next line only, unless that line is Begin. Two
// early ends leave the level at zero rather than below it. Existing leading blanks are kept, with
// the indent added in front of them.
TEST(Indent, FollowsTheKeywordHeuristic) {
  struct Case {
    const char* what;
    EditorLines lines;
    EditorLines indented;
  };
  const Case cases[] = {
      {"block", {"Begin", "x:=1;", "end;"}, {"Begin", "  x:=1;", "end;"}},
      {"line after if", {"if a then", "x:=1;", "y:=2;"}, {"if a then", "  x:=1;", "y:=2;"}},
      {"if before a block",
       {"if a then", "Begin", "x:=1;", "end;"},
       {"if a then", "Begin", "  x:=1;", "end;"}},
      {"else inside a block",
       {"Begin", "if a then", "x:=1", "else", "y:=2;", "end;"},
       {"Begin", "  if a then", "    x:=1", "  else", "    y:=2;", "end;"}},
      {"Begin end; moves out, the level stays",
       {"Begin", "Begin end;", "x;", "end;"},
       {"Begin", "Begin end;", "  x;", "end;"}},
      {"keywords inside words and comments", {"Begin", "Append(f);", "x;"}, {"Begin", "Append(f);", "x;"}},
      {"Modify counts as IF", {"Modify;", "x;"}, {"Modify;", "  x;"}},
      {"{begin} in a comment opens", {"{begin}", "x;"}, {"{begin}", "  x;"}},
      {"never below zero", {"end;", "end;", "x;", "Begin", "y;"}, {"end;", "end;", "x;", "Begin", "  y;"}},
      {"leading blanks stay", {"Begin", "   x;", "end;"}, {"Begin", "     x;", "end;"}},
      {"8-bit bytes are no letters", {"B\xc9GIN", "x;"}, {"B\xc9GIN", "x;"}},
      {"empty", {}, {}},
  };
  // A copy, because the cases are const and indentPascalLines rewrites the lines it is given.
  for (const Case& c : cases) {
    EditorLines lines = c.lines;
    indentPascalLines(lines);
    EXPECT_EQ(lines, c.indented) << c.what;
  }
}

// The pass adds to the indentation already present instead of recomputing it. So a second run
// turns two spaces into four.
TEST(Indent, RunningTwiceIndentsTwice) {
  EditorLines lines = {"Begin", "x:=1;", "end;"};
  indentPascalLines(lines);
  indentPascalLines(lines);
  EXPECT_EQ(lines, (EditorLines{"Begin", "    x:=1;", "end;"}));
}

TEST(CommentLine, WrapsTheLineWhateverItHolds) {
  EXPECT_EQ(commentLine("x = 1;"), "/*x = 1;*/");
  EXPECT_EQ(commentLine(""), "/**/");
  EXPECT_EQ(commentLine("/* c */"), "/*/* c */*/");
}

// Each LF not already after a CR gains one. A lone CR, NUL bytes and high bytes pass through
// untouched.
TEST(ConvertUnixToDos, GivesEveryLineFeedOneCarriageReturn) {
  struct Case {
    std::string_view before;
    std::string_view after;
  };
  const Case cases[] = {
      {"a\nb", "a\r\nb"},
      {"", ""},
      {"a\r\nb\r\n", "a\r\nb\r\n"},  // already DOS: unchanged
      {"a\r\nb\nc\r", "a\r\nb\r\nc\r"},
      {"\n\n\r", "\r\n\r\n\r"},
      {std::string_view("\0\n\xff", 3), std::string_view("\0\r\n\xff", 4)},
  };
  // One folder for all cases, each rewriting the same f.txt. The final count of one entry shows no
  // leftover file from any conversion.
  TempFolder folder;
  for (const Case& c : cases) {
    const auto file = folder.write("f.txt", c.before);
    convertUnixToDos(file);
    // PrintToString makes the input's control bytes readable in the failure message.
    EXPECT_EQ(TempFolder::read(file), c.after) << ::testing::PrintToString(std::string(c.before));
  }
  EXPECT_EQ(folder.entryCount(), 1u);  // no temporary file left
}

// Converting through a symbolic link must rewrite its target and keep the link as a link. The
// target's mode bits must stay 0640.
TEST(ConvertUnixToDos, KeepsPermissionsAndSymbolicLinks) {
  TempFolder folder;
  const auto file = folder.write("f.c", "x\n");
  std::filesystem::permissions(file, std::filesystem::perms(0640));
  const auto link = folder / "link.c";
  std::filesystem::create_symlink(file, link);
  convertUnixToDos(link);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(TempFolder::read(file), "x\r\n");
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0640));
}

// A read-only file, a missing path and a directory each throw runtime_error. The read-only file
// keeps both its bytes and mode 0444, and the folder still holds only ro.c.
TEST(ConvertUnixToDos, FailsAndLeavesTheFileOnReadOnlyOrMissingFiles) {
  TempFolder folder;
  const auto file = folder.write("ro.c", "a\nb\n");
  std::filesystem::permissions(file, std::filesystem::perms(0444));
  EXPECT_THROW(convertUnixToDos(file), std::runtime_error);
  EXPECT_EQ(TempFolder::read(file), "a\nb\n");
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0444));
  EXPECT_THROW(convertUnixToDos(folder / "missing.c"), std::runtime_error);
  EXPECT_THROW(convertUnixToDos(folder.path()), std::runtime_error);
  EXPECT_EQ(folder.entryCount(), 1u);
}

// Whatever step of the rewrite fails, the file keeps its bytes, no temporary file
// stays and the reason names the file.
TEST(ConvertUnixToDos, FaultsPartWayLeaveTheFileAsItWas) {
  // Each pair injects one errno at one step of the rewrite, from opening for read through to the
  // final rename.
  const std::pair<FileStep, int> faults[] = {
      {FileStep::ReadOpen, EACCES},  {FileStep::Read, EIO},
      {FileStep::WriteOpen, EACCES}, {FileStep::WritePermissions, EPERM},
      {FileStep::Write, ENOSPC},     {FileStep::Sync, EIO},
      {FileStep::Close, EIO},        {FileStep::Rename, EXDEV},
  };
  // 50000 line feeds, which conversion would double to 100000 bytes. A partly written result would
  // therefore fail the read-back comparison.
  const std::string before(50000, '\n');
  for (const auto& [step, error] : faults) {
    // Puts the step's numeric value in any failure message, so the failing step can be identified.
    SCOPED_TRACE(static_cast<int>(step));
    TempFolder folder;
    const auto file = folder.write("unix.c", before);
    std::string message;
    {
      // The fault is active only inside this block. hit() confirms the chosen step was really
      // reached, so no case passes without meeting its fault.
      ScopedFileFault fault(step, error, 1000);
      try {
        convertUnixToDos(file);
      } catch (const std::runtime_error& e) {
        message = e.what();
      }
      EXPECT_TRUE(fault.hit());
    }
    // The reason must name the file and contain the system's text for the injected errno.
    EXPECT_NE(message.find("unix.c"), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(error)), std::string::npos) << message;
    EXPECT_EQ(TempFolder::read(file), before);
    EXPECT_EQ(folder.entryCount(), 1u);
  }
}

}  // namespace
}  // namespace morvane
