// The XML object archive: round trips of container graphs, the document text the writer
// produces, the value forms, and the refusal of malformed, damaged and foreign documents.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Support/EngineTest.h"
#include "Support/TempFolder.h"
#include "XBase/PrimitiveTypes.h"
#include "XBase/XFile.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelSettings.h"
#include "XBase/Zelmo.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XXml/XXmlObjectIn.h"
#include "XXml/XXmlObjectOut.h"
#include "XXml/XXmlUnit.h"
#include "XXml/XmlInstanceTag.h"
#include "XXml/ZelXmlObjectFile.h"
#include "XmlProbe.h"
#include "src/XCtr/ContainerGraph.h"
#include "src/XCtr/XCtrTestClasses.h"

using namespace CtrTest;
using XmlTest::XmlProbe;

namespace {

// Drives the XML writer and reader through two helpers: Document turns an object into text in
// memory, and Load turns text back into an object. The tests build objects or write documents by
// hand, pass them through one or both helpers, and compare text, field values and the links
// between objects. Leaks are found by counting live container instances before and after, so
// graphs with cycles must be broken up before their last pointer goes. Tagging, the log level and
// the default storage are shared by the whole process, and a test that changes one of them here
// sets it back or runs in a process of its own.
uint32_t LiveContainers() { return LiveTestContainers() + XmlProbe::StaticClass()->GetInstanceCount(); }

// The cast goes down through one named interface, because a static_cast adjusts the address by the
// path it is given and checks nothing at run time.
ZelPtr<XXmlObjectOut> NewWriter() {
  ZelIUnknown* created = XXmlObjectOut::StaticClass()->CreateInstance();
  return ZelPtr<XXmlObjectOut>(static_cast<XXmlObjectOut*>(static_cast<IXXmlObjectOutputStream*>(created)));
}

ZelPtr<XXmlObjectIn> NewReader() {
  ZelIUnknown* created = XXmlObjectIn::StaticClass()->CreateInstance();
  return ZelPtr<XXmlObjectIn>(static_cast<XXmlObjectIn*>(static_cast<IXObjectInputStream*>(created)));
}

// Makes a new writer for each call, so generated identifiers start again at id-0 and two documents
// of the same object can be compared. A failed write is reported here, and the text written so far
// is still returned.
std::string Document(IXSerializable* root, bool skipDefaults = true, IXXmlIdentifierProvider* provider = nullptr) {
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStream(false));
  ZelPtr<XXmlObjectOut> out = NewWriter();
  out->SetStream(mem.Get());
  out->SetSkipDefaults(skipDefaults);
  out->SetIdentifierProvider(provider);
  EXPECT_EQ(out->WriteObject(root, "root", false), ZEL_OK);
  return std::string(reinterpret_cast<const char*>(mem->GetData()), mem->GetSize());
}

// The result is attached, not assigned, because ReadObject hands over a reference that the pointer
// must take without adding another. Since raw starts as null, a refused document also empties
// root, even if it held an object from an earlier call. A null expected class accepts any root.
// Pass keep to look at what the reader recorded after the load.
ZelResult Load(const std::string& doc, ZelPtr<IXSerializable>& root, ZelClass* expected = nullptr,
               IXObjectInputHook* hook = nullptr, ZelPtr<XXmlObjectIn>* keep = nullptr) {
  ZelPtr<XXmlObjectIn> in = NewReader();
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStreamFromData(doc.data(), static_cast<uint32_t>(doc.size())));
  in->SetStream(mem.Get());
  in->SetExpectedRootClass(expected);
  in->SetInputHook(hook);
  IXSerializable* raw = nullptr;
  const ZelResult r = in->ReadObject(&raw, "root");
  root.Attach(raw);
  if (keep) *keep = in;
  return r;
}

// Refusals log a line each; the floods of refusals below keep the log quiet.
struct QuietLog {
  // Read by the member initializer, which runs before the constructor's body sets the level to 0;
  // the destructor can then restore the old value.
  uint32_t level = ZelGetLogLevel();
  QuietLog() { ZelSetLogLevel(0); }
  ~QuietLog() { ZelSetLogLevel(level); }
};

// The indentation and line ends match the writer's layout exactly, since some tests compare whole
// documents. The objects need four leading spaces and a closing line end of their own.
std::string Wrap(const std::string& objects) {
  return "<?xml version='1.0' ?>\n<zelArchive>\n  <zelObjects>\n" + objects + "  </zelObjects>\n</zelArchive>\n";
}

// ---- A graph with every kind of field -----------------------------------------------------

struct Graph {
  ZelPtr<AllKinds> root, second;
  ZelPtr<MathKinds> math;
  ZelPtr<VersionedDerived> versioned;
  // The root lists itself among its children and the second object is its own child, so counting
  // alone would not free them. The body of a destructor runs before the members are released, so
  // the pointers are still valid here.
  ~Graph() { BreakCycles(root.Get()); }
};

