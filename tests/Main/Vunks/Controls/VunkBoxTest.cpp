// The creature box: the layout of its rows, preview and flag, the flag shown only for a country
// (and never for one outside the table), and a creature with its team filled in.
#include <gtest/gtest.h>

#include <optional>

#include "VunkControlsFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkBox.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

namespace VunkControlTest {
namespace {

// Builds one creature box per case under the root window, runs frames so that layout and logic
// take effect, then reads the children back through the box's getters. The tests share the root
// window and the match helper, so looping cases remove their box and cancel a pending request
// before the next case. Most checks depend on what has run since the last setter: some values
// change at once, others only after a logic update or a frame.
class VunkBox : public CreatureWorld {
 protected:
  // Returns the box after two frames, so callers see it laid out and updated. A failed creation is
  // recorded but does not stop the calling test.
  ZelPtr<Q7_VunkBox> MakeBox(uint32_t vunkClass, uint32_t country, float w = 200, float h = 300) {
    ScreenControlStruct_VunkBox desc;
    desc.name = "Box";
    desc.width = w;
    desc.height = h;
    desc.vunkClass = vunkClass;
    desc.country = country;
    desc.vunkName = "Gus";
    desc.health = 80;
    desc.introType = 0;
    desc.parent = Root();
    ZelPtr<Q7_VunkBox> box;
    EXPECT_TRUE(Q7_VunkBox::Create(box, desc));
    Frames(2);
    return box;
  }
  // A child's size and position as laid out.
  static void ExpectPlaced(BaseWindow* child, float w, float h, float y, const char* what) {
    // A fatal assertion leaves only this helper: the calling test goes on to its next check.
    ASSERT_NE(child, nullptr) << what;
    EXPECT_FLOAT_EQ(child->GetSize().x, w) << what;
    EXPECT_FLOAT_EQ(child->GetSize().y, h) << what;
    EXPECT_FLOAT_EQ(child->GetPosition().x, 0) << what;
    EXPECT_FLOAT_EQ(child->GetPosition().y, y) << what;
  }
  // The asynchronous-match object, whose pending request the box reads (a case may take it away).
  std::optional<TurnBasedMatchHelper> m_Helper{std::in_place};
};

TEST_F(VunkBox, TheRowsThePreviewAndTheFlagFillTheBoxByClass) {
  struct Case {
    uint32_t vunkClass;
    // The preview grows upwards from a fixed lower edge: previewY minus half of previewHeight is
    // -120 in every case. Class 0 has k = 0.3, so 180 * 1.3 = 234 and 234 / 2 - 120 = -3. Class 7
    // gets the same result as class 3, with k = 0.
    float previewHeight, previewY;
  };
  // Of a 200 x 300 box: margin 30, rows 45 high, free height 180 plus k times it for the class.
  const Case cases[] = {{0, 234, -3}, {1, 270, 15}, {2, 225, -7.5f}, {3, 180, -30}, {7, 180, -30}};
  for (const Case& c : cases) {
    ZelPtr<Q7_VunkBox> box = MakeBox(c.vunkClass, 0);
    // The width is 200 - 30 = 170. With the origin at the box's centre, the name row lies at 150 -
    // 15 - 22.5 = 112.5 and the health row one row height lower, at 67.5.
    ExpectPlaced(box->GetNameText(), 170, 45, 112.5f, "name");
    ExpectPlaced(box->GetHealthText(), 170, 45, 67.5f, "health");
    ExpectPlaced(box->GetPreview(), 170, c.previewHeight, c.previewY, "preview");
    ExpectPlaced(box->GetFlag(), 110, 110, 0, "flag");
    EXPECT_STREQ(box->GetNameText()->GetName().c_str(), "VunkName");
    EXPECT_STREQ(box->GetNameText()->GetText().c_str(), "Gus");
    EXPECT_STREQ(box->GetHealthText()->GetText().c_str(), "80");
    EXPECT_STREQ(box->GetPreview()->GetName().c_str(), "VunkControl");
    EXPECT_STREQ(box->GetFlag()->GetName().c_str(), "Flag");
    ASSERT_NE(box->GetBox(), nullptr);
    EXPECT_EQ(box->GetBox()->GetStyle(), Q7_VunkBox::kBoxStyle);
    // The box's layer, the flag one above, texts and preview two above.
    EXPECT_EQ(box->GetPreview()->GetRenderLayer(), 29u);
    Root()->RemoveChild(box.Get());
  }
}

// Only the position of the box changes, yet the sizes and positions spoiled here must come back.
// The expected values equal those of an unmoved box because children are placed relative to it.
TEST_F(VunkBox, MovingTheBoxLaysEveryChildOutAgain) {
  ZelPtr<Q7_VunkBox> box = MakeBox(0, 0);
  box->GetNameText()->SetSize(10, 10);
  box->GetPreview()->SetPosition(50, 50, 0);
  box->SetPosition(30, -20, 0);
  Frames(1);
  ExpectPlaced(box->GetNameText(), 170, 45, 112.5f, "name");
  ExpectPlaced(box->GetPreview(), 170, 234, -3, "preview");
}

TEST_F(VunkBox, TheFlagShowsOnlyForACountryOfTheTableWhileNoMatchRequestRuns) {
  struct Case {
    uint32_t country;
    bool requestPending;  // a request of the asynchronous match runs
    bool hidden;          // the box
    uint32_t shownCountry;
  };
  // The first index past the table, so the nearest value that must be refused.
  const uint32_t beyond = CommonGameData::kNumCountries;
  const Case cases[] = {{5, false, false, 5},      {5, false, true, 5},   {0, false, false, 0},
                        {5, true, false, 0},       {beyond, false, false, 0}, {255, false, false, 0}};
  for (const Case& c : cases) {
    // The request has to run before the box is made, since MakeBox already runs the frames in
    // which the box reads it.
    if (c.requestPending) m_Helper->RequestFriendlyMatch("");
    ASSERT_EQ(m_Helper->IsRequestPending(), c.requestPending);
    ZelPtr<Q7_VunkBox> box = MakeBox(0, c.country);
    if (c.hidden) {
      box->SetShown(false);
      Frames(1);
    }
    // A hidden box keeps its country, 5 here, and only the flag window goes off. A pending request
    // or a country outside the table turns the country itself into 0.
    EXPECT_EQ(box->GetCountry(), c.shownCountry) << c.country;
    EXPECT_EQ(box->GetFlag()->IsShown(), c.shownCountry != 0 && !c.hidden) << c.country;
    EXPECT_EQ(box->GetFlagPicture(), CommonGameData::GetFlagTextureName(c.shownCountry).c_str());
    EXPECT_EQ(box->GetFlag()->GetImagePath(), box->GetFlagPicture());
    Root()->RemoveChild(box.Get());
    // The helper outlives the loop pass, so a request left running would make the next case start
    // as pending.
    m_Helper->CancelMatchRequest();
  }
}

TEST_F(VunkBox, WithoutTheAsynchronousMatchObjectTheFlagShows) {
  // Destroyed before the box exists, so the box never sees a helper. That must count as no pending
  // request, not as a reason to hide the flag.
  m_Helper.reset();
  ZelPtr<Q7_VunkBox> box = MakeBox(0, 5);
  EXPECT_EQ(box->GetCountry(), 5u);
  EXPECT_TRUE(box->GetFlag()->IsShown());
}

TEST_F(VunkBox, ACreatureOfATeamShowsInTheTeamsColoursAndAccessories) {
  ZelPtr<Q7_VunkBox> box = MakeBox(0, 0);
  ZelPtr<TeamData> team = NewData<TeamData>();
  ASSERT_TRUE(team);
  team->SetAlliedGroup(2);
  team->SetHat(GetHatName(1));
  team->SetGlasses(GetGlassesName(1));
  team->SetMoustache(GetMoustacheName(1));
  team->SetAffiliation(7);
  // Hands over the name, health, class and team in one call. Text, colours, class and accessory
  // names are checked straight after it, with no frame in between.
  box->SetVunk("Nell", 65, 3, *team);
  EXPECT_EQ(box->GetNameText()->GetColourSet(), 21);
  EXPECT_EQ(box->GetHealthText()->GetColourSet(), 21);
  EXPECT_STREQ(box->GetNameText()->GetText().c_str(), "Nell");
  EXPECT_STREQ(box->GetHealthText()->GetText().c_str(), "65");
  Q7_VunkControl* preview = box->GetPreview();
  EXPECT_EQ(preview->GetVunkClass(), 3u);
  EXPECT_STREQ(preview->GetAccessory(0).c_str(), GetHatName(1).c_str());
  EXPECT_STREQ(preview->GetAccessory(1).c_str(), GetGlassesName(1).c_str());
  EXPECT_STREQ(preview->GetAccessory(2).c_str(), GetMoustacheName(1).c_str());
  // Must be read before the next logic update, which uses up the one-shot group and sets it back
  // to 0. Of the three accessories put on, the moustache's reaction is the one left waiting.
  EXPECT_EQ(preview->GetOneShotGroup(), Q7_VunkControl::kGroupNewMouth) << "shown off as they go on";
  // The flag's picture follows at the next logic update.
  EXPECT_EQ(box->GetCountry(), 7u);
  EXPECT_TRUE(box->GetFlag()->GetImagePath().IsEmpty());
  // Called directly, without a frame, to show that the logic update alone brings the picture.
  box->LogicUpdate(m_Time);
  EXPECT_EQ(box->GetFlag()->GetImagePath(), CommonGameData::GetFlagTextureName(7).c_str());
  Frames(2);
  EXPECT_TRUE(box->GetFlag()->IsShown());
  BaseVunkMesh* mesh = preview->GetMesh();
  EXPECT_STREQ(mesh->GetMeshName(), "Heavy");
  for (uint32_t slot = 0; slot < 3; ++slot) EXPECT_TRUE(mesh->GetAccessory(slot).inUse) << slot;
  // A team of another player: a country byte beyond the table shows no flag.
  team->SetAffiliation(200);
  // The changed affiliation is passed to the box by a second call. The flag was showing for
  // country 7, so this also checks that it goes off again.
  box->SetVunk("Nell", 65, 3, *team);
  Frames(1);
  EXPECT_EQ(box->GetCountry(), 0u);
  EXPECT_FALSE(box->GetFlag()->IsShown());
}

// Both descriptions go through the same AddControl call, and the kind of description decides which
// control is made.
TEST_F(VunkBox, TheScreensControlFactoryMakesThePreviewAndTheBoxByType) {
  ScreenControlStruct_Vunk preview;
  preview.name = "Preview";
  preview.width = preview.height = 100;
  preview.vunkClass = 1;
  preview.shown = 1;
  ScreenControlStruct_VunkBox box;
  box.name = "Box";
  box.width = 200;
  box.height = 300;
  ZelPtr<BaseWindow> madePreview = m_World.screen->AddControl(&preview);
  ZelPtr<BaseWindow> madeBox = m_World.screen->AddControl(&box);
  Frames(2);
  // Fatal, because the next line dereferences the result of the same cast.
  ASSERT_NE(Q7_VunkControl::Cast(madePreview.Get()), nullptr);
  EXPECT_STREQ(Q7_VunkControl::Cast(madePreview.Get())->GetMesh()->GetMeshName(), "Scout");
  ASSERT_NE(Q7_VunkBox::Cast(madeBox.Get()), nullptr);
  EXPECT_NE(Q7_VunkBox::Cast(madeBox.Get())->GetPreview(), nullptr);
}

}  // namespace
}  // namespace VunkControlTest
