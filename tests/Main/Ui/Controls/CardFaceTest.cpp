// The card face: the element table and its look-ups, building a face from its layout tokens
// (what each token makes, where it hangs, which resources it cannot do without), Setup's
// refusals, the layout of the layers, the view blend, the shake on an injected clock, and the
// state setters (owned count, used mark, colours, card changes, the entry clip and sparkle).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "GridCellFixture.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/Q7_DrawCard.h"
#include "XBase/ZelTime.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextInstance.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"

namespace {

// Fake time in milliseconds, handed to the engine through FaceClock. SetUp puts it back to 1000,
// and a test moves time on by assigning a new value before it calls Update.
uint64_t g_Clock = 1000;
uint64_t FaceClock() { return g_Clock; }

// A face whose layout the test chooses (or the card table's when none is given).
class TestFace : public Q7_DrawCard {
 public:
  // Borrowed pointer: the string must outlive every call in which the face may ask for its layout.
  // Null falls through to the base class, so the card's own layout is used.
  const char* layout = nullptr;

 protected:
  const char* GetFaceLayout(int32_t card) const override {
    return layout ? layout : Q7_DrawCard::GetFaceLayout(card);
  }
};

// UnloadResources knows nothing of this bundle, so a test that loads it has to unload it itself
// once its instances are gone.
constexpr const char* kNoAnchorBundle = "CardFaceNoAnchor";

// Each flag that is off leaves one resource out of the load. entryClip counts only while locator
// is on, because the clip belongs to the locator's mesh.
struct Resources {
  bool locator = true, anchor = true, stars = true, entryClip = true;
};

// The controls' resources and the face's own: the locator with its node and entry clip, the
// stars with their three clips, and the pictures of the cards the tests show.
void LoadFaceResources(const Resources& with) {
  std::vector<ControlsTest::FixtureMesh> meshes = ControlsTest::BoxMeshes();
  if (with.locator) {
    std::vector<XMeshClip> clips;
    // The length of 0.3 seconds is the value the entry clip test reads back when the clip has been
    // snapped to its end.
    if (with.entryClip) clips.push_back({XString("In"), 0.3f});
    meshes.push_back({Q7_DrawCard::kLocatorResource, clips, false, {{XString("Locator1")}}, false});
  }
  if (with.stars)
    meshes.push_back(
        {Q7_DrawCard::kStarsResource, {{XString("Bronze"), 0.5f}, {XString("Silver"), 0.5f}, {XString("Gold"), 0.5f}}});
  std::vector<ZelPtr<XBaseResourceDescriptor>> extra;
  for (const char* name : {"HealthRationsCard", "GaleForceCard", "ReducedDamageCard", "UnknownCard", "BulletHole",
                           "BronzeCardMini", "BronzeCard", "Rule_Icon", "Health_Icon", "Padlock_Icon"})
    extra.emplace_back(XrmTest::MakeSpriteSet(name, 128, 128).Get());
  // The shared loader puts in "NULL" unconditionally, so it can serve only the cases that want the
  // anchor. The other path has to build its own list.
  if (with.anchor) {
    ControlsTest::LoadResources(meshes, true, extra);
    return;
  }
  // Without "NULL": a bundle of the test's own with everything else.
  ControlsTest::UnloadResources();
  // This vector owns the descriptors while the load runs. The list passed to LoadDescriptors holds
  // bare pointers borrowed from it, so it must stay in scope until that call returns.
  std::vector<ZelPtr<XBaseResourceDescriptor>> held = extra;
  held.emplace_back(XrmTest::MakeText(Q7_DrawCard::kFontResource).Get());
  for (const ControlsTest::FixtureMesh& mesh : meshes) {
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(mesh.name);
    XrmTest::SetMeshContent(d.Get(), mesh.clips, mesh.locators, mesh.paperClips);
    held.emplace_back(d.Get());
  }
  std::vector<XBaseResourceDescriptor*> all;
  for (auto& d : held) all.push_back(d.Get());
  ASSERT_EQ(XrmTest::LoadDescriptors(kNoAnchorBundle, all), ZEL_OK);
}

class CardFace : public GridCellTest::CellFixture {
 protected:
  // The base fixture comes up first, then the clock, then the resources. LoadFaceResources drops
  // the shared bundle before it loads, so a test may call it again with other flags to replace
  // what is loaded here.
  void SetUp() override {
    CellFixture::SetUp();
    g_Clock = 1000;
    ZelSetClockOverride(&FaceClock);
    LoadFaceResources(Resources{});
  }
  // The root instance is released before the base fixture is taken down, so that it does not
  // outlast what that teardown removes.
  void TearDown() override {
    m_Root.Reset();
    CellFixture::TearDown();
  }

