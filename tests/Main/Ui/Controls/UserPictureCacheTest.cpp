// The picture cache over 25 placeholder bitmaps of the test's own and the pictures the build
// writes into the runtime tree (opened through the "bundles" storage), and the recyclable
// graphic that shows a picture through it only while visible.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UserPictureCache.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"
#include "XS/XImage.h"
#include "XS/XResourceManager.h"
#include "XS/XResourceRequestHandler.h"
#include "XS/XTexFont.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"

namespace {

constexpr const char* kCowboy = "bundles:/Customisation/Hats/Hat002.tga";

UserPictureCache& Cache() { return UserPictureCache::GetInstance(); }

XBitmapDescriptor* Placeholder(int32_t slot) {
  return static_cast<XBitmapDescriptor*>(
      XrmTest::Grm()->FindDescriptor(UserPictureCache::SlotPlaceholderName(slot).c_str()));
}

// The 25 placeholders (blank 128 x 128 bitmaps) beside the controls' resources, the runtime
// tree's pictures under "bundles:", and 26 pictures of the test's own ("test:/Picture00.tga"
// ...) filed with the resource manager.
class PictureCache : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<ZelPtr<XBaseResourceDescriptor>> extra;
    for (int32_t i = 0; i < UserPictureCache::kSlots; ++i)
      extra.emplace_back(XrmTest::MakeBitmap(UserPictureCache::SlotPlaceholderName(i).c_str(), 128, 128, 5).Get());
    ControlsTest::LoadResources(ControlsTest::BoxMeshes(), true, extra);
    m_Previous = GetDefaultStorage();
    ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
    ZelPtr<XIPhoneStorage> dir = XIPhoneStorage::CreateInstance();
    multi->InsertStorage(dir);
    multi->InsertMappedPath("bundles", VUNKS_RUNTIME_TREE "/Contents/Resources/Bundles/", nullptr);
    SetDefaultStorage(multi);
    for (int32_t i = 0; i < 26; ++i) {
      ZelPtr<XImage> image = XrmTest::MakeImage(Own(i).c_str(), 8, 4);
      image->EditLevel(0)[0] = static_cast<uint8_t>(i + 1);
      ASSERT_EQ(XResourceManager::GetService()->AddImage(Own(i).c_str(), image.Get()), ZEL_OK);
      m_Images.push_back(image);  // held, as the resource manager lets go of what only it holds
    }
  }
  void TearDown() override {
    for (int32_t i = 0; i < UserPictureCache::kSlots; ++i) EXPECT_EQ(Cache().GetUsers(i), 0) << "slot " << i;
    SetDefaultStorage(m_Previous.Get());
    m_Images.clear();
    XResourceManager::GetService()->Purge(true);
    ControlsTest::UnloadResources();
  }
  static std::string Own(int32_t i) { return "test:/Picture" + std::to_string(100 + i).substr(1) + ".tga"; }

  ZelPtr<IXStorage> m_Previous;
  std::vector<ZelPtr<XImage>> m_Images;
};

TEST_F(PictureCache, OneKeyIsOneSlotUntilItsLastUserAndAFreedSlotTakesTheNextKey) {
  EXPECT_EQ(UserPictureCache::SlotPlaceholderName(0), XString("Placeholder001"));
  EXPECT_EQ(UserPictureCache::SlotPlaceholderName(24), XString("Placeholder025"));
  ASSERT_EQ(Cache().Acquire(Own(0).c_str()), 0);
  EXPECT_EQ(Cache().Acquire(Own(0).c_str()), 0);
  EXPECT_EQ(Cache().GetUsers(0), 2);
  XImage* shown = Placeholder(0)->GetImage();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetName(), XString(Own(0).c_str()));
  EXPECT_EQ(shown->GetLevel(0)[0], 1u);
  ASSERT_EQ(Cache().Acquire(Own(1).c_str()), 1);

  // The first release keeps the picture; the last puts the 2 x 2 empty image in its place.
  Cache().ReleaseSlot(0);
  EXPECT_EQ(Placeholder(0)->GetImage(), shown);
  Cache().ReleaseByName("Placeholder001");
  EXPECT_EQ(Cache().GetUsers(0), 0);
  XImage* empty = Placeholder(0)->GetImage();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty, Cache().GetEmptyImage());
  EXPECT_EQ(empty->GetName(), XString("EmptyXImage"));
  EXPECT_EQ(empty->GetWidth(), 2u);
  EXPECT_EQ(empty->GetHeight(), 2u);
  EXPECT_EQ(empty->GetMipLevels(), 1u);
  EXPECT_NE(empty->GetLevel(0), nullptr);
  EXPECT_EQ(Placeholder(0)->GetSpriteShader()->GetName(), XString("Empty"));
  // Releasing what no slot holds, or a name only alike, does nothing.
  Cache().ReleaseByName("Placeholder001");
  Cache().ReleaseByName("placeholder002");
  Cache().ReleaseSlot(-1);
  Cache().ReleaseSlot(25);
  EXPECT_EQ(Cache().GetUsers(1), 1);

  // Slot 0 is free again: the next new key takes it, and keeps its placeholder.
  XString name;
  ASSERT_TRUE(Cache().GetPlaceholderName(Own(2).c_str(), name));
  EXPECT_EQ(name, XString("Placeholder001"));
  EXPECT_EQ(Cache().GetKey(0), XString(Own(2).c_str()));
  // A key whose slot went comes back in the first free slot.
  Cache().ReleaseSlot(1);
  Cache().ReleaseByName("Placeholder001");
  ASSERT_EQ(Cache().Acquire(Own(1).c_str()), 0);
  Cache().ReleaseSlot(0);
}