// Fills four objects with values that are easily lost on the way through text, and links them with
// shared, null and self references. Callers rely on the exact values and on the order of the
// children.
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
  // The top bit is set, so a signed conversion anywhere on the way would turn the value negative.
  r.u64 = 0xF123456789ABCDEFull;
  r.i64 = -5000000000000ll;
  r.f32 = 3.14159274f;
  // Has no short decimal form, so digits cut from the text would change the value read back.
  r.f64 = -1e100 / 3;
  r.land = kFortified;
  r.bits32 = 0x80000001u;
  // Bits 63, 2 and 0: the highest bit shows whether the flags are cut to 32 bits.
  r.bits64 = (uint64_t{1} << 63) | 5;
  r.name = "shared <&> 'quoted' \"too\"";
  r.pos = {1.1f, -2.2f, 3.3f};
  r.colour = {1, 2, 3, 255};
  uint8_t* bytes = r.bytes.Edit(300);
  // The cast keeps the low eight bits, so index 37 gives 259 - 256 = 3. As 7 is odd, the first 256
  // bytes contain every byte value once.
  for (int i = 0; i < 300; ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  uint16_t* shorts = r.shorts.Edit(5);
  // 60000 and up lies above 32767, so elements treated as signed would come back negative.
  for (int i = 0; i < 5; ++i) shorts[i] = static_cast<uint16_t>(60000 + i);
  XString* names = r.names.Edit(5);
  // Covers an empty element, text that looks like an entity and must not be resolved, and the
  // sequence that ends a CDATA section.
  const char* texts[] = {"shared", "", "&lt; stays as typed", "a]]>b", "alpha"};
  for (int i = 0; i < 5; ++i) names[i] = texts[i];
  // Appending to a multiple field addresses it by its offset in the object, which is looked up by
  // name here.
  const uint16_t children = AllKinds::s_Class.FindFieldByName("children")->GetOffset();
  for (XContainer* c : {static_cast<XContainer*>(g.second.Get()), static_cast<XContainer*>(nullptr),
                        static_cast<XContainer*>(g.second.Get()), static_cast<XContainer*>(g.root.Get())})
    ZelAppendMFCtr(g.root.Get(), children, c);  // a repeated, a null and a self reference
  r.SetChild(g.math.Get());
  // The same object as the child above, seen through another interface type; the reader has to
  // give back one object for both fields.
  r.object = static_cast<ZelIUnknown*>(static_cast<IXSerializable*>(g.math.Get()));

  g.second->name = "shared";
  g.second->SetChild(g.second.Get());
  ZelAppendMFCtr(g.second.Get(), children, g.versioned.Get());

  MathKinds& m = *g.math;
  m.vector3 = {1.5f, -2.5f, 3.5f};
  // The sixteen floats of the matrix are filled as one run from m11. Adding 0.1 gives values that
  // binary floats only approximate, so the text needs enough digits.
  float* f = &m.matrix4.m11;
  for (int i = 0; i < 16; ++i) f[i] = i + 0.1f;
  f = reinterpret_cast<float*>(&m.matrix43);
  for (int i = 0; i < 12; ++i) f[i] = -i - 0.3f;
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
  m.ray.Dir_y = -1;
  m.ray.Infinite = true;
  m.quat = {0, 0, 0.70710677f, 0.70710677f};
  XVector3* points = m.points.Edit(3);
  for (int i = 0; i < 3; ++i) points[i] = {float(i) / 3, float(i * 2), float(i * 3)};

  g.versioned->first = 11;
  g.versioned->second = 12;
  g.versioned->d0 = 13;
  g.versioned->d1 = 14;
  g.versioned->later = 15;
}

// Compares the plain values of two objects of the same class and does not follow references, so
// cycles do no harm and callers must check the links themselves. Fields that are not streamed or
// are obsolete are passed over as well, because a round trip does not carry them.
void ExpectFieldsEqual(XContainer* a, XContainer* b) {
  ASSERT_EQ(a->GetClass(), b->GetClass());
  XContainerClass* cc = a->GetContainerClass();
  for (uint32_t i = 0; i < cc->GetTotalFieldCount(); ++i) {
    const XFieldDescriptor* d = cc->GetFieldDescriptor(i);
    if (IsReference(d) || (d->GetFlags() & (kXFieldNotStreamed | kXFieldObsolete))) continue;
    // Arrays of strings are compared by their characters, one element at a time. The counts are
    // asserted first because the loop indexes both arrays up to the first one's count.
    if (d->IsMField() && d->GetType() == XBase::StringTypeInfo::Instance()) {
      uint32_t na = 0, nb = 0;
      auto* ea = static_cast<const XString*>(static_cast<const XMFDescriptor*>(d)->GetFieldData(a, &na));
      auto* eb = static_cast<const XString*>(static_cast<const XMFDescriptor*>(d)->GetFieldData(b, &nb));
      ASSERT_EQ(na, nb) << d->GetName();
      for (uint32_t k = 0; k < na; ++k) EXPECT_STREQ(ea[k].c_str(), eb[k].c_str()) << d->GetName() << k;
      continue;
    }
    EXPECT_TRUE(d->IsFieldEqual(a, b)) << cc->GetName() << "." << d->GetName();
  }
}

bool Contains(const std::string& doc, const std::string& piece) { return doc.find(piece) != std::string::npos; }

// ---- Round trips --------------------------------------------------------------------------

