// Bitmap resources and flag lists: the slot list and its hints, one batch per bitmap and scene
// with slots reused lowest first, the batch shown and hidden with its instances, the apply
// operations writing the sprite slot, the colour and frame, the texture swap by name and the
// descriptor's archive and checks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "XS/XBlendModeGL.h"
#include "XS/XDepthTest.h"
#include "XS/XGroup.h"
#include "XS/XOglTextureMap.h"
#include "XS/XResourceManager.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XSpriteSet.h"
#include "XS/XTransform.h"
#include "XS/XZBufferWriteEnable.h"
#include "Xrm/FlagList.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XrmContainers.h"
#include "XrmFixture.h"
#include "XrmTemplates.h"

namespace XrmTest {
namespace {

// The order matters throughout: each block works on the flags and hints the one before it left,
// ending with 33 flags over two words.
TEST(FlagListTest, FindsFlagsFromItsHintsAndGrowsByWords) {
  FlagList list;
  uint32_t at = 7;
  EXPECT_FALSE(list.FindFirstFlag(false, at));  // an empty list: nothing, out untouched
  EXPECT_EQ(at, 7u);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(list.AddFlag(false), static_cast<uint32_t>(i));
  EXPECT_EQ(list.GetWordCount(), 1u);
  // A failed search on a list that has flags writes kNone, unlike the search on the empty list
  // above, which leaves its argument alone. Callers must go by the return value.
  EXPECT_FALSE(list.FindFirstFlag(true, at));
  EXPECT_EQ(at, FlagList::kNone);
  // The 32 flags before this filled the first word exactly, so flag 32 is the one that makes the
  // list grow to a second word.
  EXPECT_EQ(list.AddFlag(true), 32u);
  EXPECT_EQ(list.GetWordCount(), 2u);
  ASSERT_TRUE(list.FindFirstFlag(true, at));
  EXPECT_EQ(at, 32u);

  // Across words: the next set flag after 3 is 32; after 32 there is none.
  list.SetFlag(5, true);
  // The argument is both the start and the result, and the start itself is not looked at: from 3
  // the search gives 5, from 5 it crosses into the second word and gives 32, and from 32 it runs
  // out and writes kNone.
  uint32_t i = 3;
  ASSERT_TRUE(list.FindNextFlag(true, i));
  EXPECT_EQ(i, 5u);
  ASSERT_TRUE(list.FindNextFlag(true, i));
  EXPECT_EQ(i, 32u);
  EXPECT_FALSE(list.FindNextFlag(true, i));
  EXPECT_EQ(i, FlagList::kNone);
  i = 40;  // at or past the count: left as it is
  EXPECT_FALSE(list.FindNextFlag(true, i));
  EXPECT_EQ(i, 40u);

  // Clearing below the first-clear hint lowers it; the search starts there.
  for (uint32_t k = 0; k < 33; ++k) list.SetFlag(k, true);
  ASSERT_FALSE(list.FindFirstFlag(false, at));
  // The higher flag is cleared first, so the second clear has to bring the answer down from 20 to
  // 9. Setting 9 again must then let the search go on to 20 instead of failing.
  list.SetFlag(20, false);
  list.SetFlag(9, false);
  ASSERT_TRUE(list.FindFirstFlag(false, at));
  EXPECT_EQ(at, 9u);
  list.SetFlag(9, true);
  ASSERT_TRUE(list.FindFirstFlag(false, at));
  EXPECT_EQ(at, 20u);

  // A copy takes the words, the count and the first-set hint.
  FlagList copy;
  copy = list;
  EXPECT_EQ(copy.GetCount(), 33u);
  // Flag 32 lies in the second word and is set, flag 20 lies in the first and was left clear, so
  // the pair checks both copied words.
  EXPECT_TRUE(copy.GetFlag(32));
  EXPECT_FALSE(copy.GetFlag(20));
  EXPECT_EQ(copy.GetFirstSetHint(), list.GetFirstSetHint());
}

TEST(FlagListTest, ResetClearGivesWhatAddingThatManyClearFlagsGives) {
  // The counts sit around the 32-flag word: none at all, a partly filled word (1, 31), a full one
  // (32), one flag into the second (33), and 3000, which needs 94 words.
  for (uint32_t count : {0u, 1u, 31u, 32u, 33u, 3000u}) {
    SCOPED_TRACE(count);
    FlagList added;
    for (uint32_t k = 0; k < count; ++k) added.AddFlag(false);
    // A list with set flags, hints moved and more flags than asked for.
    FlagList reset;
    // This list begins with 3100 flags in 97 words, every third one set, so the reset has to drop
    // words as well as clear them.
    for (uint32_t k = 0; k < 3100; ++k) reset.AddFlag(k % 3 == 0);
    uint32_t at = 0;
    // Flag 0 is set and flag 1 is clear, so this search ends at 1 and not at 0, where the reset
    // must start again.
    ASSERT_TRUE(reset.FindFirstFlag(false, at));
    reset.ResetClear(count);
    EXPECT_EQ(reset.GetCount(), added.GetCount());
    EXPECT_EQ(reset.GetWordCount(), added.GetWordCount());
    EXPECT_EQ(reset.GetFirstSetHint(), 0u);
    EXPECT_EQ(reset.GetFirstClearHint(), 0u);
    // The loop runs to the old size, not to count, so it also checks that flags past the new count
    // read as clear.
    for (uint32_t k = 0; k < 3100; ++k) ASSERT_FALSE(reset.GetFlag(k)) << k;
    EXPECT_EQ(reset.FindFirstFlag(true, at), false);
    EXPECT_EQ(reset.FindFirstFlag(false, at), count > 0);
  }
}

// Each test starts with the bundle "Bitmaps" loaded, holding the one bitmap "Icons" in scene 5.
// bitmap is a plain pointer that keeps nothing alive, so a test that unloads the bundle must go
// through its instances afterwards.
class XrmBitmapTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    Initialize();
    // The image has to be added before MakeBitmap runs, because that looks the texture up by name.
    image = MakeImage("Icons", 64, 32);
    ASSERT_EQ(XResourceManager::GetService()->AddImage("Icons", image.Get()), ZEL_OK);
    ZelPtr<XBitmapDescriptor> d = MakeBitmap("Icons", 5);
    ASSERT_EQ(LoadBundle("Bitmaps", {d.Get()}), ZEL_OK);
    // The loaded descriptor is looked up by name, since d is only what the bundle was written from
    // and is not the object the manager works with.
    bitmap = static_cast<XBitmapDescriptor*>(grm->FindDescriptor("Icons"));
    ASSERT_NE(bitmap, nullptr);
    ASSERT_TRUE(bitmap->IsPrepared());
  }
  void TearDown() override {
    XResourceManager::GetService()->Purge(true);
    ManagerTest::TearDown();
  }
  // A bitmap over the image of that name, 16 x 16 frames, in scene index scene.
  ZelPtr<XBitmapDescriptor> MakeBitmap(const char* name, uint8_t scene) {
    // When no image of that name has been added, the shader gets the fixture's own image, so a
    // descriptor can carry any name. held takes over the pointer GetImage gave and lets it go on
    // return.
    ZelPtr<XBitmapDescriptor> d = MakeDescriptor<XBitmapDescriptor>(name, scene);
    XImage* texture = nullptr;
    XResourceManager::GetService()->GetImage(name, &texture);
    ZelPtr<XImage> held;
    held.Attach(texture);
    d->SetSpriteShader(MakeFont(texture ? texture : image.Get(), 8).Get());
    d->SetImageSize(64, 32);
    // The grid fits the image: 64 / 16 = 4 frames across, 32 / 16 = 2 up, 4 * 2 = 8 frames.
    d->SetFrameGrid(4, 2, 16, 16, 8);
    return d;
  }
  // Both steps dereference what they get, so the scene must already have its batch, which creating
  // an instance there brings about.
  XSpriteSet* Node(uint8_t scene) { return XSCast<XSpriteSet>(bitmap->GetSceneShape(scene)->GetGeometry()); }
  static XBitmapInstance* B(IXResourceInstance* i) { return static_cast<XBitmapInstance*>(i); }
  static bool Hidden(XContainer* c) { return (c->GetFlagWord() & XGraphBasedInstance::kHiddenFlag) != 0; }