TEST_F(PictureCache, TheTwentySixthKeyFindsNoSlotAndAnUnloadableKeyLeavesItsSlotFree) {
  for (int32_t i = 0; i < 25; ++i) ASSERT_EQ(Cache().Acquire(Own(i).c_str()), i);
  EXPECT_EQ(Cache().Acquire(Own(25).c_str()), -1);
  ZelPtr<XResourceInstance> texture;
  EXPECT_FALSE(Cache().GetTexture(Own(25).c_str(), texture));
  EXPECT_FALSE(texture);
  XString name("stale");
  EXPECT_FALSE(Cache().GetPlaceholderName(Own(25).c_str(), name));
  EXPECT_TRUE(name.IsEmpty());
  for (int32_t i = 0; i < 25; ++i) Cache().ReleaseSlot(i);

  EXPECT_EQ(Cache().Acquire("bundles:/Customisation/Hats/Hat_Nowhere.tga"), -1);
  EXPECT_EQ(Cache().Acquire(""), -1);
  EXPECT_EQ(Cache().Acquire(nullptr), -1);
  EXPECT_EQ(Cache().GetUsers(0), 0);
  EXPECT_EQ(Cache().Acquire(Own(3).c_str()), 0) << "the slot stayed free";
  Cache().ReleaseSlot(0);
}

TEST_F(PictureCache, AnAccessoryPictureLoadsItsSizeAndPixelsIntoThePlaceholder) {
  // The file as the engine reads it, apart from the cache's.
  ZelPtr<XResourceRequestHandler> reader(new (ZelAlloc(sizeof(XResourceRequestHandler))) XResourceRequestHandler());
  XImage* read = nullptr;
  ASSERT_EQ(reader->RequestImage(kCowboy, &read), ZEL_OK);
  ZelPtr<XImage> file;
  file.Attach(read);

  XString name;
  ASSERT_TRUE(Cache().GetPlaceholderName(kCowboy, name));
  EXPECT_EQ(name, XString("Placeholder001"));
  XImage* shown = Placeholder(0)->GetImage();
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown, file.Get());
  EXPECT_EQ(shown->GetWidth(), file->GetWidth());
  EXPECT_EQ(shown->GetHeight(), file->GetHeight());
  ASSERT_EQ(shown->GetFormat(), file->GetFormat());
  const size_t bytes = size_t{file->GetWidth()} * file->GetHeight() * 4;
  ASSERT_EQ(shown->GetFormat(), kImageFormat_A8R8G8B8);
  EXPECT_EQ(std::memcmp(shown->GetLevel(0), file->GetLevel(0), bytes), 0);
  uint32_t opaque = 0;
  for (size_t i = 3; i < bytes; i += 4) opaque += file->GetLevel(0)[i] > 128 ? 1 : 0;
  EXPECT_GT(opaque, bytes / 4 / 10) << "the hat's picture is no blank";
  // Its instance is the placeholder the bitmap texture of a creature's accessory comes from.
  ZelPtr<XResourceInstance> texture;
  ASSERT_TRUE(Cache().GetTexture(kCowboy, texture));
  EXPECT_EQ(texture->GetDescriptor(), static_cast<IXBaseResourceDescriptor*>(Placeholder(0)));
  EXPECT_FALSE(texture->IsVisible()) << "the cache's holder is not drawn";
  EXPECT_EQ(Cache().GetUsers(0), 2);
  Cache().ReleaseByInstance(texture.Get());
  Cache().ReleaseByName(name.c_str());
}