TEST(XmlArchive, RoundTripKeepsEveryFieldAndTheReferenceStructure) {
  const uint32_t before = LiveContainers();
  {
    Graph g;
    Build(g);
    const std::string doc = Document(g.root.Get());
    ZelPtr<IXSerializable> read;
    ASSERT_EQ(Load(doc, read, AllKinds::StaticClass()), ZEL_OK) << doc;
    auto* r = static_cast<AllKinds*>(AsContainer(read.Get()));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->GetClass(), AllKinds::StaticClass());
    ExpectFieldsEqual(r, g.root.Get());
    EXPECT_EQ(r->u64, 0xF123456789ABCDEFull) << "64-bit fields are written and read";
    EXPECT_EQ(r->bits64, (uint64_t{1} << 63) | 5);

    auto* m = static_cast<MathKinds*>(r->GetChild());
    ASSERT_NE(m, nullptr);
    ExpectFieldsEqual(m, g.math.Get());
    // The two fields hold different interface types, so both are brought to a container pointer
    // before the addresses are compared.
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
    // Four objects of the original graph and four read ones. A shared reference read as a second
    // copy would raise the count.
    EXPECT_EQ(LiveContainers(), before + 8);
    // The read graph has the same cycles as the original, so it is broken up while read still
    // holds the root.
    BreakCycles(r);
  }
  EXPECT_EQ(LiveContainers(), before);
}

TEST(XmlArchive, AContainerWithoutFieldsHasTheDocumentLayout) {
  ZelPtr<Empty> e = New<Empty>();
  // The whole text is compared, so any change in spacing, quoting or line ends shows. An element
  // without content still gets separate start and end lines.
  EXPECT_EQ(Document(e.Get()), Wrap("    <Empty id='id-0'>\n    </Empty>\n"));
  // Without skipping, the values marked as defaults are written too.
  EXPECT_EQ(Document(e.Get(), false), Wrap("    <Empty id='id-0'>\n"
                                           "      <InternalFlags>0</InternalFlags>\n"
                                           "      <UserFlags>0</UserFlags>\n"
                                           "      <DxFieldCount>0</DxFieldCount>\n"
                                           "    </Empty>\n"));
}

TEST(XmlArchive, ReferencesNameObjectsByIdentifier) {
  Graph g;
  Build(g);
  const std::string doc = Document(g.root.Get());
  // Objects in the order met: the root, its math child, then the second AllKinds.
  EXPECT_TRUE(Contains(doc, "    <AllKinds id='id-0'>\n")) << doc;
  EXPECT_TRUE(Contains(doc, "      <child href='id-1'/>\n"));
  EXPECT_TRUE(Contains(doc, "      <object href='id-1'/>\n"));
  EXPECT_TRUE(Contains(doc, "      <children href='id-2'/>\n      <children href='Null'/>\n"
                            "      <children href='id-2'/>\n      <children href='id-0'/>\n"));

  // Taken while the built graph is alive, so the count at the end must return to this value, not
  // to zero.
  const uint32_t before = LiveContainers();
  // "obj-0" is null too; a reference may come before or after the element it names.
  const std::string hand = Wrap(
      "    <AllKinds id='first'>\n"
      "      <child href='later'/>\n"
      "      <children href='obj-0'/>\n      <children href='Null'/>\n      <children href='first'/>\n"
      "    </AllKinds>\n"
      "    <AllKinds id='later'>\n      <child href='first'/>\n    </AllKinds>\n");
  ZelPtr<IXSerializable> read;
  ASSERT_EQ(Load(hand, read), ZEL_OK);
  auto* r = static_cast<AllKinds*>(AsContainer(read.Get()));
  ASSERT_NE(r, nullptr);
  auto* later = static_cast<AllKinds*>(r->GetChild());
  ASSERT_NE(later, nullptr);
  // The two objects name each other. The first reference points forward to an element not yet met,
  // the second back to one already read.
  EXPECT_EQ(later->GetChild(), r);
  ASSERT_EQ(r->children.GetCount(), 3u);
  EXPECT_EQ(r->children[0], nullptr);
  EXPECT_EQ(r->children[1], nullptr);
  EXPECT_EQ(r->children[2], r);
  // The objects refer to each other and the first also to itself, so resetting read alone would
  // leave both alive.
  BreakCycles(r);
  read.Reset();
  EXPECT_EQ(LiveContainers(), before);
}