  ZelPtr<XImage> image;
  XBitmapDescriptor* bitmap = nullptr;
};

TEST_F(XrmBitmapTest, InstancesOfAScenesBatchTakeTheLowestFreeSlot) {
  std::vector<ZelPtr<IXResourceInstance>> live;
  // The vector keeps the instances alive; a handle dropped inside the loop would free its slot,
  // and the next instance would take 0 again.
  for (int k = 0; k < 3; ++k) live.push_back(Create("Icons", 5));
  for (uint16_t k = 0; k < 3; ++k) {
    ASSERT_TRUE(live[k]);
    EXPECT_EQ(B(live[k].Get())->GetSpriteIndex(), k);
    EXPECT_EQ(B(live[k].Get())->GetBatchShape(), bitmap->GetSceneShape(5));
  }
  EXPECT_EQ(bitmap->GetBatchCount(), 1u);
  XSpriteSet* node = Node(5);
  ASSERT_EQ(node->m_FrameNumber.GetCount(), 3u);
  EXPECT_EQ(node->m_Size[2].x, 8.0f);  // half the frame
  EXPECT_EQ(node->m_Enable[1], 1);
  // Freeing the middle instance leaves slot 1 as the only gap. The sprite set keeps its three
  // entries and just disables that one, so the next instance must get 1 and not 3.
  live[1].Reset();
  EXPECT_EQ(node->m_Enable[1], 0);
  ZelPtr<IXResourceInstance> again = Create("Icons", 5);
  ASSERT_TRUE(again);
  EXPECT_EQ(B(again.Get())->GetSpriteIndex(), 1);
  EXPECT_EQ(node->m_FrameNumber.GetCount(), 3u);  // the slot's entries were reused
  EXPECT_EQ(node->m_Enable[1], 1);
  // Another scene is another batch, hung into its own bin.
  ZelPtr<IXResourceInstance> elsewhere = Create("Icons", 40);
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(bitmap->GetBatchCount(), 2u);
  EXPECT_EQ(B(elsewhere.Get())->GetSpriteIndex(), 0);
  XInteriorNode* bin = XGraphicalResourceManager::GetSceneBinNode(40);
  // The new batch's group is expected as the last child of the bin.
  EXPECT_EQ(bin->m_Children[bin->m_Children.GetCount() - 1], bitmap->GetSceneGroup(40));
}