TEST_F(PictureCache, ANameWithADotDotSegmentOrAnAbsoluteOneIsRefusedWithOneLogLine) {
  for (const char* key : {"../Hat002.tga", "bundles:/Customisation/../Customisation/Hats/Hat002.tga",
                          "bundles:/Customisation/Hats/..", "bundles:\\..\\Hat002.tga", "/etc/passwd",
                          "\\Customisation\\Hats\\Hat002.tga", "bundles:/a:b.tga", ":/Hat002.tga"}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Cache().Acquire(key), -1) << key;
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("refused a picture name"), std::string::npos) << key << ": " << log;
    EXPECT_EQ(log.find('\n'), log.size() - 1) << key << ": one line: " << log;
    EXPECT_EQ(log.find("Hat002"), std::string::npos) << "the name itself is not logged";
  }
  // A name that only holds dots in a segment is a name.
  EXPECT_EQ(Cache().Acquire("bundles:/Customisation/Hats/..Hat002.tga"), -1);
  EXPECT_EQ(Cache().GetUsers(0), 0);
}

// ---- The recyclable graphic -------------------------------------------------------------------

class RecyclableGraphic : public PictureCache {
 protected:
  void SetUp() override {
    PictureCache::SetUp();
    m_Root = CreateByClassId<RootWindow>(CLSID_RootWindow);
    ASSERT_TRUE(m_Root);
    m_Root->Initialize();
  }
  void TearDown() override {
    ControlsTest::Tasks()->KillChildren(m_Root.Get());
    m_Root->CleanUp();
    m_Root.Reset();
    PictureCache::TearDown();
  }
  // A 100 x 100 graphic of the picture path through the control factory (type 7).
  ZelPtr<Q7_RecyclableStaticGraphic> Make(const char* path, bool shown) {
    ScreenControlStruct_RecyclableGraphic desc;
    desc.name = "Picture";
    desc.width = desc.height = 100;
    desc.introType = 0;
    desc.imagePath = path;
    desc.shown = shown ? 1 : 0;
    desc.parent = m_Root.Get();
    ZelPtr<BaseWindow> made = BaseScreen::CreateControl(desc, nullptr);
    ZelPtr<Q7_RecyclableStaticGraphic> g(Q7_RecyclableStaticGraphic::Cast(made.Get()));
    EXPECT_TRUE(g);
    return g;
  }
  void Frame(Q7_RecyclableStaticGraphic& g) { g.GraphicUpdate(m_Time += 20); }
  static std::vector<int32_t> Frames(const Q7_RecyclableStaticGraphic& g) { return g.GetFrames(); }
  static int32_t Users() {
    int32_t n = 0;
    for (int32_t i = 0; i < UserPictureCache::kSlots; ++i) n += Cache().GetUsers(i);
    return n;
  }

  ZelPtr<RootWindow> m_Root;
  uint32_t m_Time = 0;
};

TEST_F(RecyclableGraphic, ItHoldsASlotOnlyWhileVisibleAndShowsThePlaceholdersGraphic) {
  ZelPtr<Q7_RecyclableStaticGraphic> g = Make(kCowboy, false);
  ASSERT_TRUE(g);
  EXPECT_EQ(Frames(*g), std::vector<int32_t>{14});  // the blank, until a request
  Frame(*g);
  Frame(*g);
  EXPECT_EQ(Users(), 0) << "created hidden, it asks for nothing";
  EXPECT_TRUE(g->GetSlotName().IsEmpty());

  // Shown: the picture's slot, and the placeholder's graphic of the table.
  ASSERT_EQ(Cache().Acquire(Own(0).c_str()), 0);  // slot 0 taken, so the graphic's is slot 1
  g->SetShown(true);
  Frame(*g);
  EXPECT_EQ(g->GetSlotName(), XString("Placeholder002"));
  EXPECT_EQ(Cache().GetKey(1), XString(kCowboy));
  EXPECT_EQ(Frames(*g), std::vector<int32_t>{FindFrontEndGraphicId("Placeholder002")});
  EXPECT_EQ(Frames(*g), std::vector<int32_t>{110});
  Frame(*g);
  EXPECT_EQ(Cache().GetUsers(1), 1) << "one request while it stays shown";

  // Hidden: the slot goes back; shown again: loaded again, in the first free slot.
  g->SetShown(false);
  Frame(*g);
  EXPECT_EQ(Cache().GetUsers(1), 0);
  EXPECT_TRUE(g->GetSlotName().IsEmpty());
  Cache().ReleaseSlot(0);
  g->SetShown(true);
  Frame(*g);
  EXPECT_EQ(g->GetSlotName(), XString("Placeholder001"));
  EXPECT_EQ(Frames(*g), std::vector<int32_t>{109});

  // Clean-up gives it back too.
  m_Root->RemoveChild(g.Get());
  g->CleanUp();
  EXPECT_EQ(Users(), 0);
}