TEST(XmlArchive, ByteBlocksAreBase64InLinesOfEighty) {
  ZelPtr<AllKinds> holder = New<AllKinds>();
  uint8_t* bytes = holder->bytes.Edit(100);
  for (int i = 0; i < 100; ++i) bytes[i] = static_cast<uint8_t>(255 - i);
  const std::string doc = Document(holder.Get());
  const size_t start = doc.find("      <bytes><![CDATA[\n");
  ASSERT_NE(start, std::string::npos) << doc;
  const size_t text = start + std::strlen("      <bytes><![CDATA[\n");
  const size_t end = doc.find("]]>\n      </bytes>\n", text);
  ASSERT_NE(end, std::string::npos);
  const std::string lines = doc.substr(text, end - text);
  // The count and the bytes are encoded separately, each with its own padding. Four bytes of count
  // give 8 characters; 100 bytes make 34 groups of three, the last one padded, and so 136
  // characters. The 144 together break into 80 and 64, with one line end between them.
  ASSERT_EQ(lines.size(), 80u + 1 + 64u) << "8 + 136 characters in two lines";
  EXPECT_EQ(lines.substr(0, 8), "ZAAAAA==") << "the count 100, little-endian";
  EXPECT_EQ(lines[80], '\n');
  EXPECT_EQ(lines.substr(8, 4), "//79") << "bytes FF FE FD";

  // Loads a document and copies out its byte block. The three nines stand for a load without an
  // object, so that a failure cannot pass for an empty block.
  auto blockOf = [](const std::string& doc) {
    ZelPtr<IXSerializable> read;
    EXPECT_EQ(Load(doc, read), ZEL_OK);
    auto* back = static_cast<AllKinds*>(AsContainer(read.Get()));
    return back ? std::vector<uint8_t>(&back->bytes[0], &back->bytes[0] + back->bytes.GetCount())
                : std::vector<uint8_t>{9, 9, 9};
  };
  EXPECT_EQ(blockOf(doc), std::vector<uint8_t>(bytes, bytes + 100));
  holder->bytes.Edit(0);
  EXPECT_TRUE(blockOf(Document(holder.Get(), false)).empty()) << "an empty block";

  // A count larger than the bytes keeps only the bytes there are; a smaller one cuts them.
  EXPECT_EQ(blockOf(Wrap("    <AllKinds id='p'>\n      <bytes><![CDATA[\nyAAAAA==AQID]]></bytes>\n    </AllKinds>\n")),
            (std::vector<uint8_t>{1, 2, 3}));
  // AgAAAA== is the count 2 and AQID the bytes 1, 2, 3, so the last byte is dropped. The line
  // break falls inside the count's own characters, so the decoder has to skip it there too.
  EXPECT_EQ(blockOf(Wrap("    <AllKinds id='p'>\n      <bytes><![CDATA[\nAgAA\r\nAA==AQID]]></bytes>\n    </AllKinds>\n")),
            (std::vector<uint8_t>{1, 2}));
}

TEST(XmlArchive, ValuesInGroupsAndElementsKeepMarkupCharacters) {
  ZelPtr<XmlProbe> probe = New<XmlProbe>();
  probe->first = "it's <b> & \"c\"";
  probe->second = "&amp; as typed";
  probe->text = "x < y && y > 'z'";
  // The smallest value has no positive counterpart in 64 bits, so reading the digits first and
  // negating afterwards would overflow a signed type.
  probe->big = INT64_MIN;
  probe->ubig = UINT64_MAX;
  probe->longs[0] = INT64_MAX;
  probe->longs[1] = -1;
  probe->longs[2] = 1234567890123ll;
  probe->flag = true;
  const std::string doc = Document(probe.Get());
  // Attribute values stand in single quotes, so an apostrophe left as it is would end the value
  // early.
  EXPECT_TRUE(Contains(doc, "first='it&apos;s &lt;b&gt; &amp; &quot;c&quot;' ")) << doc;
  EXPECT_TRUE(Contains(doc, "<text>x &lt; y &amp;&amp; y &gt; &apos;z&apos;</text>"));
  EXPECT_TRUE(Contains(doc, "big='-9223372036854775808' ubig='18446744073709551615' "));
  // An array has one element per entry, all with the field's name; their order in the document
  // gives the index.
  EXPECT_TRUE(Contains(doc, "      <longs>9223372036854775807</longs>\n      <longs>-1</longs>\n"));

  ZelPtr<IXSerializable> read;
  ASSERT_EQ(Load(doc, read), ZEL_OK);
  auto* back = static_cast<XmlProbe*>(AsContainer(read.Get()));
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->first.c_str(), probe->first.c_str());
  // The text starts with an ampersand, so it is written as &amp;amp; and one pass restores it. A
  // second pass would leave a bare ampersand.
  EXPECT_STREQ(back->second.c_str(), "&amp; as typed") << "entities are resolved once";
  EXPECT_STREQ(back->text.c_str(), probe->text.c_str());
  EXPECT_EQ(back->big, INT64_MIN);
  EXPECT_EQ(back->ubig, UINT64_MAX);
  EXPECT_EQ(back->longs[0], INT64_MAX);
  EXPECT_EQ(back->longs[1], -1);
  EXPECT_EQ(back->longs[2], 1234567890123ll);
  EXPECT_TRUE(back->flag);
}

TEST(XmlArchive, EnumerationsAreWrittenWithoutTheirCommonPrefix) {
  ZelPtr<XmlProbe> probe = New<XmlProbe>();
  probe->land = kFortified;
  probe->landAlone = kQuickRand;
  const std::string doc = Document(probe.Get());
  EXPECT_TRUE(Contains(doc, "land='Fortified' ")) << doc;
  EXPECT_TRUE(Contains(doc, "<landAlone>QuickRand</landAlone>"));

  struct Case {
    const char* text;
    // 99 is no value of the enumeration; it marks the names that the reader does not know. The
    // short name and the full name with its prefix are both accepted.
    uint32_t expected;
  } cases[] = {{"Cavern", kCavern}, {"kLandRefType_Maze", kMaze}, {"Volcano", 99}, {"", 99}};
  for (const Case& c : cases) {
    const std::string hand = Wrap(std::string("    <XmlProbe id='p'>\n      <landAlone>") + c.text +
                                  "</landAlone>\n    </XmlProbe>\n");
    ZelPtr<IXSerializable> read;
    // An unknown name does not refuse the document; the field simply stays as it was.
    ASSERT_EQ(Load(hand, read), ZEL_OK) << c.text;
    auto* back = static_cast<XmlProbe*>(AsContainer(read.Get()));
    // The factory's fresh value is 0; an unknown name leaves it.
    EXPECT_EQ(back->landAlone, c.expected == 99 ? 0u : c.expected) << c.text;
  }
}

