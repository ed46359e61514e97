// The card cell and the card window: the faces they make from their records, the cell's owner
// pip in its team's alliance colour, the face following the cell's size, state and visibility,
// and the window's face following its edges in the same frame.
#include <gtest/gtest.h>

#include <vector>

#include "GridCellFixture.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"
#include "VunksVUD/Ui/Q7_CardWindow.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "XBase/ZelClass.h"
#include "XCtr/ZelArray.h"
#include "XrmTemplates.h"

namespace {

// Fixture for the card tests. It loads the card art on top of the cell fixture's set-up, can build
// a game with four teams, and makes card cells from a filled record. A test that expects a pip
// calls AddTeams before MakeCell, because the pip's colour comes from the owner team's alliance
// group.
class CardControls : public GridCellTest::CellFixture {
 protected:
  void SetUp() override {
    CellFixture::SetUp();
    // The card meshes and sprite sets join the usual box meshes in one list, so a single
    // LoadResources call brings in all that the faces and pips draw with.
    std::vector<ControlsTest::FixtureMesh> meshes = ControlsTest::BoxMeshes();
    meshes.push_back({Q7_DrawCard::kLocatorResource, {{XString("In"), 0.3f}}, false, {{XString("Locator1")}}, false});
    std::vector<ZelPtr<XBaseResourceDescriptor>> extra;
    for (const char* name : {"HealthRationsCard", "GaleForceCard", "BulletHole", "TeamColourPip"})
      extra.emplace_back(XrmTest::MakeSpriteSet(name, 128, 128).Get());
    ControlsTest::LoadResources(meshes, true, extra);
  }

  // A game of four teams, in alliance groups 1-4.
  void AddTeams(CommonGameData& data) {
    // The game set-up's containers, which the toolkit's own tests do not register.
    RegisterDataClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    data.CreateGameData();
    GameData* game = data.GetGameData();
    // A failed ASSERT returns from this helper only, and the calling test carries on.
    ASSERT_NE(game, nullptr);
    // The order of appending gives the team index: index 0 is in group 1 and index 3 in group 4.
    // The pip test's expected colour sets rest on this.
    for (uint32_t group = 1; group <= 4; ++group) {
      ZelPtr<TeamData> team(
          static_cast<TeamData*>(static_cast<XContainer*>(TeamData::StaticClass()->CreateInstance())));
      team->SetAlliedGroup(group);
      ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), team.Get());
    }
  }

  // The defaults give a cell with no owner, no pip and no panel. The owned count is fixed at 2,
  // which the first test reads back from the face.
  ZelPtr<Q7_CardGridItem> MakeCell(int32_t card, int32_t owner = -1, bool pip = false, bool inPanel = false) {
    GridItemStruct_Card desc;
    desc.name = "PlayingCard";
    desc.card = card;
    desc.ownedCount = 2;
    desc.ownerTeam = owner;
    desc.showOwnerPip = pip ? 1 : 0;
    desc.inPanel = inPanel ? 1 : 0;
    if (inPanel) desc.clipToRegion = 0;  // a clipped cell takes its clip region's bins instead
    // Must come before Create, which returns nothing for a record that has not been adopted.
    Adopt(desc);
    return Q7_CardGridItem::Create(&desc);
  }
};

// Checks the face's size and its vertical offset from the cell's centre; the horizontal offset is
// not checked.
void ExpectFace(const Q7_DrawCard& face, float w, float h, float y) {
  EXPECT_NEAR(face.GetFaceWidth(), w, 1e-3f);
  EXPECT_NEAR(face.GetFaceHeight(), h, 1e-3f);
  EXPECT_NEAR(face.GetFacePosition().y, y, 1e-3f);
}

TEST_F(CardControls, RecordsOfTheRightTypeMakeTheControls) {
  ZelPtr<Q7_CardGridItem> cell = MakeCell(kCardHealthRations);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->Face().GetCard(), kCardHealthRations);
  EXPECT_EQ(cell->Face().GetOwnedCount(), 2);
  // The right type, but never adopted, so Create has to refuse it.
  GridItemStruct_Card orphan;
  EXPECT_FALSE(Q7_CardGridItem::Create(&orphan));
  GridItemStruct_Text text;
  // Adopted like a good record, which leaves the wrong type as the reason for the refusal.
  Adopt(text);
  EXPECT_FALSE(Q7_CardGridItem::Create(&text));
  EXPECT_FALSE(Q7_CardGridItem::Create(nullptr));

  // The screen's control factory makes a card window for code 10 with a parent only.
  ScreenControlStruct_Card card;
  card.name = "CardGraphic";
  card.card = kCardGaleForce;
  card.screenIndex = kScreenIndex_Root;
  // Taken before the window is made, so the check counts one more window and not an absolute
  // number.
  const uint32_t live = Q7_CardWindow::GetLiveCount();
  ZelPtr<BaseWindow> made = m_Screen->AddControl(&card);
  Q7_CardWindow* window = Q7_CardWindow::Cast(made.Get());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Q7_CardWindow::GetLiveCount(), live + 1);
  EXPECT_EQ(window->Face().GetCard(), kCardGaleForce);
  EXPECT_EQ(window->Face().GetView(), 1);
  ScreenControlStruct_Card none;
  EXPECT_FALSE(BaseScreen::CreateControl(none, m_Screen));
}

