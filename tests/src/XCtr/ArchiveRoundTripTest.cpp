// Graphs of groups and pictures written to a binary archive come back as they were, from memory
// and from a file on the default storage, and are written again to the same bytes; a graph the
// reader would load as another graph is refused by the writer.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Support/TempFolder.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/Zelmo.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/ZelArray.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "ContainerGraph.h"
#include "XCtrTestClasses.h"

using namespace CtrTest;
using Bytes = std::vector<uint8_t>;

namespace {

// Silences the log for one scope. The member initializer reads the old level before the
// constructor body sets 0, so the destructor can put the old one back.
struct QuietLog {
  uint32_t level = ZelGetLogLevel();
  QuietLog() { ZelSetLogLevel(0); }
  ~QuietLog() { ZelSetLogLevel(level); }
};

// Writes the graph under root into a fresh memory stream and copies what the stream holds into
// bytes, also when the write fails, so the result must be checked before the bytes are used. The
// checks inside are EXPECT, since ASSERT cannot be used in a function that returns a value.
ZelResult Write(IXSerializable* root, Bytes* bytes, bool otherClasses = false) {
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStream(false));
  ZelPtr<IXObjectOutputStream> out;
  EXPECT_EQ(ZelCreateInstance(CLSID_XBinaryObjectOut, IID_IXObjectOutputStream, reinterpret_cast<void**>(&out)),
            ZEL_OK);
  // The switch belongs to the concrete class and not to the interface, hence the cast; it has to
  // be set before WriteObject runs.
  static_cast<XBinaryObjectOut*>(out.Get())->SetWritesObjectsOfOtherClasses(otherClasses);
  out->SetStream(mem.Get());
  const ZelResult r = out->WriteObject(root, "root", false);
  bytes->assign(mem->GetData(), mem->GetData() + mem->GetSize());
  return r;
}

ZelPtr<Group> NamedGroup(const std::string& name) {
  ZelPtr<Group> g = New<Group>();
  g->name = XString(name.c_str());
  return g;
}

// The single pixel takes four bytes that count up from value: 9 gives 9, 10, 11, 12. The cast
// wraps values past 255.
ZelPtr<Picture> OnePixel(const std::string& name, uint8_t value) {
  ZelPtr<Picture> p = New<Picture>();
  p->name = XString(name.c_str());
  p->width = p->height = 1;
  uint8_t* px = p->pixels.Edit(4);
  for (int i = 0; i < 4; ++i) px[i] = static_cast<uint8_t>(value + i);
  return p;
}

// The append function addresses an array field by its byte offset in the object, so the field must
// lie inside g.
uint32_t OffsetIn(Group* g, const void* field) {
  return static_cast<uint32_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(g));
}
void AddChild(Group* parent, XContainer* child) {
  ZelAppendMFCtr(parent, OffsetIn(parent, &parent->children), child);
}
// The picture may be null: the shared objects case appends an empty place this way.
void AddPicture(Group* parent, XContainer* picture) {
  ZelAppendMFCtr(parent, OffsetIn(parent, &parent->pictures), picture);
}

// Field by field, with the objects of a matched in b's places: the same shape of sharing and
// cycles, not only equal values.
class Same {
 public:
  // Walks both graphs in step, depth first. The path grows with each level, as in
  // root.Children[0].Pictures[1], so a failure names the place where the graphs part.
  bool operator()(XContainer* a, XContainer* b, const std::string& path) {
    if (!a || !b) {
      if (a != b) m_Failure = path + " is null on one side only";
      return a == b;
    }
    // An object of a met again must meet the same partner as before. Returning here without going
    // deeper is also what ends the walk on a cycle.
    if (auto it = m_Matched.find(a); it != m_Matched.end()) {
      if (it->second != b) m_Failure = path + " is shared otherwise";
      return it->second == b;
    }
    // Noted before the arrays are walked; otherwise a group that holds itself would recurse
    // without end.
    m_Matched[a] = b;
    // The static casts of b below rest on this check: only a is tested by dynamic_cast.
    if (a->GetClass() != b->GetClass()) return Fail(path + " has another class");
    if (auto* pa = dynamic_cast<Picture*>(a)) {
      auto* pb = static_cast<Picture*>(b);
      // The pixel counts are compared before the bytes, so memcmp reads no further than either
      // array reaches.
      if (pa->name != pb->name || pa->width != pb->width || pa->height != pb->height ||
          pa->pixels.GetCount() != pb->pixels.GetCount() ||
          std::memcmp(pa->pixels.GetData(), pb->pixels.GetData(), pa->pixels.GetCount()) != 0)
        return Fail(path + " has other values");
      return true;
    }
    if (auto* ga = dynamic_cast<Group*>(a)) {
      auto* gb = static_cast<Group*>(b);
      if (ga->name != gb->name) return Fail(path + ".name differs");
      for (auto [field, fa, fb] : {std::tuple{"Children", &ga->children, &gb->children},
                                   std::tuple{"Pictures", &ga->pictures, &gb->pictures}}) {
        // Equal counts keep the index valid in both arrays.
        if (fa->GetCount() != fb->GetCount()) return Fail(path + "." + field + " has another count");
        for (uint32_t i = 0; i < fa->GetCount(); ++i)
          if (!(*this)((*fa)[i], (*fb)[i], path + "." + field + "[" + std::to_string(i) + "]")) return false;
      }
      return true;
    }
    return true;  // Empty
  }
  const std::string& Failure() const { return m_Failure; }