  // A face of card in bin 27 at the origin, 63.4375 x 80, hung from the screen's root.
  static DrawCardStruct Description(int32_t card, int32_t view = 1) {
    // The size has the ratio 63.4375 / 80 = 0.79296875, the same factor the layout test uses for
    // texts. At this size the expected scales come out as round numbers.
    DrawCardStruct d;
    d.card = card;
    d.width = 63.4375f;
    d.height = 80.0f;
    d.view = view;
    d.sceneBin = 27;
    return d;
  }
  // Call SetUpRoot first, or the description carries a null parent. The layout is stored before
  // Setup because Setup builds the layers from it straight away.
  ZelResult Build(TestFace& face, int32_t card, const char* layout = nullptr, int32_t view = 1) {
    face.layout = layout;
    DrawCardStruct d = Description(card, view);
    d.parent = m_Root.Get();
    return face.Setup(&d);
  }
  // Made from "NULL", so it works only while a bundle with that resource is loaded. A test that
  // reloads its resources does so before this call.
  void SetUpRoot() {
    IXResourceInstance* made = nullptr;
    ASSERT_GE(GrmCreateInstance("NULL", &made, 27, 0), 0);
    m_Root.Attach(made);
  }
  // Only for a slot whose layer is a graphic: the sprites pointer is followed without a check.
  // TextColour has the same condition for text layers.
  static XColor4ub SpriteColour(const Q7_DrawCard& face, uint32_t slot) {
    return face.GetLayer(slot).sprites->GetColors()[0];
  }
  static XColor4ub TextColour(const Q7_DrawCard& face, uint32_t slot) {
    return face.GetLayer(slot).text->GetTextColour();
  }

  ZelPtr<IXResourceInstance> m_Root;
};

bool Same(const XColor4ub& a, const XColor4ub& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// ---- The element table --------------------------------------------------------------------------

TEST(CardFaceTable, RowsAndLookUps) {
  // Other look-ups use an id as a row index, so each row must carry its own index as its id.
  for (int32_t row = 0; row < kNumCardFaceElements; ++row) EXPECT_EQ(GetCardFaceElement(row)->id, row);
  EXPECT_EQ(GetCardFaceElement(69), nullptr);
  EXPECT_EQ(FindCardFaceElement("NAME"), 0);
  // Names match by exact case. An unknown name, an empty one and a null pointer all give -1, so a
  // caller needs one test before it uses the row.
  EXPECT_EQ(FindCardFaceElement("name"), -1);
  EXPECT_EQ(FindCardFaceElement(""), -1);
  EXPECT_EQ(FindCardFaceElement(nullptr), -1);
  EXPECT_EQ(FindCardFaceElement("HealthRations"), 23);
  EXPECT_EQ(GetCardFaceElementGraphic(23), 154);
  EXPECT_EQ(GetCardFaceElementGraphic(63), 194);  // card 41
  // Between rows 23 and 63 the graphic moves as far as the row does: 63 - 23 = 40 and 194 - 154 =
  // 40. The last five rows leave that line, so their graphics are listed one by one.
  const int32_t last[] = {332, 333, 334, 338, 339};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(GetCardFaceElementGraphic(64 + i), last[i]) << 42 + i;
    EXPECT_STREQ(GetCardFaceElement(64 + i)->name, PlayingCardTable[42 + i].name);
  }
  // Text kinds: no graphic, their literal and set; the others no literal and set 10.
  EXPECT_EQ(GetCardFaceElementGraphic(3), 0);
  EXPECT_STREQ(GetCardFaceElementText(3), "10");
  EXPECT_STREQ(GetCardFaceElementText(2), "N");
  // Row 8 is the owned count. It has no literal because its text is made from the number at run
  // time, such as "x3", yet it still has a text colour set, 36.
  EXPECT_EQ(GetCardFaceElementText(8), nullptr);
  EXPECT_EQ(GetCardFaceElementText(9), nullptr);
  EXPECT_EQ(GetCardFaceElementColourSet(4), 35);
  EXPECT_EQ(GetCardFaceElementColourSet(8), 36);
  EXPECT_EQ(GetCardFaceElementColourSet(0), 2);  // NAME: a text kind
  EXPECT_EQ(GetCardFaceElementColourSet(23), 10);
  EXPECT_EQ(GetCardFaceElementColourSet(20), 10);
  // A skipped row can be found by name but makes no layer. That is why a layout holding only such
  // tokens builds nothing in the layout test below.
  EXPECT_TRUE(IsCardFaceElementSkipped(0));
  EXPECT_TRUE(IsCardFaceElementSkipped(1));
  EXPECT_FALSE(IsCardFaceElementSkipped(2));
  EXPECT_FALSE(IsCardFaceElementSkipped(23));
}

// ---- Building -----------------------------------------------------------------------------------

TEST_F(CardFace, TheCardTablesLayoutMakesPictureCountAndBullet) {
  SetUpRoot();
  TestFace face;
  ASSERT_EQ(Build(face, kCardHealthRations), ZEL_OK);
  EXPECT_EQ(face.CountLayersInUse(), 3u);
  EXPECT_EQ(face.GetLayer(0).row, 23);
  EXPECT_EQ(face.GetLayer(1).row, 8);
  EXPECT_EQ(face.GetLayer(2).row, 20);
  // The description asks for bin 27 and the three layers add 0, 1 and 2 to it. The stars follow in
  // bin 30, in front of all three.
  const uint8_t bins[] = {27, 28, 29};
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(face.GetLayerInstance(i)->GetSceneIndex(), bins[i]) << i;
  EXPECT_EQ(face.GetLayer(0).type, Q7_DrawCard::kLayerGraphic);
  EXPECT_EQ(face.GetLayer(1).type, Q7_DrawCard::kLayerText);
  // The tree: locator under the parent, anchor under the locator, stars and layers under it.
  ASSERT_NE(face.GetLocator(), nullptr);
  EXPECT_EQ(face.GetLocator()->GetParent(), m_Root.Get());
  ASSERT_NE(face.GetAnchor(), nullptr);
  EXPECT_EQ(face.GetAnchor()->GetParent(), face.GetLocator());
  XMeshInstance* stars = face.GetStars();
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->GetParent(), face.GetAnchor());
  EXPECT_EQ(stars->GetSceneIndex(), 30);
  EXPECT_FLOAT_EQ(stars->GetPosition()->z, 30.0f);
  // Half a turn about y, in radians. The stars stay hidden until an intro plays.
  EXPECT_NEAR(stars->GetOrientation()->y, 3.14159265f, 1e-5f);
  EXPECT_FALSE(stars->GetVisibility());
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(face.GetLayerInstance(i)->GetParent(), face.GetAnchor()) << i;
  // After Setup nothing is left pending; the count 0 and the unused bullet are hidden.
  EXPECT_FALSE(face.HasPendingChanges());
  EXPECT_TRUE(face.GetLayerInstance(0)->GetVisibility());
  EXPECT_FALSE(face.GetLayerInstance(1)->GetVisibility());
  EXPECT_FALSE(face.GetLayerInstance(2)->GetVisibility());
  // CleanUp has to take the whole tree off the parent, not just forget its pointers. The child
  // count of the root proves that nothing stays hanging there.
  face.CleanUp();
  EXPECT_EQ(face.GetLocator(), nullptr);
  EXPECT_EQ(m_Root->GetNumChildren(), 0u);
}

