// The item grid panel and the catalogue picker built on it, on the team editor's screen (a 480 x
// 320 display): which cells a description makes, the selection, the back paths with their
// callbacks and sounds, where the title, grid and slider stand, a refused set-up, and the cells
// each table of the catalogue gives under each filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "TeamEditorFixture.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Screens/TeamEditor/Q7_IconGridPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_VunkCustomizationPanel.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_MeshGridItem.h"
#include "VunksVUD/Ui/Q7_StaticIconGridItem.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkGridItem.h"
#include "XBase/XRandom.h"

namespace {

using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using TeamEditorTest::Editor;
using Grid = PanelStruct_IconGrid;
using Record = PanelStruct_VunkCustomization;

using TeamEditorTest::At;

// The callback is given the recorder's address, so the recorder has to live until the frames that
// may still run a queued callback are over.
ZelPtr<FrontEndCallback> Recording(Recorder& r) { return GenericCallback::ParamId<Recorder>::Make(&Recorder::Sender, &r); }

// Whole names are compared, so a sound whose name merely contains the given one is not counted.
size_t Heard(const std::vector<std::string>& sounds, const char* name) {
  return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), std::string(name)));
}

// The pickers' rectangle: 0.15 of the screen in from each side, slid in from the left.
std::vector<EdgeId> PopEdges() {
  using namespace TeamEditor;
  // Top and bottom are fractions of the screen's height. The right edge travels from 0 to 0.85 of
  // the width, and the left edge hangs 0.7 of the width behind it, so it comes to rest at 0.85 -
  // 0.7 = 0.15 and the panel keeps its width while it slides. Callers hold on to the returned
  // vector for as long as the panel is in use.
  return {Relative("TSettingsPopTop", "TOP", "TOP", "BOTTOM", -0.15f, kVertical),
          Relative("TSettingsPopBottom", "BOTTOM", "TOP", "BOTTOM", 0.15f, kVertical),
          Relative("TSettingsPopRight", "LEFT", "LEFT", "RIGHT", 0.85f, kHorizontal, 0.0f),
          Relative("TSettingsPopLeft", "TSettingsPopRight", "LEFT", "RIGHT", -0.7f, kHorizontal)};
}

void OnPopEdges(BasePanelStruct& record, const char* name) {
  // The name is also the prefix of what the panel creates: a record named "Grid" gives the windows
  // "GridGrid" and "GridClose". Two panels on one screen therefore need different names.
  record.name = name;
  // The last argument names the edge that does the sliding. The left edge is defined relative to
  // it and needs no movement of its own.
  record.SetSides("TSettingsPopTop", "TSettingsPopBottom", "TSettingsPopLeft", "TSettingsPopRight",
                  "TSettingsPopRight");
}

void PickerShape(Grid& record) {
  // The margin, title gap and title height are fractions of the panel's height, as the numbers in
  // the layout test show. With a height of 222.6, the margin of 0.04 is 8.904 units, at the sides
  // too.
  record.title = "FEText.TOutfitSelHat";
  record.cellsAcross = 4;
  record.margin = 0.04f;
  record.titleGap = 0.025f;
  record.spacing = 0.027f;
  record.titleHeight = 0.1f;
}

template <class T>
T* AddShown(Editor& e, BasePanelStruct& record, int frames = 12) {
  // Adding a panel does not show it, hence the separate ShowPanel call. The default twelve frames
  // cover the slide. The result is null if the set-up was refused or the panel is of another type,
  // so callers assert on it before use.
  const int32_t index = e.Current()->AddPanelToScreen<T>(record);
  if (index == kScreenIndex_None) return nullptr;
  e.Current()->ShowPanel(index);
  e.ui.Frames(frames);
  return dynamic_cast<T*>(e.Current()->GetPanel(index));
}

std::vector<std::string> CellNames(const GridList* grid) {
  std::vector<std::string> names;
  // The null test is part of the loop condition, so a missing grid gives an empty list and the
  // comparison fails without a crash.
  for (uint32_t i = 0; grid && i < grid->GetItemCount(); ++i) names.emplace_back(grid->GetItem(i)->GetName().c_str());
  return names;
}

// Forty picture cells: more than the grid shows, so its slider stays.
struct ManyCells {
  ManyCells() {
    // The pointers lead into this object's own cells. A copy would still point at the original's,
    // so the object is filled in place and not passed around by value.
    for (uint32_t i = 0; i < kCount; ++i) {
      cells[i].itemId = i;
      cells[i].graphicId = 134;
      pointers[i] = &cells[i];
    }
  }
  void Into(Grid& record) {
    // The record borrows the pointer array and does not copy it, so this object must outlive the
    // building of the panel.
    record.buttons = pointers;
    record.buttonCount = kCount;
  }
  static constexpr uint32_t kCount = 40;
  Grid::IconInfo cells[kCount];
  Grid::ButtonInfo* pointers[kCount];
};

