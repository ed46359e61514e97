// The results screen's three pages: which statistics become rows of which page, in which
// order and how each row is drawn, and the two flag pictures of a flag record. Every record a
// page takes leaves the screen's list, so the list keeps only what no step used.
#include <algorithm>

#include "VunksVUD/Screens/Results/Q7_PostRoundScreen.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace {

constexpr uint32_t kV = kEdgeAxis_Vertical;
constexpr uint32_t kH = kEdgeAxis_Horizontal;
constexpr uint32_t kColourDefault = 0, kColourTextButton = 2, kColourStandardIcon = 9;
constexpr uint32_t kJustifyCentre = 0, kJustifyLeft = 4;
// At least this many rows' worth of space on the results page.
constexpr uint32_t kMinResultRows = 4;

// A text row of a page: colour set 2, cell id 0, the text as it stands.
ZelPtr<BaseGridItem> AddTextRow(GridList* grid, const char* text, uint32_t justification, const char* font) {
  // Without a grid the row is dropped and an empty pointer comes back. The page builders still
  // erase the record in that case, so a failed grid does not leave its rows in the screen's list.
  if (!grid) return {};
  GridItemStruct_Text desc;
  desc.text = text;
  desc.lookUp = 0;
  desc.justification = justification;
  desc.colourSet = kColourTextButton;
  desc.itemId = 0;
  desc.textSizeEdge = font;
  return grid->CreateItem(&desc, GridList::kAppend);
}

}  // namespace

// Grid and slider share the top edge and end at btnTop; the slider takes the strip between the
// grid's right edge and donkeyLeft. The edges are given by name, so one made for a single page,
// such as gridFloatingRight2, has to be created before this call.
ZelPtr<GridList> Q7_PostRoundScreen::AddPageGrid(const char* gridName, const char* sliderName, const char* top,
                                                const char* left, const char* right, float rows,
                                                BaseWindow*& slider) {
  ScreenControlStruct_GridBox grid;
  grid.name = gridName;
  grid.screenIndex = kRootIndex;
  grid.sceneBin = 27;
  grid.colourSet = kColourDefault;
  grid.textSizeEdge = "MediumFont";
  grid.topEdge = top;
  grid.bottomEdge = "btnTop";
  grid.leftEdge = left;
  grid.rightEdge = right;
  grid.sizingMode = 0;
  grid.rowsOrAspect = rows;
  grid.columns = 1.0f;
  grid.horizontalSpacing = grid.verticalSpacing = 1.0f;
  grid.scrollDirection = 1;
  ZelPtr<GridList> list(GridList::Cast(AddControl(&grid).Get()));

  ScreenControlStruct_SliderControl bar;
  bar.name = sliderName;
  bar.screenIndex = kRootIndex;
  bar.sceneBin = 27;
  bar.colourSet = kColourDefault;
  bar.topEdge = top;
  bar.bottomEdge = "btnTop";
  bar.leftEdge = right;
  bar.rightEdge = "donkeyLeft";
  bar.referenceEdge = right;
  bar.sizeValue = 20.0f;
  bar.boxStyle = 4;
  const ZelPtr<BaseWindow> made = AddControl(&bar);
  slider = made.Get();
  // The slider is handed back through the reference even when this connection is not made, which
  // needs both the slider type and a grid.
  if (auto* s = dynamic_cast<BaseSliderControl*>(made.Get()); s && list) list->Connect(s, true);
  return list;
}

// The builders take disjoint kinds of record, so none can use up another's rows. BuildFlags also
// re-anchors the victory text, which BuildResultsPage may already have emptied and hidden.
void Q7_PostRoundScreen::BuildPages() {
  BuildResultsPage();
  BuildStatisticsPage();
  BuildCardsPage();
  BuildFlags();
}

