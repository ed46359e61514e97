// The team list's cell on a screen of the front end's harness, a 400 x 100 cell (margin
// m = 100 / 8.8, button side S = 38.64, gap g = 7.73): where the name, the previews and the
// buttons stand for the callbacks given, the level and allied-group buttons' cycles, the
// Vunk-count presses, the previews that exist only while the cell is visible, a new team and
// new callbacks on a live cell, and the gravestone and fort parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Screens/Q7_TeamGridItem.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmMeshContent.h"
#include "src/Xrm/XrmTemplates.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// Positions are measured from the cell's centre with y upwards. The margin is 11.36, so the inner
// area runs from -188.64 to 188.64 across and from -38.64 to 38.64 in height.
constexpr float kM = 100 / 8.8f;
constexpr float kS = (100 - 2 * kM) / 2;  // the inner height's half: narrower than a fifth of the width
constexpr float kG = 0.2f * kS;
constexpr float kL = -200 + kM, kR = 200 - kM, kT = 50 - kM, kB = -50 + kM;

// What the owner's callbacks saw: the sender name of each run, in order.
struct Owner {
  std::vector<std::string> calls;
  // The text is the one bound in Callback, such as "delete", so an entry tells which callback ran
  // and the order of entries is the order of the runs.
  void Run(XString what) { calls.push_back(what.c_str()); }
};

// The cells' screen: the classes the harness does not register, the resources the parts make by
// name (the gravestone "G2" a mesh of one clip).
struct CellScreen {
  explicit CellScreen(UiWorld& u) : ui(u) {
    FrontEndTest::ReplaceClass(CLSID_Q7_TeamGridItem, Q7_TeamGridItem::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_VunkControl, Q7_VunkControl::StaticClass());
    // The pools are sized before the descriptors are made, and the bundle is loaded before the
    // screen opens, because the parts look their resources up by name.
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
    ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
    ZelPtr<XMeshDescriptor> grave = XrmTest::MakeDescriptor<XMeshDescriptor>("G2");
    XrmTest::SetMeshContent(grave.Get(), {{XString("Sway"), 1.0f}}, {}, true);
    loaded = XrmTest::LoadDescriptors("TeamCellTest", {null.Get(), font.Get(), grave.Get()}) == ZEL_OK;
    // The font manager is given the address of a member, so the destructor has to take it back
    // before glyphs is destroyed.
    XFontManager::GetInstance()->SetImplementation(&glyphs);
    screen = ui.OpenScreen(BaseScreen::StaticClass());
  }
  ~CellScreen() {
    // The teardown runs from users to resources: the cells' references go first, then the screen,
    // then the font implementation, and the bundle is unloaded last.
    cells.clear();
    if (screen) screen->CleanUp();
    XFontManager::GetInstance()->SetImplementation(nullptr);
    GrmUnloadBundle("TeamCellTest");
  }
  BaseWindow* Root() const { return screen->GetRootWindow(); }
  ZelPtr<FrontEndCallback> Callback(const char* what) {
    // The callback holds the address of this object's owner member, so it must not run after the
    // CellScreen has gone.
    return FE::Bind1P(&Owner::Run, &owner, XString(what));
  }
  // A 400 x 100 cell at the display's centre, two frames on.
  Q7_TeamGridItem* Add(GridItemStruct_Team desc) {
    // The record is taken by value, so the owner and the default name set here do not reach the
    // caller's copy, which a test can change and pass in again.
    desc.owner = Root();
    if (!desc.name) desc.name = "TeamCell";
    ZelPtr<Q7_TeamGridItem> cell = Q7_TeamGridItem::Create(&desc);
    EXPECT_TRUE(cell);
    if (!cell) return nullptr;
    cell->SetSize(400, 100);
    cell->SetPosition(0, 0, 0);
    cell->SetVisible(true);
    // The stored reference keeps the cell alive, so the plain pointer returned stays good until
    // the CellScreen is destroyed.
    cells.push_back(cell);
    // The previews are made in a logic update, so frames have to run before a test can look at
    // them.
    ui.Frames(3);
    return cell.Get();
  }

  VunksTest::TestFontImp glyphs;
  bool loaded = false;
  UiWorld& ui;
  ZelPtr<BaseScreen> screen;
  Owner owner;
  std::vector<ZelPtr<Q7_TeamGridItem>> cells;
};