// A null cell counts as not disabled, and as not selected in the helper below, so the result of a
// lookup by id can be passed straight in.
bool Disabled(BaseGridItem* cell) { return cell && cell->HasFlag(BaseWindow::kFlagDisabled, false); }
bool Selected(BaseGridItem* cell) { return cell && cell->HasFlag(BaseWindow::kFlagSelected, false); }

// ---- Icon grid panel ----------------------------------------------------------------------------

TEST(IconGridPanel, NullEntriesAndUnknownKindsMakeNoCell) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    ASSERT_TRUE(e.Open());
    const std::vector<EdgeId> edges = PopEdges();
    Grid::IconInfo first, third;
    first.itemId = 10;
    first.graphicId = 134;
    third.itemId = 12;
    third.graphicId = 25;
    Grid::ButtonInfo unknown;  // the base kind: no cell
    unknown.itemId = 13;
    // Four entries are laid out, but the first panel is told of three. The entry of unknown kind
    // comes into play with the second panel, which keeps the two cases apart.
    Grid::ButtonInfo* buttons[] = {&first, nullptr, &third, &unknown};
    Recorder closed;
    Grid record;
    OnPopEdges(record, "Grid");
    PickerShape(record);
    record.buttons = buttons;
    record.buttonCount = 3;
    record.selectionCallback = Recording(closed);
    auto* panel = AddShown<Q7_IconGridPanel>(e, record);
    ASSERT_TRUE(panel);
    // Cells are named after their place in the description, not in the grid: the null at place 1
    // makes no cell, and the one after it is still "Button2". The button count, by contrast,
    // counts cells that were made.
    EXPECT_EQ(CellNames(panel->GetGrid()), (std::vector<std::string>{"Button0", "Button2"}));
    EXPECT_EQ(panel->GetButtonCount(), 2u);
    EXPECT_FALSE(panel->GetDescription()) << "the copy goes once the controls are built";

    record.buttonCount = 4;
    // The first panel is still on the screen, so the second gets a name of its own.
    record.name = "Grid2";
    auto* second = AddShown<Q7_IconGridPanel>(e, record);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetButtonCount(), 2u) << "the base kind makes no cell";
  });
}

TEST(IconGridPanel, TheSelectionSkipsDisabledAndMissingCells) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    ASSERT_TRUE(e.Open());
    const std::vector<EdgeId> edges = PopEdges();
    Grid::IconInfo cells[3];
    Grid::ButtonInfo* buttons[3];
    for (uint32_t i = 0; i < 3; ++i) {
      cells[i].itemId = i;
      cells[i].graphicId = 134;
      buttons[i] = &cells[i];
    }
    cells[1].enabled = false;
    Recorder closed;
    Grid record;
    OnPopEdges(record, "Grid");
    PickerShape(record);
    record.buttons = buttons;
    record.buttonCount = 3;
    // The record asks for the cell that was disabled above. The panel must open with nothing
    // selected, which it reports as -1, rather than move on to a neighbour.
    record.initialSelection = 1;
    record.selectionCallback = Recording(closed);
    auto* panel = AddShown<Q7_IconGridPanel>(e, record);
    ASSERT_TRUE(panel);
    GridList* grid = panel->GetGrid();
    EXPECT_EQ(panel->GetSelectedId(), -1) << "a disabled cell is not selected";
    EXPECT_TRUE(Disabled(grid->FindItemById(1)));
    EXPECT_EQ(panel->GetNavigation().GetSelected().c_str(), std::string("GridGrid")) << "the grid still takes the focus";

    panel->SelectButton(2);
    EXPECT_EQ(panel->GetSelectedId(), 2);
    EXPECT_TRUE(Selected(grid->FindItemById(2)));
    // No cell has the id 77. The highlight leaves cell 2, but the stored id remains 2, so after a
    // failed selection the id and the highlighted cell no longer agree.
    panel->SelectButton(77);
    EXPECT_FALSE(Selected(grid->FindItemById(2))) << "the previous cell is deselected";
    EXPECT_EQ(panel->GetSelectedId(), 2) << "and the id stays";

    panel->SelectButton(0);
    // Disabling the selected cell also drops the selection, so a disabled cell is never left as
    // the panel's choice here.
    panel->SetButtonEnabled(0, false);
    EXPECT_EQ(panel->GetSelectedId(), -1);
    EXPECT_TRUE(Disabled(grid->FindItemById(0)));
    // Cell 1 was refused at the start of the test. Once enabled it can be chosen like the others,
    // so the refusal depends on the present state and not on the description.
    panel->SetButtonEnabled(1, true);
    panel->SelectButton(1);
    EXPECT_EQ(panel->GetSelectedId(), 1);
  });
}