TEST(XmlArchive, IdentifiersHaveTheirFixedFormAndABadOneFailsOnlyItsRead) {
  ZelPtr<XmlProbe> probe = New<XmlProbe>();
  probe->id = {0x0123ABCD, 0x4567, 0x89EF, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};
  const std::string doc = Document(probe.Get());
  EXPECT_TRUE(Contains(doc, "<guid>{0123ABCD-4567-89EF-FEDC-BA9876543210}</guid>")) << doc;
  ZelPtr<IXSerializable> read;
  ASSERT_EQ(Load(doc, read), ZEL_OK);
  EXPECT_EQ(static_cast<XmlProbe*>(AsContainer(read.Get()))->id, probe->id);

  // Lower-case digits are accepted although the writer uses capitals. The refused forms lack a
  // dash, lack the braces, hold a G, which is no hexadecimal digit, or go on after the closing
  // brace.
  struct Case {
    const char* text;
    ZelResult expected;
  } cases[] = {{"{0123abcd-4567-89ef-fedc-ba9876543210}", ZEL_OK},
               {"{0123ABCD-4567-89EF-FEDCBA9876543210}", ZEL_E_FAIL},
               {"0123ABCD-4567-89EF-FEDC-BA9876543210", ZEL_E_FAIL},
               {"{0123ABCD-4567-89EF-FEDC-BA987654321G}", ZEL_E_FAIL},
               {"{0123ABCD-4567-89EF-FEDC-BA9876543210}x", ZEL_E_FAIL}};
  for (const Case& c : cases) {
    const std::string hand = Wrap(std::string("    <XmlProbe id='p'>\n      <guid>") + c.text +
                                  "</guid>\n      <flag>true</flag>\n    </XmlProbe>\n");
    // The load as a whole succeeds even for a bad identifier; the failure shows in the result that
    // the probe keeps for that one read.
    ASSERT_EQ(Load(hand, read), ZEL_OK) << c.text;
    auto* back = static_cast<XmlProbe*>(AsContainer(read.Get()));
    EXPECT_EQ(back->guidResult, c.expected) << c.text;
    EXPECT_TRUE(back->flag) << "the reads after it go on";
    if (c.expected == ZEL_OK) {
      EXPECT_EQ(back->id, probe->id);
    }
  }
}

TEST(XmlArchive, SkippedDefaultsLeaveTheInitialisedValue) {
  ZelPtr<XmlProbe> probe = New<XmlProbe>();
  EXPECT_FALSE(Contains(Document(probe.Get()), "withDefault"));
  EXPECT_TRUE(Contains(Document(probe.Get(), false), "<withDefault>7</withDefault>"));
  ZelPtr<IXSerializable> read;
  ASSERT_EQ(Load(Document(probe.Get()), read), ZEL_OK);
  // The element is missing from the document, so the 7 comes from the new object itself. Changing
  // an initial value therefore changes what documents written earlier with skipping read as.
  EXPECT_EQ(static_cast<XmlProbe*>(AsContainer(read.Get()))->withDefault, 7);

  // The single write answers 1 for a skipped value.
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStream(false));
  ZelPtr<XXmlObjectOut> out = NewWriter();
  out->SetStream(mem.Get());
  // The last argument says that the value is its default. The answer is a success code, so a
  // caller that tests for ZEL_OK alone would take a skipped value for an error.
  EXPECT_EQ(out->WriteInt32(7, "x", true), ZEL_S_FALSE);
  out->SetSkipDefaults(false);
  EXPECT_EQ(out->WriteInt32(7, "x", true), ZEL_OK);
}

TEST(XmlArchive, TheHeaderIsRecordedWhenPresent) {
  const std::string doc =
      "<?xml version='1.0' ?>\n<zelArchive>\n  <zelArchiveHeader>\n"
      "    <unit name='XCtr'><class name='Empty' instancecount='2' baseid='{X}'/><class name='AllKinds'/></unit>\n"
      "    <unit name='Other'/>\n"
      "  </zelArchiveHeader>\n  <zelObjects>\n    <Empty id='e'/>\n  </zelObjects>\n</zelArchive>\n";
  ZelPtr<XXmlObjectIn> reader;
  ZelPtr<IXSerializable> read;
  // std::addressof gives the address of the pointer object itself, even if its class overloads the
  // & operator.
  ASSERT_EQ(Load(doc, read, nullptr, nullptr, std::addressof(reader)), ZEL_OK);
  EXPECT_EQ(read->GetClass(), Empty::StaticClass());
  const auto& units = reader->GetUnits();
  ASSERT_EQ(units.size(), 2u);
  EXPECT_STREQ(units[0].name.c_str(), "XCtr");
  ASSERT_EQ(units[0].classes.size(), 2u);
  EXPECT_STREQ(units[0].classes[0].name.c_str(), "Empty");
  EXPECT_EQ(units[0].classes[0].instanceCount, 2u);
  EXPECT_STREQ(units[0].classes[0].baseId.c_str(), "{X}");
  EXPECT_TRUE(units[1].classes.empty());

  // Nothing but objects, and no objects at all, read too.
  ASSERT_EQ(Load(Wrap(""), read), ZEL_OK);
  // A successful read can therefore leave a null root, and the result code alone does not say that
  // there is an object.
  EXPECT_EQ(read.Get(), nullptr);
}