// Makes a team in allied group 1 with four Vunks. An empty class list leaves the class array
// untouched, and a list shorter than four leaves the cell to fill in the other previews.
ZelPtr<TeamData> MakeTeam(const char* name, std::vector<uint32_t> classes) {
  ZelPtr<TeamData> team(static_cast<TeamData*>(static_cast<XContainer*>(TeamData::StaticClass()->CreateInstance())));
  team->SetTeamName(XString(name));
  team->SetHat(XString("Hat001"));
  team->SetGlasses(XString("Glasses001"));
  team->SetAlliedGroup(1);
  team->SetNumVunks(4);
  if (!classes.empty()) {
    // Edit gives writable storage for the stated number of entries, and the loop then fills all of
    // them.
    uint32_t* out = team->m_VunkClasses.Edit(static_cast<uint32_t>(classes.size()));
    for (size_t i = 0; i < classes.size(); ++i) out[i] = classes[i];
  }
  return team;
}

void ExpectAt(BaseWindow* part, float x, float y, float w, float h) {
  // A fatal check in a helper leaves the helper alone: a null part is reported here and the
  // calling test goes on, so a test that uses the part later needs its own check.
  ASSERT_NE(part, nullptr);
  EXPECT_NEAR(part->GetPosition().x, x, 0.01f) << part->GetName().c_str();
  EXPECT_NEAR(part->GetPosition().y, y, 0.01f) << part->GetName().c_str();
  EXPECT_NEAR(part->GetSize().x, w, 0.01f) << part->GetName().c_str();
  EXPECT_NEAR(part->GetSize().y, h, 0.01f) << part->GetName().c_str();
}

TEST(TeamCell, TheRecordStartsWithFourGroupsNoPartsAndItsGridType) {
  GridItemStruct_Team desc;
  // The record answers to exactly two of the 25 codes, 0 and 3; the rest of the range shows that
  // it does not pass for another type.
  for (uint32_t code = 0; code < 25; ++code) EXPECT_EQ(desc.IsOfType(code), code == 0 || code == 3) << code;
  EXPECT_EQ(desc.maxAlliedGroups, 4u);
  EXPECT_EQ(desc.colourSet, 2u);
  EXPECT_EQ(desc.boxStyle, 6u);
  EXPECT_FALSE(desc.team);
  // The callbacks are joined into one condition, so a single one set by default fails the check.
  EXPECT_FALSE(desc.deleteCallback || desc.infoCallback || desc.removeCallback || desc.alliedGroupCallback ||
               desc.vunkCountCallback || desc.computerLevelCallback);
}

TEST(TeamCell, WithoutCallbacksTheNameSpansTheInnerWidthAboveFourPreviews) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    CellScreen s(ui);
    ASSERT_TRUE(s.loaded);
    ZelPtr<TeamData> team = MakeTeam("Reds", {0, 1, 2, 3});
    GridItemStruct_Team desc;
    desc.team = team;
    Q7_TeamGridItem* cell = s.Add(desc);
    ASSERT_NE(cell, nullptr);
    // Ties the constants to worked numbers: (100 - 22.73) / 2 = 38.64, and a fifth of that is
    // 7.73.
    EXPECT_NEAR(kS, 38.64f, 0.01f);
    EXPECT_NEAR(kG, 7.73f, 0.01f);
    Q7_StaticText* name = cell->GetNameText();
    // The name fills the upper half of the inner area: 377.27 wide and 38.64 high, with its centre
    // at y = 19.32.
    ExpectAt(name, 0, kT / 2, kR - kL, kT);
    EXPECT_NEAR(kR, 188.64f, 0.01f);
    EXPECT_NEAR(name->GetTextSize(), 45.45f, 0.01f);
    EXPECT_STREQ(name->GetText().c_str(), "Reds");
    // The previews stand 71.14 apart, and the row's middle is near x = -10.57, left of the cell's
    // centre. The depths grow by 5 from left to right.
    const float xs[] = {-117.27f, -46.14f, 25.0f, 96.14f}, depths[] = {5, 10, 15, 20};
    for (uint32_t k = 0; k < 4; ++k) {
      Q7_VunkControl* preview = cell->GetPreview(k);
      ExpectAt(preview, xs[k], -15, 50, 50);
      EXPECT_FLOAT_EQ(preview->GetPosition().z, depths[k]);
      EXPECT_EQ(preview->GetVunkClass(), k);
      EXPECT_STREQ(preview->GetAccessory(Q7_VunkControl::kSlotHat).c_str(), "Hat001");
      EXPECT_FALSE(preview->IsFaceTintOn());
    }
    // The name and the four previews: nothing else.
    EXPECT_EQ(cell->GetChildCount(), 5u);
    EXPECT_EQ(cell->GetGravestoneModel(), nullptr);
  });
}