TEST_F(RecyclableGraphic, AnUnavailablePictureShowsTheSpinnerAndIsAskedForEveryFrame) {
  for (int32_t i = 0; i < 25; ++i) ASSERT_EQ(Cache().Acquire(Own(i).c_str()), i);
  ZelPtr<Q7_RecyclableStaticGraphic> g = Make(kCowboy, true);
  ASSERT_TRUE(g);
  for (int frame = 0; frame < 3; ++frame) {
    Frame(*g);
    EXPECT_EQ(Frames(*g), std::vector<int32_t>{145}) << frame;
    EXPECT_TRUE(g->IsRetrying()) << frame;
    EXPECT_TRUE(g->GetSlotName().IsEmpty());
  }
  Cache().ReleaseSlot(7);
  Frame(*g);
  EXPECT_FALSE(g->IsRetrying());
  EXPECT_EQ(g->GetSlotName(), XString("Placeholder008"));
  EXPECT_EQ(Frames(*g), std::vector<int32_t>{116});
  for (int32_t i = 0; i < 25; ++i)
    if (i != 7) Cache().ReleaseSlot(i);

  // Another path while shown is asked for at the next frame, the old slot given back.
  g->SetImagePath(Own(3).c_str());
  Frame(*g);
  EXPECT_EQ(Cache().GetKey(0), XString(Own(3).c_str()));
  EXPECT_EQ(g->GetSlotName(), XString("Placeholder001"));
  EXPECT_EQ(Cache().GetUsers(7), 0);
  // A file that is not there: the spinner, asked for again each frame.
  g->SetImagePath("bundles:/Customisation/Hats/Hat_Nowhere.tga");
  Frame(*g);
  EXPECT_EQ(Frames(*g), std::vector<int32_t>{145});
  EXPECT_EQ(Users(), 0);
  EXPECT_TRUE(g->IsRetrying());
}

TEST_F(RecyclableGraphic, AnotherGraphicIdThroughTheFrameSettersDropsThePath) {
  for (const bool byList : {false, true}) {
    SCOPED_TRACE(byList ? "SetFrameIds" : "SetFrame");
    ZelPtr<Q7_RecyclableStaticGraphic> g = Make(kCowboy, true);
    ASSERT_TRUE(g);
    Frame(*g);
    ASSERT_EQ(g->GetSlotName(), XString("Placeholder001"));
    if (byList) {
      // Two graphics of the bundles: a graphic of a picture opened by name (the "more games"
      // cards) would take a slot of the cache of its own.
      const int32_t ids[2] = {16, 202};
      g->SetFrameIds(ids, 2);
    } else {
      // The placeholder's own id again keeps the picture; the blank and back button's list is
      // set as the control's own, then a frame of it picked.
      g->SetFrame(0);
      Frame(*g);
      EXPECT_EQ(Cache().GetUsers(0), 1);
      const int32_t ids[2] = {109, 15};
      g->SetFrameIds(ids, 2);
      Frame(*g);
      EXPECT_EQ(Cache().GetUsers(0), 1) << "still the placeholder's graphic";
      g->SetFrame(1);
    }
    Frame(*g);
    EXPECT_TRUE(g->GetImagePath().IsEmpty());
    EXPECT_EQ(Users(), 0);
    EXPECT_EQ(g->GetShownGraphicId(), byList ? 16 : 15);
    Frame(*g);
    EXPECT_EQ(Users(), 0) << "nothing asked for again";
    m_Root->RemoveChild(g.Get());
    g->CleanUp();
  }
}

TEST_F(RecyclableGraphic, ARecordWithoutAPathShowsItsFramesAndTheRecordAnswersItsTypes) {
  ScreenControlStruct_RecyclableGraphic desc;
  EXPECT_EQ(desc.typeCode, uint32_t{kControl_RecyclableGraphic});
  EXPECT_EQ(desc.imagePath, nullptr);
  EXPECT_TRUE(desc.IsOfType(0));
  EXPECT_TRUE(desc.IsOfType(6));
  EXPECT_TRUE(desc.IsOfType(7));
  EXPECT_FALSE(desc.IsOfType(9));
  ZelPtr<Q7_RecyclableStaticGraphic> g = Make(nullptr, true);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->ZelGetObjectClass()->GetBaseClass(), Q7_StaticGraphic::StaticClass());
  const int32_t ids[1] = {30};
  g->SetFrameIds(ids, 1);
  Frame(*g);
  EXPECT_EQ(Frames(*g), std::vector<int32_t>{30});
  EXPECT_EQ(Users(), 0);
}

}  // namespace