TEST(IconGridPanel, TheBackPathsQueueTheSelectionOnceAndSoundNegativeAChoiceSelects) {
  for (const char* how : {"button", "key", "chosen"}) {
    SCOPED_TRACE(how);
    WithFrontEnd([how](World& w) {
      Editor e(w, 1);
      ASSERT_TRUE(e.Open());
      const std::vector<EdgeId> edges = PopEdges();
      Grid::IconInfo cell;
      cell.graphicId = 134;
      Grid::ButtonInfo* buttons[] = {&cell};
      Recorder closed;
      Grid record;
      OnPopEdges(record, "Grid");
      PickerShape(record);
      record.removeWhenHidden = 1;
      record.buttons = buttons;
      record.buttonCount = 1;
      record.selectionCallback = Recording(closed);
      auto* panel = AddShown<Q7_IconGridPanel>(e, record);
      ASSERT_TRUE(panel);
      ASSERT_TRUE(panel->GetCloseButton());
      EXPECT_EQ(panel->GetCloseButton()->GetName().c_str(), std::string("GridClose"));
      // Taken while the panel is open, so the panel's own entry on the back stack is included.
      // Closing by whichever path must remove exactly that one.
      const uint32_t depth = w.frontEnd->GetBackStackDepth();
      // The result is dropped on purpose: the call gets rid of the sounds made while opening, so
      // that the counts below cover the closing alone.
      e.Sounds();
      if (std::string(how) == "button")
        e.ui.Click(FrontEndHarness::UiWorld::Find(panel, "GridClose"));
      else if (std::string(how) == "key")
        e.Back(1);
      else
        panel->Close(true, true);
      e.ui.Frames(12);
      // The callback is queued and runs in a later frame, which is why frames pass before the
      // check. One call with the panel's name as sender is expected for each path; a second would
      // mean that hiding or removal had reported again.
      EXPECT_EQ(closed.calls, std::vector<std::string>{"sender Grid"});
      const std::vector<std::string> sounds = e.Sounds();
      const bool chosen = std::string(how) == "chosen";
      // Leaving by the button or the key is a step back and makes the negative sound once. The
      // direct Close stands for a choice made, so it must make the select sound instead.
      EXPECT_EQ(Heard(sounds, "Misc/fenegative"), chosen ? 0u : 1u);
      if (chosen) {
        EXPECT_GE(Heard(sounds, "Misc/cursorselect"), 1u);
      }
      if (std::string(how) == "key") {
        EXPECT_EQ(Heard(sounds, "Misc/cursorselect"), 0u);
      }
      EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth - 1);
      // Follows from removeWhenHidden in the record: once the slide out is over the panel is taken
      // off the screen, while the editor's screen below stays.
      EXPECT_FALSE(e.Panel("Grid")) << "hidden and removed";
      EXPECT_TRUE(e.EditorScreen());
    });
  }
}

