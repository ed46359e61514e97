// The turn state tree: a full record through tree, text, blob and back; the text's form; the
// node counts and name hashes of the key tables; the reader's bounds on hostile texts.
#include "VunksVUD/Async/TurnStateTree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "Support/LogCapture.h"
#include "TurnRecordSamples.h"
#include "VunksVUD/Async/TurnBlob.h"
#include "VunksVUD/Async/TurnKeys.h"
#include "VunksVUD/Online/DataStruct.h"

namespace {

using AsyncTest::NewRecord;

// The GUID passed to WriteStateTree throughout; it matches none of the GUIDs in the slot test's
// cases, so a slot that holds it was filled by the writer.
constexpr const char* kUser = "11112222-3333-4444-5555-666677778888";

std::string TextOf(const DataStructTree& tree) {
  std::string text;
  tree.WriteText(&text);
  return text;
}

// Value nodes (everything but objects) below node.
uint32_t CountValues(const DataStruct* node) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < node->GetChildCount(); ++i) {
    const DataStruct* child = node->GetChild(i);
    // An object adds only what lies below it, so an empty object counts as 0.
    n += child->GetType() == DataStruct::kObject ? CountValues(child) : 1;
  }
  return n;
}

template <class T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The whole trip: the record written to a tree, the tree packed as a blob, the blob read back.
void RoundTrip(uint32_t landChanges) {
  std::unique_ptr<AsyncTurnRecord> local = AsyncTest::FullRecord(landChanges);
  DataStructTree tree;
  WriteStateTree(*local, kUser, tree);
  TurnBlob blob;
  ASSERT_TRUE(blob.Build(tree));
  std::unique_ptr<AsyncTurnRecord> received = NewRecord();
  TurnBlob reader;
  ASSERT_TRUE(reader.ReadReceived(blob.GetData(), blob.GetLength(), *received));

  // What the trip changes: the flag is always written false, the reader counts the land
  // changes it found, and the set-up's war zone does not travel.
  std::unique_ptr<AsyncTurnRecord> expected = NewRecord();
  // A byte copy of the whole record takes its padding along, which the SameBytes of the full
  // records at the end depends on.
  std::memcpy(static_cast<void*>(expected.get()), local.get(), sizeof *local);
  expected->udlc = 0;
  expected->startState.landChangeNodes = expected->endState.landChangeNodes = landChanges;

  EXPECT_EQ(received->gameType, expected->gameType);
  // Literals, here and further down, pin the value itself; a comparison with expected alone would
  // also pass if the sample had left the field unset.
  EXPECT_EQ(received->dataVersion, 20u);
  EXPECT_EQ(received->deviceType, expected->deviceType);
  EXPECT_TRUE(SameBytes(received->playerGuids, expected->playerGuids));
  EXPECT_TRUE(SameBytes(received->setup, expected->setup));
  // A two-byte UTF-8 letter, quotes and a backslash inside a name: characters that would break the
  // quoted text if they were not escaped on the way out and restored on the way in.
  EXPECT_STREQ(received->setup.teamBlocks[1].teamName, "Caf\xC3\xA9 \"Crew\" \\ 2");
  EXPECT_STREQ(received->setup.teamBlocks[0].vunkNames[3], "Ren\xC3\xA9\"0\\3");
  EXPECT_TRUE(SameBytes(received->hands, expected->hands));
  EXPECT_TRUE(SameBytes(received->hasHand, expected->hasHand));
  EXPECT_TRUE(SameBytes(received->cardPlays, expected->cardPlays));
  EXPECT_TRUE(SameBytes(received->cardPlayData, expected->cardPlayData));
  EXPECT_TRUE(SameBytes(received->cardPlayValues, expected->cardPlayValues));
  EXPECT_EQ(received->turnRestarted, 1);
  // ASSERT ends the trip at the first differing entry instead of reporting every later one as
  // well.
  for (uint32_t i = 0; i < AsyncTurnRecord::kMaxPads; ++i)
    ASSERT_TRUE(received->padBuffer[i] == expected->padBuffer[i]) << "pad entry " << i;
  // 4294967295 is 2^32 - 1, the largest 32-bit value; a detour through a signed 32-bit integer
  // would turn it into -1.
  EXPECT_EQ(received->padBuffer[0].GetButtons(), 4294967295u);
  EXPECT_EQ(received->padCount, 2500u);
  EXPECT_EQ(received->turnsPlayed, expected->turnsPlayed);
  EXPECT_EQ(received->udlc, 0);
  // Both level blocks get the same checks. The parts are compared before the whole block, so that
  // a failure names the part, while the comparison of the whole catches what no part covers.
  for (const auto& [got, want] : {std::pair{&received->startState, &expected->startState},
                                  std::pair{&received->endState, &expected->endState}}) {
    for (uint32_t t = 0; t < 2; ++t) {
      for (uint32_t w = 0; w < 4; ++w)
        EXPECT_TRUE(SameBytes(got->teams[t].vunks[w], want->teams[t].vunks[w])) << "team " << t << " Vunk " << w;
      EXPECT_TRUE(SameBytes(got->teams[t], want->teams[t])) << "team " << t;
    }
    EXPECT_TRUE(SameBytes(got->mines, want->mines));
    EXPECT_TRUE(SameBytes(got->magnets, want->magnets));
    EXPECT_TRUE(SameBytes(got->sentryGuns, want->sentryGuns));
    EXPECT_EQ(got->sentryGuns[3].team, -1);
    EXPECT_TRUE(SameBytes(got->fires, want->fires));
    EXPECT_TRUE(SameBytes(got->crates, want->crates));
    EXPECT_TRUE(SameBytes(got->gravestones, want->gravestones));
    EXPECT_TRUE(SameBytes(got->blackHoles, want->blackHoles));
    EXPECT_TRUE(SameBytes(got->cards, want->cards));
    EXPECT_EQ(got->cards[5].card, -1);
    EXPECT_TRUE(SameBytes(got->landChanges, want->landChanges));
    EXPECT_EQ(got->teams[0].vunks[0].heldPoseAnim, -1);
    EXPECT_EQ(got->teams[1].ammo[0], 255);
    EXPECT_TRUE(SameBytes(*got, *want));
  }
  EXPECT_EQ(received->turnSeed, expected->turnSeed);
  EXPECT_TRUE(SameBytes(received->randomState, expected->randomState));
  EXPECT_TRUE(SameBytes(*received, *expected));
}

