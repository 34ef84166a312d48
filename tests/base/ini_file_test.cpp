/*
 * Tests reading, rewriting and loading of INI text, mostly on strings in memory. The inputs mix
 * line ends, letter case and malformed values to pin down what is kept and when a fallback
 * applies.
 */
#include "base/ini_file.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "support/sandbox.h"

namespace pomvex {
namespace {

TEST(IniFile, ReadsWithoutCaseAndFallsBack) {
  // Starts with a byte order mark and mixes three line ends. The first of two equal keys wins, and
  // blanks after the equals sign are kept.
  const TIniFile file(
      "\xEF\xBB\xBF[Main]\nKey= as written \r\nkey=second\rN=0x10\nF=1,5\nBad=x\nNone=");
  EXPECT_EQ(file.ReadString("MAIN", "KEY"), " as written ");
  // A key with an empty value is present, so the fallback is not used.
  EXPECT_EQ(file.ReadString("Main", "None", "fallback"), "");
  EXPECT_EQ(file.ReadString("Other", "Key", "fallback"), "fallback");
  EXPECT_EQ(file.ReadInteger("Main", "N", 0), 16);
  EXPECT_EQ(file.ReadFloat("Main", "F", 0), 1.5);
  EXPECT_EQ(file.ReadFloat("Main", "Bad", 7), 7);
}

TEST(IniFile, RewritesInItsExactFormAndKeepsWhatItDoesNotTouch) {
  TIniFile file("; note\n[One]\nx = 1\nfree text\nold=1\n\n\n[Two]\nb=2");
  // Each line break character turns into a blank, so the value cannot open a section.
  file.WriteString("one", "OLD", "new\r\n[Injected]");
  file.WriteInteger("ONE", "added", -3);
  file.WriteFloat("Three", "f", 0.25);
  const std::string expected =
      "; note\r\n\r\n[One]\r\nx = 1\r\nfree text\r\nOLD=new  [Injected]\r\nadded=-3\r\n\r\n"
      "[Two]\r\nb=2\r\n\r\n[Three]\r\nf=0.25\r\n\r\n";
  EXPECT_EQ(file.Text(), expected);
  // Writing its own output again must change nothing.
  EXPECT_EQ(TIniFile(expected).Text(), expected);
}

TEST(IniFile, ACountedListCostsNoMoreThanItsLines) {
  // Entries come in order of number, 0, 2, 10, without the empty one and "02"; a loop up to COUNT
  // would take far too long.
  const TIniFile file("[A]\nCOUNT=2147483647\n10=c\n0=a\n1=\n2=b\n02=x\n[B]\nCOUNT=1\n0=a\n1=b");
  EXPECT_THAT(file.ReadCountedList("A"), testing::ElementsAre("a", "b", "c"));
  EXPECT_THAT(file.ReadCountedList("B"), testing::ElementsAre("a"));
}

TEST(IniFile, AFileThatCannotBeReadIsNotTakenForAnEmptyOne) {
  const test::TSandbox sandbox;
  // Grows the file to 32 MiB without writing the data.
  std::filesystem::resize_file(sandbox.Write("huge.icc", ""), 1 << 25);
  EXPECT_THROW(TIniFile::Load(sandbox.Path("huge.icc")), std::system_error);
  EXPECT_EQ(TIniFile::Load(sandbox.Path("missing.icc")).Text(), "");
}

}  // namespace
}  // namespace pomvex
