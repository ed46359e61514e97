/*
 * Checks how CommandLineArgs cuts a text into arguments, how it takes over an argv array, and what
 * becomes of the current list when it is destroyed. Split puts one text through a new object and
 * copies the arguments out, so the table can compare plain vectors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZelHelp/CommandLineArgs.h"

namespace {

std::vector<std::string> Split(const char* text) {
  CommandLineArgs args;
  args.FromText(text);
  std::vector<std::string> out;
  for (uint32_t i = 0; i < args.GetCount(); ++i) out.emplace_back(args.At(i).c_str());
  return out;
}

using Tokens = std::vector<std::string>;

// A quote counts only at the start of a token. There it runs to the closing quote or the end of
// the text, and the closing quote ends the token even without a space after it.
TEST(CommandLineArgsTest, FromTextSplitsAtWhiteSpaceAndKeepsQuotedSpaces) {
  struct Case {
    const char* text;
    Tokens tokens;
  };
  const Case cases[] = {
      {"/W:800 \"/CONFIG:My Data\\Default.cfg\" /FS", {"/W:800", "/CONFIG:My Data\\Default.cfg", "/FS"}},
      {"  \t/W:1\n\r/H:2  ", {"/W:1", "/H:2"}},
      {"a \"\" b", {"a", "b"}},                       // empty quoted token dropped
      {"x\"y z\"", {"x\"y", "z\""}},                  // quotes inside an unquoted token
      {"\"unclosed quote runs on", {"unclosed quote runs on"}},
      {"\"a\"\"b\"", {"a", "b"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.text), c.tokens) << c.text;
}

TEST(CommandLineArgsTest, FromTextStartsAfreshAndFromArgvKeepsEveryArgument) {
  CommandLineArgs args;
  args.FromText("one two");
  args.FromText("three");
  ASSERT_EQ(args.GetCount(), 1u);
  EXPECT_STREQ(args.At(0).c_str(), "three");
  // An index past the end gives an empty string.
  EXPECT_STREQ(args.At(5).c_str(), "");

  const char* argv[] = {"/usr/bin/vunks", "/W:640", "with space"};
  // Arguments from argv are not split again, so "with space" stays whole, and the program's own
  // name is kept at index 0.
  args.FromArgv(3, argv);
  ASSERT_EQ(args.GetCount(), 3u);
  EXPECT_STREQ(args.At(0).c_str(), "/usr/bin/vunks");
  EXPECT_STREQ(args.At(2).c_str(), "with space");
}

TEST(CommandLineArgsTest, TheCurrentListIsClearedWhenItIsDestroyed) {
  CommandLineArgs* list = ZelHelp::CreateArgumentList("/CONFIG:DataZirov\\Default.cfg");
  ZelHelp::SetCurrentArgumentList(list);
  ASSERT_EQ(ZelHelp::GetCurrentArgumentList(), list);
  EXPECT_STREQ(list->At(0).c_str(), "/CONFIG:DataZirov\\Default.cfg");
  ZelHelp::DestroyArgumentList(list);
  EXPECT_EQ(ZelHelp::GetCurrentArgumentList(), nullptr);
}

}  // namespace