// Each layout is built on the same card, so only the tokens differ. Twelve known tokens give
// eleven layers, so the number of layers cannot be taken from the number of tokens.
TEST_F(CardFace, LayoutsOfATestCard) {
  SetUpRoot();
  const std::string twelve =
      "HealthRations,Text_10,Text_Pos_10,Text_Pos_3,Text_Times_2,Text_Times_5,Text_Pos_25,RuleIcon,HealthIcon,"
      "PadlockIcon,BronzeBullet,TurnValue_Std";
  const std::string long255(255, 'A');
  // A token is cut after 31 characters and the rest is read as a new one. Here the rest is
  // "HealthIco", which matches no row. With one more letter it is "HealthIcon", which makes a
  // layer.
  const std::string forty = std::string(31, 'B') + "HealthIc" + "o";  // 31 + 9 characters
  const struct {
    std::string layout;
    uint32_t layers;
    bool instances;
    const char* what;
  } cases[] = {
      {twelve, 11, true, "twelve known tokens"},
      {"Nonsense Unknown,NAME WIP", 0, false, "unknown and skipped tokens"},
      {"", 0, false, "an empty layout"},
      {long255, 0, false, "a layout of 255 characters"},
      {"  HealthRations ,, BronzeBullet", 2, true, "spaces and commas"},
      {forty, 0, false, "a 40-character token reads as 31 and 9 characters"},
      {std::string(31, 'B') + "HealthIcon", 1, true, "the 9-character tail is a token of its own"},
  };
  for (const auto& c : cases) {
    TestFace face;
    // A layout that yields nothing is no error: Setup still returns ZEL_OK. The locator and stars
    // are made only when at least one layer is, so the root then keeps no child.
    ASSERT_EQ(Build(face, kCardHealthRations, c.layout.c_str()), ZEL_OK) << c.what;
    EXPECT_EQ(face.CountLayersInUse(), c.layers) << c.what;
    EXPECT_EQ(face.GetLocator() != nullptr, c.instances) << c.what;
    EXPECT_EQ(face.GetStars() != nullptr, c.instances) << c.what;
    EXPECT_EQ(m_Root->GetNumChildren(), c.instances ? 1u : 0u) << c.what;
    face.CleanUp();
  }
  // Card 0's own layout: the unknown card's picture alone.
  TestFace unknown;
  // No layout is given, so this goes through the base class. The result is a single layer from row
  // 9.
  ASSERT_EQ(Build(unknown, kCardNoCard), ZEL_OK);
  EXPECT_EQ(unknown.CountLayersInUse(), 1u);
  EXPECT_EQ(unknown.GetLayer(0).row, 9);
  EXPECT_STREQ(unknown.GetLayer(0).content.c_str(), "UnknownCard");
}