// ---- Identifiers --------------------------------------------------------------------------

struct Provider : IXXmlIdentifierProvider {
  std::vector<std::string> answers;
  size_t next = 0;
  // Answers in the order of the calls and gives an empty string once the list is used up. The
  // position is kept between calls, so a provider used for a second document goes on where the
  // first one ended.
  XString GetIdentifier(IXSerializable*, const char*) override {
    return XString(next < answers.size() ? answers[next++].c_str() : "");
  }
};

TEST(XmlArchive, IdentifiersComeFromTagsAndTheProviderAndStayUnique) {
  ZelPtr<AllKinds> root = New<AllKinds>();
  ZelPtr<Empty> a = New<Empty>(), b = New<Empty>(), c = New<Empty>(), d = New<Empty>();
  const uint16_t children = AllKinds::s_Class.FindFieldByName("children")->GetOffset();
  for (Empty* e : {a.Get(), b.Get(), c.Get(), d.Get()}) ZelAppendMFCtr(root.Get(), children, e);
  // The provider answers the root, a, b, c, d in turn: a repeat, the null names and a gap.
  Provider provider;
  provider.answers = {"root", "root", "Null", "obj-0", ""};
  const std::string doc = Document(root.Get(), true, &provider);
  EXPECT_TRUE(Contains(doc, "<AllKinds id='root'>")) << doc;
  // Only the root's answer is usable, so all four children get generated identifiers. Numbering
  // starts at 0 because the root, having its own, used none.
  for (const char* id : {"id-0", "id-1", "id-2", "id-3"}) EXPECT_TRUE(Contains(doc, std::string("<Empty id='") + id));
  EXPECT_FALSE(Contains(doc, "id='Null'"));
  EXPECT_FALSE(Contains(doc, "id='obj-0'"));

  // With tagging on, an object's tag is its identifier.
  ASSERT_EQ(XmlInstanceTag::Attach(a.Get(), XString("first 'one'")), ZEL_OK);
  // The flag counts for the whole process, so it is cleared straight after the write; a failing
  // assertion further down cannot then leave it on for later tests.
  XXmlSetTaggingEnabled(true);
  const std::string tagged = Document(root.Get());
  XXmlSetTaggingEnabled(false);
  // The tag contains quotes, which must be escaped the same way in the identifier and in the
  // reference, or the reader could not match the two.
  EXPECT_TRUE(Contains(tagged, "<Empty id='first &apos;one&apos;'>")) << tagged;
  EXPECT_TRUE(Contains(tagged, "<children href='first &apos;one&apos;'/>"));
  ZelPtr<IXSerializable> read;
  ASSERT_EQ(Load(tagged, read), ZEL_OK);
  EXPECT_EQ(static_cast<AllKinds*>(AsContainer(read.Get()))->children.GetCount(), 4u);
  EXPECT_FALSE(Contains(Document(root.Get()), "first")) << "tagging off: generated identifiers";
  EXPECT_EQ(XmlInstanceTag::Attach(a.Get(), XString()), ZEL_OK);
}

TEST(XmlArchive, TheTaggingFlagIsReadFromTheSettingsAtEngineStart) {
  EXPECT_FALSE(XXmlIsTaggingEnabled()) << "off without the setting";
  // Settings changed in the other process do not reach this one, so the remaining tests still run
  // with tagging off.
  VunksTest::InFreshProcess([] {
    // A pair of nulls ends the table. It is static so that it outlives the call, however long the
    // settings keep the pointer.
    static const ZelSettingPair kOn[] = {{"XXml.TaggingEnabled", "1"}, {nullptr, nullptr}};
    ZelSetSettingsTable(kOn);
    // Finds the start-up entry by name and runs it by hand, after the setting is in place. A
    // renamed entry ends the walk at null and fails the assertion below.
    XAutoInit* entry = g_XXmlUnit.autoInits;
    while (entry && std::strcmp(entry->name, "XXml_tagging") != 0) entry = entry->next;
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->init(), ZEL_OK);
    EXPECT_TRUE(XXmlIsTaggingEnabled());
  });
}

// ---- The input hook -----------------------------------------------------------------------

struct Hook : IXObjectInputHook {
  // All callbacks add to one list, so the test checks their order as well as their content.
  std::vector<std::string> seen;
  ZelResult OnObjectRead(uint32_t index, IXSerializable* object) override {
    seen.push_back(std::string("read ") + std::to_string(index) + " " + object->GetClass()->GetName());
    return ZEL_OK;
  }
  void OnUnreadElement(IXSerializable*, const char* name, const char* text) override {
    seen.push_back(std::string("element ") + name + "=" + text);
  }
  void OnUnreadAttribute(IXSerializable*, const char* name, const char* value) override {
    seen.push_back(std::string("attribute ") + name + "=" + value);
  }
  void OnMissingValue(IXSerializable*, const char* name) override { seen.push_back(std::string("missing ") + name); }
};