TEST(TeamCell, DeleteAndInfoTakeTheTopCornersAndNarrowTheName) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    CellScreen s(ui);
    ZelPtr<TeamData> team = MakeTeam("Blues", {1});
    GridItemStruct_Team desc;
    desc.team = team;
    desc.deleteCallback = s.Callback("delete");
    desc.infoCallback = s.Callback("info");
    Q7_TeamGridItem* cell = s.Add(desc);
    ASSERT_NE(cell, nullptr);
    // A corner button's centre lies half a side in from the inner edges: 188.64 - 19.32 = 169.32
    // across and 38.64 - 19.32 = 19.32 up.
    ExpectAt(cell->GetDeleteButton(), 169.32f, 19.32f, kS, kS);
    ExpectAt(cell->GetInfoButton(), -169.32f, 19.32f, kS, kS);
    EXPECT_EQ(cell->GetDeleteButton()->GetFrames(), std::vector<int32_t>{0});
    EXPECT_EQ(cell->GetInfoButton()->GetFrames(), std::vector<int32_t>{51});
    // The name gives up a button and a gap at both ends: 188.64 - 38.64 - 7.73 = 142.27 is half
    // its width, and it stays centred.
    ExpectAt(cell->GetNameText(), 0, kT / 2, 2 * 142.27f, kT);
    // A team with one class: the other previews are class 0.
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(cell->GetPreview(k)->GetVunkClass(), k == 0 ? 1u : 0u) << k;

    // The owner's usual turn of Delete into Remove, on the live cell.
    Q7_StaticGraphic* info = cell->GetInfoButton();
    // An empty callback takes the button away. Remove then claims the top left corner, where Info
    // stood, so Info has to move while staying the same object.
    cell->SetDeleteCallback(ZelPtr<FrontEndCallback>());
    cell->SetRemoveCallback(s.Callback("remove"));
    ui.Frames(2);
    EXPECT_EQ(cell->GetDeleteButton(), nullptr);
    // The lookup by name shows that the child itself has left the cell, beyond the getter
    // returning null.
    EXPECT_EQ(cell->FindChild("Delete"), nullptr);
    ExpectAt(cell->GetRemoveButton(), -169.32f, 19.32f, kS, kS);
    EXPECT_EQ(cell->GetRemoveButton()->GetFrames(), std::vector<int32_t>{53});
    // Info gives the corner up and takes the top right.
    EXPECT_EQ(cell->GetInfoButton(), info);
    ExpectAt(info, 169.32f, 19.32f, kS, kS);
    ASSERT_TRUE(ui.Click(s.Root(), "Remove"));
    // One entry in the list also shows that changing the callbacks and moving Info ran none of
    // them.
    EXPECT_EQ(s.owner.calls, std::vector<std::string>{"remove"});
  });
}