 private:
  // Returns false so that a caller can note the reason and leave in one statement.
  bool Fail(const std::string& why) {
    m_Failure = why;
    return false;
  }
  // Holds bare pointers, so both graphs must stay alive while a Same is in use, and each
  // comparison needs a new one: a later graph could reuse the addresses.
  std::map<XContainer*, XContainer*> m_Matched;
  std::string m_Failure;
};

// Texts that orderings, lengths and encodings treat awkwardly.
std::vector<std::string> AwkwardTexts() {
  // All 24 texts differ. Some are told apart only by case or by a trailing space or line break,
  // and one is empty.
  std::vector<std::string> t = {"b", "a", "", "B", "ab", "\xC3\xA4", "\x7F", std::string(300, 'x'), "\t",
                                "ba", "A", " ", "a ", "\xE2\x82\xAC", "z", "\x01", "Z", "0", "-1", "b\n",
                                "\xF0\x9F\x90\x9B", "aa", "bb", std::string(128, 'b')};
  return t;
}

// The graph is built by a function and not stored, so that its objects exist only while its own
// case runs and the count of live objects can be compared around it.
struct Case {
  const char* what;
  std::function<ZelPtr<XContainer>()> build;
};

}  // namespace

TEST(ArchiveRoundTrip, EveryGraphWrittenReadsBackEqualAndWritesTheSameBytes) {
  const Case cases[] = {
      {"one object", [] { return ZelPtr<XContainer>(OnePixel("only", 9)); }},
      {"empty root", [] { return ZelPtr<XContainer>(New<Empty>()); }},
      {"group without fields set", [] { return ZelPtr<XContainer>(New<Group>()); }},
      {"a chain of 40 groups",
       [] {
         // The groups are named 0 to 39, each the only child of the one before, with a picture in
         // the last.
         ZelPtr<Group> root = NamedGroup("0");
         Group* at = root.Get();
         for (int i = 1; i < 40; ++i) {
           ZelPtr<Group> next = NamedGroup(std::to_string(i));
           AddChild(at, next.Get());
           // A bare pointer is enough: the parent's array keeps the group alive once next goes out
           // of scope.
           at = next.Get();
         }
         AddPicture(at, OnePixel("end", 1).Get());
         return ZelPtr<XContainer>(root);
       }},
      {"a group that holds itself",
       [] {
         // The group holds a reference to itself, so letting go of the outer pointer would not
         // free it; BreakCycles does that in the loop below.
         ZelPtr<Group> g = NamedGroup("self");
         AddChild(g.Get(), g.Get());
         return ZelPtr<XContainer>(g);
       }},
      {"a cycle of three",
       [] {
         ZelPtr<Group> a = NamedGroup("a"), b = NamedGroup("b"), c = NamedGroup("c");
         AddChild(a.Get(), b.Get());
         AddChild(b.Get(), c.Get());
         AddChild(c.Get(), a.Get());
         return ZelPtr<XContainer>(a);
       }},
      {"shared objects",
       [] {
         ZelPtr<Group> root = NamedGroup("root"), left = NamedGroup("left"), right = NamedGroup("right");
         ZelPtr<Picture> shared = OnePixel("shared", 3);
         AddChild(root.Get(), left.Get());
         AddChild(root.Get(), right.Get());
         // Left stands at places 0 and 2 of the root, and one picture hangs under both left and
         // right. The reader has to return one object for each, not equal copies.
         AddChild(root.Get(), left.Get());  // twice in one array
         AddPicture(left.Get(), shared.Get());
         AddPicture(right.Get(), shared.Get());
         AddPicture(root.Get(), nullptr);
         return ZelPtr<XContainer>(root);
       }},
      {"shared arrays",
       [] {
         ZelPtr<Group> root = NamedGroup("root");
         ZelPtr<Picture> a = OnePixel("a", 5), b = New<Picture>();
         b->name = XString("b");
         ZelArray* pixels = a->pixels.GetArray();
         // Treats the field as the bare array pointer it holds, to put the same array into both
         // pictures without a copy. The array gains a reference for its second holder, and the one
         // b held before is released.
         ZelArray** field = reinterpret_cast<ZelArray**>(&b->pixels);
         pixels->AddRef();
         (*field)->Release();
         *field = pixels;  // the one copy-on-write array in both pictures
         AddPicture(root.Get(), a.Get());
         AddPicture(root.Get(), b.Get());
         return ZelPtr<XContainer>(root);
       }},
      {"24 groups named by awkward texts, a 1 x 1 picture in each",
       [] {
         const std::vector<std::string> texts = AwkwardTexts();
         ZelPtr<Group> root = NamedGroup("root");
         for (size_t i = 0; i < texts.size(); ++i) {
           ZelPtr<Group> g = NamedGroup(texts[i]);
           // Steps through the texts by 7 so that group and picture names come in different
           // orders: group 5 gets text 35 % 24 = 11. As 7 and 24 share no factor, each text names
           // exactly one picture.
           AddPicture(g.Get(), OnePixel(texts[i == 0 ? 0 : (i * 7) % texts.size()], static_cast<uint8_t>(i)).Get());
           AddChild(root.Get(), g.Get());
         }
         return ZelPtr<XContainer>(root);
       }},
  };
  const VunksTest::TempFolder folder("vunks-archive-round-trip");
  ASSERT_TRUE(folder.IsMade());
  SetDefaultStorage(XIPhoneStorage::CreateInstance());
  // Taken before any graph is built; each case must bring the count back to this.
  const uint32_t live = LiveTestContainers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      ZelPtr<XContainer> graph = c.build();
      Bytes bytes;
      ASSERT_EQ(Write(graph.Get(), &bytes), ZEL_OK);
      const std::string path = folder.File("graph.zel");
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before it is loaded.
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "from the file" : "from memory");
        IXSerializable* raw = nullptr;
        ASSERT_EQ(fromFile ? ZelLoadObjectFile(path.c_str(), &raw)
                           : ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw),
                  ZEL_OK);
        ZelPtr<IXSerializable> read;
        // Takes over the reference that came with raw; one added on top would leave the object
        // alive and upset the count after the case.
        read.Attach(raw);
        Same same;
        EXPECT_TRUE(same(graph.Get(), AsContainer(raw), "root")) << same.Failure();
        Bytes again;
        EXPECT_EQ(Write(raw, &again), ZEL_OK);
        EXPECT_EQ(again, bytes);
        // Comes last because it takes the graph apart, after the comparison and the second write,
        // while read still holds the root.
        BreakCycles(AsContainer(raw));
      }
      // Only after both passes, since each compares against this graph. The scope then ends and
      // drops the last pointer before the live objects are counted.
      BreakCycles(graph.Get());
    }
    EXPECT_EQ(LiveTestContainers(), live) << "every object let go";
  }
  SetDefaultStorage(nullptr);
}