TEST(IconGridPanel, LaidOutOnThePickersEdges) {
  struct Case {
    const char* what;
    bool horizontal;
    bool titled;
  };
  for (const Case& c : {Case{"upright", false, true}, Case{"sideways", true, true}, Case{"untitled", false, false}}) {
    SCOPED_TRACE(c.what);
    WithFrontEnd([&c](World& w) {
      Editor e(w, 1);
      ASSERT_TRUE(e.Open());
      const std::vector<EdgeId> edges = PopEdges();
      Recorder closed;
      Grid record;
      OnPopEdges(record, "G");
      PickerShape(record);
      if (!c.titled) record.title = nullptr;
      record.horizontal = c.horizontal;
      record.selectionCallback = Recording(closed);
      ManyCells many;
      many.Into(record);
      // Past the slide and the slider's own fade-in.
      auto* panel = AddShown<Q7_IconGridPanel>(e, record, 40);
      ASSERT_TRUE(panel);
      // Shown: x -167.3 to 167.3, y -111.3 to 111.3; H 222.6, W 334.6.
      EXPECT_NEAR(At("TSettingsPopLeft"), -167.3f, 0.01f);
      EXPECT_NEAR(At("TSettingsPopRight"), 167.3f, 0.01f);
      // One margin above the panel's bottom: -111.3 + 0.04 x 222.6 = -102.40.
      EXPECT_NEAR(At("GGridBottom"), -102.40f, 0.01f);
      // The side margin comes from the height as well: -167.3 + 8.904 = -158.40. Taken from the
      // width it would be 13.38 and the edge would stand at -153.92.
      EXPECT_NEAR(At("GGridLeft"), -158.40f, 0.01f);
      EXPECT_NEAR(At("GGridRight"), 158.40f, 0.01f);
      if (!c.titled) {
        // With no title the grid moves up to where the title would have begun, 102.40, and neither
        // the title's edges nor its text are created.
        EXPECT_NEAR(At("GGridTop"), 111.3f - 0.04f * 222.6f, 0.01f) << "margin x H below the top";
        EXPECT_EQ(ScreenEdgeManager::FindEdge("GTitleTop"), -1);
        EXPECT_FALSE(panel->GetTitleText());
        // Leaves the lambda for this case alone. The checks that follow need the title's edges,
        // which do not exist here.
        return;
      }
      // Despite its name this edge is the title's lower side, not a height: 102.396 - 0.1 x 222.6
      // = 80.14.
      EXPECT_NEAR(At("GTitleHeight"), 80.14f, 0.01f);
      EXPECT_NEAR(At("GTitleTop"), 111.3f - 8.904f, 0.01f);
      // The title gap below that edge: 80.136 - 0.025 x 222.6 = 74.57.
      EXPECT_NEAR(At("GGridTop"), 74.57f, 0.01f);
      const FrontEndHarness::WindowInfo grid = FrontEndHarness::UiWorld::Find(panel, "GGrid");
      const FrontEndHarness::WindowInfo slider = FrontEndHarness::UiWorld::Find(panel, "GSlider");
      ASSERT_TRUE(grid.window && slider.window);
      if (!c.horizontal) {
        // The line where the grid ends and the slider begins. The slider takes 0.065 of the
        // panel's width, 21.75, off the right: 158.40 - 21.75 = 136.65.
        EXPECT_NEAR(At("GGridMiddle"), 136.65f, 0.01f);
        EXPECT_NEAR(grid.right, 136.65f, 0.05f);
        EXPECT_NEAR(slider.left, 136.65f, 0.05f);
        EXPECT_NEAR(slider.right, 158.40f, 0.05f);
        EXPECT_NEAR(slider.right - slider.left, 0.065f * 334.6f, 0.05f);
        EXPECT_NEAR(grid.top, 74.57f, 0.05f);
        EXPECT_NEAR(grid.bottom, -102.40f, 0.05f);
      } else {
        // Sideways, the slider lies along the bottom, and its thickness is 0.065 of the height,
        // not of the width: 14.47 above -102.40 puts the line at -87.93.
        EXPECT_NEAR(At("GGridMiddle"), -102.40f + 0.065f * 222.6f, 0.01f);
        EXPECT_NEAR(slider.top - slider.bottom, 0.065f * 222.6f, 0.05f);
        EXPECT_NEAR(slider.bottom, -102.40f, 0.05f);
        EXPECT_NEAR(grid.bottom, slider.top, 0.05f);
      }
    });
  }
}

TEST(IconGridPanel, ARefusedSetUpKeepsNoCopyAndAWrongRecordIsRefused) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    ASSERT_TRUE(e.Open());
    // The panel is created directly by its class id and is never added to a screen, so Setup can
    // be called by hand and its result read.
    ZelPtr<Q7_IconGridPanel> panel(
        static_cast<Q7_IconGridPanel*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_Q7_IconGridPanel))));
    ASSERT_TRUE(panel);
    Grid record;  // no name, no parent, no edges: the base refuses it
    EXPECT_EQ(panel->Setup(record), static_cast<ZelResult>(0x80000008u));
    EXPECT_FALSE(panel->GetDescription());
    // The base type lacks everything the grid needs, so Setup must recognise the type of the
    // record before it reads grid fields. Create turns the same record down by returning null.
    BasePanelStruct other;
    EXPECT_EQ(panel->Setup(other), static_cast<ZelResult>(0x80000008u));
    EXPECT_FALSE(panel->GetDescription());
    EXPECT_FALSE(Q7_IconGridPanel::Create(other));
  });
}

