// Game data graphs in binary object archives: a save written and loaded back, and an archive
// written by an older version of TeamData.
#include "DataArchiveTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DataContainerSupport.h"
#include "DataGraphs.h"
#include "VunksVUD/Data/DataIds.h"
#include "XBase/XMemoryStream.h"
#include "XCtr/BinaryObjectStream.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/XCtrIds.h"
#include "XCtr/ZelLoadObjectFile.h"

using namespace DataTest;
using ::testing::IsEmpty;

namespace {

// An id of its own lets both versions of the class be registered side by side, and lets the
// archive's type record be found for retyping.
ZEL_GUID(CLSID_TeamDataVersion1, 0x5d0c7f2e, 0x3b61, 0x4a8e, 0x9c, 0x0d, 0x6e, 0x21, 0x8f, 0x4b, 0x73, 0xa5);

}  // namespace

// TeamData as class version 1 wrote it: the same fields without the version-2 ones, in the
// same order (the records are TeamData's own, so the values come from the same members).
template <class D>
bool CreateLike(XContainerClass* cls, const XFieldDescriptor* d) {
  // Tests one descriptor kind. False means that nothing was created, so the caller can go on to
  // the next kind.
  if (!dynamic_cast<const D*>(d)) return false;
  D::Create(cls, static_cast<const typename D::Record*>(d->GetRecord()));
  return true;
}

// Derives from TeamData so that its objects have the same members at the same offsets; the
// borrowed field records then fit them, and the objects can stand in a save's team list.
class TeamDataVersion1 : public TeamData {
  ZEL_DECLARE_CLASS(TeamDataVersion1, XContainerClass)

 public:
  static ZelResult InitClass(ZelClass* zcls) {
    auto* cls = static_cast<XContainerClass*>(zcls);
    // The records come from TeamData's descriptors, which must exist first.
    if (ZelResult r = ZelInitializeClass(TeamData::StaticClass()); r < 0) return r;
    auto* current = static_cast<XContainerClass*>(TeamData::StaticClass());
    // Without fields to copy, the class would be set up empty and the test would compare nothing,
    // so this counts as a failure.
    if (current->GetFieldCount() == 0) return ZEL_E_FAIL;
    for (uint32_t i = 0; i < current->GetFieldCount(); ++i) {
      const XFieldDescriptor* d = current->GetOwnFieldDescriptor(i);
      // The newer fields are recognised by their "Schema" attribute group and left out: 31 fields
      // less 4 leaves 27.
      if (d->FindAttributeGroup("Schema")) continue;
      const XFieldRecord* r = d->GetRecord();
      // The || chain stops at the first kind that fits, so a field gets at most one descriptor.
      const bool made = CreateLike<XSFStringDescriptor>(cls, d) || CreateLike<XSFUint32Descriptor>(cls, d) ||
                        CreateLike<XSFUint64Descriptor>(cls, d) || CreateLike<XSFUint8Descriptor>(cls, d) ||
                        CreateLike<XSFBoolDescriptor>(cls, d) || CreateLike<XSFCtrDescriptor>(cls, d);
      if (made) continue;
      if (d->IsMField()) {
        XMFDescriptor::Create(cls, r);
        continue;
      }
      // A field of an unknown kind stops the set-up, rather than being dropped and moving the
      // fields after it.
      return ZEL_E_FAIL;
    }
    // Comes last, once all descriptors are attached to the class.
    return XContainerClass::Initialize(cls);
  }
};

ZEL_CLASS_RECORD(TeamDataVersion1, "TeamDataVersion1", CLSID_TeamDataVersion1, nullptr, 1);
XContainerClass TeamDataVersion1::s_Class(&s_TeamDataVersion1_Record, XContainer::StaticClass(),
                                          &ZelFactory<TeamDataVersion1>, kZelCategoryContainer,
                                          &TeamDataVersion1::InitClass);

// Kept outside the unnamed namespace so that it can be called from elsewhere; the class has to be
// registered before an object of it is archived.
void RegisterDataTestClasses() { ZelRegisterClass(TeamDataVersion1::StaticClass()); }