TEST_F(CardFace, ARootHangsFromTheOwnerWindowWithoutAParent) {
  TestFace face;
  DrawCardStruct d = Description(kCardHealthRations);
  // The parent is left unset, so the face takes the window's own resource instance as the place to
  // hang its locator. SetUpRoot is not needed here.
  d.ownerWindow = Root();
  ASSERT_EQ(face.Setup(&d), ZEL_OK);
  ASSERT_NE(face.GetLocator(), nullptr);
  EXPECT_EQ(face.GetLocator()->GetParent(), Root()->pResource());
  face.CleanUp();
}

class CardFaceWithout : public CardFace, public ::testing::WithParamInterface<int> {};

// Without the stars the face is built without them; without the locator or the anchor no layer.
TEST_P(CardFaceWithout, MissingResources) {
  Resources with;
  const int missing = GetParam();
  // The stars are missing in all three runs. Parameter 0 takes away nothing more, 1 also the
  // locator and 2 also the anchor, so run 0 shows that stars alone are optional.
  with.stars = false;
  with.locator = missing != 1;
  with.anchor = missing != 2;
  LoadFaceResources(with);
  IXResourceInstance* made = nullptr;
  ASSERT_GE(GrmCreateInstance("Font", &made, 27, 0), 0);  // a parent any bundle here has
  m_Root.Attach(made);
  TestFace face;
  // A missing locator or anchor does not make Setup fail. The caller gets ZEL_OK and a face
  // without layers, which the checks below tell apart by the counts.
  ASSERT_EQ(Build(face, kCardHealthRations), ZEL_OK);
  EXPECT_EQ(face.GetStars(), nullptr);
  EXPECT_EQ(face.CountLayersInUse(), missing == 0 ? 3u : 0u);
  EXPECT_EQ(face.GetLocator() != nullptr, missing == 0);
  EXPECT_EQ(m_Root->GetNumChildren(), missing == 0 ? 1u : 0u);
  face.CleanUp();
  // The root was made from the bundle in use, so it is released before that bundle is unloaded.
  // Only run 2 loaded the separate bundle, and no teardown here would remove it.
  m_Root.Reset();
  if (missing == 2) GrmUnloadBundle(kNoAnchorBundle);
}
INSTANTIATE_TEST_SUITE_P(StarsLocatorAnchor, CardFaceWithout, ::testing::Values(0, 1, 2));

// The accepted cards run from 0 to 46 and the views from 0 to 1. Bin 19 is refused and 20
// accepted, so 20 is the lowest bin a face may take.
TEST_F(CardFace, SetupRefusesBadDescriptions) {
  SetUpRoot();
  const struct {
    int32_t card, view;
    uint8_t bin;
    ZelResult result;
  } cases[] = {{-1, 0, 27, ZEL_E_FAIL}, {47, 0, 27, ZEL_E_FAIL}, {1, 2, 27, ZEL_E_FAIL}, {1, 0, 19, ZEL_E_FAIL},
               {0, 0, 20, ZEL_OK},      {46, 1, 27, ZEL_OK},     {23, 0, 60, ZEL_OK}};
  for (const auto& c : cases) {
    TestFace face;
    DrawCardStruct d = Description(c.card, c.view);
    d.sceneBin = c.bin;
    d.parent = m_Root.Get();
    EXPECT_EQ(face.Setup(&d), c.result) << c.card << " " << c.view << " " << int(c.bin);
    EXPECT_EQ(face.GetLocator() != nullptr, c.result == ZEL_OK);
    // This runs after refused set-ups too, so CleanUp has to cope with a face that never made an
    // instance.
    face.CleanUp();
  }
  TestFace face;
  EXPECT_EQ(face.Setup(nullptr), ZEL_E_FAIL);
}