TEST(IconGridPanel, WithoutASelectionCallbackThereIsNoBackButtonAndTheGridLinksTheSlider) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    ASSERT_TRUE(e.Open());
    const std::vector<EdgeId> edges = PopEdges();
    Grid record;
    OnPopEdges(record, "G");
    PickerShape(record);
    // Enough cells to keep the slider, since the link from the grid to the slider checked below
    // needs a slider to point to.
    ManyCells many;
    many.Into(record);
    auto* panel = AddShown<Q7_IconGridPanel>(e, record);
    ASSERT_TRUE(panel);
    // The selection callback decides whether a back button is built at all. With no one to report
    // to there is no "GClose" window, and the navigation map has no link leading to it.
    EXPECT_FALSE(panel->GetCloseButton());
    EXPECT_FALSE(FrontEndHarness::UiWorld::Find(panel, "GClose").window);
    const ControlNavigationMap& nav = panel->GetNavigation();
    EXPECT_EQ(nav.GetSelected().c_str(), std::string("GGrid"));
    const structControlNavigation* grid = nav.GetEntry(nav.FindEntry("GGrid"));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->right.size(), 1u);
    EXPECT_EQ(grid->right[0].c_str(), std::string("GSlider"));
    EXPECT_TRUE(grid->left.empty() && grid->down.empty());
  });
}

// ---- The catalogue picker -----------------------------------------------------------------------

struct Picked {
  // Both pointers are borrowed from the screen and stay null when the panel could not be added, so
  // tests assert on one of them first.
  Q7_VunkCustomizationPanel* panel = nullptr;
  GridList* grid = nullptr;
};

Picked OpenPicker(Editor& e, int32_t kind, int32_t filter = 0, ZelPtr<FrontEndCallback> chosen = {}) {
  // Static because the panel remains on the screen after this function returns and still hangs on
  // these edges. The next call replaces them with a fresh set.
  static std::vector<EdgeId> edges;
  edges = PopEdges();
  Record record;
  OnPopEdges(record, "Pick");
  PickerShape(record);
  record.kind = kind;
  record.filter = filter;
  // All bits set is -1 when read as signed, the value the picker reports for no selection, so the
  // picker opens with no cell chosen. A plain 0 would name the first row.
  record.initialSelection = 0xFFFFFFFFu;
  record.itemChosenCallback = std::move(chosen);
  Picked p;
  p.panel = AddShown<Q7_VunkCustomizationPanel>(e, record);
  p.grid = p.panel ? p.panel->GetGrid() : nullptr;
  return p;
}

TEST(VunkCustomizationPanel, HatsListEveryRowWithMeshesPicturesAndSponsorIcons) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    ASSERT_TRUE(e.Open());
    const Picked p = OpenPicker(e, kCustomisationHats);
    ASSERT_TRUE(p.grid);
    ASSERT_EQ(p.grid->GetItemCount(), static_cast<uint32_t>(GetHatCount()));
    // The fixed number guards the table itself. The comparison above would still pass if the table
    // lost a row, because the grid and the count would shrink together.
    EXPECT_EQ(GetHatCount(), 95);
    uint32_t meshes = 0;
    std::vector<std::string> sponsored;
    for (uint32_t row = 0; row < p.grid->GetItemCount(); ++row) {
      BaseGridItem* cell = p.grid->GetItem(row);
      ASSERT_EQ(cell->GetId(), static_cast<int32_t>(row)) << "row order";
      const std::string name = GetHatName(row).c_str();
      const AccessoryPlacement place = GetHatPlacement(row);
      // The casts tell the kinds of cell apart: null here means that the row is not a mesh, and
      // the code below then requires it to be a picture cell. IsHatPreviewMesh must agree with the
      // outcome in both branches.
      if (auto* mesh = Q7_MeshGridItem::Cast(cell)) {
        ++meshes;
        EXPECT_TRUE(IsHatPreviewMesh(row)) << row;
        EXPECT_EQ(mesh->GetResourceName().c_str(), name + "_SD");
        EXPECT_EQ(mesh->GetPictureName().c_str(),
                  std::string(GetAccessoryPicturePath(kCustomisationHats, GetHatName(row)).c_str()));
        EXPECT_EQ(mesh->GetIntroClipName().c_str(), std::string("On"));
        EXPECT_EQ(mesh->GetIdleClipNames().c_str(), std::string("Go"));
        EXPECT_FLOAT_EQ(mesh->GetAnimationSpeed(), 1.0f);
        EXPECT_FLOAT_EQ(mesh->GetScaleFactor(), 0.16f);
        EXPECT_FLOAT_EQ(mesh->GetOffsetX(), place.offsetX);
        EXPECT_FLOAT_EQ(mesh->GetOffsetY(), place.offsetY);
        // Sponsored rows are gathered in both branches, since a sponsor icon can sit on a mesh or
        // on a picture. The rows are visited in order, so the final comparison checks the order as
        // well.
        if (mesh->GetBadgeGraphicId() == 355) sponsored.push_back(name);
        continue;
      }
      auto* icon = Q7_StaticIconGridItem::Cast(cell);
      ASSERT_TRUE(icon) << row;
      EXPECT_FALSE(IsHatPreviewMesh(row)) << row;
      // Row 0 is the empty hat. It has no picture of its own and shows a fixed graphic instead of
      // a path built from its name.
      if (row == 0) {
        EXPECT_EQ(icon->GetGraphicId(), 134);
        EXPECT_EQ(icon->GetBadgeGraphicId(), -1);
      } else {
        EXPECT_EQ(icon->GetImagePath().c_str(),
                  std::string(GetAccessoryPicturePath(kCustomisationHats, GetHatName(row)).c_str()));
      }
      if (icon->GetBadgeGraphicId() == 355) sponsored.push_back(name);
    }
    // 20 of the 95 rows are meshes, so the other 75 went through the picture branch.
    EXPECT_EQ(meshes, 20u);
    EXPECT_EQ(sponsored,
              (std::vector<std::string>{"Hat021", "Hat022", "Hat023", "Hat024", "Hat025", "Hat026"}));
  });
}

