// The container stream: its bytes field by field, the class table, the refusals of the writer,
// the bounded reader and the re-read into an existing container.
#include "NetStreamImplTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "DataContainerSupport.h"
#include "DataGraphs.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/NetStreamImpl.h"
#include "XMath/XMathTypeInfo.h"
#include "XMath/XMatrix4.h"

using namespace DataTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

ZEL_GUID(CLSID_StreamProbe, 0x6b1f4e2a, 0x93c7, 0x4d15, 0xa8, 0x2e, 0x5c, 0x70, 0x19, 0xd4, 0x3b, 0x86);
ZEL_GUID(CLSID_NoSuchClass, 0x01020304, 0x0506, 0x0708, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10);

}  // namespace

// A container with one field of each kind the stream handles (and one it does not), with no
// accessors: the descriptors read and write the members directly.
class StreamProbe : public XContainer {
  ZEL_DECLARE_CLASS(StreamProbe, XContainerClass)

 public:
  // Creates the field descriptors, whose order decides the order of the bytes in the stream.
  static ZelResult InitClass(ZelClass* zcls);

  int16_t m_Small = 0;
  float m_Ratio = 0.0f;
  XString m_Label;
  XMField<XString> m_Words;
  XMField<uint32_t> m_Empty;
  // The point and the pose start at zero because the expected bytes of an untouched kid are zeros
  // here.
  XVector3 m_Point{0.0f, 0.0f, 0.0f};
  XMatrix4 m_Pose{};
  XMField<XVector3> m_Path;
  int64_t m_Wide = 0;  // no encoding: never streamed
  // Kids can be probes themselves, which lets the tests nest records and even close a loop with a
  // single registered class.
  XMField<XContainer*> m_Kids;
  bool m_Flag = false;
};

// Describes each member by name, byte offset, index and type, then creates one descriptor from
// each record. The indices 0 to 10 follow the order of creation, and the byte-for-byte test
// depends on that order. The records are static, so the addresses given to the descriptors stay
// valid after the function returns.
ZelResult StreamProbe::InitClass(ZelClass* zcls) {
  using namespace XBase;
  XCTR_BEGIN_FIELD_RECORDS
  static const XSFFieldRecord<int16_t> kSmall = {
      {"Small", XCTR_FIELD_OFFSET(StreamProbe, m_Small), 0, kXFieldStandard, Int16TypeInfo::Instance(), nullptr, nullptr},
      nullptr, nullptr, 0};
  static const XSFFieldRecord<float> kRatio = {
      {"Ratio", XCTR_FIELD_OFFSET(StreamProbe, m_Ratio), 1, kXFieldStandard, Float32TypeInfo::Instance(), nullptr, nullptr},
      nullptr, nullptr, 0};
  static const XSFFieldRecord<const XString&> kLabel = {
      {"Label", XCTR_FIELD_OFFSET(StreamProbe, m_Label), 2, kXFieldStandard, StringTypeInfo::Instance(), nullptr, nullptr},
      nullptr, nullptr, 0};
  static const XFieldRecord kWords = {"Words", XCTR_FIELD_OFFSET(StreamProbe, m_Words), 3,
                                      kXFieldStandard | kXFieldArray, StringTypeInfo::Instance(), nullptr, nullptr};
  static const XFieldRecord kEmpty = {"Empty", XCTR_FIELD_OFFSET(StreamProbe, m_Empty), 4,
                                      kXFieldStandard | kXFieldArray, Uint32TypeInfo::Instance(), nullptr, nullptr};
  static const XSFFieldRecord<const void*> kPoint = {{"Point", XCTR_FIELD_OFFSET(StreamProbe, m_Point), 5, kXFieldStandard,
                                                      XMath::XVector3fTypeInfo::Instance(), nullptr, nullptr},
                                                     nullptr, nullptr, 0};
  static const XSFFieldRecord<const void*> kPose = {{"Pose", XCTR_FIELD_OFFSET(StreamProbe, m_Pose), 6, kXFieldStandard,
                                                     XMath::XMatrix4fTypeInfo::Instance(), nullptr, nullptr},
                                                    nullptr, nullptr, 0};
  static const XFieldRecord kPath = {"Path", XCTR_FIELD_OFFSET(StreamProbe, m_Path), 7, kXFieldStandard | kXFieldArray,
                                     XMath::XVector3fTypeInfo::Instance(), nullptr, nullptr};
  // This field gets a descriptor like the others although the stream has no encoding for it, so
  // the tests can show that it leaves no bytes and does not shift the kids after it.
  static const XSFFieldRecord<int64_t> kWide = {
      {"Wide", XCTR_FIELD_OFFSET(StreamProbe, m_Wide), 8, kXFieldStandard, Int64TypeInfo::Instance(), nullptr, nullptr},
      nullptr, nullptr, 0};
  static const XFieldRecord kKids = {"Kids", XCTR_FIELD_OFFSET(StreamProbe, m_Kids), 9, kXFieldStandard | kXFieldArray,
                                     XCtr::ContainerTypeInfo::Instance(), nullptr, nullptr};
  static const XSFFieldRecord<bool> kFlag = {
      {"Flag", XCTR_FIELD_OFFSET(StreamProbe, m_Flag), 10, kXFieldStandard, BooleanTypeInfo::Instance(), nullptr, nullptr},
      nullptr, nullptr, 0};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Keep these calls in the order of the record indices; moving one moves its bytes in every probe
  // record.
  XSFInt16Descriptor::Create(cls, &kSmall);
  XSFFloat32Descriptor::Create(cls, &kRatio);
  XSFStringDescriptor::Create(cls, &kLabel);
  XMFStringDescriptor::Create(cls, &kWords);
  XMFUint32Descriptor::Create(cls, &kEmpty);
  XSFVector3fDescriptor::Create(cls, &kPoint);
  XSFMatrix4fDescriptor::Create(cls, &kPose);
  XMFVector3fDescriptor::Create(cls, &kPath);
  XSFInt64Descriptor::Create(cls, &kWide);
  XMFCtrDescriptor::Create(cls, &kKids);
  XSFBoolDescriptor::Create(cls, &kFlag);
  // Comes last, when all eleven descriptors exist.
  return XContainerClass::Initialize(cls);
}