TEST(TeamCell, TheLevelAndGroupButtonsCycleTheTeamAndTellTheOwner) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    CellScreen s(ui);
    ZelPtr<TeamData> team = MakeTeam("Greens", {0, 0, 0, 0});
    // The control value is the frame index as well: 0 is a human with graphic 38, and 1 to 5 pick
    // 241 to 245, so level 5 starts on frame 5.
    team->SetControl(5);
    GridItemStruct_Team desc;
    desc.name = "Greens";
    desc.team = team;
    desc.allianceColours = 1;
    desc.computerLevelCallback = s.Callback("level");
    desc.alliedGroupCallback = s.Callback("group");
    Q7_TeamGridItem* cell = s.Add(desc);
    ASSERT_NE(cell, nullptr);
    // With alliance colours on, the colour set is 19 plus the group, so a team in group 1 gets 20.
    EXPECT_EQ(cell->GetColourSet(), 20);
    Q7_StaticGraphic* level = cell->GetComputerLevelButton();
    ExpectAt(level, -169.32f, -19.32f, kS, kS);
    EXPECT_EQ(level->GetFrames(), (std::vector<int32_t>{38, 241, 242, 243, 244, 245}));
    EXPECT_EQ(level->GetFrame(), 5u);
    ASSERT_NE(cell->GetComputerLevelNumber(), nullptr);
    EXPECT_STREQ(cell->GetComputerLevelNumber()->GetText().c_str(), "5");

    // Level 5 becomes human: the graphic of a human and no number; then level 1.
    ASSERT_TRUE(ui.Click(s.Root(), "CPU"));
    EXPECT_EQ(team->GetControl(), 0u);
    EXPECT_EQ(level->GetFrame(), 0u);
    EXPECT_EQ(cell->GetComputerLevelNumber(), nullptr);
    // For a human the number is removed as a child, not just emptied, and the next press makes it
    // anew.
    EXPECT_EQ(cell->FindChild("CPULEVEL"), nullptr);
    ASSERT_TRUE(ui.Click(s.Root(), "CPU"));
    EXPECT_EQ(team->GetControl(), 1u);
    EXPECT_EQ(level->GetFrame(), 1u);
    ASSERT_NE(cell->GetComputerLevelNumber(), nullptr);
    EXPECT_STREQ(cell->GetComputerLevelNumber()->GetText().c_str(), "1");

    // The swatch cycles the groups, and the cell's colours follow.
    Q7_StaticGraphic* swatch = cell->GetAlliedGroupSwatch();
    ExpectAt(swatch, 169.32f, -19.32f, kS, kS);
    // The last two graphics are out of numeric order: group 3 is frame 2 and shows 37, while group
    // 4 is frame 3 and shows 36.
    EXPECT_EQ(swatch->GetFrames(), (std::vector<int32_t>{34, 35, 37, 36}));
    // The team starts in group 1, so four presses give 2, 3, 4 and then wrap to 1. After the
    // second press the frame is 2 and the colour set 22.
    for (uint32_t group : {2u, 3u, 4u, 1u}) {
      ASSERT_TRUE(ui.Click(s.Root(), "Allied group"));
      EXPECT_EQ(team->GetAlliedGroup(), group);
      EXPECT_EQ(swatch->GetFrame(), group - 1);
      EXPECT_EQ(cell->GetColourSet(), static_cast<int32_t>(19 + group));
      EXPECT_EQ(cell->GetNameText()->GetColourSet(), static_cast<int32_t>(19 + group));
    }
    // Each press tells the owner once, in order: two on the level button, then four on the swatch.
    const std::vector<std::string> expected = {"level", "level", "group", "group", "group", "group"};
    EXPECT_EQ(s.owner.calls, expected);
  });
}

TEST(TeamCell, ACellOfNoGroupsStillCyclesAndAPressQueuesTheCellsNameAndIdMinusOne) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    CellScreen s(ui);
    ZelPtr<TeamData> team = MakeTeam("Solo", {0});
    GridItemStruct_Team desc;
    desc.name = "Solo";
    desc.team = team;
    desc.maxAlliedGroups = 0;
    // The test keeps this reference to read the sender off the callback after the press.
    ZelPtr<FrontEndCallback> group = s.Callback("group");
    desc.alliedGroupCallback = group;
    Q7_TeamGridItem* cell = s.Add(desc);
    ASSERT_NE(cell, nullptr);
    // A record that asks for 0 groups reads back as 1, so the press below goes from group 1 to
    // group 1 and the team never lands on a group outside the range.
    EXPECT_EQ(cell->GetMaxAlliedGroups(), 1u);
    cell->OnAlliedGroupPressed();
    EXPECT_EQ(team->GetAlliedGroup(), 1u);
    // No frame runs between the press and these checks: the sender's name and id are already on
    // the callback when the handler returns.
    EXPECT_EQ(group->GetSenderName(), XString("Solo"));
    EXPECT_EQ(group->GetSenderId(), -1);
  });
}

TEST(TeamCell, PressingASecondPreviewKeepsTwoVunksAndDimsTheOthers) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    CellScreen s(ui);
    ZelPtr<TeamData> team = MakeTeam("Count", {0, 1, 2, 3});
    team->SetNumVunks(3);
    GridItemStruct_Team desc;
    desc.name = "Count";
    desc.team = team;
    ZelPtr<FrontEndCallback> counted = s.Callback("count");
    desc.vunkCountCallback = counted;
    Q7_TeamGridItem* cell = s.Add(desc);
    ASSERT_NE(cell, nullptr);
    // Three Vunks: the fourth dimmed.
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(cell->GetPreview(k)->IsFaceTintOn(), k == 3) << k;
    // The previews carry no mesh here, so their press zones stay off: the second one's zone
    // callback runs as a press of it would run it.
    FingerPoints* zone = cell->GetPreview(1)->GetFingerPoints(BaseWindow::kZoneMain);
    // Both the zone and its callback must exist, because the callback is executed directly below.
    ASSERT_TRUE(zone && zone->callback);
    // The zone calls the cell, not the owner; the cell changes the team first and then passes the
    // news on through the count callback.
    EXPECT_TRUE(zone->callback->IsReceiver(cell));
    zone->callback->execute();
    ui.Frames(3);
    // The press sets the count to the preview's index plus one: index 1 gives 2 Vunks, so the
    // previews at 2 and 3 are dimmed where before it was 3 alone.
    EXPECT_EQ(team->GetNumVunks(), 2u);
    for (uint32_t k = 0; k < 4; ++k) {
      EXPECT_EQ(cell->GetPreview(k)->IsFaceTintOn(), k >= 2) << k;
      if (k >= 2) {
        EXPECT_EQ(cell->GetPreview(k)->GetFaceTintColour(), Q7_TeamGridItem::kDimmed);
      }
    }
    EXPECT_EQ(s.owner.calls, std::vector<std::string>{"count"});
    EXPECT_EQ(counted->GetSenderName(), XString("Count"));
    EXPECT_EQ(counted->GetSenderId(), -1);
  });
}