TEST_F(CardFace, ACardOutsideTheTableIsNoCard) {
  SetUpRoot();
  TestFace face;
  ASSERT_EQ(Build(face, kCardHealthRations), ZEL_OK);
  // SetCard differs from Setup: it reports no failure but turns a bad number into -1, and the next
  // update drops the tree. Each round then sets a real card, which shows that the face can be
  // built again.
  for (int32_t bad : {47, 1000, -2}) {
    face.SetCard(bad);
    face.Update(0);
    EXPECT_EQ(face.GetCard(), -1) << bad;
    EXPECT_EQ(face.GetLocator(), nullptr) << bad;
    face.SetCard(kCardHealthRations);
    face.Update(0);
    EXPECT_NE(face.GetLocator(), nullptr);
  }
}

// ---- Layout -------------------------------------------------------------------------------------

// The owned count in a cell stands in front of the boxes behind the face (the grid's box in bin
// 27 at depth 27): a text behind its own bin's depth fails the depth test under them and is never
// seen. A new bin brings the text along at the next update.
TEST_F(CardFace, TheOwnedCountStandsAtItsBinsDepth) {
  SetUpRoot();
  TestFace face;
  DrawCardStruct d = Description(kCardHealthRations);
  d.parent = m_Root.Get();
  d.ownedCount = 2;
  // Slot 1 would stand at 0 + 10 x 1 = 10. As a text it is raised to its own bin, 35 + 1 = 36.
  d.sceneBin = 35;
  ASSERT_EQ(face.Setup(&d), ZEL_OK);
  ASSERT_EQ(face.GetLayer(1).type, Q7_DrawCard::kLayerText);
  IXResourceInstance* count = face.GetLayerInstance(1);
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->GetSceneIndex(), 36);
  EXPECT_FLOAT_EQ(count->GetPosition()->z, 36.0f);
  EXPECT_FLOAT_EQ(face.GetLayerInstance(0)->GetPosition()->z, 0.0f);  // the picture where it was
  face.SetSceneBin(60);
  face.Update(0);
  EXPECT_EQ(count->GetSceneIndex(), 61);
  EXPECT_FLOAT_EQ(count->GetPosition()->z, 61.0f);
  // Pictures keep to the step of 10 per slot whatever their bin is, so slot 2 stays at 2 x 10 = 20
  // after the bin has changed to 60.
  EXPECT_FLOAT_EQ(face.GetLayerInstance(2)->GetPosition()->z, 20.0f);
  face.CleanUp();
}

// The expected values are worked out again from each layer's start and end places, so this holds
// for any table values. Texts and pictures differ in two ways: the width correction and the lowest
// depth.
TEST_F(CardFace, LayersStandAtTheirBlendedPlaces) {
  SetUpRoot();
  const struct {
    float w, h, x, y, z, blend;
  } cases[] = {{63.4375f, 80, 0, 0, 0, 1}, {100, 50, 10, -20, 5, 0}, {40, 120, -3, 7, 1, 0}, {50, 60, 2, 3, 100, 1}};
  for (const auto& c : cases) {
    TestFace face;
    // Setup puts the blend at its end for the given view, 0 or 1, so no time has to pass. The new
    // size and position reach the instances only with the Update below.
    ASSERT_EQ(Build(face, kCardHealthRations, "Text_10,PadlockIcon,HealthRations", c.blend == 1 ? 1 : 0), ZEL_OK);
    face.SetSize(c.w, c.h);
    face.SetPosition(c.x, c.y, c.z);
    face.Update(0);
    const float t = c.blend;
    for (uint32_t i = 0; i < 3; ++i) {
      const Q7_DrawCard::Layer& l = face.GetLayer(i);
      IXResourceInstance* inst = face.GetLayerInstance(i);
      // Scale and place run in a straight line from start to end with the blend. Places are
      // fractions of the card's size, so x is multiplied by the width and y by the height.
      const float s = l.startScale + (l.endScale - l.startScale) * t;
      float sx = c.w * s * 1.2610837f * 0.5f;
      // This undoes the card's shape, so a text is never stretched. On a 100 x 50 card the ratio
      // is 2, and the x scale becomes 100 x s x 1.2610837 x 0.5 x 0.79296875 / 2 = 25s, the same
      // as the y scale.
      if (l.type == Q7_DrawCard::kLayerText) sx *= 0.79296875f / (c.w / c.h);
      EXPECT_NEAR(inst->GetPosition()->x, c.x + (l.startX + (l.endX - l.startX) * t) * c.w, 1e-3f) << i;
      EXPECT_NEAR(inst->GetPosition()->y, c.y + (l.startY + (l.endY - l.startY) * t) * c.h, 1e-3f) << i;
      // A text stands no nearer the back than its own bin (27 + its offset).
      float z = c.z + 10.0f * i;
      if (l.type == Q7_DrawCard::kLayerText) z = std::fmax(z, 27.0f + l.sceneOffset);
      EXPECT_NEAR(inst->GetPosition()->z, z, 1e-3f) << i;
      EXPECT_NEAR(inst->GetScale()->x, sx, 1e-3f) << i;
      EXPECT_NEAR(inst->GetScale()->y, c.h * s * 0.5f, 1e-3f) << i;
      EXPECT_FLOAT_EQ(inst->GetScale()->z, 1.0f) << i;
    }
    EXPECT_NEAR(face.GetStars()->GetScale()->x, c.w / 25.0f, 1e-4f);
    face.CleanUp();
  }
  // The card HUD's size in view 1: picture (40, 40, 1), "Text_10" (12, 12, 1), stars 2.5375.
  TestFace face;
  ASSERT_EQ(Build(face, kCardHealthRations, "HealthRations,Text_10"), ZEL_OK);
  // 63.4375 x 1.2610837 x 0.5 = 40, so the picture's end scale is 1. The text's 12 = 80 x 0.3 x
  // 0.5 gives an end scale of 0.3.
  EXPECT_NEAR(face.GetLayerInstance(0)->GetScale()->x, 40.0f, 1e-3f);
  EXPECT_NEAR(face.GetLayerInstance(0)->GetScale()->y, 40.0f, 1e-3f);
  EXPECT_NEAR(face.GetLayerInstance(1)->GetScale()->x, 12.0f, 1e-3f);
  EXPECT_NEAR(face.GetLayerInstance(1)->GetScale()->y, 12.0f, 1e-3f);
  EXPECT_NEAR(face.GetStars()->GetScale()->z, 2.5375f, 1e-4f);
}