ZEL_CLASS_RECORD(StreamProbe, "StreamProbe", CLSID_StreamProbe, nullptr, 2);
// Takes the address of the class record, the factory that makes instances and the function that
// describes the fields.
XContainerClass StreamProbe::s_Class(&s_StreamProbe_Record, XContainer::StaticClass(), &ZelFactory<StreamProbe>,
                                     kZelCategoryContainer, &StreamProbe::InitClass);

// The test program's main hands this function to the engine at start-up. Without it the probe's id
// would be unknown, and the stream would refuse to register the class.
void RegisterStreamTestClasses() { ZelRegisterClass(StreamProbe::StaticClass()); }

namespace {

// The seven classes in the order of the save files.
void RegisterSaveClasses(NetStreamImpl& stream) {
  // The position in this list becomes the index byte in front of each record: save 0, team 1,
  // scheme 2, name 3, weapon entry 4, rank 5, trophies 6. The expected bytes in the tests below
  // use these numbers.
  for (const _ZELGUID* id : {&CLSID_SaveGameData, &CLSID_TeamData, &CLSID_SchemeData, &CLSID_StringName,
                             &CLSID_WeaponSchemeData, &CLSID_RankData, &CLSID_TrophyData})
    ASSERT_EQ(stream.RegisterContainerClass(*id), ZEL_OK);
}

// Copies the bytes, because the stream uses its buffer again for the next write. A refused write
// gives an empty vector.
std::vector<uint8_t> Written(const NetStreamImpl& stream) {
  uint32_t n = 0;
  const uint8_t* p = stream.GetWriteBuffer(&n);
  return std::vector<uint8_t>(p, p + n);
}

// Reads the count without changing it: Release returns what is left after taking back the
// reference just added. Someone else must hold the object, or this call would destroy it.
uint32_t RefCount(XContainer* c) {
  c->AddRef();
  return c->Release();
}

// A probe with a bit of everything; the stream registers only its class.
struct ProbeStream {
  // A constructor cannot use a fatal assertion, so a failed registration is only recorded here.
  ProbeStream() { EXPECT_EQ(stream.RegisterContainerClass(CLSID_StreamProbe), ZEL_OK); }
  NetStreamImpl stream;
};

}  // namespace

// Gives the floats in the machine's own byte order, which agrees with the literal bytes in these
// tests on a little-endian machine: 1.0 is 00 00 80 3F.
std::vector<uint8_t> FloatBytes(std::initializer_list<float> values) {
  std::vector<uint8_t> out;
  for (float f : values) {
    uint8_t b[4];
    std::memcpy(b, &f, 4);
    out.insert(out.end(), b, b + 4);
  }
  return out;
}

