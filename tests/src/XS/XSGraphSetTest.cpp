// Graph sets: searches from the front by type and exact name, removal and range-checked access,
// the archive form read back, a count that promises more items than the data holds, and which
// plain classes archive data may create.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Support/TempFolder.h"
#include "XBase/IXStorage.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XLog.h"
#include "XCtr/BinaryObjectStream.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/XGraphSet.h"
#include "XS/XNode.h"
#include "XS/XShape.h"
#include "XSTestClasses.h"
#include "src/XCtr/TapeStreams.h"

using namespace XSTest;

namespace {

// Two arbitrary type ids that tell the items of a set apart. The type is a label given to AddGraph
// and says nothing about the class of the graph: kTypeA goes with tasks, nodes and sets alike. The
// in-memory tests fill sets with tagged tasks, whose releases can be followed. The archive tests
// use nodes and shapes instead, damage the written bytes or text, and compare instance counts to
// see that a failed load leaves nothing behind.
ZEL_GUID(kTypeA, 0x0a0a0a0a, 0x1111, 0x4111, 0x81, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11);
ZEL_GUID(kTypeB, 0x0b0b0b0b, 0x2222, 0x4222, 0x82, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22);

using Bytes = std::vector<uint8_t>;

// Refusals log a line each.
struct QuietLog {
  // The member initializer runs before the constructor body, so this holds the level from before
  // the log was silenced, and the destructor puts that one back.
  uint32_t level = ZelGetLogLevel();
  QuietLog() { ZelSetLogLevel(0); }
  ~QuietLog() { ZelSetLogLevel(level); }
};

// The tag is what XSTestTask::s_Released lists when a task is let go, so tests can tell which
// graph went and in what order.
ZelPtr<XSTestTask> Task(int tag) {
  ZelPtr<XSTestTask> task(static_cast<XSTestTask*>(static_cast<IXSerializable*>(XSTestTask::StaticClass()->CreateInstance())));
  task->tag = tag;
  return task;
}

// The type is kept as a pointer, so it must point at something that outlives the item, as the two
// ids above do.
struct Item {
  const _ZELGUID* type;
  const char* name;
};

// A set of the items, graph i being a task tagged i (held by graphs too).
ZelPtr<XGraphSet> SetOf(const std::vector<Item>& items, std::vector<ZelPtr<XSTestTask>>& graphs) {
  ZelPtr<XGraphSet> set = MakeGraphSet();
  for (size_t i = 0; i < items.size(); ++i) {
    graphs.push_back(Task(static_cast<int>(i)));
    // From here a task has two holders, the vector and the set. A test that wants to see the set
    // release a graph must first drop the reference in the vector.
    set->AddGraph(*items[i].type, graphs.back(), XString(items[i].name));
  }
  return set;
}

std::vector<std::string> Names(XGraphSet* set) {
  std::vector<std::string> names;
  for (uint32_t i = 0; i < set->GetCount(); ++i) {
    XString name;
    // Null is passed for the outputs that are not wanted. With no graph asked for there is no
    // reference to give back.
    set->GetGraph(i, nullptr, nullptr, &name);
    names.push_back(name.c_str());
  }
  return names;
}

ZelPtr<XNode> Node(const char* name) {
  ZelPtr<XNode> node = Make<XNode>();
  node->SetName(XString(name));
  return node;
}

// The offset of the item count in an archive of a set whose first item has the type.
size_t CountOffset(const Bytes& bytes, const _ZELGUID& firstType) {
  // The count is the 32-bit value right before the type of the first item, so finding that type's
  // 16 bytes at offset 100, say, puts the count at 96. StoreGuid gives the id in the byte order of
  // the archive. The search starts at 4 so that at - 4 cannot wrap below zero. The first match
  // wins, so the id must not occur earlier in the archive.
  uint8_t guid[16];
  BinaryObjectStream::StoreGuid(guid, firstType);
  for (size_t at = 4; at + 16 <= bytes.size(); ++at)
    if (std::memcmp(bytes.data() + at, guid, 16) == 0) return at - 4;
  // This marks the test as failed but does not stop it. The caller goes on with offset 0.
  ADD_FAILURE() << "no item of the type in the archive";
  return 0;
}

void PutU32(Bytes& bytes, size_t at, uint32_t v) {
  // Lowest byte first: 3 is written as 03 00 00 00 and 0x7FFFFFFF as FF FF FF 7F. The four bytes
  // must already exist, as nothing is resized.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The initializers read the class counters when an object is made, so each LiveCounts is a
// snapshot of that moment. A test keeps one and compares it with a fresh LiveCounts() later. Tasks
// are not among the classes counted.
struct LiveCounts {
  uint32_t sets = XGraphSet::StaticClass()->GetInstanceCount();
  uint32_t nodes = XNode::StaticClass()->GetInstanceCount();
  uint32_t shapes = XShape::StaticClass()->GetInstanceCount();
  bool operator==(const LiveCounts&) const = default;
};

}  // namespace

TEST(XSGraphSet, SearchesWalkFromTheFrontByTypeAndExactName) {
  using Op = std::function<ZelResult(XGraphSet*, IXSerializable**)>;
  // In FindGraph n counts from zero and only among items of the asked type: with types A, B, A, n
  // = 1 skips item 1 and gives item 2. GetGraph instead takes the position in the whole list.
  struct Case {
    const char* what;
    std::vector<Item> items;
    Op op;
    ZelResult result;
    int found;  // the item whose graph is given, or -1 for none
  } cases[] = {
      {"FindGraph n = 1 of one item of the type", {{&kTypeA, "x"}},
       [](XGraphSet* s, IXSerializable** g) { return s->FindGraph(kTypeA, 1, g); }, ZEL_E_FAIL, -1},
      {"FindGraph n = 1 skips the other type", {{&kTypeA, "x"}, {&kTypeB, "y"}, {&kTypeA, "z"}},
       [](XGraphSet* s, IXSerializable** g) { return s->FindGraph(kTypeA, 1, g); }, ZEL_OK, 2},
      {"FindGraph of an absent type", {{&kTypeA, "x"}},
       [](XGraphSet* s, IXSerializable** g) { return s->FindGraph(kTypeB, 0, g); }, ZEL_E_FAIL, -1},
      {"FindGraphByName on an empty set", {},
       [](XGraphSet* s, IXSerializable** g) { return s->FindGraphByName(kTypeA, XString("x"), g); }, ZEL_E_FAIL, -1},
      {"FindGraphByName whose match is not the first", {{&kTypeA, "x"}, {&kTypeA, "y"}, {&kTypeA, "y"}},
       [](XGraphSet* s, IXSerializable** g) { return s->FindGraphByName(kTypeA, XString("y"), g); }, ZEL_OK, 1},
      {"FindGraphByName needs the type too", {{&kTypeB, "y"}, {&kTypeA, "y"}},
       [](XGraphSet* s, IXSerializable** g) { return s->FindGraphByName(kTypeA, XString("y"), g); }, ZEL_OK, 1},
      {"FindGraphByName compares exactly", {{&kTypeA, "y"}},
       [](XGraphSet* s, IXSerializable** g) { return s->FindGraphByName(kTypeA, XString("Y"), g); }, ZEL_E_FAIL, -1},
      {"FindGraphByName of a longer name", {{&kTypeA, "y"}},
       [](XGraphSet* s, IXSerializable** g) { return s->FindGraphByName(kTypeA, XString("y "), g); }, ZEL_E_FAIL,
       -1},
      {"GetGraph in range", {{&kTypeA, "x"}, {&kTypeB, "y"}},
       [](XGraphSet* s, IXSerializable** g) { return s->GetGraph(1, nullptr, g, nullptr); }, ZEL_OK, 1},
      {"GetGraph past the end", {{&kTypeA, "x"}, {&kTypeB, "y"}},
       [](XGraphSet* s, IXSerializable** g) { return s->GetGraph(2, nullptr, g, nullptr); }, ZEL_E_FAIL, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ZelPtr<XSTestTask>> graphs;
    ZelPtr<XGraphSet> set = SetOf(c.items, graphs);
    ZelPtr<XSTestTask> stale = Task(99);
    // Starting from a real pointer rather than null makes a search that leaves its output alone
    // show up in the failing cases too.
    IXSerializable* out = stale.Get();  // every answer overwrites it
    EXPECT_EQ(c.op(set, &out), c.result);
    if (c.found < 0) {
      EXPECT_EQ(out, nullptr);
      continue;
    }
    ASSERT_EQ(out, static_cast<IXSerializable*>(graphs[c.found].Get()));
    // The three are the vector, the set and the answer in out. The last is given back by the
    // Release below. A failed search gives null, so there is nothing to release on that path.
    EXPECT_EQ(graphs[c.found]->GetRefCount(), 3u) << "the answer carries a reference of its own";
    out->Release();
  }
}

TEST(XSGraphSet, ItemsAreAddedRemovedAndReadInOrderWithRangeChecks) {
  std::vector<ZelPtr<XSTestTask>> graphs;
  ZelPtr<XGraphSet> set =
      SetOf({{&kTypeA, "a0"}, {&kTypeB, "b"}, {&kTypeA, "a1"}, {&kTypeA, "a2"}}, graphs);
  EXPECT_EQ(graphs[0]->GetRefCount(), 2u) << "the set holds one reference";
  EXPECT_EQ(set->GetCount(), 4u);
  EXPECT_EQ(set->CountGraphs(kTypeA), 3u);
  EXPECT_EQ(set->CountGraphs(kTypeB), 1u);

  // The second item of type A goes; the first and the order of the rest stay.
  XSTestTask::s_Released.clear();
  // The set now holds the only reference to task 2, so removing the item lets the task go and its
  // tag appears in s_Released.
  graphs[2].Reset();
  // The index counts items of type A only. In a0, b, a1, a2 it means a1, which sits at list
  // position 2.
  EXPECT_EQ(set->RemoveGraph(kTypeA, 1), ZEL_OK);
  EXPECT_EQ(XSTestTask::s_Released, std::vector<int>{2}) << "its graph was released";
  EXPECT_EQ(Names(set), (std::vector<std::string>{"a0", "b", "a2"}));
  EXPECT_EQ(set->RemoveGraph(kTypeA, 2), ZEL_E_FAIL) << "only two of the type are left";
  EXPECT_EQ(set->RemoveGraph(kTypeB, 1), ZEL_E_FAIL);
  EXPECT_EQ(set->GetCount(), 3u);

  // Past the end nothing changes and every output is none.
  EXPECT_EQ(set->RemoveGraphAt(3), ZEL_E_FAIL);
  // The largest index is tried as well, since adding one to it would wrap to 0 and could pass for
  // a valid position.
  EXPECT_EQ(set->RemoveGraphAt(0xFFFFFFFFu), ZEL_E_FAIL);
  EXPECT_EQ(set->GetCount(), 3u);
  // All three outputs begin with something other than none, so the checks after the call prove
  // that they were cleared. The graph pointer is only borrowed from the vector here and is not
  // released.
  _ZELGUID type = kTypeB;
  IXSerializable* graph = graphs[0];
  XString name("stale");
  EXPECT_EQ(set->GetGraph(3, &type, &graph, &name), ZEL_E_FAIL);
  EXPECT_EQ(type, _ZELGUID{});
  EXPECT_EQ(graph, nullptr);
  EXPECT_TRUE(name.IsEmpty());

  EXPECT_EQ(set->GetGraph(1, &type, &graph, &name), ZEL_OK);
  EXPECT_EQ(type, kTypeB);
  EXPECT_EQ(graph, static_cast<IXSerializable*>(graphs[1].Get()));
  EXPECT_EQ(name, XString("b"));
  graph->Release();
  EXPECT_EQ(set->RemoveGraphAt(0), ZEL_OK);
  EXPECT_EQ(Names(set), (std::vector<std::string>{"b", "a2"}));

  // A set that holds the only references releases its graphs in list order.
  std::vector<ZelPtr<XSTestTask>> more;
  ZelPtr<XGraphSet> last = SetOf({{&kTypeA, "0"}, {&kTypeB, "1"}, {&kTypeA, "2"}}, more);
  // While the set lives, dropping these references frees no task. They must go first, or resetting
  // the set would release nothing.
  more.clear();
  XSTestTask::s_Released.clear();
  last.Reset();
  EXPECT_EQ(XSTestTask::s_Released, (std::vector<int>{0, 1, 2}));
}

TEST(XSGraphSet, ACountThatPromisesMoreItemsThanTheDataHoldsFailsAfterTheItemsThatAreThere) {
  ZelPtr<XGraphSet> set = MakeGraphSet();
  ZelPtr<XNode> first = Node("first"), second = Node("second");
  set->AddGraph(kTypeA, first, XString("one"));
  set->AddGraph(kTypeB, second, XString("two"));

  CtrTest::TapeOutputStream out;
  ASSERT_EQ(set->Write(&out), ZEL_OK);
  // One record for the count and three for each of two items: 1 + 2 * 3 = 7. Records 1 to 3 belong
  // to the first item and 4 to 6 to the second.
  ASSERT_EQ(out.tape.size(), 7u) << "the count, then type, graph and name per item";
  EXPECT_EQ(out.tape[0].name, "Type");
  EXPECT_EQ(out.tape[1].kind, "guid");
  EXPECT_EQ(out.tape[2].name, "Graph");
  EXPECT_EQ(out.tape[3].name, "Name");
  // The count becomes 3, lowest byte first, while the tape still holds two items. The reader runs
  // out of records when it looks for the third.
  out.tape[0].bytes = {3, 0, 0, 0};

  CtrTest::TapeInputStream in(out.tape);
  ZelPtr<XGraphSet> read = MakeGraphSet();
  EXPECT_EQ(read->Read(&in), ZEL_E_STREAM_NODATA) << "the reader's own failure";
  ASSERT_EQ(read->GetCount(), 2u) << "the items read so far stay";
  IXSerializable* graph = nullptr;
  EXPECT_EQ(read->FindGraphByName(kTypeB, XString("two"), &graph), ZEL_OK);
  // The tape hands back the very object that was written, not a copy, so the pointers can be
  // compared.
  EXPECT_EQ(graph, static_cast<IXSerializable*>(second.Get()));
  // The EXPECT above does not stop the test when it fails, so graph may still be null.
  if (graph) graph->Release();
}

TEST(XSGraphSet, DamagedCountsInArchivesGiveTheFailureAndNoObject) {
  QuietLog quiet;
  const LiveCounts before;
  Bytes bytes;
  {
    ZelPtr<XGraphSet> set = MakeGraphSet();
    set->AddGraph(kTypeA, Node("first"), XString("one"));
    set->AddGraph(kTypeB, Make<XShape>(), XString("two"));
    bytes = WriteArchive(set);
  }
  // The set and its graphs died with the block, so whatever is counted later can only come from a
  // load.
  ASSERT_EQ(LiveCounts(), before);
  const size_t at = CountOffset(bytes, kTypeA);
  // Makes sure the search hit the real count, which is 2 for two items, before anything is
  // overwritten there.
  ASSERT_EQ(bytes[at], 2u);

  const VunksTest::TempFolder folder("vunks-graph-set");
  ASSERT_TRUE(folder.IsMade());
  SetDefaultStorage(XIPhoneStorage::CreateInstance());
  // Three items promised where two are; a count no memory could hold (nothing may be sized
  // from it before the items are read).
  for (uint32_t count : {3u, 0xFFFFFFFFu, 0x7FFFFFFFu}) {
    SCOPED_TRACE(count);
    // Each round damages a new copy, so the count is the only thing wrong with the file.
    Bytes bad = bytes;
    PutU32(bad, at, count);
    const std::string path = folder.File("bad.zel");
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before it is loaded. Opening it again in the next round replaces the old contents.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bad.data()), bad.size());
    // A value that is not null and not an object, there only to show that the load overwrites it.
    // It must never be dereferenced.
    IXSerializable* root = reinterpret_cast<IXSerializable*>(&bad);
    // Unlike a plain Read, which keeps the items it got, loading a file gives all or nothing: the
    // partly filled set is dropped and the result is the general failure.
    EXPECT_EQ(ZelLoadObjectFile(path.c_str(), &root, XGraphSet::StaticClass()), ZEL_E_FAIL);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(LiveCounts(), before) << "the set and its graphs were freed";
  }
  SetDefaultStorage(nullptr);