namespace {

std::vector<uint8_t> WriteArchive(XContainer* root, bool otherClasses = false) {
  ZelPtr<XMemoryStream> memory(XMemoryStream::CreateInstance());
  ZelPtr<XBinaryObjectOut> out(static_cast<XBinaryObjectOut*>(
      static_cast<IXObjectOutputStream*>(XBinaryObjectOut::StaticClass()->CreateInstance())));
  // Must be switched on when a field holds an object of a class other than its declared one, as
  // the older teams do below.
  out->SetWritesObjectsOfOtherClasses(otherClasses);
  EXPECT_GE(out->SetStream(memory), 0);
  EXPECT_EQ(out->WriteObject(root, nullptr, false), ZEL_OK);
  out->SetStream(nullptr);
  // Copies the bytes out, because the memory stream goes away with this function.
  return std::vector<uint8_t>(memory->GetData(), memory->GetData() + memory->GetSize());
}

ZelPtr<SaveGameData> LoadSave(const std::vector<uint8_t>& bytes, ZelResult* result) {
  IXSerializable* root = nullptr;
  *result = ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root,
                                    SaveGameData::StaticClass());
  // The plain cast relies on the load having been given SaveGameData as the root class; a failed
  // load leaves root null and gives an empty pointer.
  ZelPtr<SaveGameData> save(root ? static_cast<SaveGameData*>(root) : nullptr);
  if (root) root->Release();  // the held pointer keeps it
  return save;
}

// Rewrites the archive's type record of class from as class to (id, name, version).
void RetypeClass(std::vector<uint8_t>& bytes, const _ZELGUID& from, const _ZELGUID& to, const char* name) {
  using namespace BinaryObjectStream;
  // Type records have a fixed size and start right after the header; the first one with another
  // tag ends the walk.
  for (size_t at = kHeaderSize; at + kTypeRecordSize <= bytes.size(); at += kTypeRecordSize) {
    uint8_t* record = bytes.data() + at;
    if (std::memcmp(record, kTypeTag, 4) != 0) break;
    // Within a record the class id sits at byte 16 and the name at byte 32.
    if (std::memcmp(record + 16, &from, sizeof(_ZELGUID)) != 0) continue;
    std::memcpy(record + 16, &to, sizeof(_ZELGUID));
    // The field is cleared first, since the new name is shorter: "TeamData" copied over
    // "TeamDataVersion1" would otherwise keep the old tail. Other bytes of the record stay as the
    // older class wrote them.
    std::memset(record + 32, 0, kTypeNameSize);
    std::memcpy(record + 32, name, std::strlen(name));
    return;
  }
  // Without this failure the archive would go on unchanged, and the caller would test something
  // else.
  ADD_FAILURE() << "no type record of the class";
}

}  // namespace

TEST(DataArchive, SaveGraphReadsBackEqualFieldByField) {
  auto save = MakeSave();
  // One rank record in two fields: the archive keeps it one object.
  auto* team0 = DataElement<TeamData>(save->m_Team, 0);
  team0->SetNetworkFriendlyRank(team0->GetNetworkRank());

  const std::vector<uint8_t> bytes = WriteArchive(save);
  ASSERT_GE(bytes.size(), BinaryObjectStream::kHeaderSize);
  EXPECT_EQ(std::memcmp(bytes.data(), BinaryObjectStream::kArchiveTag, 4), 0);

  ZelResult r = ZEL_OK;
  auto read = LoadSave(bytes, &r);
  ASSERT_EQ(r, ZEL_OK);
  ASSERT_NE(read.Get(), nullptr);
  EXPECT_NE(read.Get(), save.Get());
  // The pointer checks on either side matter as well: equal fields alone would not show that the
  // loaded graph is a separate one.
  EXPECT_THAT(Differences(save, read), IsEmpty());
  auto* readTeam0 = DataElement<TeamData>(read->m_Team, 0);
  ASSERT_NE(readTeam0, nullptr);
  EXPECT_NE(readTeam0, team0);
  // Compares pointers, not values: after loading, both fields must lead to one object again
  // instead of two equal copies.
  EXPECT_EQ(readTeam0->GetNetworkFriendlyRank(), readTeam0->GetNetworkRank());
  EXPECT_EQ(read->GetCurrentTrophyData()->m_ChallengeTimes.GetCount(), 33u);
  EXPECT_EQ(read->m_CoinCrateCollected.GetCount(), 36u);
  EXPECT_EQ(DataElement<SchemeData>(read->m_Scheme, 1)->GetSchemeName()->GetName(), XString("Scheme.Name.1"));
}