// Writes a probe with one kid, compares the whole record with bytes put together by hand, then
// reads it into another probe. The record has 206 bytes, 105 of them the kid's.
TEST(NetStreamImpl, ProbeRecordIsItsFieldsByteForByteAndReadsBack) {
  ProbeStream s;
  auto probe = Make<StreamProbe>();
  probe->m_Small = -2;
  probe->m_Ratio = 1.0f;
  probe->m_Label = "abc";
  Fill<XString>(probe->m_Words, {XString(""), XString("abc")});
  probe->m_Point = XVector3{1.0f, 2.0f, -1.0f};
  probe->m_Pose.m11 = 1.0f;
  probe->m_Pose.m44 = 2.0f;
  probe->m_Wide = 77;
  probe->m_Flag = true;
  auto kid = Make<StreamProbe>();
  Fill<XVector3>(kid->m_Path, {XVector3{0.0f, 0.0f, 1.0f}});
  Append(probe, probe->m_Kids, kid);
  ASSERT_EQ(s.stream.WriteContainer(probe), ZEL_OK);
  const std::vector<uint8_t> bytes = Written(s.stream);

  // Of the 16 floats only the first and the last are set: m11 fills bytes 0 to 3, zeros follow up
  // to byte 59, and m44 fills 60 to 63.
  std::vector<uint8_t> pose = FloatBytes({1.0f});
  pose.resize(60, 0x00);
  const std::vector<uint8_t> last = FloatBytes({2.0f});
  pose.insert(pose.end(), last.begin(), last.end());
  std::vector<uint8_t> emptyPose(64, 0x00);
  std::vector<uint8_t> expected = {0x00,                    // class index
                                   0xFE, 0xFF,              // -2
                                   0x00, 0x00, 0x80, 0x3F,  // 1.0
                                   0x61, 0x62, 0x63, 0x00,  // "abc"
                                   0x02, 0x00, 0x00, 0x61, 0x62, 0x63, 0x00,  // {"", "abc"}
                                   0x00, 0x00};                               // an empty array
  for (const std::vector<uint8_t>& part : {FloatBytes({1.0f, 2.0f, -1.0f}), pose}) expected.insert(expected.end(), part.begin(), part.end());
  expected.insert(expected.end(), {0x00, 0x00,    // no path points; nothing for the 64-bit field
                                   0x01, 0x00});  // one kid: its index and fields up to its point
  // One byte of class index, 2 for the small number, 4 for the ratio, 1 for the empty label and
  // two zero counts of 2 bytes each make 12.
  expected.insert(expected.end(), 12, 0x00);
  expected.insert(expected.end(), 12, 0x00);      // its point
  expected.insert(expected.end(), emptyPose.begin(), emptyPose.end());
  expected.insert(expected.end(), {0x01, 0x00});  // its one path point
  const std::vector<uint8_t> point = FloatBytes({0.0f, 0.0f, 1.0f});
  expected.insert(expected.end(), point.begin(), point.end());
  expected.insert(expected.end(), {0x00, 0x00, 0x00,  // its kids and flag
                                   0x01});            // the probe's flag
  EXPECT_THAT(bytes, ElementsAreArray(expected));
  // The measured size leaves out the index byte of the outermost record but counts those of the
  // records inside it: 205 here, against 206 bytes written.
  EXPECT_EQ(bytes.size(), s.stream.GetContainerSize(probe) + 1u);

  auto read = Make<StreamProbe>();
  read->m_Wide = 5;
  s.stream.SetReadBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  ASSERT_EQ(s.stream.RereadContainer(read), ZEL_OK);
  EXPECT_EQ(read->m_Small, -2);
  EXPECT_STREQ(read->m_Label.c_str(), "abc");
  ASSERT_EQ(read->m_Words.GetCount(), 2u);
  EXPECT_STREQ(read->m_Words[1].c_str(), "abc");
  EXPECT_EQ(read->m_Point.z, -1.0f);
  EXPECT_EQ(read->m_Pose.m44, 2.0f);
  EXPECT_EQ(read->m_Wide, 5);  // not in the stream: kept
  EXPECT_TRUE(read->m_Flag);
  ASSERT_EQ(read->m_Kids.GetCount(), 1u);
  auto* readKid = static_cast<StreamProbe*>(read->m_Kids[0]);
  ASSERT_EQ(readKid->m_Path.GetCount(), 1u);
  EXPECT_EQ(readKid->m_Path[0].z, 1.0f);
  // The two differ in the 64-bit field, 5 against 77, and still agree: the checksum does not see a
  // field that is not streamed.
  EXPECT_EQ(s.stream.GetChecksum(read), s.stream.GetChecksum(probe));

  // A flag byte other than 0 or 1 reads as set.
  std::vector<uint8_t> odd(bytes);
  // The flag is the probe's last field, so the last byte of the record is its value.
  odd.back() = 0x02;
  s.stream.SetReadBuffer(odd.data(), static_cast<uint32_t>(odd.size()));
  ASSERT_EQ(s.stream.RereadContainer(read), ZEL_OK);
  EXPECT_TRUE(read->m_Flag);
}