TEST_F(XrmBitmapTest, TheBatchIsHiddenWithoutInstancesAndShownByTheNext) {
  ZelPtr<IXResourceInstance> a = Create("Icons", 5);
  ZelPtr<IXResourceInstance> b = Create("Icons", 5);
  ASSERT_TRUE(a && b);
  XGroup* group = bitmap->GetSceneGroup(5);
  EXPECT_FALSE(Hidden(group));
  EXPECT_FALSE(Hidden(Node(5)));
  // One instance is still alive after this, so the batch must stay visible; only the release of b
  // empties it. The flag is checked on both the group and the sprite set, which change together.
  a.Reset();
  EXPECT_FALSE(Hidden(group));
  b.Reset();
  EXPECT_TRUE(Hidden(group));
  EXPECT_TRUE(Hidden(Node(5)));
  ZelPtr<IXResourceInstance> c = Create("Icons", 5);
  ASSERT_TRUE(c);
  EXPECT_FALSE(Hidden(group));
  EXPECT_FALSE(Hidden(Node(5)));
}

TEST_F(XrmBitmapTest, TheApplyOperationsWriteTheInstancesSlot) {
  // first holds slot 0 so that i gets slot 1. The checks on index 0 then show that a write to one
  // instance leaves its neighbour alone.
  ZelPtr<IXResourceInstance> first = Create("Icons", 5);
  ZelPtr<IXResourceInstance> i = Create("Icons", 5);
  ASSERT_TRUE(first && i);
  XSpriteSet* node = Node(5);
  i->SetPosition(XVector3{1.0f, 2.0f, 3.0f}, false);
  EXPECT_EQ(node->m_Position[1].y, 2.0f);
  EXPECT_EQ(node->m_Position[0].y, 0.0f);
  i->SetOrientation(XVector3{0.0f, 0.0f, 0.5f}, false);
  ASSERT_EQ(node->m_Rotation.GetCount(), 2u);  // made for every sprite
  EXPECT_EQ(node->m_Rotation[1], 0.5f);
  EXPECT_EQ(node->m_Rotation[0], 0.0f);
  // The scale goes into the size as given: 5 replaces the half frame of 8 and is not multiplied by
  // it.
  i->SetScale(XVector3{4.0f, 5.0f, 1.0f}, false);
  EXPECT_EQ(node->m_Size[1].y, 5.0f);
  i->SetVisibility(false);
  EXPECT_EQ(node->m_Enable[1], 0);
  i->SetVisibility(true);
  EXPECT_EQ(node->m_Enable[1], 1);

  // Rows (0, 2, 0), (-3, 0, 0), (0, 0, 1), translation (4, 5, 6): a quarter turn.
  const XMatrix43 m{0.0f, 2.0f, 0.0f, -3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 4.0f, 5.0f, 6.0f};
  // The sizes are the row lengths, 2 and 3, and replace the scale set before. The first row points
  // along +y, an angle of +pi/2, and the rotation stored is its negative, -1.5707963.
  ASSERT_EQ(i->ApplyMatrix(m), ZEL_OK);
  EXPECT_NEAR(node->m_Rotation[1], -1.5707963f, 1e-6);
  EXPECT_EQ(node->m_Position[1].x, 4.0f);
  EXPECT_EQ(node->m_Position[1].z, 6.0f);
  EXPECT_FLOAT_EQ(node->m_Size[1].x, 2.0f);
  EXPECT_FLOAT_EQ(node->m_Size[1].y, 3.0f);
  // A mirrored matrix gives a negative height; a collapsed first row a zero size.
  const XMatrix43 mirrored{1.0f, 0.0f, 0.0f, 0.0f, -2.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f};
  // The sign comes from the upper 2 x 2 part: 1 * -2 - 0 * 0 = -2 is negative, so the height is
  // -2. For the matrix before it was 0 * 0 - 2 * -3 = 6, and the height stayed positive.
  ASSERT_EQ(i->ApplyMatrix(mirrored), ZEL_OK);
  EXPECT_FLOAT_EQ(node->m_Size[1].y, -2.0f);
  EXPECT_EQ(node->m_Position[1].x, 0.0f);
  const XMatrix43 collapsed{0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 9.0f, 9.0f, 9.0f};
  // The call still succeeds. The position stays at the 0 the mirrored matrix wrote, and the
  // translation of 9 is not taken over.
  ASSERT_EQ(i->ApplyMatrix(collapsed), ZEL_OK);
  EXPECT_EQ(node->m_Size[1].x, 0.0f);
  EXPECT_EQ(node->m_Position[1].x, 0.0f);  // only the size is written
}