// A picture among a group's children (which hold groups only): the reader would empty that
// place, so the archive would load as another graph; the writer refuses the graph instead.
TEST(ArchiveRoundTrip, AGraphTheReaderWouldChangeIsNotWritten) {
  // Keeps the log silent while the refusal is provoked, until the test ends.
  QuietLog quiet;
  ZelPtr<Group> root = NamedGroup("root");
  ZelPtr<Group> b = NamedGroup("b");
  AddChild(root.Get(), b.Get());
  AddChild(b.Get(), OnePixel("b", 1).Get());
  Bytes bytes;
  // Failures are negative results, so this accepts any error code.
  EXPECT_LT(Write(root.Get(), &bytes), 0);
  // Written as it stands for a reader that retypes it, the reader given it as it is empties
  // that place.
  ASSERT_EQ(Write(root.Get(), &bytes, true), ZEL_OK);
  IXSerializable* raw = nullptr;
  ASSERT_EQ(ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw), ZEL_OK);
  ZelPtr<IXSerializable> read;
  read.Attach(raw);
  auto* group = static_cast<Group*>(AsContainer(raw));
  // The place itself remains and only its content is lost, as the next check shows one level down.
  // The count is asserted first because that check indexes the array.
  ASSERT_EQ(group->children.GetCount(), 1u);
  EXPECT_EQ(static_cast<Group*>(group->children[0])->children[0], nullptr);
  // The same picture where pictures belong is written.
  ZelPtr<Group> fine = NamedGroup("b");
  // The same names as in the refused graph; only the array that takes the picture differs.
  AddPicture(fine.Get(), OnePixel("b", 1).Get());
  EXPECT_EQ(Write(fine.Get(), &bytes), ZEL_OK);
}