TEST(VunkCustomizationPanel, EachTableGivesItsOwnCells) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    ASSERT_TRUE(e.Open());
    for (int32_t kind : {kCustomisationGlasses, kCustomisationMoustaches}) {
      const Picked p = OpenPicker(e, kind);
      ASSERT_TRUE(p.grid);
      const int32_t count = kind == kCustomisationGlasses ? GetGlassesCount() : GetMoustacheCount();
      EXPECT_EQ(p.grid->GetItemCount(), static_cast<uint32_t>(count));
      for (uint32_t i = 0; i < p.grid->GetItemCount(); ++i) {
        auto* icon = Q7_StaticIconGridItem::Cast(p.grid->GetItem(i));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->GetBadgeGraphicId(), -1) << "glasses and moustaches carry no sponsor icon";
      }
      // Every picker here uses the name "Pick", so the one on show is hidden and given time to
      // slide out before the loop opens the next.
      e.Current()->HidePanel(p.panel->GetScreenIndex());
      e.ui.Frames(12);
    }
    {
      SCOPED_TRACE("voices");
      const Picked p = OpenPicker(e, kCustomisationSpeechBanks);
      ASSERT_TRUE(p.grid);
      ASSERT_EQ(p.grid->GetItemCount(), 14u);
      for (uint32_t i = 0; i < 14; ++i) {
        auto* voice = Q7_IconTextGridItem::Cast(p.grid->GetItem(i));
        ASSERT_TRUE(voice);
        // Cells and rows are one apart for voices: cell 0 carries id 1 and cell 13 carries id 14.
        // Reading the table with the cell's index instead of i + 1 would compare each voice with
        // its neighbour.
        EXPECT_EQ(voice->GetId(), static_cast<int32_t>(i + 1)) << "row 0 is never offered";
        EXPECT_EQ(voice->GetIconGraphicId(), 266);
        // The expectation is read from the table's text key, not from a list of rows, so it holds
        // in both directions: partner voices have the icon and the others must not.
        const bool partner = std::string(GetSpeechBankTextKey(i + 1).c_str()) == "FEText.Partner";
        EXPECT_EQ(voice->GetSponsorGraphicId() == 355, partner) << i + 1;
      }
    }
    {
      SCOPED_TRACE("dances");
      const Picked p = OpenPicker(e, kCustomisationVictoryDances);
      ASSERT_TRUE(p.grid);
      ASSERT_EQ(p.grid->GetItemCount(), 13u);
      for (uint32_t row = 0; row < 13; ++row) {
        auto* vunk = Q7_VunkGridItem::Cast(p.grid->GetItem(row));
        ASSERT_TRUE(vunk);
        EXPECT_EQ(vunk->GetVunkClass(), 0u);
        EXPECT_EQ(vunk->GetAnimationName().c_str(), std::string(GetVictoryDanceName(row).c_str()));
        EXPECT_EQ(vunk->GetRepeatLimit(), 0u) << "for ever";
        EXPECT_EQ(vunk->GetFacing(), 1u);
        EXPECT_FLOAT_EQ(vunk->GetPositionFactorX(), GetVictoryDancePreviewOffset(row));
      }
    }
    {
      SCOPED_TRACE("skins");
      const Picked p = OpenPicker(e, kCustomisationSkins);
      ASSERT_TRUE(p.grid);
      ASSERT_EQ(p.grid->GetItemCount(), static_cast<uint32_t>(GetSkinCount()));
      EXPECT_EQ(GetSkinCount(), 10);
      for (uint32_t row = 0; row < p.grid->GetItemCount(); ++row) {
        auto* vunk = Q7_VunkGridItem::Cast(p.grid->GetItem(row));
        ASSERT_TRUE(vunk);
        // The skin is worn as an accessory, in slot 3, so the preview needs no special case for
        // it.
        EXPECT_EQ(vunk->GetAccessory(3).c_str(), std::string(GetSkinName(row).c_str()));
        EXPECT_EQ(vunk->GetIdleGroup(), 4u);
      }
    }
    {
      SCOPED_TRACE("forts");
      const Picked p = OpenPicker(e, kCustomisationForts);
      ASSERT_TRUE(p.grid);
      std::vector<int32_t> graphics;
      for (uint32_t i = 0; i < p.grid->GetItemCount(); ++i)
        graphics.push_back(Q7_StaticIconGridItem::Cast(p.grid->GetItem(i))->GetGraphicId());
      EXPECT_EQ(graphics, (std::vector<int32_t>{39, 40, 41, 42, 43}));
    }
    // These kinds have no cells to offer. The panel must still open, with an empty grid, rather
    // than be refused.
    for (int32_t kind : {9, -1, 12}) {
      SCOPED_TRACE(kind);
      const Picked p = OpenPicker(e, kind);
      ASSERT_TRUE(p.panel);
      EXPECT_EQ(p.grid->GetItemCount(), 0u);
      EXPECT_EQ(p.panel->GetItemCount(), 0u);
    }
  });
}