TEST(TeamCell, PreviewsLiveOnlyWhileTheCellIsVisibleAndAreMadeInALogicUpdate) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    CellScreen s(ui);
    ZelPtr<TeamData> team = MakeTeam("Hiders", {3, 3, 3, 3});
    GridItemStruct_Team desc;
    desc.team = team;
    Q7_TeamGridItem* cell = s.Add(desc);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->HasPreviews());
    Q7_StaticText* name = cell->GetNameText();

    // Hiding the list drops the previews; the other children stay, hidden.
    s.Root()->SetShown(false);
    ui.Frames(2);
    EXPECT_FALSE(cell->HasPreviews());
    EXPECT_EQ(cell->FindChild("Vunk1"), nullptr);
    EXPECT_EQ(cell->GetNameText(), name);
    EXPECT_FALSE(name->IsShown());

    // Shown again with new classes and a new hat: graphic updates alone make nothing.
    uint32_t* classes = team->m_VunkClasses.Edit(4);
    for (uint32_t k = 0; k < 4; ++k) classes[k] = 2;
    team->SetHat(XString("Hat003"));
    s.Root()->SetShown(true);
    // The updates are called by hand, as a whole frame would run the logic update too and hide
    // which of the two makes the previews.
    for (int i = 0; i < 3; ++i) cell->GraphicUpdate(ui.Now());
    EXPECT_FALSE(cell->HasPreviews());
    cell->LogicUpdate(ui.Now());
    ASSERT_TRUE(cell->HasPreviews());
    for (uint32_t k = 0; k < 4; ++k) {
      EXPECT_EQ(cell->GetPreview(k)->GetVunkClass(), 2u);
      EXPECT_STREQ(cell->GetPreview(k)->GetAccessory(Q7_VunkControl::kSlotHat).c_str(), "Hat003");
    }
  });
}

// A team's name comes from a save or a peer: markup in it shows as the characters it is, both
// when the cell is made and when it takes another team.
TEST(TeamCell, MarkupInATeamsNameShowsAsItStands) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    CellScreen s(ui);
    ZelPtr<TeamData> first = MakeTeam("%COL(255,0,0)%Red 50%", {0, 0, 0, 0});
    GridItemStruct_Team desc;
    desc.team = first;
    Q7_TeamGridItem* cell = s.Add(desc);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->GetNameText(), nullptr);
    // Each percent sign is doubled, so the three in the name become six, and the text shows them
    // as plain characters instead of reading a colour command.
    EXPECT_STREQ(cell->GetNameText()->GetText().c_str(), "%%COL(255,0,0)%%Red 50%%");
    ZelPtr<TeamData> second = MakeTeam("%Text.START%", {0, 0, 0, 0});
    // The second name has the form of a text reference, and it must go through the same doubling
    // on this path as on creation.
    cell->SetTeam(second.Get());
    ui.Frame();
    EXPECT_STREQ(cell->GetNameText()->GetText().c_str(), "%%Text.START%%");
  });
}