TEST(NetStreamImpl, AGraphThatLoopsIsRefusedByTheDepthLimit) {
  ProbeStream s;
  auto a = Make<StreamProbe>();
  // Following the kids of this probe never ends, so the writer has to give up at some depth.
  Append(a, a->m_Kids, a);  // a is its own kid
  EXPECT_EQ(s.stream.WriteContainer(a), ZEL_E_FAIL);
  EXPECT_TRUE(Written(s.stream).empty());
  // The loop is opened by hand: as its own kid the probe holds a reference to itself, and its
  // count would not reach zero.
  ZelRemoveMFCtr(a, DataFieldOffset(a, &a->m_Kids), 0, 1);

  // A stream of kids within kids, deeper than any real graph: refused, nothing leaks.
  std::vector<uint8_t> deep;
  // Each level takes 92 bytes: 88 up to the end of the pose, an empty path and a count of one kid.
  // The bytes of the next level are then read as that kid.
  for (uint32_t level = 0; level < 40; ++level) {
    deep.insert(deep.end(), 12 + 12 + 64, 0x00);      // index and fields up to the pose
    deep.insert(deep.end(), {0x00, 0x00, 0x01, 0x00});  // no path points, one kid
  }
  s.stream.SetReadBuffer(deep.data(), static_cast<uint32_t>(deep.size()));
  XContainer* out = nullptr;
  EXPECT_EQ(s.stream.ReadContainer(&out), ZEL_E_FAIL);
  EXPECT_EQ(out, nullptr);
}

TEST(NetStreamImpl, SaveRecordStartsWithItsIndexAndHasTheMeasuredSize) {
  NetStreamImpl stream;
  RegisterSaveClasses(stream);
  auto save = MakeSave();
  ASSERT_EQ(stream.WriteContainer(save), ZEL_OK);
  const std::vector<uint8_t> bytes = Written(stream);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], 0x00);
  // As with the probe, the size without the leading index byte.
  EXPECT_EQ(bytes.size(), stream.GetContainerSize(save) + 1u);
  // Team: a u16 count of 2, then the first team's record under index 1.
  EXPECT_THAT(std::vector<uint8_t>(bytes.begin() + 1, bytes.begin() + 4), ElementsAre(0x02, 0x00, 0x01));

  // In the network order GameData is first and a TeamData record begins with 01.
  NetStreamImpl net;
  for (const _ZELGUID* id : {&CLSID_GameData, &CLSID_TeamData, &CLSID_SchemeData, &CLSID_StringName,
                             &CLSID_WeaponSchemeData, &CLSID_RankData, &CLSID_TrophyData})
    ASSERT_EQ(net.RegisterContainerClass(*id), ZEL_OK);
  // The index follows the place in the stream's own table: TeamData stands second in this order
  // too, though another class is in front of it.
  auto team = MakeTeam(3);
  ASSERT_EQ(net.WriteContainer(team), ZEL_OK);
  EXPECT_EQ(Written(net).front(), 0x01);
  EXPECT_EQ(Written(net).size(), net.GetContainerSize(team) + 1u);
}