TEST_F(XrmBitmapTest, ColourAndFrameWriteOnlyWhatChanged) {
  ZelPtr<IXResourceInstance> a = Create("Icons", 5);
  ZelPtr<IXResourceInstance> i = Create("Icons", 5);
  ASSERT_TRUE(a && i);
  XSpriteSet* node = Node(5);
  const uint8_t white[4] = {255, 255, 255, 255};
  // The mark is cleared by hand so that any write after this would show.
  node->m_ChangedMark = 0;
  // A new sprite is already white, so this changes nothing, and the colour array is not even made:
  // while it is empty, the sprites count as white.
  ASSERT_EQ(B(i.Get())->SetColour(white), ZEL_OK);
  EXPECT_EQ(node->m_Color.GetCount(), 0u);
  EXPECT_EQ(node->m_ChangedMark, 0);
  // The first other colour makes the array for both sprites, and slot 0 has to be filled with
  // white so that its look does not change.
  ASSERT_EQ(B(i.Get())->SetColour(10, 20, 30, 40), ZEL_OK);
  ASSERT_EQ(node->m_Color.GetCount(), 2u);
  EXPECT_EQ(node->m_Color[1].b, 30);
  EXPECT_EQ(node->m_Color[0].b, 255);
  EXPECT_EQ(B(i.Get())->GetColour()[3], 40);
  ASSERT_EQ(B(i.Get())->SetFrame(6), ZEL_OK);
  EXPECT_EQ(node->m_FrameNumber[1], 6);
  // A slot taken again is white once more.
  i.Reset();
  // a still holds slot 0, so this instance takes slot 1 again. The colour array exists by now, so
  // the old 30 must be overwritten.
  ZelPtr<IXResourceInstance> again = Create("Icons", 5);
  EXPECT_EQ(node->m_Color[1].b, 255);
}