TEST(XmlArchive, TheInputHookHearsOfWhatWasLeftAndWhatWasMissing) {
  const std::string doc = Wrap("    <Empty id='e' colour='red'>\n      <UserFlags>0</UserFlags>\n"
                               "      <extra>kept</extra>\n    </Empty>\n");
  Hook hook;
  ZelPtr<IXSerializable> read;
  ASSERT_EQ(Load(doc, read, nullptr, &hook), ZEL_OK);
  // Missing fields are reported first, then the elements and attributes nobody read, and the
  // object itself last. The identifier is not reported as left over, and the object's index starts
  // at 1.
  EXPECT_EQ(hook.seen, (std::vector<std::string>{"missing InternalFlags", "missing DxFieldCount", "element extra=kept",
                                                 "attribute colour=red", "read 1 Empty"}));
}

// ---- Refusals -----------------------------------------------------------------------------

TEST(XmlArchive, MalformedAndForeignDocumentsAreRefused) {
  QuietLog quiet;
  // Some documents fail after objects may already have been made; comparing with this count shows
  // that none of them stays behind.
  const uint32_t before = LiveContainers();
  const uint32_t writers = XXmlObjectOut::StaticClass()->GetInstanceCount();
  const std::string object = "    <AllKinds id='a'>\n      <child href='b'/>\n    </AllKinds>\n    <Empty id='b'/>\n";
  struct Case {
    const char* what;
    std::string doc;
  } cases[] = {
      {"not markup", "RURE\x00\x00\x00\x02"},
      {"empty", ""},
      {"cut short", Wrap(object).substr(0, 60)},
      {"another root", "<archive><zelObjects/></archive>"},
      {"unknown element in the root", "<zelArchive><objects/></zelArchive>"},
      {"element in a class", "<zelArchive><zelArchiveHeader><unit><class><x/></class></unit></zelArchiveHeader></zelArchive>"},
      {"element in the header", "<zelArchive><zelArchiveHeader><class/></zelArchiveHeader></zelArchive>"},
      {"element after the root", Wrap(object) + "<zelArchive/>"},
      {"unknown class", Wrap("    <Unknown id='u'/>\n")},
      {"class that is no container", Wrap("    <XXmlObjectOut id='w'/>\n")},
      {"reference to no object", Wrap("    <AllKinds id='a'>\n      <child href='nowhere'/>\n    </AllKinds>\n")},
      {"reference without href", Wrap("    <AllKinds id='a'>\n      <child/>\n    </AllKinds>\n")},
      {"identifier twice", Wrap("    <Empty id='a'/>\n    <Empty id='a'/>\n")},
      {"object without identifier", Wrap("    <Empty/>\n")},
      {"identifier of the null object", Wrap("    <Empty id='Null'/>\n")},
      {"element inside a field", Wrap("    <AllKinds id='a'>\n      <name><b>x</b></name>\n    </AllKinds>\n")},
      {"block that is not base64", Wrap("    <AllKinds id='a'>\n      <bytes><![CDATA[AQAAAA==*A==]]></bytes>\n"
                                        "    </AllKinds>\n")},
      {"block without its count", Wrap("    <AllKinds id='a'>\n      <bytes><![CDATA[AQ==]]></bytes>\n"
                                       "    </AllKinds>\n")},
      {"entities", "<?xml version='1.0' ?>\n<!DOCTYPE zelArchive [<!ENTITY a 'aaaaaaaa'><!ENTITY b '&a;&a;&a;'>]>\n"
                   "<zelArchive><zelObjects><AllKinds id='x'><name>&b;</name></AllKinds></zelObjects></zelArchive>"},
      {"mismatched tags", Wrap("    <Empty id='a'></AllKinds>\n")},
      {"a root of another class than expected", Wrap("    <Empty id='a'/>\n")},
  };
  for (const Case& c : cases) {
    ZelPtr<IXSerializable> read;
    // This document is valid in itself and is refused just for its root class, so it is the one
    // case that passes an expected class.
    const bool expectRoot = std::strcmp(c.what, "a root of another class than expected") == 0;
    EXPECT_EQ(Load(c.doc, read, expectRoot ? AllKinds::StaticClass() : nullptr), ZEL_E_FAIL) << c.what;
    EXPECT_EQ(read.Get(), nullptr) << c.what;
    EXPECT_EQ(LiveContainers(), before) << c.what;
  }
  EXPECT_EQ(XXmlObjectOut::StaticClass()->GetInstanceCount(), writers) << "no writer made from a document";
}