TEST(NetStreamImpl, TextsFloatsAndEmptyArraysAsTheirBytes) {
  NetStreamImpl stream;
  RegisterSaveClasses(stream);
  // StringName: Name (a text), Translatable (a bool).
  auto name = Make<StringName>();
  struct Case {
    const char* text;
    std::vector<uint8_t> bytes;
  };
  // An empty text is its closing zero alone, so the record is index 3, 00 and the flag. "abc"
  // takes four bytes and brings the record to six.
  for (const Case& c : {Case{"", {0x03, 0x00, 0x01}}, Case{"abc", {0x03, 0x61, 0x62, 0x63, 0x00, 0x01}}}) {
    name->SetName(XString(c.text));
    name->SetTranslatable(true);
    ASSERT_EQ(stream.WriteContainer(name), ZEL_OK);
    EXPECT_THAT(Written(stream), ElementsAreArray(c.bytes)) << c.text;
  }
  // WeaponSchemeData: Ammo (u32), TurnDelay (u32), ChanceInCrateWeight (f32).
  auto weapon = Make<WeaponSchemeData>();
  weapon->SetAmmo(5);
  weapon->SetTurnDelay(0);
  weapon->SetChanceInCrateWeight(1.0f);
  ASSERT_EQ(stream.WriteContainer(weapon), ZEL_OK);
  // Index 4 and three values of four bytes, 13 bytes in all.
  EXPECT_THAT(Written(stream), ElementsAre(0x04, 5, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F));
  // An empty deck and crate list are their counts alone, and read back empty.
  auto save = Make<SaveGameData>();
  // A new trophy record is enough: its fields may be at their defaults, but the reference itself
  // may not be null.
  save->SetCurrentTrophyData(Make<TrophyData>());
  ASSERT_EQ(stream.WriteContainer(save), ZEL_OK);
  const std::vector<uint8_t> bytes = Written(stream);
  // Team 00 00, Scheme 00 00, trophy record, two u32, deck 00 00, crates 00 00.
  EXPECT_THAT(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6), ElementsAre(0x00, 0, 0, 0, 0, 0x06));
  // The target starts out full, so a count of zero in the stream has to empty an array and not
  // leave the old elements in place.
  auto read = MakeSave();
  stream.SetReadBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  ASSERT_EQ(stream.RereadContainer(read), ZEL_OK);
  EXPECT_EQ(read->m_PlayersDeck.GetCount(), 0u);
  EXPECT_EQ(read->m_Team.GetCount(), 0u);
  EXPECT_EQ(stream.GetReadRemaining(), 0u);
}

// Sends the full graph through both ways of reading: into an existing container, and into one that
// the reader creates from the class index.
TEST(NetStreamImpl, SaveGraphRereadIntoAFreshGraphComparesEqual) {
  NetStreamImpl stream;
  RegisterSaveClasses(stream);
  auto save = MakeSave();
  ASSERT_EQ(stream.WriteContainer(save), ZEL_OK);
  const std::vector<uint8_t> bytes = Written(stream);

  auto read = Make<SaveGameData>();
  stream.SetReadBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  ASSERT_EQ(stream.RereadContainer(read), ZEL_OK);
  EXPECT_EQ(stream.GetReadRemaining(), 0u);
  EXPECT_THAT(Differences(save, read), IsEmpty());
  EXPECT_EQ(stream.GetChecksum(read), stream.GetChecksum(save));
  // A change to one field is enough to change the checksum.
  read->SetCoins(read->GetCoins() + 1);
  EXPECT_NE(stream.GetChecksum(read), stream.GetChecksum(save));

  XContainer* created = nullptr;
  // Setting the buffer again puts the reader back at the first byte, as the reread has used up the
  // data.
  stream.SetReadBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  ASSERT_EQ(stream.ReadContainer(&created), ZEL_OK);
  ZelPtr<XContainer> held;
  held.Attach(created);  // the reader hands its reference over
  // Exactly one reference, the one taken over by Attach, which adds none.
  EXPECT_EQ(RefCount(created), 1u);
  EXPECT_THAT(Differences(save, created), IsEmpty());
}