TEST_F(XrmBitmapTest, TheImageIsSwappedByNameForEveryBatchOnceThereIsOne) {
  ZelPtr<XImage> other = MakeImage("Other", 32, 32);
  ASSERT_EQ(XResourceManager::GetService()->AddImage("Other", other.Get()), ZEL_OK);
  // This descriptor never went through a bundle load, so it is unprepared; the refused swap must
  // leave its image as it was.
  ZelPtr<XBitmapDescriptor> fresh = MakeBitmap("Icons", 5);
  EXPECT_EQ(fresh->SetImageByName("Other"), ZEL_E_FAIL);  // not prepared
  EXPECT_EQ(fresh->GetImage(), image.Get());

  // Two scenes give two batches, so the swap has to reach both.
  ZelPtr<IXResourceInstance> a = Create("Icons", 5);
  ZelPtr<IXResourceInstance> b = Create("Icons", 40);
  ASSERT_TRUE(a && b);
  // The bundle's shader holds the archived copy of the texture.
  XImage* archived = bitmap->GetImage();
  ASSERT_NE(archived, nullptr);
  EXPECT_EQ(archived->GetName(), XString("Icons"));
  EXPECT_EQ(B(a.Get())->GetImage(), archived);
  XTextureStage* before = B(a.Get())->GetTextureStage();
  // The handle marks the old stage. After the swap a new stage must stand in its place with handle
  // 0, since 3 was given to the stage of the earlier texture.
  before->SetApiHandle(3);
  // An unknown name fails without touching the image in use.
  EXPECT_EQ(bitmap->SetImageByName("Missing"), ZEL_E_FAIL);
  EXPECT_EQ(bitmap->GetImage(), archived);
  ASSERT_EQ(bitmap->SetImageByName("Other"), ZEL_OK);
  EXPECT_EQ(bitmap->GetImage(), other.Get());
  EXPECT_EQ(B(a.Get())->GetImage(), other.Get());
  EXPECT_EQ(B(b.Get())->GetImage(), other.Get());
  XTextureStage* after = B(b.Get())->GetTextureStage();
  EXPECT_NE(after, before);
  EXPECT_EQ(after->GetApiHandle(), 0u);
  EXPECT_TRUE(after->GetEnable());  // the old stage's fields were kept
}

// As a sprite set's: the loaded shader takes the depth states of the flags (none: the test
// always passes and writes nothing, over whatever a mesh drawn before left on).
TEST_F(XrmBitmapTest, ALoadedBitmapsShaderTakesTheDepthStatesOfItsFlags) {
  const XResourceRenderStates& states = XBitmapDescriptor::GetRenderStates();
  XTexFont* shader = bitmap->GetSpriteShader();
  // FindAttribute gives an index, and 0xFFFFFFFF when the shader has no such attribute, so both
  // results are checked before they index m_Attributes.
  const uint32_t depth = shader->FindAttribute(XDepthTest::StaticClass());
  const uint32_t write = shader->FindAttribute(XZBufferWriteEnable::StaticClass());
  ASSERT_NE(depth, 0xFFFFFFFFu);
  ASSERT_NE(write, 0xFFFFFFFFu);
  // The attribute must be the very object the bitmap type shares, not merely one with equal
  // settings.
  EXPECT_EQ(shader->m_Attributes[depth], states.GetDepthCheck(false));
  EXPECT_EQ(shader->m_Attributes[write], states.GetDepthWrite(false));
}