void Q7_PostRoundScreen::BuildResultsPage() {
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const bool donkey = logic && logic->WasGoldenDonkeyUsed();
  // Counted before the loop below erases these records, because the grid needs its row count when
  // it is made. Two result rows give 4, six give 6; ranked and grade cells are not counted.
  const uint32_t resultRows = static_cast<uint32_t>(
      std::count_if(m_Stats.begin(), m_Stats.end(), [](const FrontendMan::Stat& s) { return s.kind == kStatResultRow; }));
  m_ResultsRowCount = std::max(resultRows, kMinResultRows);
  m_ResultsGrid = AddPageGrid("missionStats", "missionStatsSlider", "timeTop", "gridLeft", "gridFloatingRight",
                              donkey ? 1.0f : static_cast<float>(m_ResultsRowCount), m_ResultsSlider);
  // With the victory text hidden, the grid's top moves up to vicTop, so the rows use the space the
  // text would have taken.
  if (m_HideVictoryText) {
    if (m_ResultsGrid) m_ResultsGrid->m_Anchor.SetTopEdge("vicTop");
    if (Q7_StaticText* victory = Q7_StaticText::Cast(m_VictoryText.Get())) victory->SetText("", false);
    Show(m_VictoryText.Get(), false);
  }

  if (donkey) {
    // Only the Zozodo Vavozu's row: the results records stay in the list and show nowhere.
    GridItemStruct_Text desc;
    desc.name = "GoldenDonkeyMultiText";
    // The other cells on this page that set an id use 0, so 9999 tells this row apart.
    desc.itemId = kGoldenDonkeyRowId;
    desc.text = "FEText.LeDonk.Used";
    desc.lookUp = 1;
    desc.justification = kJustifyCentre;
    desc.colourSet = kColourTextButton;
    desc.textSizeEdge = "MediumFont";
    if (m_ResultsGrid) m_ResultsGrid->CreateItem(&desc, GridList::kAppend);
    m_GoldenDonkeyUsed = true;
    // Leaving here skips the ranked record too, so no score cell is stored and the rank text is
    // not marked pending.
    return;
  }
  // One pass over three kinds, so their cells keep the list's order. A taken record breaks out of
  // the switch to the erase, which yields the next iterator; any other kind advances and continues
  // the loop, staying in the list.
  for (auto it = m_Stats.begin(); it != m_Stats.end();) {
    switch (it->kind) {
      case kStatRankedRow: {
        const ZelPtr<BaseGridItem> cell = AddTextRow(m_ResultsGrid.Get(), it->text.c_str(), kJustifyLeft, "SSmallFont");
        // The cell is kept so that its text can be filled in later. If there were several ranked
        // records, the last one's cell would be the one kept.
        m_ScoreCell = ZelPtr<BaseWindow>(cell.Get());
        m_RankTextPending = true;
        break;
      }
      case kStatGrade: {
        GridItemStruct_Grade desc;
        desc.name = "GradeGridItem";
        desc.colourSet = kColourDefault;
        desc.itemId = 0;
        desc.textSizeEdge = "SmallFont";
        // The value packs two bytes: the lowest is the star count, and a non-zero second one turns
        // the crate on. 0x0103 gives 3 stars and a crate, 0x0002 gives 2 stars and none.
        desc.stars = static_cast<uint8_t>(it->value & 0xFF);
        desc.coinCrate = (it->value >> 8 & 0xFF) != 0 ? 1 : 0;
        if (m_ResultsGrid) m_ResultsGrid->CreateItem(&desc, GridList::kAppend);
        break;
      }
      case kStatResultRow:
        AddTextRow(m_ResultsGrid.Get(), ColouredRowText(it->text, it->value).c_str(), kJustifyLeft, "SSmallFont");
        break;
      default: ++it; continue;
    }
    it = m_Stats.erase(it);
  }
}

void Q7_PostRoundScreen::BuildStatisticsPage() {
  m_StatsGrid = AddPageGrid("statsScreen", "statsSlider", "topRowBottom", "griditemLeft", "gridItemFloatingEdge",
                            7.5f, m_StatsSlider);
  // Every plain row first, then every team row, each group in list order.
  for (const uint32_t kind : {static_cast<uint32_t>(kStatPlainRow), static_cast<uint32_t>(kStatTeamRow)})
    for (auto it = m_Stats.begin(); it != m_Stats.end();) {
      // A record of the other kind stays for the second pass. List order team A, plain B, team C
      // therefore becomes B, A, C on the page.
      if (it->kind != kind) {
        ++it;
        continue;
      }
      // A team row's value is its packed colour; a plain row's value is ignored.
      const XString text = kind == kStatTeamRow ? ColouredRowText(it->text, it->value) : it->text;
      AddTextRow(m_StatsGrid.Get(), text.c_str(), kJustifyCentre, nullptr);
      it = m_Stats.erase(it);
    }
}

