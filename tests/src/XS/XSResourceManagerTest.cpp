// The resource manager and its request handler: images by name from ".zel" archives and TGA
// files in a storage, the caches, names that would leave the storage, purging in rounds and the
// pool of shared attributes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Support/TempFolder.h"
#include "XBase/IXStorage.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/ZelArray.h"
#include "XS/XAttribute.h"
#include "XS/XDepthTest.h"
#include "XS/XGraphSet.h"
#include "XS/XImage.h"
#include "XS/XResourceManager.h"
#include "XS/XResourceRequestHandler.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTextureMap.h"
#include "XSTestClasses.h"
#include "XSTgaFiles.h"

using namespace XSTest;

namespace {

// Passes every request on and counts them.
class CountingHandler : public ZelObject<IXResourceRequestHandler, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(CountingHandler)

 public:
  explicit CountingHandler(IXResourceRequestHandler* real) : m_Real(real) {}
  // The tally goes up before the call is passed on, so a request that fails in the wrapped handler
  // is counted too. The result and the out pointer are those of the wrapped handler, unchanged.
  ZelResult RequestImage(const char* name, XImage** out) override {
    ++images;
    return m_Real->RequestImage(name, out);
  }
  ZelResult RequestGraph(const char* name, IXSerializable** out) override {
    ++graphs;
    return m_Real->RequestGraph(name, out);
  }
  // Passed on without a tally; only image and graph requests are counted.
  ZelResult RequestOther(const char* name, ZelIUnknown** out) override {
    return m_Real->RequestOther(name, out);
  }
  int images = 0;
  int graphs = 0;

 private:
  ZelPtr<IXResourceRequestHandler> m_Real;
};

}  // namespace

ZEL_BEGIN_INTERFACE_MAP(CountingHandler)
ZEL_INTERFACE_ENTRY(IXResourceRequestHandler)
ZEL_END_INTERFACE_MAP()

namespace {

// A folder of its own as the default storage, and the manager as a test leaves it: its first
// handler back, nothing cached.
class XSResources : public testing::Test {
 protected:
  // The storage is in place before the manager is touched. TempFolder::Path() carries no trailing
  // slash, so one is added to make it a folder prefix. The manager is one object shared by all the
  // tests, so the forced purge drops what an earlier user left and lets a test expect exact cache
  // counts, starting from 0.
  void SetUp() override {
    ASSERT_TRUE(m_Folder.IsMade());
    ZelPtr<XIPhoneStorage> storage(XIPhoneStorage::CreateInstance());
    storage->SetFolder(XString((m_Folder.Path() + "/").c_str()));
    SetDefaultStorage(storage);
    m_Manager = XResourceManager::GetService();
    ASSERT_NE(m_Manager, nullptr);
    // Taken before a test can install its own handler, since TearDown needs it to undo the change.
    // It also keeps the handler alive while the manager holds another one or none.
    m_Original = m_Manager->GetRequestHandler();
    m_Manager->Purge(true);
  }
  // The manager outlives the fixture, so its state has to be undone by hand: the first handler
  // goes back, the caches are emptied by force, and the default storage is cleared last so that
  // nothing later reads through this test's folder.
  void TearDown() override {
    m_Manager->SetRequestHandler(m_Original);
    m_Manager->Purge(true);
    SetDefaultStorage(nullptr);
  }