TEST_F(CardControls, WithoutThePipTheFaceFillsTheCell) {
  ZelPtr<Q7_CardGridItem> cell = MakeCell(kCardHealthRations);
  ASSERT_TRUE(cell);
  Place(*cell, 100, 100);
  ExpectFace(cell->Face(), 100, 100, 0);
  EXPECT_TRUE(cell->Face().IsFaceVisible());
  EXPECT_EQ(cell->GetOwnerPip(), nullptr);
  // The face hangs from the cell's own node, in the cell's bin for layer 28.
  ASSERT_NE(cell->Face().GetLocator(), nullptr);
  EXPECT_EQ(cell->Face().GetLocator()->GetParent(), cell->pResource());
  // The bin is asked of the cell and not written as a number, because this cell keeps the record's
  // default clipping, which can change the bin. The panel test, with clipping off, can name its
  // bin outright.
  EXPECT_EQ(cell->Face().GetSceneBin(), cell->ResolveSceneBin(28));
}

TEST_F(CardControls, ThePipStandsAboveTheFaceInItsAllianceColour) {
  CommonGameData data;
  AddTeams(data);
  for (int32_t team = 0; team < 4; ++team) {
    ZelPtr<Q7_CardGridItem> cell = MakeCell(kCardHealthRations, team, true);
    ASSERT_TRUE(cell);
    Place(*cell, 100, 100);
    // The pip takes the top 20 of the cell's 100, from 30 to 50, so its centre is at 40. The face
    // keeps the 80 below, from -50 to 30, centred at -10. Its width follows from its height: 80 *
    // 0.79296875 = 63.4375.
    ExpectFace(cell->Face(), 63.4375f, 80, -10);
    Q7_StaticGraphic* pip = cell->GetOwnerPip();
    ASSERT_NE(pip, nullptr) << team;
    // Team index 0, in group 1, takes set 20, and index 3, in group 4, takes set 23.
    EXPECT_EQ(pip->GetColourSet(), 20 + team);
    EXPECT_NEAR(pip->GetSize().x, 20.0f, 1e-3f);
    EXPECT_NEAR(pip->GetSize().y, 20.0f, 1e-3f);
    EXPECT_NEAR(pip->GetPosition().y, 40.0f, 1e-3f);
    EXPECT_STREQ(pip->GetName().c_str(), Q7_CardGridItem::kPipName);
    // A narrow cell clips the face to its width.
    cell->SetSize(50, 100);
    Frame(*cell);
    // The width drops from 63.4375 to the cell's 50 while the height stays 80, so a clipped face
    // does not keep its proportions.
    ExpectFace(cell->Face(), 50, 80, -10);
    cell->RemoveFromParent();
  }
  // No owner, the first index past the four teams, and one well beyond. The pip is asked for each
  // time, so its absence comes from the index alone.
  for (int32_t team : {-1, 4, 9}) {
    ZelPtr<Q7_CardGridItem> cell = MakeCell(kCardHealthRations, team, true);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->GetOwnerPip(), nullptr) << team;
    cell->RemoveFromParent();
  }
}

TEST_F(CardControls, TheCellsFlagsRecolourTheFace) {
  ZelPtr<Q7_CardGridItem> cell = MakeCell(kCardHealthRations);
  ASSERT_TRUE(cell);
  Place(*cell, 100, 100);
  // Reads the colour afresh at each call, so it has to be called after the Frame or Tick that
  // applies a change.
  const auto picture = [&] { return cell->Face().GetLayer(0).sprites->GetColors()[0]; };
  // Compares red, green and blue only; alpha is left out.
  const auto same = [](const XColor4ub& a, const XColor4ub* b) { return a.r == b->r && a.g == b->g && a.b == b->b; };
  cell->Disable();
  Frame(*cell);
  EXPECT_FALSE(cell->Face().IsFaceEnabled());
  // As used in this test, the last three arguments stand for enabled, pressed and selected: all
  // false here, true-false-true when selected, and true-true-false when held down.
  EXPECT_TRUE(same(picture(), GetColourSetColour(10, 0, false, false, false)));
  cell->Enable();
  cell->SetSelected(true);
  Frame(*cell);
  EXPECT_TRUE(cell->Face().IsFaceEnabled());
  EXPECT_TRUE(cell->Face().HasState(Q7_DrawCard::kSelected));
  EXPECT_TRUE(same(picture(), GetColourSetColour(10, 0, true, false, true)));
  // An inherited flag counts too.
  cell->SetSelected(false);
  cell->SetInheritedFlags(BaseWindow::kFlagDisabled);
  // The flag is written straight into the cell, so the look is marked as changed by hand before
  // the frame that should pick it up.
  cell->MarkChanged(BaseGridItem::kLookChanged);
  Frame(*cell);
  EXPECT_FALSE(cell->Face().IsFaceEnabled());
  // Held down by the pointer, the face takes colour set 10's pressed colour.
  cell->SetInheritedFlags(0);
  GridCellTest::Receiver taps;
  cell->SetCallback(GenericCallback::ZeroParam<GridCellTest::Receiver>::Make(&GridCellTest::Receiver::Run, &taps));
  Frame(*cell);
  Tick(*cell, true);
  Tick(*cell, true);
  EXPECT_TRUE(cell->Face().IsFaceEnabled());
  EXPECT_TRUE(cell->Face().HasState(Q7_DrawCard::kPressed));
  EXPECT_TRUE(same(picture(), GetColourSetColour(10, 0, true, true, false)));
  Tick(*cell, false);
  Tick(*cell, false);
  EXPECT_FALSE(cell->Face().HasState(Q7_DrawCard::kPressed));
}