TEST(TeamCell, ANewTeamRefreshesTheCellInPlace) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    CellScreen s(ui);
    ZelPtr<TeamData> first = MakeTeam("First", {0, 0, 0, 0});
    // Both teams have a level above 0. A human team would have no level number, and the comparison
    // of children below needs that child before and after.
    first->SetControl(2);
    GridItemStruct_Team desc;
    desc.team = first;
    desc.computerLevelCallback = s.Callback("level");
    desc.alliedGroupCallback = s.Callback("group");
    Q7_TeamGridItem* cell = s.Add(desc);
    ASSERT_NE(cell, nullptr);
    BaseWindow* const before[] = {cell->GetNameText(), cell->GetPreview(0), cell->GetComputerLevelButton(),
                                  cell->GetAlliedGroupSwatch(), cell->GetComputerLevelNumber()};
    ZelPtr<TeamData> second = MakeTeam("Second", {1, 1, 1, 1});
    second->SetControl(4);
    second->SetAlliedGroup(3);
    second->SetGlasses(XString("Glasses002"));
    // One frame after the change the parts must show the new team: level 4 is frame 4, and group 3
    // is frame 2.
    cell->SetTeam(second.Get());
    ui.Frame();
    const BaseWindow* const after[] = {cell->GetNameText(), cell->GetPreview(0), cell->GetComputerLevelButton(),
                                       cell->GetAlliedGroupSwatch(), cell->GetComputerLevelNumber()};
    // The same addresses before and after show that the parts were updated and not made again, so
    // pointers held to them stay good.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(before[i], after[i]) << i;
    EXPECT_STREQ(cell->GetNameText()->GetText().c_str(), "Second");
    EXPECT_EQ(cell->GetComputerLevelButton()->GetFrame(), 4u);
    EXPECT_STREQ(cell->GetComputerLevelNumber()->GetText().c_str(), "4");
    EXPECT_EQ(cell->GetAlliedGroupSwatch()->GetFrame(), 2u);
    for (uint32_t k = 0; k < 4; ++k) {
      EXPECT_EQ(cell->GetPreview(k)->GetVunkClass(), 1u);
      EXPECT_STREQ(cell->GetPreview(k)->GetAccessory(Q7_VunkControl::kSlotGlasses).c_str(), "Glasses002");
    }
  });
}

TEST(TeamCell, AKnownGravestoneIsAModelAtTheBottomRightAndAnUnknownFortGivesNoPicture) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    CellScreen s(ui);
    ZelPtr<TeamData> team = MakeTeam("Graves", {0});
    team->SetGraveStone(XString("G2"));
    team->SetFort(XString("Fort02"));
    GridItemStruct_Team desc;
    desc.team = team;
    desc.showGravestone = 1;
    desc.showFort = 1;
    Q7_TeamGridItem* cell = s.Add(desc);
    ASSERT_NE(cell, nullptr);
    IXResourceInstance* model = cell->GetGravestoneModel();
    ASSERT_NE(model, nullptr);
    // The part's side is the inner height over 1.2: 77.27 / 1.2 = 64.39. The model's centre is
    // then at x = 188.64 - 32.20 = 156.44, and its y is the inner area's lower edge.
    const float g = (100 - 2 * kM) / 1.2f;
    EXPECT_NEAR(model->GetPosition()->x, kR - g / 2, 0.01f);
    EXPECT_NEAR(model->GetPosition()->y, kB, 0.01f);
    EXPECT_FLOAT_EQ(model->GetPosition()->z, cell->ResolveSceneBin(29));
    // Scaled to the gravestone's catalogue factor (0.2 for G2) of the part's height.
    EXPECT_NEAR(model->GetScale()->x, 0.2f * g, 0.01f);
    // The model hangs under the cell's own resource, so its position is relative to the cell.
    EXPECT_EQ(model->GetParent(), cell->pResource());
    // The catalogue's second fort: graphic 40 with its lower left corner on the inner area's.
    Q7_StaticGraphic* fort = cell->GetFortPicture();
    ASSERT_NE(fort, nullptr);
    EXPECT_EQ(fort->GetFrames(), std::vector<int32_t>{40});
    EXPECT_EQ(fort->GetAlignment(), 6u);
    // The picture is as wide as the inner area is high, 77.27.
    EXPECT_NEAR(fort->GetSize().x, kT - kB, 0.01f);

    ZelPtr<TeamData> unknown = MakeTeam("Unknown", {0});
    unknown->SetGraveStone(XString("NoSuchGrave"));
    unknown->SetFort(XString("NoSuchFort"));
    // The record is used again with both show flags still set, so the missing parts below come
    // from the unknown names and not from the parts being switched off.
    desc.team = unknown;
    desc.name = "Unknown";
    Q7_TeamGridItem* other = s.Add(desc);
    // Unknown names cost the cell its two parts but do not stop it from being made.
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetGravestoneModel(), nullptr);
    EXPECT_EQ(other->GetFortPicture(), nullptr);
  });
}

}  // namespace