  // The stream is a temporary that closes at the end of the statement, so the whole file is on
  // disk when Put returns. Binary mode keeps bytes such as 10 from being translated.
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(m_Folder.File(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // An archive of a 1 x 1 image of one grey value.
  static std::vector<uint8_t> ImageArchive(uint8_t value) {
    ZelPtr<XImage> image = Make<XImage>();
    image->SetWidth(1);
    image->SetHeight(1);
    image->SetFormat(kImageFormat_A8);
    // Size and format must be set by now, as they decide how much is allocated. One A8 pixel is
    // one byte, so the Edit(1) that follows leaves the array in step with the size.
    image->AllocateMipLevels();
    image->m_Data.Edit(1)[0] = value;
    return WriteArchive(image);
  }
  // A 1 x 1 greyscale TGA file.
  static std::vector<uint8_t> Tga(uint8_t value) { return TgaFile({3, 8, 1, 1, 0, 0, "", {value}}); }
  // Wraps the first handler, so requests still load real files. The returned pointer lets the test
  // read the tallies while the manager uses the same object.
  ZelPtr<CountingHandler> Counting() {
    ZelPtr<CountingHandler> h(new (ZelAlloc(sizeof(CountingHandler))) CountingHandler(m_Original));
    m_Manager->SetRequestHandler(h);
    return h;
  }

  VunksTest::TempFolder m_Folder{"vunks-resources"};
  // Not owned: this is the service itself, and the fixture never releases it.
  XResourceManager* m_Manager = nullptr;
  ZelPtr<IXResourceRequestHandler> m_Original;
};

// An empty image gives 0. The tests that call this store values other than 0, so a missing picture
// cannot pass for a loaded one.
uint8_t FirstByte(const XImage* image) { return image->m_Data.GetCount() ? image->m_Data[0] : 0; }

}  // namespace

TEST_F(XSResources, TheManagerIsTheServiceOfItsClassId) {
  ZelIUnknown* byId = Zelmo::GetInstance()->FindService(CLSID_XResourceManager);
  EXPECT_EQ(byId, static_cast<IXResourceManager*>(m_Manager));
  EXPECT_EQ(ZelCreateInstance(CLSID_XResourceManager), byId) << "a singleton";
  void* asInterface = nullptr;
  ASSERT_EQ(byId->QueryInterface(IID_IXResourceManager, &asInterface), ZEL_OK);
  // QueryInterface handed out a reference, which is given back here to leave the service's count
  // as it was.
  static_cast<IXResourceManager*>(asInterface)->Release();
}

TEST_F(XSResources, AnImageIsLoadedOnceAndFoundAgainWhateverTheLetterCase) {
  Put("Pic.tga", Tga(7));
  ZelPtr<CountingHandler> handler = Counting();
  XImage* first = nullptr;
  ASSERT_EQ(m_Manager->GetImage("Pic.tga", &first), ZEL_OK);
  ZelPtr<XImage> held;
  // Attach takes over the reference GetImage handed out instead of adding one. That is why the
  // count below is 2 and not 3.
  held.Attach(first);
  EXPECT_EQ(first->GetName(), XString("Pic.tga"));
  EXPECT_EQ(FirstByte(first), 7u);
  EXPECT_EQ(first->GetRefCount(), 2u) << "the cache and the caller";

  XImage* second = nullptr;
  ASSERT_EQ(m_Manager->GetImage("PIC.TGA", &second), ZEL_OK);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->GetRefCount(), 3u) << "one more for the second caller";
  second->Release();
  EXPECT_EQ(handler->images, 1) << "the second request never reached the handler";
  EXPECT_EQ(m_Manager->GetImageCount(), 1u);
}

// The limit is on the asked-for name without ".zel": 246 + 4 = 250 still finds the archive, 247 +
// 4 = 251 does not. With ".zel" the longer file name is 255 characters, which common file systems
// still accept, so that archive does exist and is passed over.
TEST_F(XSResources, AnArchiveNamedByTheNamePlusZelWinsOverTheRawFileUpTo250Characters) {
  struct Case {
    std::string name;
    uint8_t expected;
  } cases[] = {
      {"short.tga", 1},                     // the archive
      {std::string(246, 'a') + ".tga", 1},  // 250 characters: still the archive
      {std::string(247, 'b') + ".tga", 2},  // 251: the archive is not looked for
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    // Both files exist in each case and differ only in their pixel, so the first byte tells which
    // was read: 2 for the raw file, 1 for the archive.
    Put(c.name, Tga(2));
    Put(c.name + ".zel", ImageArchive(1));
    XImage* image = nullptr;
    ASSERT_EQ(m_Manager->GetImage(c.name.c_str(), &image), ZEL_OK);
    EXPECT_EQ(FirstByte(image), c.expected);
    EXPECT_EQ(image->GetName(), XString(c.name.c_str())) << "named as asked for";
    image->Release();
  }
}

TEST_F(XSResources, AnArchiveWithoutAnImageGivesWayToTheRawFile) {
  Put("shape.tga", Tga(5));
  Put("shape.tga.zel", WriteArchive(Make<XShape>()));
  // An image whose arrays disagree with its size: refused like no image at all.
  ZelPtr<XImage> bad = Make<XImage>();
  bad->SetWidth(4);
  bad->SetHeight(4);
  bad->SetFormat(kImageFormat_A8R8G8B8);
  // A 4 x 4 image with four bytes per pixel needs 64 bytes, and this one gets 3.
  bad->m_Data.Edit(3);
  Put("bad.tga", Tga(6));
  Put("bad.tga.zel", WriteArchive(bad));
  for (const char* name : {"shape.tga", "bad.tga"}) {
    SCOPED_TRACE(name);
    XImage* image = nullptr;
    ASSERT_EQ(m_Manager->GetImage(name, &image), ZEL_OK);
    // A8 shows that the picture came from the grey TGA file, since the refused archive holds an
    // A8R8G8B8 image.
    EXPECT_EQ(image->GetFormat(), kImageFormat_A8);
    EXPECT_TRUE(image->CheckLayout());
    image->Release();
  }
}

TEST_F(XSResources, FailuresLeaveTheCacheAsItWas) {
  Put("picture.png", {0x89, 'P', 'N', 'G'});
  Put("broken.tga", {1, 2, 3});
  struct Case {
    const char* name;
    ZelResult result;
  } cases[] = {
      {"picture.png", ZEL_E_FAIL},  // exists, but only TGA files are decoded
      {"broken.tga", ZEL_E_FAIL},
      {"noextension", ZEL_E_STREAM_OPEN},
      {"missing.tga", ZEL_E_STREAM_OPEN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as a non-null junk value, so the null expected afterwards proves that the failing
    // call wrote to it.
    XImage* image = reinterpret_cast<XImage*>(&image);
    ZelResult r = m_Manager->GetImage(c.name, &image);
    // For files that cannot be opened, the exact code is left open: any negative result other than
    // ZEL_E_INVALIDARG passes.
    if (c.result == ZEL_E_STREAM_OPEN) {
      EXPECT_LT(r, 0);
      EXPECT_NE(r, ZEL_E_INVALIDARG);
    } else {
      EXPECT_EQ(r, c.result);
    }
    EXPECT_EQ(image, nullptr);
  }
  EXPECT_EQ(m_Manager->GetImageCount(), 0u);
  XImage* image = nullptr;
  EXPECT_EQ(m_Manager->GetImage(nullptr, &image), ZEL_E_INVALIDARG);
  EXPECT_EQ(m_Manager->GetImage("x.tga", nullptr), ZEL_E_INVALIDARG);
  // The file asked for next exists, so the failure comes from the missing handler. TearDown puts
  // the handler back.
  m_Manager->SetRequestHandler(nullptr);
  EXPECT_EQ(m_Manager->GetImage("picture.png", &image), ZEL_E_FAIL) << "no handler";
  EXPECT_EQ(m_Manager->AddImage(nullptr, nullptr), ZEL_E_INVALIDARG);
  EXPECT_EQ(m_Manager->AddGraph("g", nullptr), ZEL_E_INVALIDARG);
  ZelIUnknown* other = reinterpret_cast<ZelIUnknown*>(&other);
  EXPECT_EQ(m_Original->RequestOther("x", &other), ZEL_E_NOTIMPL);
  EXPECT_EQ(other, nullptr);
}

TEST_F(XSResources, NamesThatWouldLeaveTheStorageAreRefusedAndNothingOutsideIsRead) {
  // A picture beside the storage's folder, which no name may reach.
  const VunksTest::TempFolder outside("vunks-outside");
  ASSERT_TRUE(outside.IsMade());
  {
    const std::vector<uint8_t> bytes = Tga(9);
    std::ofstream(outside.File("secret.tga"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // One step up, then into the other folder by its last path component. This leads to the picture
  // when both temporary folders share a parent.
  const std::string climb = "../" + outside.Path().substr(outside.Path().rfind('/') + 1) + "/secret.tga";
  const std::string absolute = outside.File("secret.tga");
  Put("ok.tga", Tga(1));
  // The third name goes down one folder and up two, so it ends above the storage although it does
  // not begin with "..". Two others hold control characters, and the last is "ok.tga", which does
  // exist, behind a leading slash.
  const std::string names[] = {absolute, climb, "sub/../../ok.tga", "ok\x01.tga", "line\n.tga", "/ok.tga"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    XImage* image = nullptr;
    EXPECT_EQ(m_Manager->GetImage(name.c_str(), &image), ZEL_E_INVALIDARG);
    EXPECT_EQ(image, nullptr);
    IXSerializable* graph = nullptr;
    EXPECT_EQ(m_Manager->GetGraph(name.c_str(), &graph), ZEL_E_INVALIDARG);
    ZelIUnknown* object = nullptr;
    const std::string asArchive = name + ".zel";
    EXPECT_EQ(m_Manager->GetResource(asArchive.c_str(), &object), ZEL_E_INVALIDARG);
  }
  XImage* none = nullptr;
  EXPECT_EQ(m_Manager->GetImage("", &none), ZEL_E_INVALIDARG);
  // Inside the storage a name may still use "." segments.
  XImage* image = nullptr;
  ASSERT_EQ(m_Manager->GetImage("./ok.tga", &image), ZEL_OK);
  image->Release();
}

TEST_F(XSResources, GraphsAreGraphSetArchivesLentFromTheCache) {
  ZelPtr<XGraphSet> set = MakeGraphSet();
  set->AddGraph(CLSID_XShape, Make<XShape>(), XString("one"));
  Put("set.rtg", WriteArchive(set));
  Put("node.rtg", WriteArchive(Make<XShape>()));
  ZelPtr<CountingHandler> handler = Counting();
  IXSerializable* graph = nullptr;
  ASSERT_EQ(m_Manager->GetGraph("set.rtg", &graph), ZEL_OK);
  ASSERT_NE(graph, nullptr);
  EXPECT_NE(AsGraphSet(graph), nullptr);
  IXSerializable* again = nullptr;
  ASSERT_EQ(m_Manager->GetGraph("SET.RTG", &again), ZEL_OK);
  EXPECT_EQ(again, graph);
  EXPECT_EQ(handler->graphs, 1);
  // GetGraph adds no reference for the caller, unlike GetImage, so a graph obtained this way must
  // not be released and stays valid only as long as something else holds it.
  EXPECT_EQ(AsGraphSet(graph)->GetRefCount(), 1u) << "only the cache holds it";
  EXPECT_EQ(m_Manager->GetGraph("node.rtg", &again), ZEL_E_FAIL) << "not a graph set";
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(m_Manager->GetGraphCount(), 1u);
}

TEST_F(XSResources, GetResourceGoesByTheExtension) {
  Put("pic.tga", Tga(3));
  Put("image.zel", ImageArchive(4));
  Put("node.zel", WriteArchive(Make<XShape>()));
  Put("set.zel", WriteArchive(MakeGraphSet()));
  ZelIUnknown* object = nullptr;
  ASSERT_EQ(m_Manager->GetResource("pic.tga", &object), ZEL_OK);
  // The step through XContainer picks the base class by which the interface pointer is reached
  // before the cast down to XImage. GetResource lends the object too, so nothing is released here.
  EXPECT_EQ(FirstByte(static_cast<XImage*>(static_cast<XContainer*>(object))), 3u);
  ZelIUnknown* cached = nullptr;
  ASSERT_EQ(m_Manager->GetResource("PIC.tga", &cached), ZEL_OK);
  EXPECT_EQ(cached, object);

  ASSERT_EQ(m_Manager->GetResource("image.zel", &object), ZEL_OK);
  EXPECT_EQ(m_Manager->GetImageCount(), 2u) << "filed as an image";
  ASSERT_EQ(m_Manager->GetResource("node.zel", &object), ZEL_OK);
  EXPECT_EQ(m_Manager->GetGraphCount(), 1u) << "a node is filed as a graph";
  EXPECT_EQ(m_Manager->GetResource("set.zel", &object), ZEL_E_FAIL) << "a root of another kind";
  // A name with no extension and a name with an unknown one fail with different codes.
  EXPECT_EQ(m_Manager->GetResource("noextension", &object), ZEL_E_FAIL);
  EXPECT_EQ(m_Manager->GetResource("pic.png", &object), ZEL_E_INVALIDARG);
  EXPECT_EQ(object, nullptr);
}

TEST_F(XSResources, PurgeDropsAGraphThenTheImagesOnlyItUsedInTheNextRound) {
  Put("used.tga", Tga(1));
  Put("kept.tga", Tga(2));
  XImage* used = nullptr;
  ASSERT_EQ(m_Manager->GetImage("used.tga", &used), ZEL_OK);
  XImage* kept = nullptr;
  ASSERT_EQ(m_Manager->GetImage("kept.tga", &kept), ZEL_OK);
  ZelPtr<XImage> outsideHold;
  outsideHold.Attach(kept);
  {
    // A shape whose shader samples the image; the graph goes to the cache only.
    ZelPtr<XTextureMap> map = Make<XTextureMap>();
    // The count of "used" goes from 2 (cache and caller) to 3 here, and back to 2 with the Release
    // below.
    map->SetTexture(used);
    used->Release();  // now held by the cache and the texture map
    ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
    ZelAppendMFCtr(shader, XSFieldOffset(shader.Get(), &shader->m_TextureStages), map);
    ZelPtr<XShape> shape = Make<XShape>();
    shape->SetShader(shader);
    ASSERT_EQ(m_Manager->AddGraph("graph", shape), ZEL_OK);
  }
  EXPECT_EQ(used->GetRefCount(), 2u);
  // The first round drops the graph, which frees shape, shader and texture map and brings "used"
  // from 2 references to 1. A further round then finds it held by the cache alone. From here on
  // the raw pointer "used" must not be followed.
  ASSERT_EQ(m_Manager->Purge(false), ZEL_OK);
  EXPECT_EQ(m_Manager->GetGraphCount(), 0u);
  EXPECT_EQ(m_Manager->GetImageCount(), 1u) << "the image the graph used went in a later round";
  XImage* left = nullptr;
  ASSERT_EQ(m_Manager->GetImage("kept.tga", &left), ZEL_OK);
  // The file is still in the storage and could be loaded again, so it is the equal address that
  // shows the cached object survived.
  EXPECT_EQ(left, kept) << "an image held outside stays";
  left->Release();
  ASSERT_EQ(m_Manager->Purge(true), ZEL_OK);
  EXPECT_EQ(m_Manager->GetImageCount(), 0u);
}

TEST_F(XSResources, EqualAttributesShareTheFirstPooledOne) {
  ZelPtr<XDepthTest> first = Make<XDepthTest>();
  ZelPtr<XDepthTest> second = Make<XDepthTest>();
  first->SetCompareFunction(kCompareFunctionGreater);
  second->SetCompareFunction(kCompareFunctionGreater);
  // The pool may already hold entries such as the defaults, so sizes are compared with this start
  // value.
  const uint32_t before = m_Manager->GetPoolSize();
  EXPECT_EQ(m_Manager->ShareAttribute(first), first.Get());
  EXPECT_EQ(m_Manager->ShareAttribute(second), first.Get());
  EXPECT_EQ(m_Manager->ShareAttribute(first), first.Get());
  EXPECT_EQ(m_Manager->GetPoolSize(), before + 1);
  EXPECT_EQ(m_Manager->ShareAttribute(nullptr), nullptr);
  // Once nothing else holds it, a purge lets the pooled copy go; the defaults stay.
  first.Reset();
  // "second" is still alive but was never put in the pool, so it does not keep the pooled entry.
  m_Manager->Purge(false);
  EXPECT_EQ(m_Manager->GetPoolSize(), before);
}