TEST_F(XrmBitmapTest, TheSceneMatrixRenderSettingsAndTheHandleDroppedWithTheLastInstance) {
  const XMatrix43 m{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 7.0f, 8.0f, 9.0f};
  // The 255 stands for the descriptor's own scene, which is why the group is looked up under
  // GetSceneIndex(). No instance has been created yet, so the call must work without one.
  ASSERT_EQ(bitmap->SetSceneMatrix(m, 255), ZEL_OK);
  auto* transform = XSCast<XTransform>(bitmap->GetSceneGroup(bitmap->GetSceneIndex())->GetCore());
  ASSERT_NE(transform, nullptr);
  EXPECT_EQ(transform->GetMatrix()->m42, 8.0f);

  // The render settings put the bitmap type's shared attributes into the shader.
  const XResourceRenderStates& states = XBitmapDescriptor::GetRenderStates();
  XTexFont* shader = bitmap->GetSpriteShader();
  bitmap->SetDepthWrite(true);
  bitmap->SetDepthCheck(false);
  bitmap->SetAdditive(true);
  // The mask picks three bits. Depth write and additive are on and give 0x01 and 0x10; 0x02 stays
  // clear because the depth check is off.
  EXPECT_EQ(bitmap->GetFlags() & 0x13, 0x11);
  EXPECT_EQ(shader->m_Attributes[shader->FindAttribute(XZBufferWriteEnable::StaticClass())], states.GetDepthWrite(true));
  EXPECT_EQ(shader->m_Attributes[shader->FindAttribute(XDepthTest::StaticClass())], states.GetDepthCheck(false));
  EXPECT_EQ(shader->m_Attributes[shader->FindAttribute(XBlendModeGL::StaticClass())], states.GetBlend(true));

  ZelPtr<IXResourceInstance> a = Create("Icons", 5);
  ASSERT_TRUE(a);
  B(a.Get())->GetTextureStage()->SetApiHandle(9);
  a.Reset();
  // The instance is gone by now, so the stage is reached through the descriptor's shader.
  EXPECT_EQ(XResourceRenderStates::FirstStage(bitmap->GetSpriteShader())->GetApiHandle(), 0u);
}

TEST_F(XrmBitmapTest, CopyFromRefusesZeroFrameSizesAndCountsAndResetsTheScenesBatch) {
  // Creating and releasing an instance leaves scene 0 with an empty batch, which the copy must
  // reset and the checks at the end can look at.
  ZelPtr<IXResourceInstance> a = Create("Icons", 0);
  ASSERT_TRUE(a);
  a.Reset();
  struct Case {
    uint16_t flags, across, up, width, height;
    ZelResult expected;
  };
  // The flag decides which pair must not be zero. Without it the frame size is given and the
  // counts are worked out, so a zero width or height is refused; with it the counts are given, so
  // a zero count is refused while a zero size is accepted.
  const Case cases[] = {
      {0, 4, 2, 0, 16, ZEL_E_FAIL},
      {0, 4, 2, 16, 0, ZEL_E_FAIL},
      {XBitmapDescriptor::kFlagSizeFromCounts, 0, 2, 16, 16, ZEL_E_FAIL},
      {XBitmapDescriptor::kFlagSizeFromCounts, 4, 0, 16, 16, ZEL_E_FAIL},
      {XBitmapDescriptor::kFlagSizeFromCounts, 4, 4, 0, 0, ZEL_OK},
      {0, 0, 0, 32, 16, ZEL_OK},
  };
  for (const Case& c : cases) {
    ZelPtr<XBitmapDescriptor> old = MakeBitmap("Icons", 0);
    old->SetFlags(c.flags);
    old->SetFrameGrid(c.across, c.up, c.width, c.height, 8);
    // All the cases copy into the same bitmap, so the checks after the loop see the result of the
    // last one, and its place in the table matters.
    EXPECT_EQ(bitmap->CopyFrom(old.Get()), c.expected) << c.flags << " " << c.across << " " << c.width;
  }
  // The last one: counts from the size, the batch of scene 0 reset and hidden.
  EXPECT_EQ(bitmap->GetFramesAcross(), 2);
  // The zero counts are replaced from the 64 x 32 image and the 32 x 16 frame: 64 / 32 = 2 across
  // and 32 / 16 = 2 up.
  EXPECT_EQ(bitmap->GetFramesUp(), 2);
  EXPECT_EQ(bitmap->GetSceneFlags(0)->GetCount(), 0u);
  EXPECT_EQ(Node(0)->m_FrameNumber.GetCount(), 0u);
  EXPECT_TRUE(Hidden(bitmap->GetSceneGroup(0)));
}