void Q7_PostRoundScreen::BuildCardsPage() {
  // Sets the cards grid's right edge off from donkeyLeft by 5% of the left-to-right span, which
  // leaves that strip for the slider.
  Edge("gridFloatingRight2", kH, "donkeyLeft", "left", "right", -0.05f);
  m_CardsGrid = AddPageGrid("cardmissionStats", "cardStatsSlider", "topRowBottom", "griditemLeft",
                            "gridFloatingRight2", 7.5f, m_CardsSlider);
  for (auto it = m_Stats.begin(); it != m_Stats.end();) {
    if (it->kind != kStatCardRow) {
      ++it;
      continue;
    }
    AddTextRow(m_CardsGrid.Get(), it->text.c_str(), kJustifyCentre, nullptr);
    it = m_Stats.erase(it);
  }
}

void Q7_PostRoundScreen::BuildFlags() {
  // Takes the first flag record; a further one would stay in the list. Without one, the victory
  // text also keeps its anchors and justification.
  auto record = std::find_if(m_Stats.begin(), m_Stats.end(), [](const FrontendMan::Stat& s) { return s.kind == kStatFlags; });
  if (record == m_Stats.end()) return;
  // The top byte decides: 0x01000000 makes the first flag big, 0x02000000 leaves it small. It must
  // be read before the erase, which invalidates the iterator.
  const bool bigFirst = (record->value >> 24 & 0xFF) == 1;
  m_Stats.erase(record);
  Edge("BigFlagEdge_Left", kH, "gridFloatingRight", "left", "right", 0.015f);
  Edge("BigFlagEdge_Right", kH, "right", "left", "right", -0.025f);
  // Insets of 0.2 on both sides leave the small flag 60% of the big one's width: 60 units out of
  // 100. The big flag's edges must exist first.
  Edge("SmallFlagEdge_Left", kH, "BigFlagEdge_Left", "BigFlagEdge_Left", "BigFlagEdge_Right", 0.2f);
  Edge("SmallFlagEdge_Right", kH, "BigFlagEdge_Right", "BigFlagEdge_Left", "BigFlagEdge_Right", -0.2f);
  Edge("FirstFlagEdge_Top", kV, "vicTop", "top", "bot", -0.02f);
  Edge("FirstFlagEdge_Bottom", kV, "top", "top", "bot", -0.45f);
  Edge("SecondFlagEdge_Top", kV, "top", "top", "bot", -0.47f);
  // The offset is one full height of the first flag, so both flags are equally tall. The 0.45 and
  // 0.47 above leave a gap of 2% of the top-to-bottom span between them.
  Edge("SecondFlagEdge_Bottom", kV, "SecondFlagEdge_Top", "FirstFlagEdge_Top", "FirstFlagEdge_Bottom", -1.0f);
  // Both flags show the graphic table's first entry: what the record stands for is not settled.
  static constexpr int32_t kFlagGraphics[] = {0};
  auto flag = [&](const char* name, const char* top, const char* bottom, const char* left, const char* right) {
    ScreenControlStruct_StaticGraphic desc;
    FillGraphic(desc, name, kFlagGraphics, 30, top, bottom, left, right);
    desc.colourSet = kColourStandardIcon;
    (void)AddControl(&desc);
  };
  // The choice changes the width alone; the top and bottom edges are the same either way. The
  // second flag is small in both cases.
  flag("Country1", "FirstFlagEdge_Top", "FirstFlagEdge_Bottom", bigFirst ? "BigFlagEdge_Left" : "SmallFlagEdge_Left",
       bigFirst ? "BigFlagEdge_Right" : "SmallFlagEdge_Right");
  flag("Country2", "SecondFlagEdge_Top", "SecondFlagEdge_Bottom", "SmallFlagEdge_Left", "SmallFlagEdge_Right");
  // The flags start just right of gridFloatingRight, so the text is confined to the left of that
  // edge to keep the two apart.
  if (m_VictoryText) {
    m_VictoryText->m_Anchor.SetLeftEdge("gridLeft");
    m_VictoryText->m_Anchor.SetRightEdge("gridFloatingRight");
  }
  if (Q7_StaticText* victory = Q7_StaticText::Cast(m_VictoryText.Get())) victory->SetJustification(kJustifyLeft);
}
