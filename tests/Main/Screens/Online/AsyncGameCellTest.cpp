// The cell of one asynchronous match in a games grid on the online screens' fixture: the record
// and the grid's factory for its type, the texts as keys and as they stand, the lines made on
// the first size change and the preview on the logic update after them, the later re-layout,
// and flashing (its phases over frames of any length, switching on twice, switching off, and a
// period of 0).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/FrontEndFixture.h"
#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameButton_GridItem.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

namespace OnlineScreensTest {
namespace {

using Cell = Q7_AsyncGameButton_GridItem;

// The upper line's text as the tests' table holds it: each token between markers, so an empty
// token shows.
constexpr const char* kUpperFormat = "[%gametype%|%vs%|%name%]";

OnlineOptions CellTexts() {
  OnlineOptions options;
  options.texts = {{Cell::kUpperTextKey, kUpperFormat},
                   {"Test.Ranked", "Ranked"},
                   {"Test.Versus", "vs"},
                   {"Test.Bob", "Bob"},
                   {"Test.Winning", "Winning"},
                   {"Test.YourTurn", "Your turn"}};
  return options;
}

// A grid of three 400 x 100 rows under the current screen's root window, and the cell class
// with its preview's made available by class id.
GridList* MakeGrid(OnlineScreens& o) {
  FrontEndTest::ReplaceClass(CLSID_Q7_AsyncGameButton_GridItem, Cell::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_VunkControl, Q7_VunkControl::StaticClass());
  ScreenControlStruct_GridBox desc;
  desc.name = "Games";
  desc.width = 400;
  desc.height = 300;
  desc.rowsOrAspect = 3;
  desc.columns = 1;
  desc.scrollDirection = 1;
  desc.boxStyle = 0;
  desc.introType = 0;
  ZelPtr<BaseWindow> made = o.Current()->AddControl(&desc);
  o.ui.Frames(1);
  return GridList::Cast(made.Get());
}

// A cell of the record added to the grid, with its lines and preview made.
Cell* AddCell(OnlineScreens& o, GridList* grid, GridItemStruct_AsyncGame& record) {
  record.name = "Game1";
  ZelPtr<BaseGridItem> item = grid->CreateItem(&record);
  o.ui.Frames(2);
  return Cell::Cast(item.Get());
}

std::string Text(Q7_StaticText* line) { return line ? line->GetText().c_str() : "(none)"; }

// Every text shown under the cell.
std::vector<std::string> ShownTexts(BaseWindow* window) {
  std::vector<std::string> texts;
  for (uint32_t i = 0; window && i < window->GetChildCount(); ++i) {
    BaseWindow* child = window->GetChild(i);
    if (Q7_StaticText* text = Q7_StaticText::Cast(child)) texts.emplace_back(text->GetText().c_str());
    for (const std::string& t : ShownTexts(child)) texts.push_back(t);
  }
  return texts;
}

TEST(AsyncGameCell, TheRecordsDefaultsAndTheGridMakesTheCellOnlyForItsType) {
  GridItemStruct_AsyncGame record;
  EXPECT_EQ(record.typeCode, kGrid_AsyncGame);
  EXPECT_TRUE(record.IsOfType(kGrid_AsyncGame));
  EXPECT_TRUE(record.IsOfType(0));
  EXPECT_FALSE(record.IsOfType(kGrid_Contact));
  EXPECT_EQ(record.textsAreKeys, 1);
  EXPECT_EQ(record.vunkPose, 4);
  EXPECT_EQ(record.flashColourSet, 13);
  EXPECT_EQ(record.flashPeriod, 500u);
  EXPECT_EQ(record.colourSet, 2u);
  EXPECT_EQ(record.boxStyle, 6u);
  EXPECT_EQ(record.gameTypeText, nullptr);
  EXPECT_EQ(record.accessoryNames[3], nullptr);
  EXPECT_EQ(record.vunkClass, 0);

  WithOnlineScreens([](OnlineScreens& o) {
    GridList* grid = MakeGrid(o);
    ASSERT_NE(grid, nullptr);
    const uint32_t cells = Cell::StaticClass()->GetInstanceCount();
    GridItemStruct_AsyncGame orphan;  // no parent grid
    GridItemStruct_Text other;        // another grid type, with a parent
    other.owner = grid;
    EXPECT_FALSE(Cell::Create(nullptr));
    EXPECT_FALSE(Cell::Create(&orphan));
    EXPECT_FALSE(Cell::Create(&other));
    EXPECT_EQ(Cell::StaticClass()->GetInstanceCount(), cells) << "no cell was made";

    GridItemStruct_AsyncGame record;
    record.gameId = 77;
    Cell* cell = AddCell(o, grid, record);
    ASSERT_NE(cell, nullptr) << "grid type 7 makes the match's cell";
    EXPECT_EQ(cell->GetGameId(), 77);
    EXPECT_EQ(grid->GetItemCount(), 1u);
  });
}

TEST(AsyncGameCell, TextsAreLookedUpAsKeysOrShownAsTheyStandAndTheStandingTextNeverShows) {
  struct Case {
    const char* what;
    bool keys;
    const char *gameType, *versus, *name, *standing, *turn;
    std::string upper, second;
  };
  const Case cases[] = {
      {"keys", true, "Test.Ranked", "Test.Versus", "Test.Bob", "Test.Winning", "Test.YourTurn", "[Ranked|vs|Bob]",
       "Your turn"},
      {"as they stand", false, "Friendly", "v.", "Test.Bob", "Losing", "Their turn", "[Friendly|v.|Test.Bob]",
       "Their turn"},
      // A name's markup is escaped, and its tokens stay: the name goes in last.
      {"a name with markup", false, "Ranked", "v.", "%COL(255,0,0)%%gametype%", "Losing", "x",
       "[Ranked|v.|%%COL(255,0,0)%%%%gametype%%]", "x"},
      {"nothing", true, nullptr, nullptr, nullptr, nullptr, nullptr, "[||]", ""},
      {"nothing as it stands", false, nullptr, nullptr, nullptr, nullptr, nullptr, "[||]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          GridList* grid = MakeGrid(o);
          ASSERT_NE(grid, nullptr);
          GridItemStruct_AsyncGame record;
          record.textsAreKeys = c.keys ? 1 : 0;
          record.gameTypeText = c.gameType;
          record.versusText = c.versus;
          record.opponentName = c.name;
          record.standingText = c.standing;
          record.turnText = c.turn;
          Cell* cell = AddCell(o, grid, record);
          ASSERT_NE(cell, nullptr);
          EXPECT_EQ(Text(cell->GetUpperText()), c.upper);
          EXPECT_EQ(Text(cell->GetLeftText()), c.second);
          // The standing text is kept, and no text of the cell shows it.
          const std::vector<std::string> shown = ShownTexts(cell);
          EXPECT_EQ(shown, (std::vector<std::string>{c.upper, c.second}));
          if (c.standing) {
            EXPECT_FALSE(cell->GetStandingText().IsEmpty());
            for (const std::string& t : shown) EXPECT_EQ(t.find(cell->GetStandingText().c_str()), std::string::npos) << t;
          }
        },
        CellTexts());
  }
}

TEST(AsyncGameCell, TheLinesComeWithTheFirstSizeChangeAndThePreviewWithTheLogicUpdateAfterThem) {
  WithOnlineScreens([](OnlineScreens& o) {
    GridList* grid = MakeGrid(o);
    ASSERT_NE(grid, nullptr);
    GridItemStruct_AsyncGame record;
    record.name = "Game1";
    record.textsAreKeys = 0;
    record.turnText = "Your turn";
    record.vunkClass = 2;
    record.vunkPose = 5;
    record.accessoryNames[0] = "Hat001";
    record.accessoryNames[3] = "Skin001";
    ZelPtr<BaseGridItem> item = grid->CreateItem(&record);
    Cell* cell = Cell::Cast(item.Get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetUpperText(), nullptr);
    EXPECT_EQ(cell->GetPreview(), nullptr);
    EXPECT_TRUE(cell->IsPreviewPending()) << "no preview before the lines";

    // The frame's logic update comes first: the size change of its graphic update makes the
    // lines, and the preview waits for the next logic update.
    o.ui.Frame();
    ASSERT_NE(cell->GetUpperText(), nullptr);
    ASSERT_NE(cell->GetLeftText(), nullptr);
    EXPECT_EQ(cell->GetPreview(), nullptr);
    EXPECT_FALSE(cell->IsPreviewPending());
    o.ui.Frame();
    Q7_VunkControl* preview = cell->GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(cell->IsPreviewPending());

    const float W = cell->GetWidth(), H = cell->GetHeight();
    ASSERT_FLOAT_EQ(W, 400);
    ASSERT_FLOAT_EQ(H, 100);
    struct Expected {
      BaseWindow* part;
      float x, y, width, height;
    };
    const Expected made[] = {{cell->GetUpperText(), 0.025f * W, 0.25f * H, W - 0.5f * H, 0.4f * H},
                             {cell->GetLeftText(), 0.025f * W, -0.25f * H, 0.6f * W, 0.4f * H},
                             {preview, W / -1.95f, -0.1f * H, 0.9f * H, 0.9f * H}};
    for (const Expected& e : made) {
      SCOPED_TRACE(e.part->GetName().c_str());
      EXPECT_EQ(e.part->GetParent(), cell);
      EXPECT_FLOAT_EQ(e.part->GetPosition().x, e.x);
      EXPECT_FLOAT_EQ(e.part->GetPosition().y, e.y);
      EXPECT_FLOAT_EQ(e.part->GetSize().x, e.width);
      EXPECT_FLOAT_EQ(e.part->GetSize().y, e.height);
    }
    EXPECT_STREQ(cell->GetUpperText()->GetName().c_str(), "upperText");
    EXPECT_STREQ(cell->GetLeftText()->GetName().c_str(), "leftText");
    EXPECT_STREQ(preview->GetName().c_str(), "Vunk1");
    for (Q7_StaticText* line : {cell->GetUpperText(), cell->GetLeftText()}) {
      EXPECT_EQ(line->GetRenderLayer(), line->ResolveSceneBin(30));
      EXPECT_FLOAT_EQ(line->GetTextTilt(), 0);
      EXPECT_EQ(line->GetColourSet(), 2) << "the cell's own colour set";
      EXPECT_TRUE(line->IsShown());
    }
    EXPECT_EQ(preview->GetRenderLayer(), preview->ResolveSceneBin(30));
    EXPECT_EQ(preview->GetVunkClass(), 2u);
    EXPECT_EQ(preview->GetIdleGroup(), 5u) << "the pose";
    EXPECT_STREQ(preview->GetAccessory(Q7_VunkControl::kSlotHat).c_str(), "Hat001");
    EXPECT_TRUE(preview->GetAccessory(Q7_VunkControl::kSlotGlasses).IsEmpty());
    EXPECT_STREQ(preview->GetAccessory(Q7_VunkControl::kSlotFace).c_str(), "Skin001");
    EXPECT_TRUE(preview->IsShownFlag());

    // A later size change places all three again, the upper line further right.
    cell->SetSize(300, 60);
    o.ui.Frames(2);
    EXPECT_EQ(cell->GetPreview(), preview) << "made once";
    const Expected relaid[] = {{cell->GetUpperText(), 0.075f * 300, 0.25f * 60, 300 - 0.5f * 60, 0.4f * 60},
                               {preview, 300 / -1.95f, -0.1f * 60, 0.9f * 60, 0.9f * 60}};
    for (const Expected& e : relaid) {
      SCOPED_TRACE(e.part->GetName().c_str());
      EXPECT_FLOAT_EQ(e.part->GetPosition().x, e.x);
      EXPECT_FLOAT_EQ(e.part->GetPosition().y, e.y);
      EXPECT_FLOAT_EQ(e.part->GetSize().x, e.width);
      EXPECT_FLOAT_EQ(e.part->GetSize().y, e.height);
    }
    EXPECT_FLOAT_EQ(cell->GetLeftText()->GetSize().x, 0.6f * 300);
    EXPECT_FLOAT_EQ(cell->GetLeftText()->GetSize().y, 0.4f * 60);

    // Hidden, every part goes with the cell.
    cell->SetVisible(false);
    o.ui.Frames(1);
    EXPECT_FALSE(cell->GetUpperText()->IsShown());
    EXPECT_FALSE(cell->GetLeftText()->IsShown());
    EXPECT_FALSE(preview->IsShownFlag());
  });
}

// The colour set both lines show.
int32_t LinesSet(Cell* cell) {
  const int32_t upper = cell->GetUpperText()->GetColourSet();
  EXPECT_EQ(cell->GetLeftText()->GetColourSet(), upper);
  return upper;
}

TEST(AsyncGameCell, FlashingRunsThroughAsManyPhasesAsAFramesTimeHolds) {
  // From the start of a highlighted phase of 500 ms (the plain one 250 ms), one frame of each
  // length: the phase it ends in and what is left of that phase.
  struct Case {
    uint32_t frameMs;
    bool highlighted;
    uint32_t left;
  };
  const Case cases[] = {
      {900, true, 350},      // 500 highlighted, 250 plain, 150 of the next 500
      {500, true, 0},        // the whole phase: it changes on the next frame
      {501, false, 249},
      {750, false, 0},
      {751, true, 499},
      {3 * 750, false, 0},   // three whole cycles end where the first one did
      {4 * 750 + 900, true, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameMs);
    WithOnlineScreens([&](OnlineScreens& o) {
      GridList* grid = MakeGrid(o);
      ASSERT_NE(grid, nullptr);
      GridItemStruct_AsyncGame record;
      Cell* cell = AddCell(o, grid, record);
      ASSERT_NE(cell, nullptr);
      ASSERT_NE(cell->GetUpperText(), nullptr);
      cell->SetFlashing(true);
      EXPECT_TRUE(cell->IsHighlighted());
      EXPECT_EQ(cell->GetFlashCountdown(), 500u);
      EXPECT_EQ(LinesSet(cell), 13);
      o.ui.Frame(c.frameMs);
      EXPECT_TRUE(cell->IsFlashing());
      EXPECT_EQ(cell->IsHighlighted(), c.highlighted);
      EXPECT_EQ(cell->GetFlashCountdown(), c.left);
      EXPECT_EQ(LinesSet(cell), c.highlighted ? 13 : 2);
    });
  }
}

TEST(AsyncGameCell, FlashingOnTwiceChangesNothingAndOffLeavesTheCellsOwnColourSet) {
  // Switched off after a frame of each length: in the highlighted and in the plain phase.
  for (const uint32_t frameMs : {100u, 600u}) {
    SCOPED_TRACE(frameMs);
    WithOnlineScreens([&](OnlineScreens& o) {
      GridList* grid = MakeGrid(o);
      ASSERT_NE(grid, nullptr);
      GridItemStruct_AsyncGame record;
      record.colourSet = 7;  // the cell's own, not the default
      Cell* cell = AddCell(o, grid, record);
      ASSERT_NE(cell, nullptr);
      cell->SetFlashing(true);
      o.ui.Frame(frameMs);
      const bool highlighted = cell->IsHighlighted();
      const uint32_t left = cell->GetFlashCountdown();
      const int32_t set = LinesSet(cell);
      EXPECT_EQ(highlighted, frameMs < 500);
      cell->SetFlashing(true);
      EXPECT_EQ(cell->IsHighlighted(), highlighted);
      EXPECT_EQ(cell->GetFlashCountdown(), left) << "the phase is not restarted";
      EXPECT_EQ(LinesSet(cell), set);

      cell->SetFlashing(false);
      EXPECT_FALSE(cell->IsFlashing());
      EXPECT_FALSE(cell->IsHighlighted());
      EXPECT_EQ(LinesSet(cell), 7);
      o.ui.Frame(1000);
      EXPECT_EQ(LinesSet(cell), 7) << "no phases while off";
    });
  }
}

TEST(AsyncGameCell, FlashingBeforeTheLinesExistKeepsTheTimingAndTheLinesStartInTheCellsSet) {
  WithOnlineScreens([](OnlineScreens& o) {
    GridList* grid = MakeGrid(o);
    ASSERT_NE(grid, nullptr);
    GridItemStruct_AsyncGame record;
    record.name = "Game1";
    ZelPtr<BaseGridItem> item = grid->CreateItem(&record);
    Cell* cell = Cell::Cast(item.Get());
    ASSERT_NE(cell, nullptr);
    cell->SetFlashing(true);  // as the games screen does, right after the add
    o.ui.Frame(20);  // the cell's first graphic update: no time has passed for it yet
    ASSERT_NE(cell->GetUpperText(), nullptr);
    EXPECT_TRUE(cell->IsHighlighted());
    EXPECT_EQ(cell->GetFlashCountdown(), 500u);
    EXPECT_EQ(LinesSet(cell), 2) << "made in the cell's own set";
    o.ui.Frame(20);
    EXPECT_EQ(cell->GetFlashCountdown(), 480u);
    o.ui.Frame(500);  // into the plain phase
    EXPECT_FALSE(cell->IsHighlighted());
    EXPECT_EQ(LinesSet(cell), 2);
    o.ui.Frame(250);  // into the highlighted one: the lines take its set
    EXPECT_TRUE(cell->IsHighlighted());
    EXPECT_EQ(cell->GetFlashCountdown(), 480u);
    EXPECT_EQ(LinesSet(cell), 13);
  });
}

TEST(AsyncGameCell, AFlashPeriodOfZeroStaysInItsPhaseAndTheUpdateReturns) {
  WithOnlineScreens([](OnlineScreens& o) {
    GridList* grid = MakeGrid(o);
    ASSERT_NE(grid, nullptr);
    GridItemStruct_AsyncGame record;
    record.flashPeriod = 0;
    Cell* cell = AddCell(o, grid, record);
    ASSERT_NE(cell, nullptr);
    cell->SetFlashing(true);
    for (const uint32_t frameMs : {20u, 1u, 5000u}) {
      o.ui.Frame(frameMs);
      EXPECT_TRUE(cell->IsHighlighted());
      EXPECT_EQ(cell->GetFlashCountdown(), 0u);
      EXPECT_EQ(LinesSet(cell), 13);
    }
  });
}

}  // namespace
}  // namespace OnlineScreensTest