// ---- The view blend -----------------------------------------------------------------------------

TEST_F(CardFace, TheViewBlendsOverItsDuration) {
  SetUpRoot();
  TestFace face;
  ASSERT_EQ(Build(face, kCardHealthRations, "BronzeCardMini,BronzeCard", 0), ZEL_OK);
  EXPECT_EQ(face.GetBlend(), 0.0f);
  face.Update(1000);  // the first update measures no time
  face.SetView(1, 400);
  const float blends[] = {0.25f, 0.5f, 0.75f, 1.0f};
  // The alpha is 255 times the blend with the fraction cut off, not rounded: 0.25 x 255 = 63.75
  // gives 63, and 0.5 x 255 = 127.5 gives 127.
  const uint8_t alphas[] = {63, 127, 191, 255};
  for (int i = 0; i < 4; ++i) {
    face.Update(1100 + 100 * i);
    EXPECT_FLOAT_EQ(face.GetBlend(), blends[i]) << i;
    // The mini picture stays under the full one while that fades in, and goes only when the full
    // one is opaque. Hiding it sooner would let the background show through.
    EXPECT_EQ(face.GetLayerInstance(0)->GetVisibility(), i < 3) << i;  // mini until exactly 1
    EXPECT_TRUE(face.GetLayerInstance(1)->GetVisibility()) << i;
    EXPECT_EQ(SpriteColour(face, 1).a, alphas[i]) << i;
  }
  EXPECT_FALSE(face.HasState(Q7_DrawCard::kBlending));
  // A second SetView to the same target changes nothing.
  face.SetView(1, 400);
  EXPECT_FALSE(face.HasState(Q7_DrawCard::kBlending));
  // Time 0 leaves the blend; duration 0 jumps at once.
  face.SetView(0, 400);
  for (int i = 0; i < 3; ++i) face.Update(0);
  EXPECT_FLOAT_EQ(face.GetBlend(), 1.0f);
  // The target is already 0 here, and a call for the same target is ignored. Going to 1 first
  // makes the next call a real change, so its duration of 0 can end the blend.
  face.SetView(1, 0);
  face.SetView(0, 0);
  face.Update(0);
  EXPECT_FLOAT_EQ(face.GetBlend(), 0.0f);
  EXPECT_FALSE(face.GetLayerInstance(1)->GetVisibility());
  EXPECT_TRUE(face.GetLayerInstance(0)->GetVisibility());
  face.SetView(5, 0);  // not a view
  EXPECT_EQ(face.GetBlendTarget(), 0.0f);
}

// ---- The shake ----------------------------------------------------------------------------------

float AnchorAngle(const Q7_DrawCard& face) { return face.GetAnchor()->GetOrientation()->z; }