TEST(TurnStateTreeTest, AFullRecordComesBackFieldByFieldThroughTheBlob) {
  // The second call runs at the limit itself, where an off-by-one in the writer or the reader
  // would lose the last land change.
  RoundTrip(2047);
  RoundTrip(AsyncLevelState::kMaxLandChanges);
}

TEST(TurnStateTreeTest, TheUserTakesTheFirstEmptyPlayerSlot) {
  struct Case {
    const char* first;
    const char* second;
    const char* wantFirst;
    const char* wantSecond;
  } cases[] = {
      {"", "", kUser, ""},
      {"aaaabbbb-cccc-dddd-eeee-ffff00001111", "", "aaaabbbb-cccc-dddd-eeee-ffff00001111", kUser},
      {"aaaabbbb-cccc-dddd-eeee-ffff00001111", "99990000-cccc-dddd-eeee-ffff00001111",
       "aaaabbbb-cccc-dddd-eeee-ffff00001111", "99990000-cccc-dddd-eeee-ffff00001111"},
  };
  // An empty string is a free slot. With both slots taken, the last case, kUser is written to
  // neither and the GUIDs stay as they were.
  for (const Case& c : cases) {
    std::unique_ptr<AsyncTurnRecord> r = NewRecord();
    std::strcpy(r->playerGuids[0], c.first);
    std::strcpy(r->playerGuids[1], c.second);
    DataStructTree tree;
    WriteStateTree(*r, kUser, tree);
    EXPECT_STREQ(tree.GetString(XString("PA.0"), XString()).c_str(), c.wantFirst);
    EXPECT_STREQ(tree.GetString(XString("PA.1"), XString()).c_str(), c.wantSecond);
  }
}

TEST(TurnStateTreeTest, TheTextHasItsFixedForm) {
  DataStructTree tree;
  // The last argument names the object that takes the value: empty means the root, and "S" in the
  // next call creates that object, as the expected text shows.
  tree.SetInteger(5, XString("VE"), XString());
  tree.SetBoolean(true, XString("MT"), XString("S"));
  EXPECT_EQ(TextOf(tree), "{\n\"VE\" : 5 \n,\n\"S\" : \n\t{\n\"MT\" : true\n\t}\n\n}\n");
  // A real is written as a caret and the bytes of its single, lowest byte first: 1.0 is
  // 0x3F800000, so 00 00 80 3F; -2.5 is 0xC0200000, so 00 00 20 C0.
  EXPECT_EQ(EncodeDataStructReal(1.0), "^0000803F");
  EXPECT_EQ(EncodeDataStructReal(-2.5), "^000020C0");
  DataStructTree read;
  // Only upper-case digits after the caret make a real; the same text with a lower-case f stays a
  // plain string.
  ASSERT_EQ(read.ParseInto("{\"A\" : \"^0000803F\", \"B\" : \"^0000803f\"}"), DataStructTree::kOk);
  EXPECT_EQ(read.GetReal(XString("A"), nullptr, 0.0), 1.0);
  EXPECT_STREQ(read.GetString(XString("B"), XString()).c_str(), "^0000803f");
}

