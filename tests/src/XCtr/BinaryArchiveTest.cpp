// The binary object archive: round trips of container graphs, the exact bytes of the file and
// of each operation, and the refusal of damaged, truncated and foreign data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Support/TempFolder.h"
#include "XBase/PrimitiveTypes.h"
#include "XBase/XFile.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XIPhoneStream.h"
#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/ZelDebug.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelSettings.h"
#include "XBase/Zelmo.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/IXValidationMap.h"
#include "XCtr/XBinaryObjectIn.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/XKeptArchiveArrays.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "ContainerGraph.h"
#include "XCtrTestClasses.h"

using namespace CtrTest;
using Bytes = std::vector<uint8_t>;

namespace {

// Creates a writer of the given class through the class factory. A null mapping skips the
// validation map step, which is how the full form is made; the compact form gets its class table
// here, before a stream is set or an object written.
ZelPtr<IXObjectOutputStream> NewWriter(const _ZELGUID& clsid, const _ZELGUID* const* mapping) {
  ZelPtr<IXObjectOutputStream> out;
  EXPECT_EQ(ZelCreateInstance(clsid, IID_IXObjectOutputStream, reinterpret_cast<void**>(&out)), ZEL_OK);
  if (mapping) {
    ZelPtr<IXValidationMap> map;
    EXPECT_EQ(out->QueryInterface(IID_IXValidationMap, reinterpret_cast<void**>(&map)), ZEL_OK);
    map->SetMapping(mapping);
  }
  return out;
}

// Writes root into a fresh memory stream and returns a copy of the bytes. Without a result pointer
// a failed write fails the running test; with one the caller judges the code itself, and the bytes
// returned are whatever reached the stream before the failure.
Bytes Archive(IXSerializable* root, ZelResult* result = nullptr, const _ZELGUID& clsid = CLSID_XBinaryObjectOut,
              const _ZELGUID* const* mapping = nullptr) {
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStream(false));
  ZelPtr<IXObjectOutputStream> out = NewWriter(clsid, mapping);
  out->SetStream(mem.Get());
  ZelResult r = out->WriteObject(root, "root", false);
  if (result)
    *result = r;
  else
    EXPECT_EQ(r, ZEL_OK);
  return Bytes(mem->GetData(), mem->GetData() + mem->GetSize());
}

// Loads from memory and puts the outcome in root. Attach takes over the reference the load hands
// out without adding one, which the live counts of the tests below depend on. A negative result
// means failure, and root is then expected to be null.
ZelResult Load(const Bytes& bytes, ZelPtr<IXSerializable>& root, ZelClass* expected = nullptr) {
  IXSerializable* raw = nullptr;
  ZelResult r = ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw, expected);
  root.Attach(raw);
  return r;
}

// Reads the compact form. That form identifies a class by its position in the mapping, so the
// table given here must list the classes in the same order as the one the archive was written
// with.
ZelResult LoadCompact(const Bytes& bytes, const _ZELGUID* const* mapping, ZelPtr<IXSerializable>& root) {
  ZelPtr<IXObjectInputStream> in;
  EXPECT_EQ(ZelCreateInstance(CLSID_XValidatingObjectInputStream, IID_IXObjectInputStream,
                              reinterpret_cast<void**>(&in)),
            ZEL_OK);
  ZelPtr<IXValidationMap> map;
  EXPECT_EQ(in->QueryInterface(IID_IXValidationMap, reinterpret_cast<void**>(&map)), ZEL_OK);
  map->SetMapping(mapping);
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStreamFromData(bytes.data(), static_cast<uint32_t>(bytes.size())));
  in->SetStream(mem.Get());
  IXSerializable* raw = nullptr;
  ZelResult r = in->ReadObject(&raw, "root");
  root.Attach(raw);
  return r;
}