// The swing repeats every 40 ms: up from 0 to 20 degrees, then from -1 to -19. At 25 ms the angle
// is 20 - 25 = -5 degrees, and at 333 ms, with 333 % 40 = 13, it is 13 degrees.
TEST_F(CardFace, TheShakeFollowsTheClock) {
  SetUpRoot();
  TestFace face;
  ASSERT_EQ(Build(face, kCardHealthRations), ZEL_OK);
  face.StartShake(500, 0);
  // The start is taken at the first update, not in StartShake, so the clock must still read 1000
  // here. The time passed to Update plays no part in the shake.
  face.Update(0);  // takes the start time 1000
  for (uint32_t e : {5u, 20u, 25u, 39u, 40u, 333u}) {
    g_Clock = 1000 + e;
    face.Update(0);
    const uint32_t k = e % 40;
    const float a = k <= 20 ? static_cast<float>(k) : 20.0f - static_cast<float>(k);
    EXPECT_NEAR(AnchorAngle(face), std::sin(a * 0.017453292f), 1e-6f) << e;
  }
  // 501 ms is past the period of 500. With no repeats left the anchor must return to exactly 0, or
  // the card would stay tilted.
  g_Clock = 1501;
  face.Update(0);
  EXPECT_EQ(AnchorAngle(face), 0.0f);
  EXPECT_FALSE(face.HasState(Q7_DrawCard::kShaking));
}

TEST_F(CardFace, RepeatsShakeAgainAfterAPause) {
  SetUpRoot();
  TestFace face;
  ASSERT_EQ(Build(face, kCardHealthRations), ZEL_OK);
  // Two repeats mean three shakes in all. With pauses of 400 ms they take 3 x 500 + 2 x 400 = 2300
  // ms, so the 3 seconds sampled below leave room for the end.
  face.StartShake(500, 2);
  face.Update(0);  // the start, at 1000
  // Every 10 ms for 3 s: a shake starts when the anchor turns after standing still for more
  // than 50 ms (the swing itself passes 0 every 40 ms).
  int shakes = 0;
  uint32_t lastTurned = 0, longestStill = 0;
  // Starting at 5 keeps the samples of the first shake off the zero of its swing: the remainders
  // by 40 are 5, 15, 25 and 35, none of which gives an angle of 0.
  for (uint32_t t = 5; t <= 3000; t += 10) {
    g_Clock = 1000 + t;
    face.Update(0);
    if (AnchorAngle(face) == 0.0f) continue;
    if (shakes == 0 || t - lastTurned > 50) {
      // The wait before the first shake is left out, so only pauses between shakes are measured.
      // Samples lie 10 ms apart, which the tolerance of 30 below allows for.
      if (shakes > 0) longestStill = std::max(longestStill, t - lastTurned);
      ++shakes;
    }
    lastTurned = t;
  }
  EXPECT_EQ(shakes, 3);
  EXPECT_FALSE(face.HasState(Q7_DrawCard::kShaking));
  EXPECT_NEAR(static_cast<float>(longestStill), 400.0f, 30.0f);  // 0.8 x the period
}

TEST_F(CardFace, AnEndlessShakeStopsWhenTheCardChanges) {
  SetUpRoot();
  TestFace face;
  ASSERT_EQ(Build(face, kCardHealthRations), ZEL_OK);
  // A repeat count of -1 never runs out. The loop covers 10 seconds, twenty times the period, and
  // the shake must still be on. Only the rebuild for another card ends it.
  face.StartShake(500, -1);
  for (uint32_t t = 0; t <= 10000; t += 20) {
    g_Clock = 1000 + t;
    face.Update(0);
  }
  EXPECT_TRUE(face.HasState(Q7_DrawCard::kShaking));
  face.SetCard(kCardGaleForce);
  face.Update(0);
  EXPECT_FALSE(face.HasState(Q7_DrawCard::kShaking));
}

// ---- State --------------------------------------------------------------------------------------

TEST_F(CardFace, CountAndUsedMarkWithoutARebuild) {
  SetUpRoot();
  TestFace face;
  ASSERT_EQ(Build(face, kCardHealthRations), ZEL_OK);
  // The pointers are kept so that the later checks can show the same instances are still in use: a
  // new count or mark changes the text or visibility and must not rebuild the layers.
  IXResourceInstance* count = face.GetLayerInstance(1);
  IXResourceInstance* bullet = face.GetLayerInstance(2);
  EXPECT_FALSE(count->GetVisibility());
  face.SetOwnedCount(3);
  EXPECT_FALSE(count->GetVisibility());  // nothing before the update
  face.Update(0);
  EXPECT_EQ(face.GetLayerInstance(1), count);
  EXPECT_TRUE(count->GetVisibility());
  EXPECT_STREQ(face.GetLayer(1).text->GetText().c_str(), "x3");
  face.SetUsed(true);
  face.Update(0);
  EXPECT_EQ(face.GetLayerInstance(2), bullet);
  EXPECT_TRUE(bullet->GetVisibility());
  face.SetUsed(false);
  face.Update(0);
  EXPECT_FALSE(bullet->GetVisibility());
  // Hiding the face overrules the layers' own states: the count of 3 would otherwise keep its text
  // in view.
  face.SetVisible(false);
  face.Update(0);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_FALSE(face.GetLayerInstance(i)->GetVisibility()) << i;
}