TEST(TurnStateTreeTest, OneLevelBlockWritesItsNodeCount) {
  for (uint32_t changes : {0u, 3u, 2048u}) {
    std::unique_ptr<AsyncTurnRecord> r = NewRecord();
    r->startState.landChangeCount = changes;
    DataStructTree tree;
    // The root is counted from, but the objects L and SOT on the path add nothing, being no
    // values. With 3 changes the sum is 2499 + 12 + 16 = 2527, with 2048 it is 10707.
    WriteLevelStateKeys(r->startState, "L.SOT", tree);
    // 2,499 values, four per land change, and the class of each sentry gun and the Vunk of
    // each gravestone.
    EXPECT_EQ(CountValues(tree.GetRoot()), 2499u + 4u * changes + 8u + 8u) << changes << " changes";
  }
}

TEST(TurnStateTreeTest, NoTwoSiblingsOfTheKeyTablesHashAlike) {
  // The hash starts at 5381 and, for each character, multiplies by 33 and then XORs the character
  // in: "A" gives 177573 ^ 65 = 177636.
  EXPECT_EQ(DataStructNameHash(""), 5381u);
  EXPECT_EQ(DataStructNameHash("A"), (5381u * 33u) ^ 'A');
  EXPECT_EQ(DataStructNameHash("AB"), (((5381u * 33u) ^ 'A') * 33u) ^ 'B');
  const auto sets = TurnTreeSiblingNames();
  // Pins the size of the last set, so that a table cut short cannot pass the loop below just by
  // having fewer names to collide.
  EXPECT_EQ(sets.back().size(), 8192u);
  for (const auto& names : sets) {
    std::set<uint32_t> hashes;
    std::set<std::string> distinct;
    for (const char* name : names) {
      distinct.insert(name);
      hashes.insert(DataStructNameHash(name));
    }
    // Fewer hashes than distinct names means that two different names collide; a name listed twice
    // is caught separately below, so the two mistakes are told apart.
    EXPECT_EQ(hashes.size(), distinct.size()) << "a set starting with " << names.front();
    EXPECT_EQ(distinct.size(), names.size()) << "a name twice in the set starting with " << names.front();
  }
  EXPECT_EQ(VunkTurnKeys().count, 92u);
}