TEST(XmlArchive, CutAndDamagedDocumentsLeaveNoObjectBehind) {
  Graph g;
  Build(g);
  const std::string good = Document(g.root.Get());
  const uint32_t before = LiveContainers();
  QuietLog quiet;
  // Damage may hit plain text and leave a readable document, so both outcomes are accepted. A
  // refusal must give no object, and either way the count must return to where it was.
  auto survive = [&](const std::string& doc, const char* what, size_t at) {
    ZelPtr<IXSerializable> read;
    const ZelResult r = Load(doc, read);
    // A damaged document that still loads can contain the graph's cycles, which would keep its
    // objects alive after the reset below.
    if (r >= 0 && read) BreakCycles(AsContainer(read.Get()));
    if (r < 0) {
      ASSERT_EQ(read.Get(), nullptr) << what << " at " << at;
    }
    read.Reset();
    ASSERT_EQ(LiveContainers(), before) << what << " at " << at;
  };
  // The longest cut still loses the last two characters, the closing bracket of the root's end tag
  // and the line end, so no cut can be a complete document. Without the + 1 in the condition, a
  // cut could lose just the line end and be valid.
  for (size_t n = 0; n + 1 < good.size(); n += 7) {
    ZelPtr<IXSerializable> read;
    ASSERT_EQ(Load(good.substr(0, n), read), ZEL_E_FAIL) << "cut at " << n;
    ASSERT_EQ(LiveContainers(), before) << "cut at " << n;
  }
  // The fixed seed gives the same sequence on each run, so a failure can be repeated from the
  // position it reports.
  std::mt19937 random(99);
  for (int k = 0; k < 600; ++k) {
    std::string bad = good;
    const size_t at = random() % bad.size();
    const char pieces[] = "<>/'=&;\"x ]!";
    // The - 1 leaves out the terminating zero, so one of the twelve listed characters is chosen.
    bad[at] = pieces[random() % (sizeof pieces - 1)];
    survive(bad, "damaged byte", at);
  }
}

// ---- Size -----------------------------------------------------------------------------------

TEST(XmlArchive, LongChainsAndLargeDocumentsReadInPieces) {
  const uint32_t before = LiveContainers();
  {
    std::vector<ZelPtr<AllKinds>> chain;
    for (int i = 0; i < 3000; ++i) {  // deeper than the writer follows on the stack
      chain.push_back(New<AllKinds>());
      chain.back()->u32 = static_cast<uint32_t>(i);
      if (i) chain[i - 1]->SetChild(chain[i].Get());
    }
    // Makes the first object alone large, so that a single array has to be read across several
    // pieces.
    uint16_t* shorts = chain[0]->shorts.Edit(20000);
    for (int i = 0; i < 20000; ++i) shorts[i] = static_cast<uint16_t>(i);
    const std::string doc = Document(chain[0].Get());
    ASSERT_GT(doc.size(), 100000u) << "many pieces of input";
    ZelPtr<IXSerializable> read;
    ASSERT_EQ(Load(doc, read), ZEL_OK);
    // Takes a reference of its own before read lets go, which leaves this pointer as the holder of
    // the first object.
    ZelPtr<XContainer> at(AsContainer(read.Get()));
    read.Reset();
    ASSERT_EQ(static_cast<AllKinds*>(at.Get())->shorts.GetCount(), 20000u);
    EXPECT_EQ(static_cast<AllKinds*>(at.Get())->shorts[19999], 19999);
    int length = 0;
    while (at) {
      EXPECT_EQ(static_cast<AllKinds*>(at.Get())->u32, static_cast<uint32_t>(length));
      // The next object must be held before the link is cut, or cutting it would destroy the rest
      // of the chain. Taking the chain apart link by link also avoids releasing 3000 objects one
      // inside another.
      ZelPtr<XContainer> next(static_cast<AllKinds*>(at.Get())->GetChild());
      static_cast<AllKinds*>(at.Get())->SetChild(nullptr);
      at = next;
      ++length;
    }
    EXPECT_EQ(length, 3000);
    // The vector still holds a reference to each object, so clearing the links destroys nothing
    // yet; the objects then go one at a time with the vector.
    for (auto& c : chain) c->SetChild(nullptr);
  }
  EXPECT_EQ(LiveContainers(), before);
}

// ---- Files --------------------------------------------------------------------------------

TEST(XmlArchive, FilesAreWrittenAndReadThroughTheDefaultStorage) {
  const VunksTest::TempFolder folder("vunks-xml");
  ASSERT_TRUE(folder.IsMade());
  const std::string path = folder.File("graph.xml");
  std::ofstream(path).close();
  SetDefaultStorage(XIPhoneStorage::CreateInstance());
  {
    Graph g;
    Build(g);
    ASSERT_EQ(ZelWriteXmlObjectFile(path.c_str(), g.root.Get()), ZEL_OK);
    IXSerializable* raw = nullptr;
    ASSERT_EQ(ZelReadXmlObjectFile(path.c_str(), &raw, AllKinds::StaticClass()), ZEL_OK);
    ZelPtr<IXSerializable> read;
    read.Attach(raw);
    ASSERT_NE(read.Get(), nullptr);
    ExpectFieldsEqual(AsContainer(read.Get()), g.root.Get());
    BreakCycles(AsContainer(read.Get()));

    XFile probe;
    const std::string missing = folder.File("missing.xml");
    // Opening the file directly gives the storage's own error code, so the test can expect the
    // same code from the reader without naming a value.
    const ZelResult code = probe.Open(missing.c_str(), 1);
    ASSERT_LT(code, 0);
    // A pointer that is not null shows that the failing call really clears its output instead of
    // leaving it alone.
    raw = reinterpret_cast<IXSerializable*>(1);
    EXPECT_EQ(ZelReadXmlObjectFile(missing.c_str(), &raw), code);
    EXPECT_EQ(raw, nullptr);
  }
  // The inner block has ended, so the file object and both graphs are gone before the storage is
  // taken away.
  SetDefaultStorage(nullptr);
}

}  // namespace