TEST_F(CardFace, StatesTakeTheirColoursAndKeepTheLayout) {
  SetUpRoot();
  TestFace face;
  ASSERT_EQ(Build(face, kCardHealthRations, "HealthRations,Text_Pos_10"), ZEL_OK);
  // A copy, not a pointer into the instance, since the position is compared after later updates.
  const XVector3 at = *face.GetLayerInstance(1)->GetPosition();
  face.SetAlpha(200);
  const struct {
    bool enabled, pressed, selected;
  } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}, {true, false, false}};
  for (const auto& c : cases) {
    face.SetEnabled(c.enabled);
    face.SetPressed(c.pressed);
    face.SetSelected(c.selected);
    face.Update(0);
    XColor4ub picture = *GetColourSetColour(10, 0, c.enabled, c.pressed, c.selected);
    XColor4ub text = *GetColourSetColour(35, 0, c.enabled, c.pressed, c.selected);
    // SetAlpha replaces the alpha of the colour set, while red, green and blue still come from the
    // set. Picture and text use different sets, 10 and 35.
    picture.a = text.a = 200;
    EXPECT_TRUE(Same(SpriteColour(face, 0), picture)) << c.enabled << c.pressed << c.selected;
    EXPECT_TRUE(Same(TextColour(face, 1), text)) << c.enabled << c.pressed << c.selected;
    EXPECT_EQ(face.GetLayerInstance(1)->GetPosition()->x, at.x);
    EXPECT_EQ(face.GetLayerInstance(1)->GetPosition()->y, at.y);
  }
}

TEST_F(CardFace, AnotherCardRebuildsTheSameCardDoesNot) {
  SetUpRoot();
  TestFace face;
  ASSERT_EQ(Build(face, kCardHealthRations), ZEL_OK);
  IXResourceInstance* picture = face.GetLayerInstance(0);
  face.SetCard(kCardHealthRations);
  EXPECT_FALSE(face.HasPendingChanges());
  face.SetCard(kCardGaleForce);
  // SetCard only marks the face for a rebuild. The old layers stay until the update, and the new
  // card's layout then chooses another bullet row.
  EXPECT_TRUE(face.HasState(Q7_DrawCard::kRebuild));
  face.Update(0);
  EXPECT_NE(face.GetLayerInstance(0), picture);
  EXPECT_STREQ(face.GetLayer(0).content.c_str(), "GaleForceCard");
  EXPECT_EQ(face.GetLayer(2).row, 22);  // the gold bullet
}

TEST_F(CardFace, TheEntryClipSnapsUnlessTheIntroPlays) {
  SetUpRoot();
  TestFace face;
  ASSERT_EQ(Build(face, kCardHealthRations), ZEL_OK);
  XMeshInstance* locator = face.GetLocator();
  face.Update(0);
  // Without an intro the clip is put at its end at once, so the face appears in its final place.
  // The request is cleared when that is done.
  EXPECT_NEAR(ControlsTest::ClipTime(locator, 0), 0.3f, 1e-5f);  // at its length after the first update
  EXPECT_FALSE(face.HasState(Q7_DrawCard::kSnapEntry));
  // The intro: "In" from 0, the rarity clip once, the stars shown until it ends.
  face.PlayIntro();
  face.Update(0);
  EXPECT_NEAR(ControlsTest::ClipTime(locator, 0), 0.0f, 1e-5f);
  EXPECT_FALSE(face.HasState(Q7_DrawCard::kPlayEntry));
  XMeshInstance* stars = face.GetStars();
  EXPECT_TRUE(stars->GetVisibility());
  EXPECT_TRUE(face.HasState(Q7_DrawCard::kSparkling));
  // The stars are moved on by hand, as face.Update(0) passes no time to their clip. One second is
  // more than the 0.5 of any rarity clip, and the face notices the end at its next update.
  stars->Update(1.0f);  // past the clip's 0.5 s
  face.Update(0);
  EXPECT_FALSE(stars->GetVisibility());
  EXPECT_FALSE(face.HasState(Q7_DrawCard::kSparkling));
}

TEST_F(CardFace, ALocatorWithoutTheEntryClipKeepsTheRequest) {
  Resources with;
  with.entryClip = false;
  // Loaded before SetUpRoot, because loading drops the bundle from which the root is made.
  LoadFaceResources(with);
  SetUpRoot();
  TestFace face;
  ASSERT_EQ(Build(face, kCardHealthRations), ZEL_OK);
  face.PlayIntro();
  face.Update(0);
  // With no clip to start, the request stays pending instead of being dropped. The picture must
  // still show, so a pending entry may not hide the face.
  EXPECT_TRUE(face.HasState(Q7_DrawCard::kPlayEntry));
  EXPECT_TRUE(face.GetLayerInstance(0)->GetVisibility());
}

}  // namespace