// The observer is a plain function and cannot capture anything, so it reaches the test's list
// through this pointer. While it is null, tags are ignored.
std::vector<std::string>* g_Tags = nullptr;
void SeeTag(const char* tag, uint32_t) {
  if (g_Tags) g_Tags->emplace_back(tag ? tag : "");
}

TEST(VunkCustomizationPanel, GravestoneSpeedsComeFromTheLocalGeneratorAndMoodsFromTaggedDraws) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    ASSERT_TRUE(e.Open());
    std::vector<std::string> tags;
    g_Tags = &tags;
    ZelSetRandTagObserver(&SeeTag);
    const Picked graves = OpenPicker(e, kCustomisationGravestones);
    // The speeds do vary, but a draw from the shared generator would have been seen by the
    // observer. Opening a menu must not move on the sequence that the game draws from.
    EXPECT_TRUE(tags.empty()) << "the game's generator is not drawn";
    ASSERT_TRUE(graves.grid);
    ASSERT_EQ(graves.grid->GetItemCount(), 33u);
    std::vector<std::string> sponsored;
    for (uint32_t row = 0; row < 33; ++row) {
      auto* mesh = Q7_MeshGridItem::Cast(graves.grid->GetItem(row));
      ASSERT_TRUE(mesh);
      EXPECT_EQ(mesh->GetIdleClipNames().c_str(), std::string("GraveBob,R2"));
      EXPECT_EQ(mesh->GetIntroClipName().c_str(), std::string(""));
      // The local generator cannot be seeded from here, so the speed is checked against its range
      // and not against exact values.
      EXPECT_GE(mesh->GetAnimationSpeed(), 0.8f);
      EXPECT_LE(mesh->GetAnimationSpeed(), 1.2f);
      EXPECT_FLOAT_EQ(mesh->GetScaleFactor(), GetGravestoneScale(row));
      if (mesh->GetBadgeGraphicId() == 355) sponsored.push_back(mesh->GetResourceName().c_str());
    }
    EXPECT_EQ(sponsored, (std::vector<std::string>{"G9", "G10", "G11", "G12", "G13"}));

    for (int32_t filter : {0, 1, 2}) {
      tags.clear();
      // The seed is set twice. The first run works out the four expected moods, each a draw modulo
      // 11 and so from 0 to 10; the second puts the generator back so that the picker repeats the
      // same draws. A single extra draw in the picker would shift the moods after it and fail the
      // test.
      ZelRandSeed(7);
      std::vector<uint32_t> expected;
      for (int i = 0; i < 4; ++i) expected.push_back(ZelRand() % 11);
      ZelRandSeed(7);
      // Cleared once more because the draws made above for the expected values may have been
      // observed too.
      tags.clear();
      const Picked classes = OpenPicker(e, PanelStruct_VunkCustomization::kVunkClasses, filter);
      ASSERT_TRUE(classes.grid);
      ASSERT_EQ(classes.grid->GetItemCount(), 4u) << "whatever the filter";
      // One tagged draw for each of the four classes, in class order, which is what lets
      // expected[c] be compared with cell c below.
      EXPECT_EQ(tags, std::vector<std::string>(4, "Q7_VunkCustomizationPanel::CreateVunks -- vunk_info->eMood"));
      for (uint32_t c = 0; c < 4; ++c) {
        auto* vunk = Q7_VunkGridItem::Cast(classes.grid->GetItem(c));
        ASSERT_TRUE(vunk);
        EXPECT_EQ(vunk->GetVunkClass(), c);
        EXPECT_EQ(vunk->GetIdleGroup(), expected[c]);
      }
    }
    // The observer is taken out before the local list goes out of scope. Otherwise a later draw in
    // another test would write through a dangling pointer.
    ZelSetRandTagObserver(nullptr);
    g_Tags = nullptr;
  });
}