TEST(NetStreamImpl, RereadReplacesReferencesAndArraysAndReleasesTheOldOnes) {
  NetStreamImpl stream;
  RegisterSaveClasses(stream);
  // Deliberately smaller than the target: one team instead of two, no schemes and a deck of two.
  auto source = Make<SaveGameData>();
  Append(source, source->m_Team, MakeTeam(9));
  source->SetCurrentTrophyData(MakeTrophies());
  Fill<uint16_t>(source->m_PlayersDeck, {4, 5});
  ASSERT_EQ(stream.WriteContainer(source), ZEL_OK);
  const std::vector<uint8_t> bytes = Written(stream);

  auto target = MakeSave();
  // The references taken here keep the old records alive over the reread. Otherwise a new record
  // could be given a freed address, and the pointer comparisons below would mean nothing.
  ZelPtr<TeamData> oldTeam(DataElement<TeamData>(target->m_Team, 0));
  ZelPtr<TrophyData> oldTrophies(target->GetCurrentTrophyData());
  ZelArray* oldDeck = target->m_PlayersDeck.GetArray();
  // The array is held through a plain pointer, so its reference is counted by hand and given back
  // in the last line.
  oldDeck->AddRef();
  stream.SetReadBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  ASSERT_EQ(stream.RereadContainer(target), ZEL_OK);
  EXPECT_THAT(Differences(source, target), IsEmpty());
  EXPECT_EQ(target->m_Team.GetCount(), 1u);
  EXPECT_NE(DataElement<TeamData>(target->m_Team, 0), oldTeam.Get());
  EXPECT_NE(target->GetCurrentTrophyData(), oldTrophies.Get());
  EXPECT_NE(target->m_PlayersDeck.GetArray(), oldDeck);
  // Only this test still holds the old records and array.
  EXPECT_EQ(RefCount(oldTeam), 1u);
  EXPECT_EQ(RefCount(oldTrophies), 1u);
  // Zero means that the reference just dropped was the last one, so the field had already let the
  // array go.
  EXPECT_EQ(oldDeck->Release(), 0u);
}

TEST(NetStreamImpl, ClassTableRefusesUnknownIdsAndFullTables) {
  NetStreamImpl stream;
  ASSERT_EQ(stream.RegisterContainerClass(CLSID_SaveGameData), ZEL_OK);
  // A refused id takes no place in the table: TeamData, registered next, gets index 1.
  EXPECT_EQ(stream.RegisterContainerClass(CLSID_NoSuchClass), ZEL_E_FAIL);
  ASSERT_EQ(stream.RegisterContainerClass(CLSID_TeamData), ZEL_OK);
  EXPECT_EQ(stream.GetClassCount(), 2u);
  EXPECT_EQ(stream.FindClassIndex(static_cast<XContainerClass*>(TeamData::StaticClass())), 1);
  // The team's own class is registered, so the refusal comes from a record deeper in the graph,
  // and the part already written must not remain.
  auto team = MakeTeam(1);
  // RankData is not registered: the team's rank records cannot be written.
  EXPECT_EQ(stream.WriteContainer(team), ZEL_E_FAIL);
  EXPECT_TRUE(Written(stream).empty());

  NetStreamImpl full;
  // The same class may be registered repeatedly and takes a new place each time, which fills the
  // table with a single id.
  for (uint32_t i = 0; i < NetStreamImpl::kMaxClasses; ++i) ASSERT_EQ(full.RegisterContainerClass(CLSID_StringName), ZEL_OK);
  EXPECT_EQ(full.RegisterContainerClass(CLSID_TeamData), ZEL_E_FAIL);
  EXPECT_EQ(full.GetClassCount(), NetStreamImpl::kMaxClasses);
}

TEST(NetStreamImpl, WriterRefusesWhatTheFormatCannotHold) {
  NetStreamImpl stream;
  RegisterSaveClasses(stream);
  EXPECT_EQ(stream.WriteContainer(nullptr), ZEL_E_FAIL);
  // An unregistered class writes nothing, not even its index.
  auto game = Make<GameData>();
  EXPECT_EQ(stream.WriteContainer(game), ZEL_E_FAIL);
  EXPECT_TRUE(Written(stream).empty());
  // All bits set is the checksum of a container that cannot be written.
  EXPECT_EQ(stream.GetChecksum(game), 0xFFFFFFFFu);
  // A save without its statistics record: a missing reference.
  auto save = MakeSave();
  save->SetCurrentTrophyData(nullptr);
  EXPECT_EQ(stream.WriteContainer(save), ZEL_E_FAIL);
  EXPECT_TRUE(Written(stream).empty());
  // A scheme without its name record, inside the save.
  save = MakeSave();
  // The second scheme is chosen so that the failure comes late, after the teams and a whole
  // scheme.
  DataElement<SchemeData>(save->m_Scheme, 1)->SetSchemeName(nullptr);
  EXPECT_EQ(stream.WriteContainer(save), ZEL_E_FAIL);
  // An array longer than its 16-bit count.
  save = MakeSave();
  // 65536 elements are one more than a 16-bit count can hold; cut to 16 bits the count would be 0.
  save->m_PlayersDeck.Edit(0x10000);
  EXPECT_EQ(stream.WriteContainer(save), ZEL_E_FAIL);
  EXPECT_TRUE(Written(stream).empty());
  // The writer's buffer is reused: a good graph writes again.
  save->m_PlayersDeck.Edit(47);
  EXPECT_EQ(stream.WriteContainer(save), ZEL_OK);
}

