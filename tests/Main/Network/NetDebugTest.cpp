// The network debug registry: section entries, spooler slots, level tests and printing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Support/TempFolder.h"
#include "VunksVUD/Network/tNetDebugFiler.h"
#include "VunksVUD/Network/tNetDebugMethod.h"
#include "VunksVUD/Network/tNetDebugRegistry.h"

namespace {

// Keeps what it is given; optionally prints through a registry while it prints.
class RecordingSpooler : public tNetDebugSpooler {
 public:
  // Text beyond 255 characters is cut. The line is stored before the echo goes out, so a nested
  // print cannot change what is recorded here.
  void PrintV(const char* format, va_list args) override {
    char text[256];
    std::vsnprintf(text, sizeof text, format, args);
    lines.push_back(text);
    if (echo) echo->Print("echo %s", text);
  }
  void Flush() override { ++flushes; }
  std::vector<std::string> lines;
  tNetDebugRegistry* echo = nullptr;
  int flushes = 0;
};

}  // namespace

TEST(NetDebugRegistry, SectionEntriesAndLevels) {
  tNetDebugRegistry r;
  struct Step {
    const char* name;
    int32_t level;
    int32_t index;     // what SetSectionLevel returns
    int32_t stored;    // the entry's level afterwards
  };
  const Step steps[] = {
      {"tNetSession", 3, 31, 3},
      {"NetworkMan", 1, 30, 1},
      {"tnetsession", 1, 31, 1},   // the same entry, compared without case
      {"TNETSESSION", 4, 31, 1},   // 4 leaves an existing level
      {"tNetMirror", 4, 29, 2},    // a new name with 4 gets 2
  };
  // Entries are handed out from index 31 downwards, so the three distinct names get 31, 30 and 29.
  // A repeated name returns its old index whatever its case.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(r.SetSectionLevel(s.name, s.level), s.index);
    EXPECT_EQ(r.GetSectionLevel(s.index), s.stored);
  }
  EXPECT_STREQ(r.GetSectionName(31), "tNetSession");  // the first name is kept

  static char names[32][8];
  // Three entries are in use, so i = 3 gets index 28 and i = 31 gets index 0, which fills the
  // table.
  for (int i = 3; i < 32; ++i) {
    std::snprintf(names[i], sizeof names[i], "s%d", i);
    EXPECT_EQ(r.SetSectionLevel(names[i], 1), 31 - i);
  }
  EXPECT_EQ(r.SetSectionLevel("one too many", 1), -1);
  EXPECT_EQ(r.SetSectionLevel("NETWORKMAN", 2), 30) << "known names still update when full";
}

TEST(NetDebugRegistry, IsEnabledKeepsItsLastTest) {
  tNetDebugRegistry r;
  const int32_t session = r.SetSectionLevel("tNetSession", 3);
  struct Case {
    int32_t index, level;
    bool enabled;
  };
  // A test passes when the asked level is at most the stored one: with 3 stored, 3, 1 and -5 pass
  // and 4 does not. Indices 32 and -1 lie outside the table, and entry 0 was never set, so these
  // fail even at level 0.
  const Case cases[] = {{session, 3, true}, {session, 4, false}, {session, 1, true}, {32, 0, false},
                        {-1, 0, false},     {0, 0, false},       {session, -5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " at " << c.level);
    EXPECT_EQ(r.IsEnabled(c.index, c.level), c.enabled);
    // The remembered result also follows tests that fail on a bad index.
    EXPECT_EQ(r.GetLastTest(), c.enabled);
  }
}

TEST(NetDebugRegistry, SpoolerSlotsFillFromThreeDown) {
  tNetDebugRegistry r;
  RecordingSpooler s[5];
  for (RecordingSpooler& each : s) r.AddSpooler(&each);
  EXPECT_EQ(r.GetSpooler(3), &s[0]);
  EXPECT_EQ(r.GetSpooler(0), &s[3]);
  r.Print("n=%d\n", 7);
  EXPECT_TRUE(s[4].lines.empty()) << "a fifth spooler is not added";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s[i].lines, std::vector<std::string>{"n=7\n"});

  // Removing a spooler flushes it once and leaves a hole in slot 2.
  r.RemoveSpooler(&s[1]);
  EXPECT_EQ(s[1].flushes, 1);
  EXPECT_EQ(r.GetSpooler(2), nullptr);
  r.FlushAll();
  EXPECT_EQ(s[0].flushes, 1);
  // Still 1, because FlushAll no longer reaches the removed spooler.
  EXPECT_EQ(s[1].flushes, 1);
  r.AddSpooler(&s[4]);
  // The next spooler added fills the hole.
  EXPECT_EQ(r.GetSpooler(2), &s[4]);
}

TEST(NetDebugRegistry, APrintingSpoolerDoesNotReachItself) {
  tNetDebugRegistry r;
  RecordingSpooler first, second;
  // The first spooler prints through the same registry while it is being printed to. Its slot is
  // empty for that time, which keeps the echo from calling it again without end.
  first.echo = &r;
  r.AddSpooler(&first);   // slot 3, prints first
  r.AddSpooler(&second);  // slot 2
  r.Print("%s %d\n", "turn", 3);
  EXPECT_EQ(first.lines, std::vector<std::string>{"turn 3\n"});
  // The second hears the echo of the first and then, with its own copy of the arguments, the text.
  EXPECT_EQ(second.lines, (std::vector<std::string>{"echo turn 3\n", "turn 3\n"}));
  EXPECT_EQ(r.GetSpooler(3), &first) << "the slot is restored";
}

TEST(NetDebugMethod, IsInertAndRetFailHandsBackItsValue) {
  tNetDebugSection section("tNetSession");
  tNetDebugMethod method(section, "Send");
  testing::internal::CaptureStdout();
  method.Info("%d", 1);
  method.Spew("x");
  method.Warn("x");
  method.Fail("x");
  method.Cont("x");
  method.Trap();
  // The first argument is the value handed back; the rest is a format with its arguments, which
  // leaves no output either.
  EXPECT_EQ(method.RetFail<int>(-1, "frame of %u bytes refused\n", 567u), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(NetDebugFiler, WritesTheFormattedTextToItsFile) {
  VunksTest::TempFolder folder("NetDebugFiler");
  const std::string path = folder.Path() + "/net.log";
  {
    // The inner scope ends the filer's life before the file is read back.
    tNetDebugFiler filer;
    // Text printed before a file is open is dropped, as the comparison at the end shows.
    filer.Print("before it is open\n");
    ASSERT_TRUE(filer.Open(path.c_str()));
    tNetDebugRegistry r;
    r.AddSpooler(&filer);
    r.Print("peer %s sent %u bytes\n", "12", 23u);
    r.RemoveSpooler(&filer);
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "peer 12 sent 23 bytes\n");
  // Open does not create missing folders and reports failure instead.
  tNetDebugFiler missing;
  EXPECT_FALSE(missing.Open((folder.Path() + "/no/such/folder/x.log").c_str()));
}