TEST_F(XrmBitmapTest, TheArchivedFormReadsBackAndADescriptorWithoutShaderIsRefused) {
  // No image is called "Archived", so MakeBitmap falls back to the fixture's image.
  ZelPtr<XBitmapDescriptor> d = MakeBitmap("Archived", 0);
  d->SetFlags(0x0C13);
  ZelPtr<XBitmapDescriptor> none = MakeDescriptor<XBitmapDescriptor>("NoShader");
  // The descriptor without a shader does not make the load fail. It is still found by name, but
  // stays unprepared and gives no instance.
  ASSERT_EQ(LoadBundle("Archived", {d.Get(), none.Get()}), ZEL_OK);
  auto* read = static_cast<XBitmapDescriptor*>(grm->FindDescriptor("Archived"));
  ASSERT_NE(read, nullptr);
  EXPECT_NE(read, d.Get());
  EXPECT_TRUE(read->IsPrepared());
  EXPECT_EQ(read->GetFlags(), 0x0C13);
  EXPECT_EQ(read->GetImageWidth(), 64);
  EXPECT_EQ(read->GetFramesUp(), 2);
  EXPECT_EQ(read->GetFrameHeight(), 16);
  EXPECT_EQ(read->GetNumFramesField(), 8);
  EXPECT_EQ(read->GetNumFrames(), 8u);
  EXPECT_FALSE(grm->FindDescriptor("NoShader")->IsPrepared());
  EXPECT_FALSE(Create("NoShader", 5));
}

TEST_F(XrmBitmapTest, AnInstanceOutlivingItsBundleKeepsItsSlotAndGoesBackToThePool) {
  // The count is taken before the instance is created, so it is the number that must be reached
  // again once the instance is back in the pool.
  const uint16_t free = grm->GetNumFreeInstances(kResourceTypeBitmap);
  ZelPtr<IXResourceInstance> i = Create("Icons", 5);
  ASSERT_TRUE(i);
  XInteriorNode* bin = XGraphicalResourceManager::GetSceneBinNode(5);
  const uint32_t before = bin->m_Children.GetCount();
  ASSERT_EQ(grm->UnloadBundle("Bitmaps"), ZEL_OK);
  EXPECT_EQ(bin->m_Children.GetCount(), before - 1);  // the batch left its bin
  i->SetPosition(XVector3{1.0f, 1.0f, 0.0f}, false);   // still writes its own slot
  // The sprite set is reached through the instance, not through bitmap, because the bundle has
  // been unloaded. It was the scene's only instance, so its slot is 0.
  EXPECT_EQ(B(i.Get())->GetSpriteSet()->m_Position[0].x, 1.0f);
  i.Reset();
  EXPECT_EQ(grm->GetNumFreeInstances(kResourceTypeBitmap), free);
}

}  // namespace
}  // namespace XrmTest
