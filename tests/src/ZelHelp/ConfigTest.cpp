/*
 * Checks how switches, configuration files and the configuration setters act on an application
 * that is never started. Switches are applied one at a time, from an argument list or from a file,
 * and the getters show the outcome. The setters are checked by the exact bytes they leave in
 * local.cfg, and in two tests by a second application that loads the file again. The fixture
 * supplies a fresh folder as the default storage and puts the log level back after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "AppFixture.h"
#include "XBase/XLog.h"
#include "ZelHelp/ZelTaskAppBase.h"

namespace {

using ZelHelp::ZelTaskAppBase;

// An application that has not started: switches and files only.
class ConfigTest : public ::testing::Test {
 protected:
  // The log level belongs to the process and these tests run in one without a child, so a /LOG
  // switch would otherwise carry over into the next test.
  void SetUp() override { m_Level = ZelGetLogLevel(); }
  void TearDown() override { ZelSetLogLevel(m_Level); }
  void Apply(const char* key, const char* value) { app.ApplySwitch(XString(key), XString(value)); }

  // Declared before the application, so the storage already points at the folder when the
  // application is built, and still does when it is destroyed.
  TempFolder folder;
  ZelTaskAppBase app;
  uint32_t m_Level = 63;
};

TEST_F(ConfigTest, SwitchesSetTheDisplayLogAndAudio) {
  struct LogCase {
    const char* value;
    uint32_t level;
  };
  // Only "ALL" and "WARN" in capitals have levels of their own; any other value tried here, lower
  // case and empty included, gives 20.
  for (LogCase c : {LogCase{"ALL", 63}, LogCase{"WARN", 54}, LogCase{"warn", 20}, LogCase{"", 20},
                    LogCase{"all", 20}}) {
    // No case expects 1, so each one shows that the switch really set a level.
    ZelSetLogLevel(1);
    Apply("/LOG", c.value);
    EXPECT_EQ(ZelGetLogLevel(), c.level) << c.value;
  }
  // Of the values tried only "1" turns it on; "2" and an empty value turn it off.
  Apply("/VSynchEnabled", "2");
  EXPECT_FALSE(app.IsVerticalSync());
  Apply("/VSynchEnabled", "1");
  EXPECT_TRUE(app.IsVerticalSync());
  Apply("/VSynchEnabled", "");
  EXPECT_FALSE(app.IsVerticalSync());

  Apply("/WIN", "");
  EXPECT_FALSE(app.IsFullScreen());
  Apply("/FS", "");
  EXPECT_TRUE(app.IsFullScreen());
  Apply("/W", "1280");
  // The number is read up to the first character that is not a digit, so "12abc" gives 12.
  Apply("/H", "12abc");
  EXPECT_EQ(app.GetWidth(), 1280u);
  EXPECT_EQ(app.GetHeight(), 12u);
  Apply("/REFRESH", "300");  // low 8 bits
  // 300 is 256 + 44, so 44 is left, and one switch sets both refresh options.
  EXPECT_EQ(app.GetRefreshOption(0), 44);
  EXPECT_EQ(app.GetRefreshOption(1), 44);
  EXPECT_EQ(app.GetAudioSwitch(0), 0);
  Apply("/NOAUDIO", "");
  EXPECT_EQ(app.GetAudioSwitch(0), 1);
  EXPECT_EQ(app.GetAudioSwitch(1), 1);
  EXPECT_EQ(app.GetAudioSwitch(2), 1);
  // Keys are compared exactly.
  Apply("/w", "5");
  EXPECT_EQ(app.GetWidth(), 1280u);
  // The configuration switch takes only the display and log keys.
  app.ApplyConfigSwitch(XString("/CONFIG"), XString("x.cfg"));
  EXPECT_TRUE(app.GetConfigPath().IsEmpty());
  app.ApplyConfigSwitch(XString("/W"), XString("640"));
  EXPECT_EQ(app.GetWidth(), 640u);
}

TEST_F(ConfigTest, ArgumentsSplitAtTheirFirstColonAndNameTheConfigurationFile) {
  folder.Write("My Data/Default.cfg", "/H:300\r\n");
  CommandLineArgs args;
  args.FromText("/W:800 \"/CONFIG:My Data/Default.cfg\" /FS");
  app.ApplyArgs(args);
  EXPECT_EQ(app.GetWidth(), 800u);
  EXPECT_STREQ(app.GetConfigPath().c_str(), "My Data/Default.cfg");
  EXPECT_TRUE(app.IsFullScreen());
  // The height is in no argument. It comes from the named file, so ApplyArgs also loads what
  // /CONFIG points to.
  EXPECT_EQ(app.GetHeight(), 300u);
}

TEST_F(ConfigTest, ACommentDropsOneSwitch) {
  folder.Write("Default.cfg", "/W:800\r\n//H:600\r\n/H:480\r\n");
  app.LoadConfigFile("Default.cfg");
  EXPECT_EQ(app.GetWidth(), 800u);
  EXPECT_EQ(app.GetHeight(), 480u);

  // Outside quotes a comment ends at the switch's end, not the line's; inside quotes at the
  // closing quote.
  folder.Write("b.cfg", "//W:1 /H:2\t\"/CONFIG:a//b\"");
  // The comment drops "/W:1" and ends at the space, so "/H:2" on the same line still counts. In
  // the quoted switch the part from "//" on is dropped, which leaves "a" as the path.
  app.LoadConfigFile("b.cfg");
  // Loading a second file resets nothing: 800 is still there from the first.
  EXPECT_EQ(app.GetWidth(), 800u);
  EXPECT_EQ(app.GetHeight(), 2u);
  EXPECT_STREQ(app.GetConfigPath().c_str(), "a");
}

TEST_F(ConfigTest, AMissingFileChangesNothing) {
  app.LoadConfigFile("nothing-here.cfg");
  EXPECT_EQ(app.GetWidth(), 1024u);
  EXPECT_EQ(app.GetHeight(), 768u);
}

TEST_F(ConfigTest, AFileThatNamesItselfOrACycleIsReadOnce) {
  // Each file lowers the height by its own switch only once: a second read would show.
  folder.Write("self.cfg", "/CONFIG:self.cfg /W:640\r\n");
  CommandLineArgs args;
  args.FromText("/CONFIG:self.cfg");
  app.ApplyArgs(args);
  EXPECT_EQ(app.GetWidth(), 640u);

  folder.Write("a.cfg", "/CONFIG:b.cfg /W:1\r\n");
  folder.Write("b.cfg", "/CONFIG:a.cfg /H:2\r\n");
  app.LoadConfigFile("a.cfg");
  EXPECT_EQ(app.GetWidth(), 1u);
  EXPECT_EQ(app.GetHeight(), 2u);
  // The switch in b.cfg is applied last and so sets the path, although the file it names is
  // already being read and is not opened again.
  EXPECT_STREQ(app.GetConfigPath().c_str(), "a.cfg");
  // Once a load is over, the files can be read again.
  folder.Write("a.cfg", "/W:7\r\n");
  // The guard against cycles lasts for one load only; were it kept, the new width of 7 would not
  // be seen.
  app.LoadConfigFile("a.cfg");
  EXPECT_EQ(app.GetWidth(), 7u);
}

TEST_F(ConfigTest, SettersWriteLocalCfgWithThisRunsLines) {
  EXPECT_EQ(app.SetConfigInt("/W", 1280), 0);
  EXPECT_EQ(folder.Read("local.cfg"), "/W:1280\r\n");
  EXPECT_EQ(folder.Read("default.cfg"), "<missing>");
  EXPECT_EQ(app.SetConfigFlag("/FS"), 0);
  EXPECT_EQ(folder.Read("local.cfg"), "/W:1280\r\n/FS\r\n");
  // A key that is already held is replaced in its place, so /W stays the first line and is not
  // added again at the end.
  EXPECT_EQ(app.SetConfigInt("/W", -5), 0);
  // 4000000000 does not fit a signed 32-bit integer, which is why the unsigned setter is used.
  EXPECT_EQ(app.SetConfigUInt("/H", 4000000000u), 0);
  EXPECT_EQ(app.SetConfigFloat("/S", 0.5f), 0);
  EXPECT_EQ(folder.Read("local.cfg"), "/W:-5\r\n/FS\r\n/H:4000000000\r\n/S:0.500000\r\n");
  ASSERT_EQ(app.GetConfigFiles().size(), 2u);
  EXPECT_STREQ(app.GetConfigFiles()[0].fileName.c_str(), "default.cfg");
}

TEST_F(ConfigTest, SettersKeepTheLinesAlreadyInTheFile) {
  folder.Write("local.cfg", "/H:600\r\n//REFRESH:75\r\n\"/CONFIG:My Data/x.cfg\"\r\n");
  // The lines on disk are taken in before the new one is added, and lines not touched are written
  // back as they were, with comment marks and quotes.
  EXPECT_EQ(app.SetConfigInt("/W", 1280), 0);
  EXPECT_EQ(folder.Read("local.cfg"), "/H:600\r\n//REFRESH:75\r\n\"/CONFIG:My Data/x.cfg\"\r\n/W:1280\r\n");
  // A commented-out line set again comes back.
  EXPECT_EQ(app.SetConfigInt("/REFRESH", 60), 0);
  EXPECT_EQ(folder.Read("local.cfg"), "/H:600\r\n/REFRESH:60\r\n\"/CONFIG:My Data/x.cfg\"\r\n/W:1280\r\n");
}

TEST_F(ConfigTest, ALineWithASpaceIsQuotedAndReadsBack) {
  // The quotes go round the whole line, key included; without them the space would split the
  // switch in two on reading.
  EXPECT_EQ(app.SetConfigValue("/CONFIG", "My Data/x.cfg"), 0);
  EXPECT_EQ(folder.Read("local.cfg"), "\"/CONFIG:My Data/x.cfg\"\r\n");
  // A second application has none of the first one's values, so what it shows must come from the
  // file.
  ZelTaskAppBase other;
  other.LoadConfigFile("local.cfg");
  EXPECT_STREQ(other.GetConfigPath().c_str(), "My Data/x.cfg");
}

TEST_F(ConfigTest, CommentingOutMarksTheLineAndLoadingSkipsIt) {
  EXPECT_EQ(app.CommentOutConfigValue("/W"), 1);  // nothing held
  app.SetConfigInt("/W", 1280);
  app.SetConfigInt("/H", 480);
  EXPECT_EQ(app.CommentOutConfigValue("/W"), 0);
  EXPECT_EQ(folder.Read("local.cfg"), "//W:1280\r\n/H:480\r\n");
  // 1 means nothing was changed: the line is already commented out here, and the next key was
  // never held.
  EXPECT_EQ(app.CommentOutConfigValue("/W"), 1);
  EXPECT_EQ(app.CommentOutConfigValue("/X"), 1);
  ZelTaskAppBase other;
  other.LoadConfigFile("local.cfg");
  // The commented width is skipped, which leaves the default of 1024.
  EXPECT_EQ(other.GetWidth(), 1024u);
  EXPECT_EQ(other.GetHeight(), 480u);
}

TEST(ConfigLineTest, ParsingFollowsTheLineForm) {
  struct Case {
    const char* text;
    const char* key;
    const char* value;
    uint8_t commented;
  };
  // The quotes and then the leading "//" are taken off, so "///FS" leaves "/FS". The rest is split
  // at its first colon: "/C:x:y" gives the value "x:y", and a line without a colon is all key.
  const Case cases[] = {
      {"/W:1280", "/W", "1280", 0},   {"//W:1280", "/W", "1280", 1}, {"///FS", "/FS", "", 1},
      {"\"/C:a b\"", "/C", "a b", 0}, {"/C:x:y", "/C", "x:y", 0},    {"plain", "plain", "", 0},
  };
  for (const Case& c : cases) {
    const ZelTaskAppBase::ConfigLine line = ZelTaskAppBase::ParseConfigLine(c.text);
    EXPECT_STREQ(line.key.c_str(), c.key) << c.text;
    EXPECT_STREQ(line.value.c_str(), c.value) << c.text;
    EXPECT_EQ(line.commentedOut, c.commented) << c.text;
  }
}

}  // namespace
