/*
 * Exercises a parser whose caller first registers destinations under key names and then parses a
 * text, which writes matching values straight into them. A parse drops the registrations, even
 * when the file is not loaded, so keys are added again before each text and destinations must live
 * until it is parsed. Texts come from a buffer or from a packed file, whose entries are chosen by
 * index in a fixed table of 206 names. Helpers build such packed files and damage single fields of
 * them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ParserTestData.h"
#include "ServiceFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "XCtr/XContainerClass.h"

namespace {

// "K" and the number (appended: GCC 12 misreads the overlap of operator+ on a temporary).
std::string KeyName(uint32_t i) {
  std::string key(1, 'K');
  key.append(std::to_string(i));
  return key;
}

// The length leaves out the terminating zero, so a last line without a line end stops where the
// count does.
void Parse(ParserMan& p, const std::string& text) { p.ParseBuffer(text.data(), static_cast<uint32_t>(text.size())); }

// 206 files, file i holding "Index = i" and a line of its own name.
std::vector<std::string> NumberedFiles() {
  std::vector<std::string> files;
  for (uint32_t i = 0; i < ParserMan::kNumFiles; ++i)
    files.push_back("Index = " + std::to_string(i) + "\nName = " + ParserMan::GetFileName(i));
  return files;
}

// Stores the lowest byte first whatever the host's byte order. It overwrites in place, so at + 3
// must lie inside the string.
void PutLE32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

TEST(ParserManTest, TheFileTableIsClassMajorThenTheFixedNames) {
  struct Case {
    int32_t index;
    const char* name;
  };
  // Each of the four classes has 42 weapon files, so an index below 168 is class * 42 + weapon:
  // the Scout's Bazooka is 1 * 42 + 2 = 44, and the last one is 3 * 42 + 41 = 167. The fixed names
  // fill 168 to 205. Reordering either part would make callers that use plain indices read the
  // wrong file.
  for (Case c : {Case{0, "Weapons/Soldier/AirStrike.txt"}, Case{2, "Weapons/Soldier/Bazooka.txt"},
                 Case{41, "Weapons/Soldier/HomingPigeon.txt"}, Case{44, "Weapons/Scout/Bazooka.txt"},
                 Case{84, "Weapons/Scientist/AirStrike.txt"}, Case{167, "Weapons/Heavy/HomingPigeon.txt"},
                 Case{168, "Vunk.txt"}, Case{175, "CPUCharacter5.txt"}, Case{176, "Challenges_2.txt"},
                 Case{177, "FrontEnd/StartScreen.txt"}, Case{202, "FrontEnd/WifiQuickMatch.txt"},
                 Case{203, "VunkClass.txt"}, Case{205, "Tutorials.txt"}}) {
    EXPECT_STREQ(ParserMan::GetFileName(c.index), c.name) << c.index;
    EXPECT_EQ(ParserMan::FindFileIndex(c.name), c.index) << c.name;
  }
  // Entry 167 has this name in mixed case, so the lookup is case-sensitive.
  EXPECT_EQ(ParserMan::FindFileIndex("weapons/heavy/homingpigeon.txt"), -1);
  EXPECT_EQ(ParserMan::FindFileIndex("Nothing.txt"), -1);
  EXPECT_EQ(ParserMan::FindFileIndex(nullptr), -1);
  EXPECT_EQ(ParserMan::GetFileName(206), nullptr);
  EXPECT_EQ(ParserMan::GetFileName(-1), nullptr);
}

TEST(ParserManTest, KeysMatchTheirWholeKeyTextOnly) {
  WithGameServices([] {
    auto p = CreateService<ParserMan>(CLSID_ParserMan);
    ASSERT_TRUE(p);
    EXPECT_EQ(ParserMan::GetInstance(), p.Get());
    struct Case {
      const char* line;
      int32_t expected;
    };
    // A line matches when it begins with the name, one blank, an equals sign and one blank, in the
    // same case. Once matched, the value is written even if no number follows: "Wind = abc" turns
    // the initial -1 into 0, while an unmatched line leaves -1. Digits are read up to the first
    // other character, so a trailing remark does no harm.
    for (Case c : {Case{"Wind = 7", 7}, Case{"Wind=7", -1}, Case{" Wind = 7", -1}, Case{"wind = 7", -1},
                   Case{"Wind  = 7", -1}, Case{"Wind = 12 // strong", 12}, Case{"Wind = ", 0},
                   Case{"Wind = abc", 0}, Case{"/Wind = 7", -1}, Case{"// Wind = 7", -1}}) {
      int32_t v = -1;
      p->AddInt("Wind", &v, 1);
      Parse(*p, c.line);
      EXPECT_EQ(v, c.expected) << c.line;
      EXPECT_EQ(p->GetNumKeys(), 0u);
    }
    // A key named with the first word of a longer key does not take its line.
    int32_t turn = -1, crates = -1;
    p->AddInt("Turn", &turn, 1);
    Parse(*p, "Turn Crates = 3");
    EXPECT_EQ(turn, -1);
    // The previous parse dropped Turn although no line matched it, so it is added again. It stands
    // before the longer key on purpose: a match on the first word alone would give it the 3.
    p->AddInt("Turn", &turn, 1);
    p->AddInt("Turn Crates", &crates, 1);
    Parse(*p, "Turn Crates = 3\nTurn = 9");
    EXPECT_EQ(crates, 3);
    EXPECT_EQ(turn, 9);
  });
}

TEST(ParserManTest, LinesEndAtAnyRunOfLineEnds) {
  WithGameServices([] {
    auto p = CreateService<ParserMan>(CLSID_ParserMan);
    for (const char* text : {"A = 1\nB = 2\nC = 3", "A = 1\r\nB = 2\r\nC = 3\r\n", "\n\nA = 1\n\n\r\nB = 2\rC = 3",
                             "/ comment\nA = 1\n/B = 9\nB = 2\nC = 3\n"}) {
      int32_t a = 0, b = 0, c = 0;
      p->AddInt("A", &a, 1);
      p->AddInt("B", &b, 1);
      p->AddInt("C", &c, 1);
      // In the last text "/B = 9" comes before "B = 2". With a capacity of one, taking the
      // commented line would leave 9 in b and no room for the real value.
      Parse(*p, text);
      EXPECT_EQ(a, 1) << text;
      EXPECT_EQ(b, 2) << text;
      EXPECT_EQ(c, 3) << text;
    }
  });
}

TEST(ParserManTest, EachTypeConvertsItsValue) {
  WithGameServices([] {
    auto p = CreateService<ParserMan>(CLSID_ParserMan);
    float gravity = 0;
    XString title[2];
    float offset[2] = {0, 0};
    float spot[3] = {0, 0, 0};
    float half[2] = {5, 5};
    int32_t team[4] = {-1, -1, -1, -1};
    bool flags[2] = {false, true};
    p->AddFloat("Gravity", &gravity, 1);
    p->AddString("Title", title, 2);
    p->AddVector2("BoggyBOffset", offset, 1);
    p->AddVector3("Spot", spot, 1);
    p->AddVector2("Half", half, 1);
    // The capacity counts lines, not values on a line: each further TeamControl line fills the
    // next element. For a vector one unit is the whole vector, which is why two or three floats
    // are registered above with a capacity of 1.
    p->AddInt("TeamControl", team, 4);
    p->AddBool("Flags", flags, 2);
    Parse(*p,
          "Gravity = -2.5e1\nTitle = Big Hit  \nTitle = second\nBoggyBOffset = (10,20)\nSpot = [1.5, -2,3]\n"
          "Half = (7)\nTeamControl = 1\nTeamControl = 0\nTeamControl = 2\nTeamControl = 3\nTeamControl = 9\n"
          "Flags = TRUE\nFlags = 0");
    EXPECT_FLOAT_EQ(gravity, -25.0f);
    EXPECT_STREQ(title[0].c_str(), "Big Hit  ");  // verbatim, trailing blanks included
    EXPECT_STREQ(title[1].c_str(), "second");
    EXPECT_FLOAT_EQ(offset[0], 10);
    EXPECT_FLOAT_EQ(offset[1], 20);
    EXPECT_FLOAT_EQ(spot[0], 1.5f);
    EXPECT_FLOAT_EQ(spot[1], -2);
    EXPECT_FLOAT_EQ(spot[2], 3);
    EXPECT_FLOAT_EQ(half[0], 7);
    EXPECT_FLOAT_EQ(half[1], 5);  // no "," for it: left alone
    // Four values fill the capacity in file order; the fifth line is ignored.
    EXPECT_EQ(team[0], 1);
    EXPECT_EQ(team[1], 0);
    EXPECT_EQ(team[2], 2);
    EXPECT_EQ(team[3], 3);
    EXPECT_TRUE(flags[0]);
    EXPECT_FALSE(flags[1]);
  });
}

TEST(ParserManTest, PropertiesStoreWithTheFieldsWidth) {
  WithGameServices([] {
    auto p = CreateService<ParserMan>(CLSID_ParserMan);
    ZelPtr<ParserProbeData> data(static_cast<ParserProbeData*>(
        static_cast<XContainer*>(ZelFactory<ParserProbeData>(ParserProbeData::StaticClass()))));
    ASSERT_TRUE(data);
    // Known values in fields that the first text does not set or sets narrowly, so a store wider
    // than its field shows up as damage to another one.
    data->Small = 0x11;
    data->Byte = 0x22;
    data->Word = 0x3333;
    data->Big = 77;
    auto* cls = static_cast<XContainerClass*>(ParserProbeData::StaticClass());
    for (uint32_t i = 0; i < cls->GetTotalFieldCount(); ++i) p->AddProperty(cls->GetFieldDescriptor(i), data.Get());
    // Fields of a kind the parser cannot convert are registered and counted too. Big has a line in
    // the text below and still keeps its 77.
    EXPECT_EQ(p->GetNumKeys(), 12u);
    Parse(*p,
          "Flag = true\nSmall = -3\nShort = -300\nCount = 123456\nMask = 5\nRatio = 0.25\nTitle = Hero\n"
          "Offset = (1.5,-4)\nBig = 99\nShorts = 4");
    EXPECT_TRUE(data->Flag);
    EXPECT_EQ(data->Small, -3);
    EXPECT_EQ(data->Byte, 0x22);   // no line: untouched
    EXPECT_EQ(data->Short, -300);
    EXPECT_EQ(data->Word, 0x3333);
    EXPECT_EQ(data->Count, 123456);
    EXPECT_EQ(data->Mask, 5u);
    EXPECT_FLOAT_EQ(data->Ratio, 0.25f);
    EXPECT_STREQ(data->Title.c_str(), "Hero");
    EXPECT_FLOAT_EQ(data->Offset.x, 1.5f);
    EXPECT_FLOAT_EQ(data->Offset.y, -4);
    EXPECT_EQ(data->Big, 77u);  // a kind the parser does not convert
    EXPECT_EQ(data->Shorts.GetCount(), 0u);
    // An 8-bit line writes one byte only, a 16-bit line two.
    for (uint32_t i = 0; i < cls->GetTotalFieldCount(); ++i) p->AddProperty(cls->GetFieldDescriptor(i), data.Get());
    Parse(*p, "Byte = 511\nWord = 65537\nFlag = 0");
    // 511 is 0x1FF and keeps its low byte, 0xFF; 65537 is 0x10001 and keeps its low 16 bits, 1.
    // Values out of range are cut, not clamped or refused, and Small and Short still hold what the
    // first text gave them.
    EXPECT_EQ(data->Byte, 0xFF);
    EXPECT_EQ(data->Small, -3);
    EXPECT_EQ(data->Word, 1);
    EXPECT_EQ(data->Short, -300);
    EXPECT_FALSE(data->Flag);
  });
}

TEST(ParserManTest, TheKeyTableHoldsNinetySixKeys) {
  WithGameServices([] {
    auto p = CreateService<ParserMan>(CLSID_ParserMan);
    int32_t values[97] = {};
    std::vector<std::string> names;
    for (int i = 0; i < 97; ++i) names.push_back(KeyName(i));
    for (int i = 0; i < 97; ++i) p->AddInt(names[i].c_str(), &values[i], 1);
    // The ninety-seventh add is dropped and the earlier keys stay, so K96 remains 0 below although
    // the text has a line for it.
    EXPECT_EQ(p->GetNumKeys(), 96u);
    Parse(*p, "K95 = 5\nK96 = 6");
    EXPECT_EQ(values[95], 5);
    EXPECT_EQ(values[96], 0);
  });
}

TEST(ParserManTest, LoadsThePackedFileAndParsesItsFiles) {
  WithGameServices([] {
    MountedFolder folder;
    const std::string packed = ParserMan::BuildPackedData(NumberedFiles());
    // With 206 entries the data begins at byte 1652.
    uint32_t offset2 = 0;
    // The packed file starts with a 4-byte count, followed by 8 bytes for each entry: offset, then
    // size. The data therefore begins at 4 + 206 * 8 = 1652, and offsets count from there, not
    // from the start of the file.
    std::memcpy(&offset2, packed.data() + 4 + 8 * 2, 4);
    ASSERT_EQ(packed.compare(1652 + offset2, 11, "Index = 2\nN"), 0);
    folder.Put("common/AllTxtFiles.bin", packed);

    auto p = CreateService<ParserMan>(CLSID_ParserMan);
    EXPECT_FALSE(p->IsFileLoaded(0));
    testing::internal::CaptureStdout();
    EXPECT_EQ(p->LoadConcatenatedFiles(), ZEL_OK);
    // The whole captured output is compared, so any other line printed during a successful load
    // would fail here.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Num files in ConcatFile (AllTxtFiles.bin): 206\n");
    for (int32_t i : {0, 2, 167, 205}) {
      int32_t index = -1;
      XString name;
      p->AddInt("Index", &index, 1);
      p->AddString("Name", &name, 1);
      EXPECT_TRUE(p->ParseFile(i));
      EXPECT_EQ(index, i);
      EXPECT_STREQ(name.c_str(), ParserMan::GetFileName(i));
    }
    const std::string bazooka = "Index = 2\nName = Weapons/Soldier/Bazooka.txt";
    ASSERT_EQ(p->GetFileSize(2), bazooka.size());
    // Built from pointer and size, so the check does not rely on a zero byte after the file's
    // text.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p->GetFileData(2)), p->GetFileSize(2)), bazooka);
    EXPECT_EQ(p->GetFileData(206), nullptr);

    // Removed from the task manager: every buffer is freed.
    SendDeath(p.Get());
    EXPECT_FALSE(p->IsFileLoaded(2));
    EXPECT_EQ(p->GetFileData(2), nullptr);
  });
}

TEST(ParserManTest, AFileNotLoadedDropsTheRegistrations) {
  WithGameServices([] {
    auto p = CreateService<ParserMan>(CLSID_ParserMan);
    int32_t v = 5;
    p->AddInt("Index", &v, 1);
    EXPECT_FALSE(p->ParseFile(3));
    // Keeping the keys after a failure would be dangerous: their destinations may be locals of the
    // caller, gone by the time the next text is parsed.
    EXPECT_EQ(p->GetNumKeys(), 0u);
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(p->ParseFile(-1));
    EXPECT_FALSE(p->ParseFile(206));
    // The next parse starts with no keys: the earlier destination is not written.
    Parse(*p, "Index = 9");
    EXPECT_EQ(v, 5);
  });
}

TEST(ParserManTest, BadPackedFilesAreRefusedWhole) {
  WithGameServices([] {
    const std::string good = ParserMan::BuildPackedData(NumberedFiles());
    struct Case {
      const char* what;
      std::string bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", ""});
    cases.push_back({"no whole count", good.substr(0, 3)});
    // The count still says 206, which needs 1652 bytes of header, but 804 are left. The table's
    // length has to be checked before an entry is read.
    cases.push_back({"table cut short", good.substr(0, 4 + 8 * 100)});
    cases.push_back({"last file cut short", good.substr(0, good.size() - 1)});
    std::string tooMany = good;
    PutLE32(tooMany, 0, 207);
    cases.push_back({"count above 206", tooMany});
    std::string pastEnd = good;
    // Near the top of the 32-bit range, so offset plus size wraps round to a small number:
    // 0xFFFFFFF0 + 0x20 would be 0x10. A bounds check that adds the two in 32 bits would accept
    // this entry, and the huge size in the next case wraps in the same way.
    PutLE32(pastEnd, 4 + 8 * 5, 0xFFFFFFF0u);  // offset of file 5
    cases.push_back({"offset past the end", pastEnd});
    std::string hugeSize = good;
    PutLE32(hugeSize, 4 + 8 * 7 + 4, 0xFFFFFFFFu);  // size of file 7
    cases.push_back({"size past the end", hugeSize});

    auto p = CreateService<ParserMan>(CLSID_ParserMan);
    // A good load first: a refused one must leave it as it was.
    testing::internal::CaptureStdout();
    ASSERT_EQ(p->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(good.data()), static_cast<uint32_t>(good.size())),
              ZEL_OK);
    testing::internal::GetCapturedStdout();
    for (const Case& c : cases) {
      testing::internal::CaptureStdout();
      EXPECT_EQ(p->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                        static_cast<uint32_t>(c.bytes.size())),
                ZEL_E_FAIL)
          << c.what;
      // The log line says why.
      EXPECT_NE(testing::internal::GetCapturedStdout().find("packed file refused"), std::string::npos) << c.what;
      // A loader that replaced files while reading would already have lost some of the earlier
      // ones when it met the bad entry, so the checks have to finish before the first buffer
      // changes.
      EXPECT_TRUE(p->IsFileLoaded(5)) << c.what;
      EXPECT_EQ(p->GetFileSize(7), NumberedFiles()[7].size()) << c.what;
    }

    // A packed file that cannot be opened leaves nothing loaded.
    MountedFolder folder;
    auto fresh = CreateService<ParserMan>(CLSID_ParserMan);
    EXPECT_LT(fresh->LoadConcatenatedFiles(), 0);
    EXPECT_FALSE(fresh->IsFileLoaded(0));

    // Fewer entries than the table: those given are loaded, the rest are not.
    std::vector<std::string> three = {"A = 1", "", "B = 2"};
    const std::string small = ParserMan::BuildPackedData(three);
    testing::internal::CaptureStdout();
    EXPECT_EQ(fresh->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(small.data()),
                                          static_cast<uint32_t>(small.size())),
              ZEL_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Num files in ConcatFile (AllTxtFiles.bin): 3\n", 0), 0u);
    EXPECT_TRUE(fresh->IsFileLoaded(1));
    // An empty file still counts as loaded. Size 0 therefore does not mean missing; IsFileLoaded
    // is what tells the two apart.
    EXPECT_EQ(fresh->GetFileSize(1), 0u);
    EXPECT_FALSE(fresh->IsFileLoaded(3));
    // A later, smaller packed file replaces the table of a larger one.
    testing::internal::CaptureStdout();
    ASSERT_EQ(p->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(small.data()), static_cast<uint32_t>(small.size())),
              ZEL_OK);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(p->IsFileLoaded(2));
    EXPECT_EQ(p->GetFileSize(2), 5u);
    EXPECT_FALSE(p->IsFileLoaded(5));
    EXPECT_EQ(p->GetFileData(5), nullptr);
  });
}

TEST(ParserManTest, AddedToTheTaskManagerItEmptiesItsTables) {
  WithGameServices([] {
    auto p = CreateService<ParserMan>(CLSID_ParserMan);
    const std::string packed = ParserMan::BuildPackedData({"A = 1"});
    testing::internal::CaptureStdout();
    p->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()), static_cast<uint32_t>(packed.size()));
    testing::internal::GetCapturedStdout();
    int32_t v = 0;
    p->AddInt("A", &v, 1);
    // The birth message clears both the keys and the loaded files, so loading and registering have
    // to come after the parser is added to the task manager, or the work is lost.
    EXPECT_EQ(SendBirth(p.Get()), 0);
    EXPECT_EQ(p->GetNumKeys(), 0u);
    EXPECT_FALSE(p->IsFileLoaded(0));
    EXPECT_EQ(p->LogicUpdate(0), kTaskStop);
  });
}

TEST(ParserManTest, LineAndTokenUtilities) {
  // ReadLine: the line, and the index after its run of line ends (-1 at the end of the text).
  struct LineCase {
    const char* text;
    int32_t length;
    const char* line;
    int32_t next;
  };
  // In "ab\r\ncd" the line ends at 2 and its run of line ends at 4, where the next line starts. A
  // run that reaches the end of the text gives -1, as do a length used up in mid-line and a zero
  // byte before the length is reached.
  for (LineCase c : {LineCase{"ab\r\ncd", 6, "ab", 4}, LineCase{"ab\n\n\n", 5, "ab", -1}, LineCase{"abc", 3, "abc", -1},
                     LineCase{"abcdef\n", 3, "abc", -1}, LineCase{"\nx", 2, "", 1}, LineCase{"ab\0cd\n", 6, "ab", -1}}) {
    XString line("old");
    EXPECT_EQ(ParserMan::ReadLine(c.text, line, c.length), c.next) << c.text;
    EXPECT_STREQ(line.c_str(), c.line) << c.text;
  }

  // NextToken: tokens of "Name = a,b;c\r" with ';' as the extra separator.
  const char* line = "Name = a,,b;c\r";
  uint32_t pos = 0;
  std::vector<std::string> tokens;
  std::vector<uint32_t> positions;
  for (int i = 0; i < 5; ++i) {
    // A new string for each round, because NextToken appends to the one it is given, as the "xyz"
    // check below shows.
    XString token;
    positions.push_back(ParserMan::NextToken(line, pos, token, ';'));
    tokens.push_back(token.c_str());
  }
  EXPECT_EQ(tokens, (std::vector<std::string>{"Name", "a", "", "b", "c"}));
  EXPECT_EQ(positions, (std::vector<uint32_t>{7, 9, 10, 12, 13}));
  EXPECT_EQ(pos, 13u);  // stopped at the carriage return
  XString appended("x");
  uint32_t p2 = 0;
  ParserMan::NextToken("yz\t\tw", p2, appended, 0);
  EXPECT_STREQ(appended.c_str(), "xyz");
  EXPECT_EQ(p2, 4u);

  char out[8];
  EXPECT_TRUE(ParserMan::MatchPrefix("Theme=Sewer", "Theme=", out, sizeof(out)));
  EXPECT_STREQ(out, "Sewer");
  EXPECT_FALSE(ParserMan::MatchPrefix("Them", "Theme=", out, sizeof(out)));
  EXPECT_TRUE(ParserMan::MatchPrefix("Theme=A very long name", "Theme=", out, sizeof(out)));
  // Eight bytes hold seven characters and the terminating zero. The result is still true, so the
  // return value does not tell the caller that the text was cut.
  EXPECT_STREQ(out, "A very ");  // cut to the buffer
}

}  // namespace