TEST(DataArchive, NewSaveWithDefaultsReadsBackWithDefaults) {
  auto save = Make<SaveGameData>();
  ZelResult r = ZEL_OK;
  auto read = LoadSave(WriteArchive(save), &r);
  ASSERT_EQ(r, ZEL_OK);
  ASSERT_NE(read.Get(), nullptr);
  EXPECT_THAT(Differences(save, read), IsEmpty());
  // Not zero, so this shows that the class defaults survive the round trip; the null trophy data
  // shows the same for an empty reference.
  EXPECT_EQ(read->GetnLockFlags1(), 1u);
  EXPECT_TRUE(read->GetbHudEnabled());
  EXPECT_EQ(read->GetCurrentTrophyData(), nullptr);
}

TEST(DataArchive, OlderTeamDataVersionLeavesNewerFieldsAtDefaults) {
  // A save whose teams the older class wrote (an archive holds one version per class).
  ASSERT_EQ(static_cast<XContainerClass*>(TeamDataVersion1::StaticClass())->GetFieldCount(), 31u - 4u);
  auto save = MakeSave();
  std::vector<ZelPtr<TeamDataVersion1>> older;
  for (uint32_t n = 0; n < 2; ++n) {
    older.emplace_back(static_cast<TeamDataVersion1*>(TeamDataVersion1::StaticClass()->CreateInstance()));
    // Filled from the same number n as MakeTeam(n) further down, which makes the two comparable
    // field by field.
    FillTeam(older[n], n);
    // Both teams are replaced, so that no object of the current class remains to bring in a second
    // type record.
    ZelSetMFCtr(save, DataFieldOffset(save, &save->m_Team), older[n], n);
  }
  // The older class stands in TeamData's field until the archive is retyped.
  std::vector<uint8_t> bytes = WriteArchive(save, true);
  RetypeClass(bytes, CLSID_TeamDataVersion1, CLSID_TeamData, "TeamData");

  ZelResult r = ZEL_OK;
  auto read = LoadSave(bytes, &r);
  ASSERT_EQ(r, ZEL_OK);
  ASSERT_NE(read.Get(), nullptr);
  auto fresh = Make<TeamData>();
  for (uint32_t n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    auto* team = DataElement<TeamData>(read->m_Team, n);
    ASSERT_NE(team, nullptr);
    // After retyping, the loader must build current objects from the older data.
    EXPECT_EQ(team->GetClass(), TeamData::StaticClass());
    // The version-2 fields are at their defaults ...
    EXPECT_EQ(team->m_VunkClasses.GetCount(), 0u);
    EXPECT_EQ(team->GetGraveStone(), XString());
    EXPECT_EQ(team->GetFort(), XString());
    EXPECT_EQ(team->GetSkinColour(), XString());
    EXPECT_THAT(Differences(team, fresh), ::testing::Not(::testing::Contains(::testing::AnyOf(
                                              "VunkClasses", "GraveStone", "Fort", "SkinColour"))));
    // ... and every other field was read in its place.
    ZelPtr<XContainer> expected(MakeTeam(n).Get());
    // Exactly these four names may differ from a fully filled team. One more would mean that a
    // field was read from the wrong place.
    EXPECT_THAT(Differences(expected, team),
                ::testing::UnorderedElementsAre("VunkClasses", "GraveStone", "Fort", "SkinColour"));
    EXPECT_EQ(team->GetMoustache(), XString("Walrus"));
    EXPECT_TRUE(team->GetDefaultTeam());
  }
  // A value deep inside the second team, reached only if the first team was read to its proper
  // end.
  EXPECT_EQ(DataElement<TeamData>(read->m_Team, 1)->GetDeathMatchRank()->GetGamesWon(), 112u);
  // The rest of the save, of the current versions, is whole.
  EXPECT_EQ(read->m_CoinCrateCollected.GetCount(), 36u);
  EXPECT_THAT(
      Differences(DataElement<SchemeData>(save->m_Scheme, 1), DataElement<SchemeData>(read->m_Scheme, 1)),
      IsEmpty());
}

// The archive itself is valid; only its root class is wrong. The load must give a negative result
// and no object, since LoadSave would cast whatever came back to SaveGameData.
TEST(DataArchive, ArchiveOfAnotherRootClassIsRefused) {
  auto team = MakeTeam(0);
  ZelResult r = ZEL_OK;
  auto read = LoadSave(WriteArchive(team), &r);
  EXPECT_LT(r, 0);
  EXPECT_EQ(read.Get(), nullptr);
}