TEST(TurnStateTreeTest, TheReaderBoundsWhatItReads) {
  const std::string longTeam(40, 'T');
  const std::string longVunk(33, 'V');
  struct Case {
    const char* what;
    std::string text;
    std::function<void(const AsyncTurnRecord&)> check;
  } cases[] = {
      {"three teams fill two blocks",
       R"({"TS" : {"0" : {"TN" : "A"}, "1" : {"TN" : "B"}, "2" : {"TN" : "C"}}})",
       [](const AsyncTurnRecord& r) {
         EXPECT_STREQ(r.setup.teamBlocks[0].teamName, "A");
         EXPECT_STREQ(r.setup.teamBlocks[1].teamName, "B");
       }},
      {"land changes by position",
       R"({"L" : {"SOT" : {"LCEC" : 3, "LCE" : {"0" : {"X" : "^0000803F", "TY" : 0},)"
       R"( "2" : {"Y" : "^00000040", "TY" : 1}, "7" : {"V" : "^00004040"}}}}})",
       [](const AsyncTurnRecord& r) {
         // Land changes fill the array in the order found, whatever their names: nodes "0", "2"
         // and "7" become entries 0, 1 and 2. A missing Y reads as -1, a missing TY as 0xFFFFFFFF,
         // and entry 3, which has no node, stays 0.
         const AsyncLevelState& b = r.startState;
         EXPECT_EQ(b.landChangeCount, 3u);
         EXPECT_EQ(b.landChangeNodes, 3u);
         EXPECT_EQ(b.landChanges[0].x, 1.0f);
         EXPECT_EQ(b.landChanges[0].y, -1.0f);
         EXPECT_EQ(b.landChanges[0].kind, 0u);
         EXPECT_EQ(b.landChanges[1].y, 2.0f);
         EXPECT_EQ(b.landChanges[1].kind, 1u);
         EXPECT_EQ(b.landChanges[2].size, 3.0f);
         EXPECT_EQ(b.landChanges[2].kind, 0xFFFFFFFFu);
         EXPECT_EQ(b.landChanges[3].x, 0.0f);
       }},
      {"a start without an end",
       R"({"L" : {"SOT" : {"LT" : 77}}})",
       [](const AsyncTurnRecord& r) {
         EXPECT_EQ(r.startState.gameTime, 77u);
         std::unique_ptr<AsyncTurnRecord> zero = NewRecord();
         EXPECT_TRUE(SameBytes(r.endState, zero->endState));
       }},
      {"long names are cut with a NUL left",
       "{\"TS\" : {\"0\" : {\"TN\" : \"" + longTeam + "\", \"WN\" : {\"0\" : \"" + longVunk + "\"}}}}",
       [](const AsyncTurnRecord& r) {
         // Both names, of 40 and of 33 characters, are cut to 31.
         EXPECT_EQ(std::string(r.setup.teamBlocks[0].teamName), std::string(31, 'T'));
         EXPECT_EQ(std::string(r.setup.teamBlocks[0].vunkNames[0]), std::string(31, 'V'));
       }},
      {"integers keep their field's width, other types read as defaults",
       R"({"MT" : 4294967297, "S" : "7", "NTP" : -1, "PD" : {"0" : {"PC" : 65537, "PCO" : 261}},)"
       R"( "L" : {"SOT" : {"T" : {"0" : {"CWID" : 258}}}}})",
       [](const AsyncTurnRecord& r) {
         // Only the low bits that fit the field are kept: 4294967297 is 2^32 + 1 and leaves 1,
         // 65537 leaves 1 in 16 bits, 261 (0x105) leaves 5 and 258 (0x102) leaves 2 in 8 bits. The
         // seed given as the string "7" is no number and reads as 0.
         EXPECT_EQ(r.gameType, 1u);
         EXPECT_EQ(r.setup.seed, 0u);
         EXPECT_EQ(r.turnsPlayed, 0xFFFFFFFFu);
         EXPECT_EQ(r.padBuffer[0].GetRunLength(), 1u);
         EXPECT_EQ(r.padBuffer[0].GetKind(), 5u);
         EXPECT_EQ(r.startState.teams[0].currentVunk, 2u);
       }},
      {"numbers beyond a single become infinities, beyond an integer its largest value",
       R"({"L" : {"SOT" : {"WAL" : 1e300, "WS" : -1e300, "LT" : 1e300, "LCE" : {"0" : {"X" : 1e39}}}}})",
       [](const AsyncTurnRecord& r) {
         // The largest single is about 3.4e38, so 1e300 and 1e39 both overflow to infinity. The
         // integer field stops at its maximum instead of wrapping as integer nodes do. Reading
         // accepts all this; it is CheckReceivedRecord that turns the record down.
         EXPECT_EQ(r.startState.waterLevel, std::numeric_limits<float>::infinity());
         EXPECT_EQ(r.startState.windSpeed, -std::numeric_limits<float>::infinity());
         EXPECT_EQ(r.startState.gameTime, 0xFFFFFFFFu);
         EXPECT_EQ(r.startState.landChanges[0].x, std::numeric_limits<float>::infinity());
         EXPECT_FALSE(CheckReceivedRecord(r));
       }},
      {"a stone names its Vunk, and one of an older record names none; a gun without its class reads 0",
       R"({"L" : {"EOT" : {"GR" : {"0" : {"VI" : 6, "TY" : 3}, "1" : {"TY" : 4}},)"
       R"( "SG" : {"0" : {"WCL" : 3}, "1" : {"WH" : 50}}}}})",
       [](const AsyncTurnRecord& r) {
         const AsyncLevelState& b = r.endState;
         EXPECT_EQ(b.gravestones[0].vunkIndex, 6);
         // A missing VI has a marker of its own, whereas a missing WCL below simply reads as 0.
         EXPECT_EQ(b.gravestones[1].vunkIndex, AsyncGravestoneState::kNoVunk);
         EXPECT_EQ(b.gravestones[1].style, 4u);
         EXPECT_EQ(b.sentryGuns[0].ownerClass, 3u);
         EXPECT_EQ(b.sentryGuns[1].ownerClass, 0u);
         EXPECT_EQ(b.sentryGuns[1].health, 50u);
       }},
      {"text that does not parse leaves a zero record", "{\"MT\" : 1",
       [](const AsyncTurnRecord& r) {
         // The closing brace is missing, so even the MT that was readable before the end must not
         // show up in the record.
         std::unique_ptr<AsyncTurnRecord> zero = NewRecord();
         EXPECT_TRUE(SameBytes(r, *zero));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<AsyncTurnRecord> r = NewRecord();
    std::memset(static_cast<void*>(r.get()), 0x5A, sizeof *r);  // the reader clears what was there
    ReadStateTree(c.text.c_str(), *r);
    c.check(*r);
  }
}

TEST(TurnStateTreeTest, AMissingEntryNodeLeavesItsEntry) {
  AsyncLevelState block;
  std::memset(static_cast<void*>(&block), 0, sizeof block);
  // 99 marks entries the reader has not touched. Unlike ReadStateTree, ReadLevelStateKeys does not
  // clear the block first, so the mark survives where no node exists.
  for (AsyncMagnetState& magnet : block.magnets) magnet.health = 99;
  DataStructTree tree;
  ASSERT_EQ(tree.ParseInto(R"({"L" : {"SOT" : {"MAG" : {"4" : {"WH" : 4}, "6" : {"WH" : 6}}}}})"), DataStructTree::kOk);
  ReadLevelStateKeys(block, "L.SOT", tree);
  EXPECT_EQ(block.magnets[4].health, 4u);
  // Magnets are matched by name, not by position as land changes are: "6" fills entry 6 and the
  // gap at 5 stays.
  EXPECT_EQ(block.magnets[5].health, 99u);
  EXPECT_EQ(block.magnets[6].health, 6u);
  EXPECT_EQ(block.magnets[3].health, 99u);
}

// The same three nodes in opposite orders must give identical records, which a reader that expects
// the nodes in one fixed order would not manage.
TEST(TurnStateTreeTest, TheOrderOfACreaturesNodesDoesNotMatter) {
  std::unique_ptr<AsyncTurnRecord> a = NewRecord(), b = NewRecord();
  ReadStateTree(R"({"L" : {"SOT" : {"T" : {"0" : {"W" : {"0" : {"WFR" : true, "WD" : false, "WX" : "^0000803F"}}}}}}})",
                *a);
  ReadStateTree(R"({"L" : {"SOT" : {"T" : {"0" : {"W" : {"0" : {"WX" : "^0000803F", "WD" : false, "WFR" : true}}}}}}})",
                *b);
  EXPECT_EQ(a->startState.teams[0].vunks[0].facingRight, 1);
  EXPECT_EQ(a->startState.teams[0].vunks[0].position[0], 1.0f);
  EXPECT_TRUE(SameBytes(*a, *b));
}

TEST(TurnStateTreeTest, PadEntriesEndAtTheFirstThatLastsNoTick) {
  std::unique_ptr<AsyncTurnRecord> r = NewRecord();
  r->padCount = 4;
  r->padBuffer[1].SetRunLength(3);  // after an entry of no ticks: never written
  DataStructTree tree;
  WriteStateTree(*r, kUser, tree);
  // Entry 0 lasts no tick, so nothing is written and the PD object is not even created; PBS still
  // carries padCount as it stands, 4.
  EXPECT_EQ(tree.FindObject(XString("PD")), nullptr);
  EXPECT_EQ(tree.GetInteger(XString("PBS"), -1), 4);

  r->padBuffer[0].SetRunLength(2);
  r->padBuffer[2].SetRunLength(0);
  DataStructTree two;
  WriteStateTree(*r, kUser, two);
  ASSERT_NE(two.FindObject(XString("PD")), nullptr);
  // The run lengths are now 2, 3 and 0, so entries 0 and 1 are written and the third ends the
  // list.
  EXPECT_EQ(two.FindObject(XString("PD"))->GetChildCount(), 2u);
}

TEST(TurnStateTreeTest, HexDigitsAreUpperCase) {
  const uint8_t bytes[] = {0x00, 0x9F, 0xA5, 0xFF};
  // Two digits for each of the four bytes and the closing NUL.
  char text[9];
  BytesToHex(text, bytes, 4);
  EXPECT_STREQ(text, "009FA5FF");
  uint8_t back[4] = {};
  HexToBytes(back, text, 4);
  EXPECT_EQ(std::memcmp(back, bytes, 4), 0);
  // The count is in bytes, not digits: "ff" gives 0x00 and "0A" gives 0x0A. A character that is no
  // upper-case hex digit therefore cannot be told from a real 0.
  HexToBytes(back, "ff0A", 2);
  EXPECT_EQ(back[0], 0x00);  // lower case reads as 0
  EXPECT_EQ(back[1], 0x0A);
  EXPECT_EQ(HexDigitValue('F'), 15u);
  EXPECT_EQ(HexDigitValue('f'), 0u);
  EXPECT_EQ(HexDigitValue('G'), 0u);
}

}  // namespace