// Gives the reader cut data, wrong class indices and noise. It has to fail cleanly on the first
// two, leave the target's values alone and stay within the bytes it was given.
TEST(NetStreamImpl, ReaderRefusesCutCorruptAndRandomBytesWithoutReadingPastThem) {
  NetStreamImpl stream;
  RegisterSaveClasses(stream);
  auto save = MakeSave();
  ASSERT_EQ(stream.WriteContainer(save), ZEL_OK);
  const std::vector<uint8_t> bytes = Written(stream);
  auto target = MakeSave();
  // The stream holds 1234 coins, so 42 marks the target: a failed read that had stored its values
  // would replace it.
  target->SetCoins(42);
  // Cut at every length, each copy in a block of exactly that size (the sanitizer sees a read
  // past it).
  for (size_t n = 0; n < bytes.size(); n += (n < 64 ? 1 : 97)) {
    // For a length of zero one byte is still allocated, so the copy and the reader get a real
    // pointer.
    std::unique_ptr<uint8_t[]> cut(new uint8_t[n ? n : 1]);
    std::memcpy(cut.get(), bytes.data(), n);
    stream.SetReadBuffer(cut.get(), static_cast<uint32_t>(n));
    ASSERT_EQ(stream.RereadContainer(target), ZEL_E_FAIL) << n;
    XContainer* out = nullptr;
    // The failed reread may have moved the read position, so the same bytes are set again for the
    // second way of reading.
    stream.SetReadBuffer(cut.get(), static_cast<uint32_t>(n));
    ASSERT_EQ(stream.ReadContainer(&out), ZEL_E_FAIL) << n;
    EXPECT_EQ(out, nullptr);
  }
  EXPECT_EQ(target->GetCoins(), 42u);
  // Together with the coins this shows that the failed rereads did not replace the target's
  // contents.
  EXPECT_EQ(target->m_Team.GetCount(), 2u);

  // A class index at or past the registered count, or of another class than the target.
  for (uint8_t index : {uint8_t{7}, uint8_t{0xFF}, uint8_t{1}}) {
    std::vector<uint8_t> bad(bytes);
    bad[0] = index;
    stream.SetReadBuffer(bad.data(), static_cast<uint32_t>(bad.size()));
    EXPECT_EQ(stream.RereadContainer(target), ZEL_E_FAIL) << int(index);
  }
  // A team record under the index of a rank record.
  std::vector<uint8_t> wrong(bytes);
  // Byte 0 is the save's index and bytes 1 and 2 the team count, so byte 3 is the index of the
  // first team; 5 names RankData.
  wrong[3] = 5;
  stream.SetReadBuffer(wrong.data(), static_cast<uint32_t>(wrong.size()));
  EXPECT_EQ(stream.RereadContainer(target), ZEL_E_FAIL);

  // A fixed seed gives the same noise in each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    const size_t n = random() % 600;
    std::unique_ptr<uint8_t[]> noise(new uint8_t[n ? n : 1]);
    for (size_t i = 0; i < n; ++i) noise[i] = static_cast<uint8_t>(random());
    // Keeps the first byte in 0 to 7. Seven of these eight values name a registered class, so the
    // noise also reaches the field readers and is not turned away at the index.
    if (n) noise[0] = static_cast<uint8_t>(random() % 8);
    stream.SetReadBuffer(noise.get(), static_cast<uint32_t>(n));
    XContainer* out = nullptr;
    // Noise can happen to form a valid record. The reader then hands over a reference, which has
    // to be released here.
    if (stream.ReadContainer(&out) == ZEL_OK) out->Release();
    // The remainder must lie within the given length; a position past the end would not leave a
    // sensible one.
    EXPECT_LE(stream.GetReadRemaining(), n);
  }
  // The noise was read into new containers only, so this check covers the rereads with wrong
  // indices above.
  EXPECT_EQ(target->GetCoins(), 42u);
}