  // The same in a document.
  ZelPtr<XGraphSet> set = MakeGraphSet();
  set->AddGraph(kTypeA, Node("first"), XString("one"));
  set->AddGraph(kTypeB, Node("second"), XString("two"));
  std::string document = WriteXml(set);
  // Here count is a position in the text, not a number of items. The item count is stored under
  // the name Type, and the searched element is 14 characters long, as is the one put in its place.
  const size_t count = document.find("<Type>2</Type>");
  ASSERT_NE(count, std::string::npos);
  document.replace(count, 14, "<Type>3</Type>");
  // The original set and its two nodes are still alive here, so the earlier snapshot would not
  // match and a new one is needed.
  const LiveCounts withSet;
  ZelResult r = ZEL_OK;
  EXPECT_EQ(LoadXml(document, &r).Get(), nullptr);
  EXPECT_EQ(r, ZEL_E_FAIL);
  EXPECT_EQ(LiveCounts(), withSet);
}

TEST(XSGraphSet, ASetLoadsAsTheExpectedRootAndSetsInACycleBesideTheRootAreLetGo) {
  const VunksTest::TempFolder folder("vunks-graph-set");
  ASSERT_TRUE(folder.IsMade());
  const std::string path = folder.File("set.zel");
  {
    ZelPtr<XGraphSet> set = MakeGraphSet();
    set->AddGraph(kTypeA, Node("only"), XString("one"));
    const Bytes bytes = WriteArchive(set);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  const LiveCounts before;
  SetDefaultStorage(XIPhoneStorage::CreateInstance());
  IXSerializable* root = nullptr;
  ASSERT_EQ(ZelLoadObjectFile(path.c_str(), &root, XGraphSet::StaticClass()), ZEL_OK);
  ZelPtr<IXSerializable> held;
  // Attach takes over the reference that the load returned without adding one, so the Reset
  // further down frees the set.
  held.Attach(root);
  XGraphSet* read = AsGraphSet(root);
  ASSERT_NE(read, nullptr);
  IXSerializable* graph = nullptr;
  ASSERT_EQ(read->FindGraphByName(kTypeA, XString("one"), &graph), ZEL_OK);
  ASSERT_NE(AsContainer(graph), nullptr);
  EXPECT_EQ(static_cast<XNode*>(AsContainer(graph))->GetName(), XString("only"));
  // This must come before held is reset. Otherwise the node would outlive the set and the counts
  // below would not match.
  graph->Release();
  held.Reset();
  EXPECT_EQ(LiveCounts(), before);
  {
    QuietLog quiet;
    EXPECT_EQ(ZelLoadObjectFile(path.c_str(), &root, XNode::StaticClass()), ZEL_E_FAIL) << "a root of another class";
    // root still had the address from the first load, so null here shows that the failed load
    // wrote to it.
    EXPECT_EQ(root, nullptr);
  }
  SetDefaultStorage(nullptr);

  // Two sets that hold each other and a node; the damaged root index names the node, so the
  // two sets are unreachable and held only by each other.
  {
    ZelPtr<XGraphSet> a = MakeGraphSet(), b = MakeGraphSet();
    a->AddGraph(kTypeA, b, XString("b"));
    b->AddGraph(kTypeA, a, XString("a"));
    b->AddGraph(kTypeB, Node("node"), XString("node"));
    Bytes bytes = WriteArchive(a);
    ASSERT_EQ(BinaryObjectStream::LoadU32(&bytes[28]), 3u);
    // The archive holds three objects, a, b and the node. With the node as root, nothing that is
    // returned leads to either set.
    PutU32(bytes, 32, 3);
    const LiveCounts withSets;
    ZelResult r = ZEL_E_FAIL;
    ZelPtr<IXSerializable> node = LoadArchive(bytes, &r);
    ASSERT_EQ(r, ZEL_OK);
    ASSERT_NE(AsContainer(node), nullptr);
    // The count is 2, for a and b. The loaded copies held each other, so reference counting alone
    // would have kept them and made it 4.
    EXPECT_EQ(XGraphSet::StaticClass()->GetInstanceCount(), withSets.sets) << "only the originals are alive";
    // The originals form the same cycle. Without this step they would keep each other and the node
    // alive after the block, and the last comparison would fail.
    b->ClearReferences();
  }
  EXPECT_EQ(LiveCounts(), before);
}

TEST(XSGraphSet, OnlyPlainClassesMarkedForArchivesAreMadeFromArchiveData) {
  QuietLog quiet;
  // s_Made is a running total that other tests may already have raised, so only the differences
  // from these values mean anything.
  const uint32_t tasks = XSTestTask::s_Made, services = XSTestService::s_Made;
  ZelPtr<XSTestTask> task = Task(1);
  ZelPtr<XSTestService> service(
      static_cast<XSTestService*>(static_cast<IXSerializable*>(XSTestService::StaticClass()->CreateInstance())));
  // Taken after the one task that the test makes itself. Any later rise would mean that a load had
  // created one.
  const uint32_t made = XSTestTask::s_Made;
  EXPECT_FALSE(XSTestTask::StaticClass()->IsArchiveClass());
  EXPECT_FALSE(XSTestService::StaticClass()->IsArchiveClass()) << "the mark admits plain classes only";

  // The objects themselves as roots, and a graph set whose record names the task class.
  ZelPtr<XGraphSet> set = MakeGraphSet();
  set->AddGraph(kTypeA, Node("node"), XString("node"));
  Bytes retyped = WriteArchive(set);
  // The record of the set now names the task class, so a class that may not be created turns up in
  // an otherwise ordinary archive.
  RetypeClass(retyped, CLSID_XGraphSet, CLSID_XSTestTask, "XSTestTask", 0);
  const Bytes archives[] = {WriteArchive(task), WriteArchive(service), retyped};
  const LiveCounts before;
  for (const Bytes& bytes : archives) {
    // Beginning with success means that the failure checked below must have been written by the
    // load.
    ZelResult r = ZEL_OK;
    EXPECT_EQ(LoadArchive(bytes, &r).Get(), nullptr);
    EXPECT_EQ(r, ZEL_E_FAIL);
  }
  for (const char* element : {"XSTestTask", "XSTestService"}) {
    const std::string document = std::string("<?xml version='1.0' ?>\n<zelArchive>\n  <zelObjects>\n    <") +
                                 element + " id='x'/>\n  </zelObjects>\n</zelArchive>\n";
    ZelResult r = ZEL_OK;
    EXPECT_EQ(LoadXml(document, &r).Get(), nullptr) << element;
    EXPECT_EQ(r, ZEL_E_FAIL) << element;
  }
  EXPECT_EQ(XSTestTask::s_Made, made) << "no task was made, not even for a moment";
  EXPECT_EQ(XSTestService::s_Made, services + 1);
  EXPECT_EQ(LiveCounts(), before) << "nothing else of the archives was made";
  EXPECT_EQ(made, tasks + 1);

  // The expected root still holds for sets, both ways.
  ZelResult r = ZEL_OK;
  // The class given as the third argument is what the root must be. A set is refused where a node
  // is expected, and a node where a set is.
  EXPECT_EQ(LoadArchive(WriteArchive(set), &r, XNode::StaticClass()).Get(), nullptr);
  EXPECT_EQ(r, ZEL_E_FAIL);
  EXPECT_EQ(LoadArchive(WriteArchive(Node("n")), &r, XGraphSet::StaticClass()).Get(), nullptr);
  EXPECT_EQ(r, ZEL_E_FAIL);
  EXPECT_EQ(LoadXml(WriteXml(set), &r, XNode::StaticClass()).Get(), nullptr);
  EXPECT_EQ(r, ZEL_E_FAIL);
  // The same document loads once the expected class fits, so the refusal just before came from the
  // class and not from the text.
  EXPECT_NE(LoadXml(WriteXml(set), &r, XGraphSet::StaticClass()).Get(), nullptr);
  EXPECT_EQ(r, ZEL_OK);
}
