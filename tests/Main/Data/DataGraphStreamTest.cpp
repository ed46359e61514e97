// Container graphs written to an object stream and read back, and data of an older class
// version read into the current classes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DataContainerSupport.h"
#include "DataGraphs.h"

using namespace DataTest;
using ::testing::IsEmpty;

namespace {

// Every container that a graph reaches, root first.
void Reach(XContainer* c, std::set<XContainer*>& out) {
  if (!c || !out.insert(c).second) return;
  XContainerClass* cls = c->GetContainerClass();
  for (uint32_t i = 0; i < cls->GetTotalFieldCount(); ++i) {
    XFieldDescriptor* d = cls->GetFieldDescriptor(i);
    if (d->GetType() != XCtr::ContainerTypeInfo::Instance()) continue;
    if (d->IsMField()) {
      uint32_t n = 0;
      auto* e = static_cast<XContainer* const*>(static_cast<XMFDescriptor*>(d)->GetFieldData(c, &n));
      for (uint32_t k = 0; k < n; ++k) Reach(e[k], out);
    } else {
      Reach(static_cast<XSFCtrDescriptor*>(d)->GetValue(c), out);
    }
  }
}

}  // namespace

TEST(DataGraphStream, SaveGraphReadsBackEqualFieldByField) {
  auto save = MakeSave();
  GraphTapeOut out;
  ASSERT_GE(save->Write(&out), 0);

  GraphTapeIn in(out.tape);
  auto read = Make<SaveGameData>();
  ASSERT_GE(read->Read(&in), 0);
  EXPECT_TRUE(in.tape.empty()) << "everything written was read";
  EXPECT_THAT(Differences(save, read), IsEmpty());

  // The copy is a graph of its own: no record is shared with the original.
  std::set<XContainer*> a, b;
  Reach(save, a);
  Reach(read, b);
  EXPECT_EQ(a.size(), 1u + 2 * (1 + 4) + 2 * (1 + 1 + 48) + 1);
  EXPECT_EQ(b.size(), a.size());
  for (XContainer* c : b) EXPECT_EQ(a.count(c), 0u);
  EXPECT_EQ(DataElement<TeamData>(read->m_Team, 1)->GetDeathMatchRank()->GetGamesWon(), 112u);
  EXPECT_EQ(
      DataElement<WeaponSchemeData>(DataElement<SchemeData>(read->m_Scheme, 0)->m_WeaponData, 0)->GetAmmo(),
      0xFFFFFFFFu);
}

// Data of class version 1 lacks the version-2 fields: they keep their defaults, and every
// other field is read in its place.
TEST(DataGraphStream, OlderClassVersionLeavesNewerFieldsAtDefaults) {
  struct Case {
    const char* name;
    ZelPtr<XContainer> source;
    std::set<std::string> newer;
  };
  Case cases[] = {
      {"TeamData",
       ZelPtr<XContainer>(MakeTeam(1).Get()),
       {"VunkClasses", "GraveStone", "Fort", "SkinColour"}},
      {"SaveGameData", ZelPtr<XContainer>(MakeSave().Get()), {"CoinCrateCollected"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphTapeOut out;
    ASSERT_GE(c.source->Write(&out), 0);
    // What a version-1 writer gave: the same items without the newer fields.
    Tape older;
    for (const TapeItem& item : out.tape)
      if (!c.newer.count(item.name)) older.push_back(item);
    ASSERT_LT(older.size(), out.tape.size());

    GraphTapeIn in(older);
    in.classVersions[c.source->GetClass()] = 1;
    ZelPtr<XContainer> read(static_cast<XContainer*>(c.source->GetClass()->CreateInstance()));
    ASSERT_GE(read->Read(&in), 0);
    EXPECT_TRUE(in.tape.empty());
    auto differences = Differences(c.source, read);
    EXPECT_EQ(std::set<std::string>(differences.begin(), differences.end()), c.newer);

    // The newer fields hold exactly what a new object holds.
    ZelPtr<XContainer> fresh(static_cast<XContainer*>(c.source->GetClass()->CreateInstance()));
    XContainerClass* cls = read->GetContainerClass();
    for (const std::string& name : c.newer)
      EXPECT_TRUE(cls->FindFieldByName(name.c_str())->IsFieldEqual(read, fresh)) << name;

    // The full data at the current version reads back whole.
    GraphTapeIn current(out.tape);
    ZelPtr<XContainer> again(static_cast<XContainer*>(c.source->GetClass()->CreateInstance()));
    ASSERT_GE(again->Read(&current), 0);
    EXPECT_THAT(Differences(c.source, again), IsEmpty());
  }
}

TEST(DataGraphStream, ACutStreamFailsTheRead) {
  auto save = MakeSave();
  GraphTapeOut out;
  ASSERT_GE(save->Write(&out), 0);
  for (size_t keep : {size_t{0}, size_t{5}, out.tape.size() / 2, out.tape.size() - 1}) {
    Tape cut(out.tape.begin(), out.tape.begin() + static_cast<std::ptrdiff_t>(keep));
    GraphTapeIn in(cut);
    auto read = Make<SaveGameData>();
    EXPECT_LT(read->Read(&in), 0) << keep;
  }
}