// A cell in a panel draws its face in the panel's bins (28 + 32); hiding the window it hangs
// from hides the face and the pip at the next visibility update.
TEST_F(CardControls, ACellInAPanelDrawsInThePanelsBinsAndHidesWithItsParent) {
  CommonGameData data;
  AddTeams(data);
  ZelPtr<Q7_CardGridItem> cell = MakeCell(kCardHealthRations, 1, true, true);
  ASSERT_TRUE(cell);
  Place(*cell, 100, 100);
  EXPECT_EQ(cell->Face().GetSceneBin(), 60);
  ASSERT_NE(cell->GetOwnerPip(), nullptr);
  EXPECT_TRUE(cell->Face().IsFaceVisible());
  EXPECT_TRUE(cell->GetOwnerPip()->IsShown());
  Root()->SetShown(false);
  // The frame runs from the root and not from the cell, so that the hidden state travels down to
  // the cell, its face and its pip.
  Frame(*Root());
  EXPECT_FALSE(cell->Face().IsFaceVisible());
  // Checks the drawn instance as well as the face's own flag, since the instance is what reaches
  // the screen.
  EXPECT_FALSE(cell->Face().GetLayerInstance(0)->GetVisibility());
  EXPECT_FALSE(cell->GetOwnerPip()->IsShown());
  Root()->SetShown(true);
}

TEST_F(CardControls, HidingTheCellHidesFaceAndPip) {
  CommonGameData data;
  AddTeams(data);
  ZelPtr<Q7_CardGridItem> cell = MakeCell(kCardHealthRations, 1, true);
  ASSERT_TRUE(cell);
  Place(*cell, 100, 100);
  ASSERT_NE(cell->GetOwnerPip(), nullptr);
  // Both are seen to show first, so the checks after SetVisible prove a change.
  EXPECT_TRUE(cell->GetOwnerPip()->IsShown());
  EXPECT_TRUE(cell->Face().GetLayerInstance(0)->GetVisibility());
  cell->SetVisible(false);
  Frame(*cell);
  EXPECT_FALSE(cell->Face().IsFaceVisible());
  EXPECT_FALSE(cell->Face().GetLayerInstance(0)->GetVisibility());
  EXPECT_FALSE(cell->GetOwnerPip()->IsShown());
}

TEST_F(CardControls, TheWindowsFaceFollowsItsSizeInTheSameFrame) {
  ScreenControlStruct_Card card;
  card.name = "CardGraphic";
  card.card = kCardHealthRations;
  card.screenIndex = kScreenIndex_Root;
  card.width = 40;
  card.height = 50;
  ZelPtr<BaseWindow> made = m_Screen->AddControl(&card);
  Q7_CardWindow* window = Q7_CardWindow::Cast(made.Get());
  ASSERT_NE(window, nullptr);
  // Settles the face at 40 x 50, so the next size is a real change.
  Frame(*window);
  window->SetSize(80, 101);
  // Just one frame lies between the new size and the checks; a face lagging a frame behind would
  // still measure 40 x 50.
  Frame(*window);
  EXPECT_FLOAT_EQ(window->Face().GetFaceWidth(), 80.0f);
  EXPECT_FLOAT_EQ(window->Face().GetFaceHeight(), 101.0f);
  // The layer's scale is half the face's height: 101 gives 50.5, and a height rounded to whole
  // units would miss it.
  EXPECT_NEAR(window->Face().GetLayerInstance(0)->GetScale()->y, 101.0f * 0.5f, 1e-3f);
  // CleanUp lets go of the face's locator, while the pointer in made keeps the window itself alive
  // for the last check.
  window->CleanUp();
  EXPECT_EQ(window->Face().GetLocator(), nullptr);
}

}  // namespace