TEST(VunkCustomizationPanel, TheFiltersListLockedRowsAsPadlocksInTheirPlaces) {
  struct Case {
    int32_t filter;
    bool listed;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.filter);
    WithFrontEnd([&c](World& w) {
      Editor e(w, 1);
      // Clearing the lowest bit locks all the hats at once, which makes every row a padlock and
      // leaves the filter as the one thing that differs between the cases.
      e.save->SetnLockFlags1(e.save->GetnLockFlags1() & ~1u);
      ASSERT_TRUE(e.Open());
      const Picked p = OpenPicker(e, kCustomisationHats, c.filter);
      ASSERT_TRUE(p.grid);
      const uint32_t locked = static_cast<uint32_t>(GetHatCount());
      // Filters 0 and 1 keep locked rows in the list, while filter 2 leaves them out, and with
      // everything locked that means an empty grid.
      ASSERT_EQ(p.grid->GetItemCount(), c.listed ? locked : 0u);
      EXPECT_EQ(p.panel->GetButtonCount(), c.listed ? locked : 0u);
      for (uint32_t row = 0; row < p.grid->GetItemCount(); ++row) {
        auto* icon = Q7_StaticIconGridItem::Cast(p.grid->GetItem(row));
        ASSERT_TRUE(icon) << row;
        EXPECT_EQ(icon->GetId(), static_cast<int32_t>(row)) << "stored without gaps, in row order";
        // The padlock graphic takes the place of the hat's own picture or mesh, and the cell is
        // disabled so that it cannot be selected.
        EXPECT_EQ(icon->GetGraphicId(), 25);
        EXPECT_TRUE(Disabled(icon));
      }
    });
  }
}

TEST(VunkCustomizationPanel, ChoosingACellRecordsItsRowAndQueuesTheChoiceEachTime) {
  for (bool withCallback : {true, false}) {
    SCOPED_TRACE(withCallback);
    WithFrontEnd([withCallback](World& w) {
      Editor e(w, 1);
      ASSERT_TRUE(e.Open());
      // Taken before the picker opens, so the later comparison shows that the records it made for
      // its cells were all released, whatever else is alive in the process.
      const int32_t before = PanelStruct_IconGrid::ButtonInfo::LiveCount();
      Recorder chosen;
      const Picked p = OpenPicker(e, kCustomisationHats, 0, withCallback ? Recording(chosen) : ZelPtr<FrontEndCallback>());
      ASSERT_TRUE(p.grid);
      EXPECT_EQ(PanelStruct_IconGrid::ButtonInfo::LiveCount(), before) << "the records go once the cells are built";
      EXPECT_FALSE(p.panel->HoldsItems());
      EXPECT_EQ(p.panel->GetItemCount(), 0u);
      EXPECT_EQ(p.panel->GetSelectedIndex(), -1);
      // The second click lands on a cell that is already selected. It still counts as a choice, so
      // two rounds must give two callbacks.
      for (int round = 0; round < 2; ++round) {
        e.ui.Click(FrontEndHarness::UiWorld::Find(p.panel, "Button0"));
        e.ui.Frames(3);
      }
      // Index 0 has to be kept apart from the -1 of no choice; a test for non-zero would lose the
      // empty hat.
      EXPECT_EQ(p.panel->GetSelectedIndex(), 0) << "the empty hat is a row like any other";
      EXPECT_EQ(p.panel->GetSelectedId(), 0);
      EXPECT_TRUE(Selected(p.grid->FindItemById(0)));
      // The sender is a fixed name and not the panel's "Pick", so receivers cannot tell pickers
      // apart by it. Without a callback the selection above is recorded all the same and nothing
      // is queued.
      EXPECT_EQ(chosen.calls, withCallback ? std::vector<std::string>(2, "sender VCPSelectedCallBack")
                                           : std::vector<std::string>{});
    });
  }
}

}  // namespace