Bytes Ascii(const char* text, size_t n) { return Bytes(text, text + n); }
Bytes Slice(const Bytes& b, size_t at, size_t n) { return Bytes(b.begin() + at, b.begin() + at + n); }
// Overwrites four bytes in place, lowest byte first: 0x02000001 becomes 01 00 00 02. The vector
// must already reach at + 4.
void PutU32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// When VUNKS_ARCHIVE_CORPUS names a folder, the small archives of the byte tests are saved
// there as seeds for the archive fuzzer.
void SaveSeed(const char* name, const Bytes& bytes) {
  // With the variable unset nothing is written, so an ordinary test run leaves no files behind.
  const char* dir = std::getenv("VUNKS_ARCHIVE_CORPUS");
  if (!dir) return;
  std::ofstream(std::string(dir) + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Refusals log a line each; the floods of refusals below keep the log quiet.
struct QuietLog {
  // The member initialiser runs before the constructor body, so this holds the level from before
  // it is lowered to 0, and the destructor can put it back even when an ASSERT leaves the test
  // early.
  uint32_t level = ZelGetLogLevel();
  QuietLog() { ZelSetLogLevel(0); }
  ~QuietLog() { ZelSetLogLevel(level); }
};

// ---- A graph with every kind of field -----------------------------------------------------

struct Graph {
  ZelPtr<AllKinds> root, second;
  ZelPtr<MathKinds> math;
  ZelPtr<VersionedDerived> versioned;
  // The body runs before the members let go. It has to break the cycles first, because root is in
  // its own children and second is its own child, so their reference counts would not reach zero
  // by themselves. Everything else in the graph is reachable from root.
  ~Graph() {
    BreakCycles(root.Get());
  }
};

// Looks the offset up by name, as ZelAppendMFCtr addresses a field by its offset. The class must
// have a field of that name, since the lookup result is used directly.
uint16_t OffsetOf(XContainerClass* cls, const char* field) { return cls->FindFieldByName(field)->GetOffset(); }

// Builds four objects. The root's children are second, null, second and the root itself; math
// hangs both on the root's child and on its object field; second is its own child and has
// versioned as its one entry in children. The tests below rely on this shape and on the texts
// chosen here.
void Build(Graph& g) {
  g.root = New<AllKinds>();
  g.second = New<AllKinds>();
  g.math = New<MathKinds>();
  g.versioned = New<VersionedDerived>();
  AllKinds& r = *g.root;
  r.b = true;
  r.u8 = 7;
  r.i8 = -8;
  r.u16 = 0xBEEF;
  r.i16 = -1234;
  r.u32 = 0xDEADBEEF;
  r.SetI32(-42);
  r.u64 = 0x0123456789ABCDEFull;
  // Below the range of 32 bits, so a value cut to its low half would not compare equal after the
  // round trip.
  r.i64 = -5000000000000ll;
  r.f32 = 3.25f;
  r.f64 = -1e100;
  r.land = kFortified;
  r.bits32 = 0x80000001u;
  // Bits 63, 2 and 0 are set, so losing either half of the mask shows.
  r.bits64 = (uint64_t{1} << 63) | 5;
  r.name = "shared";
  r.pos = {1, 2, 3};
  r.colour = {1, 2, 3, 4};
  uint8_t* bytes = r.bytes.Edit(300);
  // The values wrap at 256 (element 37 is 259, stored as 3), so neighbouring bytes differ and a
  // shifted array would not compare equal.
  for (int i = 0; i < 300; ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  uint16_t* shorts = r.shorts.Edit(5);
  for (int i = 0; i < 5; ++i) shorts[i] = static_cast<uint16_t>(60000 + i);
  XString* names = r.names.Edit(5);
  // Together with the root's name these give the string table repeated texts and an empty one. The
  // order matters: the string table test expects "shared", "zeta", "alpha" as the order in which
  // they are first met.
  const char* texts[] = {"shared", "", "zeta", "shared", "alpha"};
  for (int i = 0; i < 5; ++i) names[i] = texts[i];
  const uint16_t children = OffsetOf(&AllKinds::s_Class, "children");
  for (XContainer* c : {static_cast<XContainer*>(g.second.Get()), static_cast<XContainer*>(nullptr),
                        static_cast<XContainer*>(g.second.Get()), static_cast<XContainer*>(g.root.Get())})
    ZelAppendMFCtr(g.root.Get(), children, c);  // a repeated, a null and a self reference
  r.SetChild(g.math.Get());
  // The same object as the child above, stored through another pointer type. The archive has to
  // recognise it as one object, and the round trip test checks that both fields lead to a single
  // instance.
  r.object = static_cast<ZelIUnknown*>(static_cast<IXSerializable*>(g.math.Get()));

  g.second->name = "shared";
  g.second->SetChild(g.second.Get());
  ZelAppendMFCtr(g.second.Get(), children, g.versioned.Get());

  MathKinds& m = *g.math;
  m.vector3 = {1.5f, -2.5f, 3.5f};
  // Fills the matrix as 16 consecutive floats starting at m11, with values 0.5 to 15.5. Halves,
  // like the quarters used for the next matrix, are exact in binary floating point, and since no
  // two are alike a swapped element shows.
  float* f = &m.matrix4.m11;
  for (int i = 0; i < 16; ++i) f[i] = i + 0.5f;
  f = reinterpret_cast<float*>(&m.matrix43);
  for (int i = 0; i < 12; ++i) f[i] = -i - 0.25f;
  m.colour4f = {0.1f, 0.2f, 0.3f, 0.4f};
  m.colour4ub = {10, 20, 30, 40};
  m.frustum.Left = -1;
  m.frustum.Right = 1;
  m.frustum.Top = 0.75f;
  m.frustum.Bottom = -0.75f;
  m.frustum.Front = 0.1f;
  m.frustum.Back = 100;
  m.frustum.Parallel = true;
  m.ray.Pos_x = 1;
  m.ray.Pos_y = 2;
  m.ray.Pos_z = 3;
  m.ray.Dir_x = 0;
  m.ray.Dir_y = -1;
  m.ray.Dir_z = 0;
  m.ray.Infinite = true;
  m.quat = {0, 0, 0.70710677f, 0.70710677f};
  XVector3* points = m.points.Edit(3);
  for (int i = 0; i < 3; ++i) points[i] = {float(i), float(i * 2), float(i * 3)};

  // Five different numbers, so that two fields read in the wrong order cannot pass for equal.
  g.versioned->first = 11;
  g.versioned->second = 12;
  g.versioned->d0 = 13;
  g.versioned->d1 = 14;
  g.versioned->later = 15;
}

// Compares two objects field by field through the class's descriptors, which brings in inherited
// fields and needs no list of names here. References are skipped because two graphs hold different
// pointers for matching objects; the callers check the structure themselves.
void ExpectFieldsEqual(XContainer* a, XContainer* b) {
  ASSERT_EQ(a->GetClass(), b->GetClass());
  XContainerClass* cc = a->GetContainerClass();
  for (uint32_t i = 0; i < cc->GetTotalFieldCount(); ++i) {
    const XFieldDescriptor* d = cc->GetFieldDescriptor(i);
    // Fields that are not streamed or are obsolete are left out of the comparison too, as the
    // archive is not expected to carry their values.
    if (IsReference(d) || (d->GetFlags() & (kXFieldNotStreamed | kXFieldObsolete))) continue;
    if (d->IsMField() && d->GetType() == XBase::StringTypeInfo::Instance()) {
      // The array's elements are the string objects themselves: compare the texts.
      uint32_t na = 0, nb = 0;
      // GetFieldData returns the first element and sets the count. The counts are asserted equal
      // before the loop, so the index k stays inside both arrays.
      auto* ea = static_cast<const XString*>(static_cast<const XMFDescriptor*>(d)->GetFieldData(a, &na));
      auto* eb = static_cast<const XString*>(static_cast<const XMFDescriptor*>(d)->GetFieldData(b, &nb));
      ASSERT_EQ(na, nb) << d->GetName();
      for (uint32_t k = 0; k < na; ++k) EXPECT_STREQ(ea[k].c_str(), eb[k].c_str()) << d->GetName() << k;
      continue;
    }
    EXPECT_TRUE(d->IsFieldEqual(a, b)) << cc->GetName() << "." << d->GetName();
  }
}

TEST(BinaryArchive, RoundTripKeepsEveryFieldAndTheReferenceStructure) {
  // Taken before the graph exists, so the last check covers both the originals and the objects
  // read.
  const uint32_t before = LiveTestContainers();
  {
    Graph g;
    Build(g);
    const Bytes bytes = Archive(g.root.Get());
    ZelPtr<IXSerializable> read;
    ASSERT_EQ(Load(bytes, read, AllKinds::StaticClass()), ZEL_OK);
    ASSERT_NE(read.Get(), nullptr);
    // The loaded pointer is an interface, so it goes through AsContainer before the cast down to
    // the class. The class itself is confirmed on the next line, before any field is used.
    auto* r = static_cast<AllKinds*>(AsContainer(read.Get()));
    ASSERT_EQ(r->GetClass(), AllKinds::StaticClass());
    ExpectFieldsEqual(r, g.root.Get());

    auto* m = static_cast<MathKinds*>(r->GetChild());
    ASSERT_NE(m, nullptr);
    ExpectFieldsEqual(m, g.math.Get());
    EXPECT_EQ(AsContainer(r->object.Get()), m) << "one object behind two fields";

    ASSERT_EQ(r->children.GetCount(), 4u);
    auto* s = static_cast<AllKinds*>(r->children[0]);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(r->children[1], nullptr);
    EXPECT_EQ(r->children[2], s);
    EXPECT_EQ(r->children[3], r) << "self reference";
    ExpectFieldsEqual(s, g.second.Get());
    EXPECT_EQ(s->GetChild(), s);
    ASSERT_EQ(s->children.GetCount(), 1u);
    auto* v = static_cast<VersionedDerived*>(s->children[0]);
    ASSERT_EQ(v->GetClass(), VersionedDerived::StaticClass());
    ExpectFieldsEqual(v, g.versioned.Get());
    EXPECT_EQ(v->later, 15);

    // Readers share the table's strings.
    EXPECT_EQ(r->name.c_str(), s->name.c_str());
    EXPECT_EQ(r->name.c_str(), r->names[0].c_str());
    // Four containers built and four read. A duplicate of math or second, each of which is
    // referenced more than once, would make the number larger.
    EXPECT_EQ(LiveTestContainers(), before + 8);
    // The graph that was read has the same cycles as the original, so it needs the same help
    // before its last outside reference goes. The original is handled by Graph's destructor.
    BreakCycles(r);
  }
  EXPECT_EQ(LiveTestContainers(), before);
}

TEST(BinaryArchive, ASharedStringIsStoredOnceAndTheTableIsSorted) {
  Graph g;
  Build(g);
  const Bytes bytes = Archive(g.root.Get());
  // The number of type records is stored at offset 24 of the 64 byte header. It is needed to find
  // the string table, which follows the 64 byte records and two chunks of 16 bytes.
  const uint32_t types = BinaryObjectStream::LoadU32(&bytes[24]);
  size_t at = 64 + 64 * types + 16 + 16;
  ASSERT_EQ(Ascii("STRS", 4), Slice(bytes, at, 4));
  const uint32_t count = BinaryObjectStream::LoadU32(&bytes[at + 4]);
  const uint32_t size = BinaryObjectStream::LoadU32(&bytes[at + 8]);
  // The table is a tag, the count, the data size, one offset per string and then the data, so the
  // data starts at 12 + 4 * count.
  const char* data = reinterpret_cast<const char*>(&bytes[at + 12 + 4 * count]);
  std::vector<std::string> byIndex;
  // An index leads to an offset, and the offset to a text ending in NUL. Index order and data
  // order are therefore independent, and the checks below look at each separately.
  for (uint32_t i = 0; i < count; ++i) byIndex.emplace_back(data + BinaryObjectStream::LoadU32(&bytes[at + 12 + 4 * i]));
  // "" is always entry 0; then first met: the root's name, then the rest of its names array.
  EXPECT_EQ(byIndex, (std::vector<std::string>{"", "shared", "zeta", "alpha"}));
  EXPECT_EQ(std::set<std::string>(byIndex.begin(), byIndex.end()).size(), byIndex.size()) << "each text once";
  std::string sorted;
  std::vector<std::string> order = byIndex;
  std::sort(order.begin(), order.end());
  for (auto& t : order) sorted += t + '\0';
  // Comparing by size, not as a C string, takes in the NULs. For this graph the data is 19 bytes:
  // 1 for the empty text, then 6 for alpha, 7 for shared and 5 for zeta, each with its NUL.
  EXPECT_EQ(std::string(data, size), sorted);
}

// ---- Exact bytes --------------------------------------------------------------------------

const uint8_t kEmptyId[16] = {0x29, 0x45, 0x7a, 0xc7, 0x59, 0xd9, 0x9c, 0x47,
                              0xb5, 0xa1, 0x2b, 0x51, 0x54, 0x57, 0x2d, 0xd7};
// Both ids are spelled out as they lie in the file instead of being taken from the classes, so a
// changed id or byte order makes the layout test fail.
const uint8_t kContainerId[16] = {0xc7, 0x98, 0x55, 0x6a, 0x51, 0xe6, 0xd8, 0x4d,
                                  0xaf, 0x0e, 0x54, 0xf0, 0xae, 0xe7, 0xa2, 0x5e};

// Builds the expected 64 byte record: tag at 0, version at 4, object count at 8, class id at 16
// and name at 32. What is not set stays zero, so comparing a whole slice also checks the padding.
// The name must fit in the last 32 bytes.
Bytes TypeRecord(uint8_t version, uint32_t count, const uint8_t (&id)[16], const char* name) {
  Bytes b(64, 0);
  std::memcpy(b.data(), "TYPE", 4);
  b[4] = version;
  PutU32(b, 8, count);
  std::memcpy(&b[16], id, 16);
  std::memcpy(&b[32], name, std::strlen(name));
  return b;
}

TEST(BinaryArchive, AnArchiveOfOneContainerHasTheFixedLayout) {
  ZelPtr<Empty> e = New<Empty>();
  const Bytes bytes = Archive(e.Get());
  SaveSeed("empty.rure", bytes);
  // The sum of the parts checked below: 64 for the header, 2 * 64 for the records, 16 and 16 for
  // two chunks, 17 for the string table and 7 for the object.
  ASSERT_EQ(bytes.size(), 248u);

  Bytes header(64, 0);
  std::memcpy(header.data(), "RURE", 4);
  header[7] = 0x02;        // version 0x02000000
  PutU32(header, 24, 2);   // one record per class level
  PutU32(header, 28, 1);   // objects
  PutU32(header, 32, 1);   // root index
  EXPECT_EQ(Slice(bytes, 0, 64), header);
  EXPECT_EQ(Slice(bytes, 64, 64), TypeRecord(0, 1, kEmptyId, "Empty"));
  // The base class has a record of its own with a count of 0, because no object in the archive is
  // exactly of that class. The record is still needed for its version.
  EXPECT_EQ(Slice(bytes, 128, 64), TypeRecord(0, 0, kContainerId, "XContainer"));
  const Bytes guid = {'G', 'U', 'I', 'D', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const Bytes schema = {'S', 'C', 'H', 'M', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Even an archive without texts carries the empty string: a count of 1, a data size of 1, the
  // offset 0 and a single NUL.
  const Bytes strings = {'S', 'T', 'R', 'S', 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  const Bytes object = {'C', 'T', 'N', 'R', 0, 0, 0};
  EXPECT_EQ(Slice(bytes, 192, 16), guid);
  EXPECT_EQ(Slice(bytes, 208, 16), schema);
  EXPECT_EQ(Slice(bytes, 224, 17), strings);
  EXPECT_EQ(Slice(bytes, 241, 7), object);
}

// The probe: count 300, a null, one object twice, strings "b", "a", "b", three GUIDs.
struct ProbeGraph {
  ZelPtr<ArchiveProbe> probe = New<ArchiveProbe>();
  ZelPtr<Empty> other = New<Empty>();
  ProbeGraph() {
    // The probe writes this one pointer twice, which lets the tests see that the second reference
    // repeats the index instead of adding an object.
    probe->other = other.Get();
    probe->guids[0] = {0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};
    probe->guids[1] = {0xA1, 0xB2, 0xC3, {9, 9, 9, 9, 9, 9, 9, 9}};
    probe->guids[2] = {0xFFFFFFFF, 0, 0xFFFF, {0, 0, 0, 0, 0, 0, 0, 1}};
  }
};
// Where the object data starts: header, three type records, two chunks, then a string table of 12
// bytes, three offsets and 5 bytes of text. That makes 317. A change to the probe's classes or
// strings moves it.
constexpr size_t kProbeObjects = 64 + 3 * 64 + 16 + 16 + 12 + 3 * 4 + 5;
// The probe's own bytes: 2 for the count, 300 for the block, 1 for the null, 2 for the two
// references, 3 for the string indices and 3 * 16 for the GUIDs, 356 together.
constexpr size_t kProbeSize = 2 + 300 + 1 + 2 + 3 + 48;
// Just past the count and the block, at 619. The null is here, the two references at +1 and +2,
// the three string indices at +3 to +5; the damage cases below aim at these positions.
constexpr size_t kProbeAfterBlock = kProbeObjects + 302;

TEST(BinaryArchive, OperationsWriteTheirBytes) {
  ProbeGraph g;
  const Bytes bytes = Archive(g.probe.Get());
  SaveSeed("probe.rure", bytes);
  // 317 + 356 + 7 = 680, the last 7 being the whole of the second object. The probe adds no
  // container section of its own.
  ASSERT_EQ(bytes.size(), kProbeObjects + kProbeSize + 7);
  EXPECT_EQ(BinaryObjectStream::LoadU32(&bytes[24]), 3u);  // ArchiveProbe, XContainer, Empty
  EXPECT_EQ(BinaryObjectStream::LoadU32(&bytes[28]), 2u) << "an object met twice is written once";
  // In the sorted data the empty text is at 0, "a" at 1 and "b" at 3. As "b" was met before "a",
  // the offsets by index read 0, 3, 1.
  const Bytes strings = {'S', 'T', 'R', 'S', 3, 0, 0, 0, 5, 0, 0, 0,  // "", "b", "a" in first-met order
                         0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0,           // offsets by index
                         0, 'a', 0, 'b', 0};                            // data sorted
  EXPECT_EQ(Slice(bytes, 64 + 3 * 64 + 32, strings.size()), strings);
  // 300 is 2 * 128 + 44. The low seven bits come first with the top bit set to say more follows,
  // 0x2C | 0x80 = 0xAC, and then the 2. 0x5A is the first byte of the block.
  EXPECT_EQ(Slice(bytes, kProbeObjects, 3), (Bytes{0xAC, 0x02, 0x5A})) << "the count 300 as a varint";
  // Reference 0 stands for null, so objects count from 1 and the other object is 2. The GUID's
  // three leading integers are stored lowest byte first, while its last eight bytes keep their
  // order.
  const Bytes probe = {0x00,        // null
                       0x02, 0x02,  // the other object, twice by one index
                       0x01, 0x02, 0x01,
                       0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0x88, 0x77, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(Slice(bytes, kProbeAfterBlock, probe.size()), probe);
  EXPECT_EQ(Slice(bytes, kProbeObjects + kProbeSize, 7), Ascii("CTNR\0\0\0", 7));

  ZelPtr<IXSerializable> read;
  ASSERT_EQ(Load(bytes, read), ZEL_OK);
  auto* p = static_cast<ArchiveProbe*>(AsContainer(read.Get()));
  EXPECT_EQ(p->block, g.probe->block);
  EXPECT_EQ(std::string(p->first.c_str()), "b");
  EXPECT_EQ(std::string(p->second.c_str()), "a");
  ASSERT_NE(p->other.Get(), nullptr);
  EXPECT_EQ(p->other->GetClass(), Empty::StaticClass());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p->guids[i], g.probe->guids[i]) << i;
}

TEST(BinaryArchive, ValidationsRunByPriorityAndVersionsComeFromTheData) {
  ProbeGraph g;
  Bytes bytes = Archive(g.probe.Get());
  // Offset 4 of a type record is the low byte of its version, and the probe's record is the first
  // after the header. The edit makes the recorded version differ from the one the class has now.
  bytes[64 + 4] = 9;  // the probe's TYPE record says version 9
  std::vector<int> ran;
  // The validation below is a lambda without captures, passed on as a plain function, so it can
  // reach the list and the reader only through statics.
  static std::vector<int>* s_Ran;
  static IXObjectInputStream* s_Reader;
  s_Ran = &ran;
  s_Reader = nullptr;
  uint8_t probeVersion = 0, absentVersion = 0;
  // Runs inside the probe's read and captures locals of this test by reference, so it must be
  // taken out again before the test ends.
  ArchiveProbe::s_OnRead = [&](ArchiveProbe*, IXObjectInputStream* in) {
    int i = 0;
    // Static because the pointers are kept as the validations' ids and used when those run, after
    // this lambda's own locals may be gone. The ids follow the order of adding: 0 has priority 1,
    // 1 and 2 have 5, and 3 has 3.
    static int ids[4] = {0, 1, 2, 3};
    s_Reader = in;
    for (int priority : {1, 5, 5, 3})
      in->AddValidation(&ids[i++], [](void* id, IXObjectInputStream* reader) {
        // A validation is handed the reader that read the objects.
        EXPECT_EQ(reader, s_Reader);
        s_Ran->push_back(*static_cast<int*>(id));
        return ZEL_OK;
      }, priority);
    probeVersion = in->GetClassVersion(ArchiveProbe::StaticClass());
    absentVersion = in->GetClassVersion(VersionedDerived::StaticClass());
  };
  ZelPtr<IXSerializable> read;
  EXPECT_EQ(Load(bytes, read), ZEL_OK);
  ArchiveProbe::s_OnRead = nullptr;
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 0}));  // 5 (first added), 5, 3, 1
  EXPECT_EQ(probeVersion, 9);
  EXPECT_EQ(absentVersion, 3) << "a class the archive does not record answers its current version";
}

// A reader used for one archive after another answers each one's own recorded versions, however
// often a class is asked for during a read.
TEST(BinaryArchive, AReaderUsedAgainAnswersTheVersionsOfTheArchiveItReads) {
  ProbeGraph g;
  const Bytes plain = Archive(g.probe.Get());
  ZelPtr<XBinaryObjectIn> reader(static_cast<XBinaryObjectIn*>(ZelCreateBinaryObjectIn()));
  ASSERT_TRUE(reader);
  std::vector<int> seen;
  ArchiveProbe::s_OnRead = [&](ArchiveProbe*, IXObjectInputStream* in) {
    // Asking three times per read means that answers the reader may remember are checked as well
    // as the first one. Alternating with a class missing from the archive checks that the two
    // answers do not mix.
    for (int k = 0; k < 3; ++k) {
      seen.push_back(in->GetClassVersion(ArchiveProbe::StaticClass()));
      seen.push_back(in->GetClassVersion(VersionedDerived::StaticClass()));
    }
  };
  // The 4 comes twice to repeat a version across archives, and 0 checks that a recorded zero is
  // returned as it is and not replaced by the class's current version.
  for (uint8_t version : {9, 4, 4, 0}) {
    Bytes bytes = plain;
    bytes[64 + 4] = version;  // the probe's TYPE record
    ZelPtr<XMemoryStream> mem(ZelCreateMemoryStreamFromData(bytes.data(), static_cast<uint32_t>(bytes.size())));
    ASSERT_EQ(reader->SetStream(mem.Get()), ZEL_OK);
    IXSerializable* raw = nullptr;
    seen.clear();
    EXPECT_EQ(reader->ReadObject(&raw, nullptr), ZEL_OK);
    ZelPtr<IXSerializable> read;
    read.Attach(raw);
    EXPECT_EQ(seen, (std::vector<int>{version, 3, version, 3, version, 3})) << int{version};
    // The stream goes away at the end of this pass while the reader lives on, so the reader is
    // made to drop it first.
    reader->SetStream(nullptr);
  }
  ArchiveProbe::s_OnRead = nullptr;
}

// The input hook hears of each object after its Read, by its index in the archive.
TEST(BinaryArchive, TheInputHookHearsOfEachObjectByItsIndex) {
  struct IndexHook : IXObjectInputHook {
    std::vector<std::pair<uint32_t, IXSerializable*>> seen;
    ZelResult OnObjectRead(uint32_t index, IXSerializable* object) override {
      seen.emplace_back(index, object);
      return ZEL_OK;
    }
  };
  ProbeGraph g;
  const Bytes bytes = Archive(g.probe.Get());
  ZelPtr<IXObjectInputStream> in;
  ASSERT_EQ(ZelCreateInstance(CLSID_XBinaryObjectIn, IID_IXObjectInputStream, reinterpret_cast<void**>(&in)),
            ZEL_OK);
  ZelPtr<XMemoryStream> stream(ZelCreateMemoryStreamFromData(bytes.data(), static_cast<uint32_t>(bytes.size())));
  in->SetStream(stream.Get());
  // The hook lives on the stack and is declared after the reader. It is called during ReadObject
  // below, while it is still in scope.
  IndexHook hook;
  in->SetInputHook(&hook);
  IXSerializable* root = nullptr;
  ASSERT_EQ(in->ReadObject(&root, "root"), ZEL_OK);
  ZelPtr<IXSerializable> keep;
  keep.Attach(root);
  ASSERT_EQ(hook.seen.size(), 2u);
  EXPECT_EQ(hook.seen[0].first, 1u);
  EXPECT_EQ(hook.seen[1].first, 2u);
  auto* probe = static_cast<ArchiveProbe*>(AsContainer(root));
  // The order of the calls is fixed above by index, 1 and then 2. Here each pointer is matched
  // with an object of the loaded graph, so the hook is seen to get the real objects.
  for (const auto& [index, object] : hook.seen)
    EXPECT_TRUE(object == root || object == static_cast<IXSerializable*>(probe->other.Get())) << index;
}

// ---- Refusals -----------------------------------------------------------------------------

TEST(BinaryArchive, DamagedHeadersAndTablesAreRefused) {
  ProbeGraph g;
  const Bytes good = Archive(g.probe.Get());
  // The tag of the string table, at 288. Its offsets start 12 bytes on and, with three of them,
  // its text 24 bytes on.
  const size_t strings = 64 + 3 * 64 + 32;
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  // Each entry breaks one rule, mostly by the smallest step past it: the probe archive has 2
  // objects, 3 strings and 5 bytes of text, so 3, 3 and 5 are the first values out of range. The
  // oversized count, FF 7F, is 16383 with fewer than 400 bytes left. The changed object count
  // clashes with the records, whose counts add up to 2.
  const Case cases[] = {
      {"wrong tag", [](Bytes& b) { b[0] = 'X'; }},
      {"newer version", [](Bytes& b) { PutU32(b, 4, 0x02000001); }},
      {"unknown class", [](Bytes& b) { b[64 + 16] ^= 0xFF; }},
      {"root index 0", [](Bytes& b) { PutU32(b, 32, 0); }},
      {"root index past the objects", [](Bytes& b) { PutU32(b, 32, 3); }},
      {"object count not the records' sum", [](Bytes& b) { PutU32(b, 28, 3); }},
      {"more records than bytes", [](Bytes& b) { PutU32(b, 24, 0x01000000); }},
      {"schema chunk missing", [](Bytes& b) { b[64 + 3 * 64 + 16 + 3] = 'X'; }},
      {"string table missing", [strings](Bytes& b) { b[strings] = 'X'; }},
      {"string offset past the data", [strings](Bytes& b) { PutU32(b, strings + 12, 5); }},
      {"string data without its last NUL", [strings](Bytes& b) { b[strings + 12 + 12 + 4] = 'c'; }},
      {"string index past the table", [](Bytes& b) { b[kProbeAfterBlock + 3] = 3; }},
      {"reference index past the objects", [](Bytes& b) { b[kProbeAfterBlock + 1] = 3; }},
      {"varint longer than five bytes",
       [](Bytes& b) { b[kProbeObjects] = b[kProbeObjects + 1] = b[kProbeObjects + 2] = b[kProbeObjects + 3] = b[kProbeObjects + 4] = 0xFF; }},
      {"count larger than the data", [](Bytes& b) { b[kProbeObjects] = 0xFF, b[kProbeObjects + 1] = 0x7F; }},
      {"container tag", [](Bytes& b) { b[b.size() - 7] = 'X'; }},
  };
  // Counted with the probe graph alive. The later damage cases fail after objects may have been
  // created, so a return to this number shows that a refused load releases them.
  const uint32_t before = LiveTestContainers();
  QuietLog quiet;
  for (const Case& c : cases) {
    // A fresh copy per case, so the damages do not add up and each refusal has a single cause.
    Bytes bad = good;
    c.damage(bad);
    ZelPtr<IXSerializable> read;
    EXPECT_EQ(Load(bad, read), ZEL_E_FAIL) << c.what;
    EXPECT_EQ(read.Get(), nullptr) << c.what;
    EXPECT_EQ(LiveTestContainers(), before) << c.what << ": no object of the archive is left";
  }
}

TEST(BinaryArchive, ObjectsTheRootCannotReachAreLetGoEvenInACycle) {
  const uint32_t before = LiveTestContainers();
  {
    ZelPtr<AllKinds> r = New<AllKinds>(), b = New<AllKinds>(), c = New<AllKinds>();
    ZelPtr<Empty> d = New<Empty>();
    const uint16_t children = OffsetOf(&AllKinds::s_Class, "children");
    ZelAppendMFCtr(r.Get(), children, b.Get());
    ZelAppendMFCtr(r.Get(), children, c.Get());
    // The two children refer to each other, so once the damaged root index cuts them off,
    // reference counts alone would keep their loaded copies alive.
    b->SetChild(c.Get());
    c->SetChild(b.Get());
    r->object = static_cast<ZelIUnknown*>(static_cast<IXSerializable*>(d.Get()));
    Bytes bytes = Archive(r.Get());
    ASSERT_EQ(BinaryObjectStream::LoadU32(&bytes[28]), 4u);
    // Objects are numbered class by class in record order. The three AllKinds come before the
    // Empty, which is therefore number 4.
    PutU32(bytes, 32, 4);  // damaged: the root is the empty container, the rest a cycle beside it
    ZelPtr<IXSerializable> read;
    ASSERT_EQ(Load(bytes, read), ZEL_OK);
    EXPECT_EQ(read->GetClass(), Empty::StaticClass());
    read.Reset();
    EXPECT_EQ(LiveTestContainers(), before + 4) << "only the originals are alive";
    // Opens the cycle among the originals, which would otherwise outlive the pointers above and
    // spoil the last count.
    b->SetChild(nullptr);
  }
  EXPECT_EQ(LiveTestContainers(), before);
}

TEST(BinaryArchive, OlderArchivesWithoutTheIdentifierChunkAreRead) {
  ZelPtr<Empty> e = New<Empty>();
  Bytes bytes = Archive(e.Get());
  PutU32(bytes, 4, 0x01000000);
  // Removes the 16 byte GUID chunk, which in this archive follows the header and two type records:
  // 64 + 2 * 64 = 192. The version has to be lowered with it, since that is what tells the reader
  // not to expect the chunk.
  bytes.erase(bytes.begin() + 192, bytes.begin() + 208);
  ZelPtr<IXSerializable> read;
  EXPECT_EQ(Load(bytes, read), ZEL_OK);
  ASSERT_NE(read.Get(), nullptr);
  EXPECT_EQ(read->GetClass(), Empty::StaticClass());
}

TEST(BinaryArchive, OnlyContainerClassesOfTheExpectedKindAreMade) {
  ZelPtr<Empty> e = New<Empty>();
  const Bytes good = Archive(e.Get());
  ZelPtr<IXSerializable> read;
  EXPECT_EQ(Load(good, read, AllKinds::StaticClass()), ZEL_E_FAIL) << "a root of another class";
  EXPECT_EQ(read.Get(), nullptr);
  EXPECT_EQ(Load(good, read, XContainer::StaticClass()), ZEL_OK) << "a root of a derived class";
  read.Reset();

  // A registered class that is no container (here the archive writer, elsewhere services or
  // tasks) is never created from archive data.
  Bytes foreign = good;
  // Replaces the id in the first type record with that of a class the factory does know. An
  // unknown id would be refused for another reason and would prove nothing here.
  BinaryObjectStream::StoreGuid(&foreign[64 + 16], CLSID_XBinaryObjectOut);
  // Comparing the instance count before and after shows that the writer is not even created and
  // then dropped.
  const uint32_t writers = XBinaryObjectOut::StaticClass()->GetInstanceCount();
  EXPECT_EQ(Load(foreign, read), ZEL_E_FAIL);
  EXPECT_EQ(read.Get(), nullptr);
  EXPECT_EQ(XBinaryObjectOut::StaticClass()->GetInstanceCount(), writers);
}

TEST(BinaryArchive, TruncatedFlippedAndRandomArchivesAreRefusedCleanly) {
  Graph g;
  Build(g);
  const Bytes good = Archive(g.root.Get());
  const uint32_t before = LiveTestContainers();
  QuietLog quiet;
  ZelPtr<IXSerializable> read;
  // Tries every length short of the whole, down to the empty archive. Even a single missing byte
  // at the end has to be refused.
  for (size_t n = 0; n < good.size(); ++n) {
    const Bytes cut(good.begin(), good.begin() + n);
    ASSERT_LT(Load(cut, read), 0) << "cut at " << n;
    ASSERT_EQ(read.Get(), nullptr);
    ASSERT_EQ(LiveTestContainers(), before) << "cut at " << n;
  }
  // Damaged data may still form a valid archive, for instance when a changed byte is part of a
  // number, so success is allowed. What must hold either way is that the result agrees with the
  // pointer and that no object is left once cycles are broken and the root is let go.
  auto survive = [&](const Bytes& bytes, const char* what, size_t at) {
    if (Load(bytes, read) >= 0) {
      ASSERT_NE(read.Get(), nullptr);
      BreakCycles(AsContainer(read.Get()));
      read.Reset();
    } else {
      ASSERT_EQ(read.Get(), nullptr);
    }
    ASSERT_EQ(LiveTestContainers(), before) << what << " at " << at;
  };
  for (size_t i = 0; i < good.size(); ++i) {
    // All bits, the lowest bit and the highest bit. The last one turns the end of a varint into a
    // continuation and the reverse, which shifts everything read after it.
    for (uint8_t flip : {0xFF, 0x01, 0x80}) {
      Bytes bad = good;
      bad[i] ^= flip;
      survive(bad, "flipped byte", i);
    }
  }
  // A fixed seed gives the same archives on every run, so the k in a failure message is enough to
  // find the case again.
  std::mt19937 random(1234);
  for (size_t k = 0; k < 400; ++k) {
    // Half start with a real header and records, so that the reader gets past them.
    Bytes bytes = k % 2 ? Bytes(good.begin(), good.begin() + 64 + random() % 400) : Bytes();
    const size_t extra = random() % 300;
    for (size_t i = 0; i < extra; ++i) bytes.push_back(static_cast<uint8_t>(random()));
    survive(bytes, "random archive", k);
  }
}

TEST(BinaryArchive, LongChainsAreWrittenAndReadWithoutDeepRecursion) {
  const uint32_t before = LiveTestContainers();
  {
    std::vector<ZelPtr<AllKinds>> chain;
    for (int i = 0; i < 5000; ++i) {  // far deeper than the writer follows on the stack
      chain.push_back(New<AllKinds>());
      if (i) chain[i - 1]->SetChild(chain[i].Get());
    }
    const Bytes bytes = Archive(chain[0].Get());
    ZelPtr<IXSerializable> read;
    ASSERT_EQ(Load(bytes, read), ZEL_OK);
    // Let the read chain go link by link.
    ZelPtr<XContainer> at(AsContainer(read.Get()));
    read.Reset();
    int length = 0;
    while (at) {
      // Takes the next link before the current one lets go of it. The current object then dies
      // with no child, so the chain is freed one object at a time instead of through 5000 nested
      // destructors.
      ZelPtr<XContainer> next(static_cast<AllKinds*>(at.Get())->GetChild());
      static_cast<AllKinds*>(at.Get())->SetChild(nullptr);
      at = next;
      ++length;
    }
    EXPECT_EQ(length, 5000);
    // The same for the originals: every link is cut while the vector still holds all the objects,
    // so destroying the vector does not recurse.
    for (auto& c : chain) c->SetChild(nullptr);
  }
  EXPECT_EQ(LiveTestContainers(), before);
}

// ---- Failing streams ----------------------------------------------------------------------

// Takes limit bytes, then fails: with an error, with a short write, or at the flush.
class FailingStream : public IXExtendedStream {
 public:
  enum Mode { kError, kShort, kFlush };
  FailingStream(uint32_t limit, Mode mode) : m_Limit(limit), m_Mode(mode) {}
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override {
    // Answers to three stream interfaces with the same pointer. Anything else gets null and an
    // error.
    if (iid == IID_IXStream || iid == IID_IXExtendedStream || iid == IID_IXSequentialStream) {
      *out = this;
      return ZEL_OK;
    }
    *out = nullptr;
    return ZEL_E_NOINTERFACE;
  }
  // The stream lives on the test's stack, so references are not counted and releasing it does not
  // delete it.
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZelResult Read(void*, uint32_t, uint32_t* done) override {
    if (done) *done = 0;
    return ZEL_E_FAIL;
  }
  ZelResult Write(const void*, uint32_t count, uint32_t* done) override {
    // In the two limited modes the written total cannot pass the limit, so the unsigned
    // subtraction does not wrap. With a limit of 100, two writes of 64 take 64 and then 36. In
    // flush mode everything is taken and the limit plays no part.
    const uint32_t take = m_Mode == kFlush ? count : std::min(count, m_Limit - m_Written);
    m_Written += take;
    if (done) *done = take;
    // A short write in kShort mode still returns ZEL_OK, so a writer that looks at the result and
    // ignores the count of bytes taken would miss it.
    return take < count && m_Mode == kError ? ZEL_E_FAIL : ZEL_OK;
  }
  ZelResult Seek(int32_t, int32_t, uint32_t*) override { return ZEL_OK; }
  ZelResult SetSize(uint32_t) override { return ZEL_OK; }
  ZelResult Stat(XStreamStats* out) override {
    out->size = m_Written;
    return ZEL_OK;
  }
  ZelResult Flush() override { return m_Mode == kFlush ? ZEL_E_FAIL : ZEL_OK; }

 private:
  uint32_t m_Limit;
  uint32_t m_Written = 0;
  Mode m_Mode;
};

TEST(BinaryArchive, AFailingStreamFailsTheWrite) {
  Graph g;
  Build(g);
  // The exact size lets the cases stop one byte early, where the final bytes alone are lost and
  // the failure is easiest to overlook.
  const uint32_t size = static_cast<uint32_t>(Archive(g.root.Get()).size());
  struct Case {
    uint32_t limit;
    FailingStream::Mode mode;
  } cases[] = {{0, FailingStream::kError},     {100, FailingStream::kError}, {size - 1, FailingStream::kError},
               {0, FailingStream::kShort},     {size / 2, FailingStream::kShort}, {size - 1, FailingStream::kShort},
               {size, FailingStream::kFlush}};
  for (const Case& c : cases) {
    // Declared before the writer, so the writer is destroyed first and does not outlive the stream
    // it was given.
    FailingStream stream(c.limit, c.mode);
    ZelPtr<IXObjectOutputStream> out = NewWriter(CLSID_XBinaryObjectOut, nullptr);
    out->SetStream(&stream);
    EXPECT_LT(out->WriteObject(g.root.Get(), "root", false), 0) << c.limit << " mode " << c.mode;
  }
  // The control for the cases above: with a limit equal to the size the same stream class takes
  // everything, so those failures come from the limit and not from the stream itself.
  FailingStream roomy(size, FailingStream::kShort);
  ZelPtr<IXObjectOutputStream> out = NewWriter(CLSID_XBinaryObjectOut, nullptr);
  out->SetStream(&roomy);
  EXPECT_EQ(out->WriteObject(g.root.Get(), "root", false), ZEL_OK) << "exactly enough room";
}

// ---- Loading files ------------------------------------------------------------------------

TEST(BinaryArchive, LoadObjectFileReadsWithAndWithoutReadAhead) {
  const VunksTest::TempFolder folder("vunks-archive");
  ASSERT_TRUE(folder.IsMade());
  const std::string path = folder.File("graph.zel");
  Graph g;
  Build(g);
  const Bytes bytes = Archive(g.root.Get());
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // it is opened below.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  SetDefaultStorage(XIPhoneStorage::CreateInstance());
  const ZelSettingPair* previous = ZelGetSettingsTable();
  static const ZelSettingPair kNoBuffering[] = {{"ZEL.FileBuffering", "0"}, {nullptr, nullptr}};
  // The first pass uses the settings already in force, the second turns file buffering off. Both
  // must give the same graph from the same file.
  for (const ZelSettingPair* table : {previous, static_cast<const ZelSettingPair*>(kNoBuffering)}) {
    ZelSetSettingsTable(table);
    IXSerializable* raw = nullptr;
    EXPECT_EQ(ZelLoadObjectFile(path.c_str(), &raw, AllKinds::StaticClass()), ZEL_OK);
    ZelPtr<IXSerializable> read;
    read.Attach(raw);
    ASSERT_NE(read.Get(), nullptr);
    ExpectFieldsEqual(AsContainer(read.Get()), g.root.Get());
    BreakCycles(AsContainer(read.Get()));
  }
  ZelSetSettingsTable(previous);
  // Opening the missing file directly gives the code to compare with, so the test asks that the
  // loader pass on the error of the open and not one of its own.
  XFile probe;
  const ZelResult missing = probe.Open(folder.File("missing.zel").c_str(), 1);
  ASSERT_LT(missing, 0);
  // A pointer that is not null to begin with, to show that the failing load itself clears the
  // output.
  IXSerializable* raw = reinterpret_cast<IXSerializable*>(1);
  EXPECT_EQ(ZelLoadObjectFile(folder.File("missing.zel").c_str(), &raw), missing);
  EXPECT_EQ(raw, nullptr);
  SetDefaultStorage(nullptr);
}

// The reader takes the bytes a file stream's read buffer holds in place: every value, every
// failure and every position must be those of the same reads through a stream's Read. Numbers
// of each length are laid so that some cross the ends of the buffer's fills.
TEST(BinaryArchive, ReadingInPlaceFromAFileGivesTheReadsOfTheStream) {
  using BinaryObjectStream::Reader;
  const VunksTest::TempFolder folder("vunks-archive");
  ASSERT_TRUE(folder.IsMade());
  // Both sides of each point where a varint grows by a byte: 127 and 128, 16383 and 16384, 2097151
  // and 2097152, 268435455 and 268435456. With 0 and the largest value, lengths from one to five
  // bytes occur.
  const uint32_t kNumbers[] = {0, 1, 127, 128, 300, 16383, 16384, 2097151, 2097152, 268435455, 268435456, 0xFFFFFFFFu};
  Bytes bytes;
  auto putNumber = [&](uint32_t v) {
    // The body runs at least once, so 0 is written as one zero byte. Seven bits go out per step,
    // lowest first, with the top bit set while more remain.
    do {
      bytes.push_back(static_cast<uint8_t>((v & 0x7F) | (v > 0x7F ? 0x80 : 0)));
      v >>= 7;
    } while (v);
  };
  for (uint32_t i = 0; i < 9000; ++i) {
    putNumber(kNumbers[i % std::size(kNumbers)]);
    // A fixed four byte number after every seventh varint and a single byte after every eleventh
    // keep changing the alignment. The reading loop below must use the same two conditions or it
    // loses its place.
    if (i % 7 == 0)
      for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>((i * 2654435761u) >> (8 * k)));
    if (i % 11 == 0) bytes.push_back(static_cast<uint8_t>(i));
  }
  // A number whose fifth byte holds bits past 32, then one cut short by the end of the data.
  for (uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 0x81, 0x82}) bytes.push_back(b);
  const std::string path = folder.File("numbers.bin");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  // One pass of reads: each result, value and remaining count in order.
  auto readAll = [&](IXStream* stream) {
    std::vector<uint64_t> seen;
    Reader r;
    r.Reset(stream);
    for (uint32_t i = 0; i < 9000; ++i) {
      // Starts at 7 so that the list shows whether a failed read leaves the output alone or sets
      // it.
      uint32_t v = 7;
      seen.push_back(static_cast<uint32_t>(r.Varint(&v)));
      seen.push_back(v);
      if (i % 7 == 0) {
        uint32_t u = 0;
        seen.push_back(static_cast<uint32_t>(r.U32(&u)));
        seen.push_back(u);
      }
      if (i % 11 == 0) {
        uint8_t b = 0;
        // Every second one of the single bytes is skipped and not read, so Skip is also used among
        // the buffered reads.
        if (i % 22 == 0) {
          seen.push_back(static_cast<uint32_t>(r.Skip(1)));
        } else {
          seen.push_back(static_cast<uint32_t>(r.U8(&b)));
          seen.push_back(b);
        }
      }
      seen.push_back(r.Remaining());
    }
    for (int k = 0; k < 3; ++k) {  // the refused number, the cut one, then the failure sticks
      uint32_t v = 7;
      seen.push_back(static_cast<uint32_t>(r.Varint(&v)));
      seen.push_back(v);
      seen.push_back(r.Remaining());
    }
    uint32_t at = 0;
    // Moves by nothing just to learn the position, which shows where the reader left the stream
    // after its failures.
    stream->Seek(0, 1, &at);
    seen.push_back(at);
    return seen;
  };
  ZelPtr<XMemoryStream> memory(ZelCreateMemoryStreamFromData(bytes.data(), static_cast<uint32_t>(bytes.size())));
  ASSERT_TRUE(memory);
  const std::vector<uint64_t> expected = readAll(memory.Get());

  SetDefaultStorage(XIPhoneStorage::CreateInstance());
  XFile file;
  ASSERT_EQ(file.Open(path.c_str(), 1), ZEL_OK);
  // The comparison needs the buffered file stream that the reader can take bytes from in place.
  // With another kind of stream it could pass without having used that path.
  ASSERT_NE(dynamic_cast<XIPhoneStream*>(file.GetStream()), nullptr);
  EXPECT_EQ(readAll(file.GetStream()), expected);
  file.Close();
  SetDefaultStorage(nullptr);
  // The reads above do meet the refusals: the first of the last three numbers fails.
  EXPECT_EQ(expected[expected.size() - 10], static_cast<uint32_t>(ZEL_E_FAIL));
  EXPECT_EQ(expected[expected.size() - 9], 0u);
}

TEST(BinaryArchive, KeptLargeArraysAreSharedByLaterLoadsOfTheSameFileOnly) {
  const VunksTest::TempFolder folder("vunks-archive");
  ASSERT_TRUE(folder.IsMade());
  SetDefaultStorage(XIPhoneStorage::CreateInstance());
  // A large and a small byte array; only the large one is kept.
  auto writeFile = [&](const std::string& path, uint8_t seed) {
    ZelPtr<AllKinds> root(static_cast<AllKinds*>(AllKinds::StaticClass()->CreateInstance()));
    uint8_t* big = root->bytes.Edit(static_cast<uint32_t>(XKeptArchiveArrays::kMinBytes) + 100);
    for (uint32_t i = 0; i < root->bytes.GetCount(); ++i) big[i] = static_cast<uint8_t>(seed + i * 7);
    uint16_t* few = root->shorts.Edit(4);
    for (uint16_t i = 0; i < 4; ++i) few[i] = i;
    const Bytes bytes = Archive(root.Get());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return bytes;
  };
  // Loads with or without the request to keep large arrays. Keeping also depends on the global
  // switch, so the flag alone has no effect while that is off.
  auto load = [](const std::string& path, bool keep) {
    XArchiveReadOptions options;
    options.expectedRoot = AllKinds::StaticClass();
    options.keepLargeArrays = keep;
    IXSerializable* raw = nullptr;
    EXPECT_EQ(ZelLoadObjectFile(path.c_str(), &raw, options), ZEL_OK);
    ZelPtr<IXSerializable> held;
    held.Attach(raw);
    return ZelPtr<AllKinds>(static_cast<AllKinds*>(AsContainer(held.Get())));
  };
  auto bytesOf = [](const AllKinds& k) { return Bytes(k.bytes.GetData(), k.bytes.GetData() + k.bytes.GetCount()); };
  const std::string path = folder.File("bundle.zel");
  const Bytes written = writeFile(path, 1);
  ZelPtr<AllKinds> original = load(path, true);
  ASSERT_TRUE(original);
  const Bytes first = bytesOf(*original);

  // Off (the default): nothing is kept.
  ASSERT_FALSE(XKeptArchiveArrays::IsEnabled());
  // The original is still held, so its array's address cannot be used again and different pointers
  // do mean different arrays.
  EXPECT_NE(load(path, true)->bytes.GetArray(), original->bytes.GetArray());
  EXPECT_EQ(XKeptArchiveArrays::GetKeptCount(), 0u);

  XKeptArchiveArrays::SetEnabled(true);
  ZelPtr<AllKinds> a = load(path, true);
  ZelPtr<AllKinds> b = load(path, true);
  EXPECT_EQ(a->bytes.GetArray(), b->bytes.GetArray()) << "the second load takes the first's array";
  EXPECT_EQ(bytesOf(*b), first);
  EXPECT_EQ(b->shorts.GetCount(), 4u);
  EXPECT_EQ(b->shorts[3], 3u) << "the fields after a kept array are read";
  EXPECT_EQ(XKeptArchiveArrays::GetKeptCount(), 1u) << "small arrays are read as they come";
  EXPECT_NE(load(path, false)->bytes.GetArray(), a->bytes.GetArray()) << "a load that does not ask keeps nothing";

  // A write goes to a copy: the kept bytes stay those of the file, for this load and the next.
  b->bytes.Edit(b->bytes.GetCount())[0] ^= 0xFF;
  EXPECT_NE(b->bytes.GetArray(), a->bytes.GetArray());
  EXPECT_EQ(bytesOf(*a), first);
  // Since b moved to its own copy, this was the last of the loaded objects holding the kept array.
  // The next load therefore shows what the store itself kept.
  a.Reset();
  EXPECT_EQ(bytesOf(*load(path, true)), first) << "kept after every holder let go";

  // Another file in its place (same size, other bytes) is read afresh.
  const std::string other = folder.File("other.zel");
  writeFile(other, 2);
  // The rename puts a different file under the same path, so a store that went by the path alone,
  // or by path and size, would hand out the old bytes.
  ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
  ZelPtr<AllKinds> replaced = load(path, true);
  EXPECT_EQ(replaced->bytes.GetArray()->GetCount(), first.size());
  EXPECT_NE(bytesOf(*replaced), first);
  // The array of the replaced file is still counted beside the new one; replacing the file does
  // not drop it.
  EXPECT_EQ(XKeptArchiveArrays::GetKeptCount(), 2u);

  // Bytes in memory are never kept.
  IXSerializable* raw = nullptr;
  XArchiveReadOptions fromMemory;
  fromMemory.keepLargeArrays = true;
  EXPECT_EQ(ZelLoadObjectFromMemory(written.data(), static_cast<uint32_t>(written.size()), &raw, fromMemory), ZEL_OK);
  ZelPtr<IXSerializable> memoryRoot;
  memoryRoot.Attach(raw);
  EXPECT_EQ(XKeptArchiveArrays::GetKeptCount(), 2u);

  // Turning the switch off empties the store. The original was loaded before keeping was on and
  // owns its array, so its bytes are unaffected.
  XKeptArchiveArrays::SetEnabled(false);
  EXPECT_EQ(XKeptArchiveArrays::GetKeptCount(), 0u);
  EXPECT_EQ(XKeptArchiveArrays::GetKeptBytes(), 0u);
  EXPECT_EQ(bytesOf(*original), first);
  SetDefaultStorage(nullptr);
}

// ---- The compact form ---------------------------------------------------------------------

TEST(BinaryArchive, CompactFormCountsClassesByMappingPosition) {
  ProbeGraph g;
  // The table ends with a null. Its first class does not occur in the graph, which puts a zero
  // count ahead of the two classes that do.
  const _ZELGUID* mapping[] = {VersionedBase::StaticClass()->GetClassId(), ArchiveProbe::StaticClass()->GetClassId(),
                               Empty::StaticClass()->GetClassId(), nullptr};
  const Bytes bytes = Archive(g.probe.Get(), nullptr, CLSID_XValidatingObjectOutputStream, mapping);
  SaveSeed("probe-compact.bin", bytes);
  // Counts, sizes and offsets in the string table take two bytes here instead of four, and there
  // are no type records, so everything before the objects fits in 22 bytes.
  const Bytes head = {0xD1, 0x00,              // header
                      0x04, 0x01, 0x02, 1, 1,  // one zero count skipped, then two counts of 1
                      3, 0, 5, 0,              // strings: count, data size
                      0, 0, 3, 0, 1, 0,        // offsets
                      0, 'a', 0, 'b', 0};
  ASSERT_GT(bytes.size(), head.size());
  EXPECT_EQ(Slice(bytes, 0, head.size()), head);
  // The object data has the same length as in the full form, 356 bytes for the probe and 7 for the
  // other object.
  EXPECT_EQ(bytes.size(), head.size() + kProbeSize + 7);

  ZelPtr<IXSerializable> read;
  ASSERT_EQ(LoadCompact(bytes, mapping, read), ZEL_OK);
  auto* p = static_cast<ArchiveProbe*>(AsContainer(read.Get()));
  ASSERT_EQ(p->GetClass(), ArchiveProbe::StaticClass());
  EXPECT_EQ(p->block, g.probe->block);
  ASSERT_NE(p->other.Get(), nullptr);
  EXPECT_EQ(p->other->GetClass(), Empty::StaticClass());
  EXPECT_EQ(p->guids[2], g.probe->guids[2]);

  // Damage is refused as in the full form.
  const uint32_t before = LiveTestContainers();
  QuietLog quiet;
  for (size_t n = 0; n < bytes.size(); ++n) {
    ZelPtr<IXSerializable> cut;
    EXPECT_LT(LoadCompact(Bytes(bytes.begin(), bytes.begin() + n), mapping, cut), 0) << n;
    EXPECT_EQ(LiveTestContainers(), before);
  }
}

std::string g_Reported;
// The hook is a plain function, so the text is handed over through a global. A later report
// replaces an earlier one.
void Capture(const char* text, ZelResult) { g_Reported = text; }

TEST(BinaryArchive, CompactFormRefusesClassesOutsideTheMapping) {
  ProbeGraph g;
  // Lists the probe but not the class of the object it refers to, so the refusal has to come from
  // following the reference and not from the root.
  const _ZELGUID* mapping[] = {ArchiveProbe::StaticClass()->GetClassId(), nullptr};
  ZelErrorHookFn previous = ZelGetErrorHook();
  ZelSetErrorHook(&Capture);
  ZelResult r = ZEL_OK;
  // Passes a result pointer, as the failure is expected here and must not fail the test inside the
  // helper.
  Archive(g.probe.Get(), &r, CLSID_XValidatingObjectOutputStream, mapping);
  // Put back before the checks, so the hook does not stay set for other tests whatever their
  // outcome.
  ZelSetErrorHook(previous);
  EXPECT_EQ(r, ZEL_E_FAIL);
  EXPECT_EQ(g_Reported, "Class 'Empty' not in mapping table");
}

}  // namespace
