/*
 * Builds a panel over the match with a title, an info line, a close button and one row of card
 * cells filled from CardsMan's list of played cards. Initialize takes the match overlay, then
 * makes edges, controls, cells and navigation in that order, since each step refers by name or
 * pointer to what the one before it made. A press on a cell leads to OnCardPressed, which
 * remembers the cell and pushes another screen; CleanUp gives back the back handler, the prompt
 * count, the dimmer and the pause.
 */
#include "VunksVUD/Screens/Cards/CardsInPlayScreen.h"

#include <tuple>

#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Cards/CardDetailScreen.h"
#include "VunksVUD/Screens/Cards/CardScreenParts.h"
#include "VunksVUD/Screens/Cards/ScrapCardScreen.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"

ZEL_CLASS_RECORD(CardsInPlayScreen, "CardsInPlayScreen", CLSID_CardsInPlayScreen, &g_VunksVUDUnit, 0);
XEntityClass CardsInPlayScreen::s_Class(&s_CardsInPlayScreen_Record, BaseScreen::StaticClass(),
                                        &ZelFactory<CardsInPlayScreen>);

namespace {
using Self = CardsInPlayScreen;
// A card 100 units high is about 79 wide.
constexpr float kCardAspect = 0.79296875f;  // width over height
constexpr uint32_t kViewedSound = 160;
constexpr uint32_t kCardsPerTeam = 3;
}  // namespace

void CardsInPlayScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {"Text.Cards.Title1", "Text.Cards.Title2", "Text.Cards.Title3"}) keys.emplace_back(key);
}

CardsInPlayScreen::CardsInPlayScreen() { SetInstance(this); }

CardsInPlayScreen::~CardsInPlayScreen() {
  // The instance is cleared only if it is still this object, so that a newer overlay that has
  // registered itself meanwhile is not lost. CleanUp makes the same test.
  if (GetInstance() == this) SetInstance(nullptr);
}

// Creates the panel's edges and the areas inside it, from the outside in. The grid takes what the
// title above and the info line below leave free, so a change to either of them moves the grid
// too.
void CardsInPlayScreen::BuildEdges() {
  m_Edges.push_back(FindOrCreateFixedEdge("InPlayOffscreen_Bottom", "BOTTOM", -2.0f));
  constexpr uint32_t V = kEdgeAxis_Vertical, H = kEdgeAxis_Horizontal;
  using Row = std::tuple<const char*, const char*, const char*, const char*, float, float, uint32_t>;
  const char* pt = "CardsPanelEdge_Top";
  const char* pb = "CardsPanelEdge_Bottom";
  const char* pl = "CardsPanelEdge_Left";
  const char* pr = "CardsPanelEdge_Right";
  // The order of the rows matters: a row looks its base, from and to edges up by name, so they
  // must exist before it. TitleTextEdge_Right, for example, measures from TitleTextEdge_Left and
  // has to follow it. The close button's left and right edges take their fractions from the
  // panel's height, as its top and bottom do, so that both of its sides come to 0.04 + 0.125 =
  // 0.165 of that height.
  for (const auto& [name, base, from, to, fraction, multiplier, axis] : std::initializer_list<Row>{
           {pt, "InPlayOffscreen_Bottom", "BOTTOM", "TOP", 0.8f, 0.0f, V},
           {pb, pt, "BOTTOM", "TOP", -0.6f, 1.0f, V},
           {pl, "LEFT", "RIGHT", "LEFT", 0.15f, 1.0f, H},
           {pr, "RIGHT", "RIGHT", "LEFT", -0.15f, 1.0f, H},
           {"CloseEdge_Top", pt, pb, pt, 0.04f, 1.0f, V},
           {"CloseEdge_Bottom", pt, pb, pt, -0.125f, 1.0f, V},
           {"CloseEdge_Left", pl, pb, pt, -0.04f, 1.0f, H},
           {"CloseEdge_Right", pl, pb, pt, 0.125f, 1.0f, H},
           {"TitleTextEdge_Top", pt, pb, pt, -0.05f, 1.0f, V},
           {"TitleTextEdge_Bottom", "TitleTextEdge_Top", pb, pt, -0.14f, 1.0f, V},
           {"TitleTextEdge_Left", "CloseEdge_Right", pr, pl, 0.03f, 1.0f, H},
           {"TitleTextEdge_Right", pr, "TitleTextEdge_Left", pl, -1.0f, 1.0f, H},
           {"InfoTextEdge_Bottom", pb, pb, pt, 0.05f, 1.0f, V},
           {"InfoTextEdge_Top", "InfoTextEdge_Bottom", pb, pt, 0.11f, 1.0f, V},
           {"InfoTextEdge_Left", pl, pr, pl, 0.03f, 1.0f, H},
           {"InfoTextEdge_Right", pr, pr, pl, -0.03f, 1.0f, H},
           {"GridEdge_Top", "TitleTextEdge_Bottom", pb, pt, -0.015f, 1.0f, V},
           {"GridEdge_Bottom", "InfoTextEdge_Top", pb, pt, 0.015f, 1.0f, V},
           {"GridEdge_Left", pl, pr, pl, 0.03f, 1.0f, H},
           {"GridEdge_Right", pr, pr, pl, -0.03f, 1.0f, H}})
    m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, multiplier, axis));
  // The edge debug view tells the close, title, info and grid edges apart.
  const std::pair<const char*, uint32_t> colours[] = {{"CloseEdge", 0xff4040ffu}, {"TitleTextEdge", 0x40ff40ffu},
                                                      {"InfoTextEdge", 0x4040ffffu}, {"GridEdge", 0xffff40ffu}};
  // The edges are found again by name, so this has to come after the rows above have made them.
  for (const auto& [prefix, rgba] : colours)
    for (const char* side : {"_Top", "_Bottom", "_Left", "_Right"})
      ScreenEdgeManager::SetEdgeDebugColour(ScreenEdgeManager::FindEdge((std::string(prefix) + side).c_str()), rgba);
}

// The edges come first because the controls name them, and the panel comes before the controls
// because they carry its index in screenIndex.
void CardsInPlayScreen::BuildLayout() {
  BuildEdges();
  // It rises from below the display.
  m_Panel = AddSlidingCardPanel(*this, kPanelName, "CardsPanelEdge_Top", "CardsPanelEdge_Bottom",
                                "CardsPanelEdge_Left", "CardsPanelEdge_Right", "CardsPanelEdge_Top");

  static constexpr int32_t kCross[] = {kCloseGraphic};
  ScreenControlStruct_StaticGraphic close;
  close.name = kCloseName;
  close.screenIndex = m_Panel;
  close.topEdge = "CloseEdge_Top";
  close.bottomEdge = "CloseEdge_Bottom";
  close.leftEdge = "CloseEdge_Left";
  close.rightEdge = "CloseEdge_Right";
  close.sceneBin = 28;
  close.colourSet = 9;
  close.graphicIds = kCross;
  close.graphicCount = 1;
  close.callback = GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::CloseAndShowPreviousScreen, this);
  m_Close = AddControl(&close);
  // The back key closes it too; the handler goes with the screen, so that an overlay made again
  // after a covering screen leaves no handler bound to the one destroyed.
  if (FrontendMan* man = FrontendMan::GetInstance())
    m_BackHandler = man->PushBackHandler(
        GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::CloseAndShowPreviousScreen, this));

  // Makes one line of text on the panel. The prefixed edges are a local whose strings the
  // description points at, so AddControl has to be called before the lambda returns. The tilt is
  // used as a range to both sides: 0.02 gives -0.02 to 0.02, and 0 keeps the text level.
  const auto text = [this](const char* name, const char* prefix, const char* font, const char* key, float tilt) {
    ScreenControlStruct_StaticText t;
    t.name = name;
    t.screenIndex = m_Panel;
    const PrefixedEdges edges(prefix);
    edges.SetOn(t);
    t.textSizeEdge = font;
    t.sceneBin = 28;
    t.colourSet = 2;
    t.text = key;
    t.lookUp = 1;
    t.rotationMin = t.textTiltMin = -tilt;
    t.rotationMax = t.textTiltMax = tilt;
    return AddControl(&t);
  };
  m_Title = text("Title", "TitleTextEdge", "MediumFont", "Text.Cards.Title1", 0.02f);
  const CommonGameData* data = CommonGameData::GetInstance();
  // The info line depends on whether the active pad's input method needs a confirm to end the
  // turn; without game data, pad 0 is asked.
  const bool confirm = CommonGameData::InputMethodNeedsEndTurnConfirm(
      CommonGameData::GetInputMethod(data ? data->GetActivePad() : 0));
  m_Info = text("Info", "InfoTextEdge", "SmallFont", confirm ? "Text.Cards.Title3" : "Text.Cards.Title2", 0.0f);

  ScreenControlStruct_GridBox grid;
  grid.name = kGridName;
  grid.screenIndex = m_Panel;
  grid.topEdge = "GridEdge_Top";
  grid.bottomEdge = "GridEdge_Bottom";
  grid.leftEdge = "GridEdge_Left";
  grid.rightEdge = "GridEdge_Right";
  grid.textSizeEdge = "MediumFont";
  grid.colourSet = 0;
  grid.sceneBin = 27;
  // One row; the columns follow from the cell's width over its height, the card's proportion
  // for a face that takes 0.8 of the cell's height.
  grid.sizingMode = 1;
  grid.rowsOrAspect = 1.0f;
  // Here columns holds a proportion, not a count: (0.8 + 0.05) * 0.79296875 is about 0.674, so a
  // cell 100 units high is about 67 wide.
  grid.columns = (0.8f + 0.05f) * kCardAspect;
  const float height = ScreenEdgeManager::FindEdgePosition("GridEdge_Top") - ScreenEdgeManager::FindEdgePosition("GridEdge_Bottom");
  // The absolute value keeps the gap positive whichever way the vertical axis runs.
  grid.horizontalSpacing = grid.verticalSpacing = 0.05f * (height < 0.0f ? -height : height);
  grid.scrollDirection = 0;
  m_Grid = ZelPtr<GridList>(GridList::Cast(AddControl(&grid).Get()));
  BuildCells();
}

// Fills the row with the cards in play, then pads it with empty cells. Ids run on without gaps,
// because an entry that is skipped uses none up: of four entries with one out of play, the cells
// get ids 0, 1 and 2, and with two teams the empty ones get 3, 4 and 5.
void CardsInPlayScreen::BuildCells() {
  if (!m_Grid) return;
  CardsMan* cards = CardsMan::GetInstance();
  const auto cell = [this](uint32_t id, int32_t card, int32_t team, bool used) {
    GridItemStruct_Card c = MatchCardCell(id, card, team, true, used);
    c.tapCallback = GenericCallback::OneParam<Self, uint32_t>::Make(&Self::OnCardPressed, this, id);
    m_Grid->CreateItem(&c);
  };
  uint32_t id = 0;
  if (cards) {
    const uint32_t count = cards->GetNumPlayedCards();
    const CardsMan::PlayedCardEntry* list = cards->CopyPlayedCardList();
    for (uint32_t i = 0; list && i < count; ++i) {
      const CardsMan::PlayedCardEntry& entry = list[i];
      // Negative values have to go before the casts below, which would turn -1 into a huge
      // unsigned index.
      if (entry.card < 0 || entry.team < 0) continue;
      const auto card = static_cast<uint32_t>(entry.card), team = static_cast<uint32_t>(entry.team);
      if (!cards->IsCardActive(card, team)) continue;  // taken out of play
      // A card whose effect is over but that is still active stays in the row, with the used mark.
      cell(id++, entry.card, entry.team, cards->IsCardFinished(card, team));
    }
  }
  // Room for every team's full set of cards.
  const TeamLogic* teams = TeamLogic::GetInstance();
  // Without team logic one team is assumed, which gives three cells. If more cards are in play
  // than this, no empty cell is added and no card is dropped.
  const uint32_t cells = kCardsPerTeam * (teams ? teams->GetNumTeams() : 1);
  while (id < cells) cell(id++, 0, -1, false);
}

// Starts from a cleared map and links the grid and the close button to each other. The names must
// match those given to the controls in BuildLayout.
void CardsInPlayScreen::BuildNavigation() {
  BasePanel* panel = GetPanel(m_Panel);
  if (!panel) return;
  ControlNavigationMap& map = panel->GetNavigation();
  map.Clear();
  map.AddWindow(panel);
  map.AddEntry(kGridName);
  map.SetLinks(kGridName, "UL", kCloseName, kCloseName);
  map.SetSelected("GridBox,CloseButton");
  if (m_Close) {
    map.AddEntry(kCloseName);
    map.SetLinks(kCloseName, "DR", kGridName, kGridName);
    map.SetShortcutButton(kCloseName, static_cast<int32_t>(kPadBackButton));
  }
}

void CardsInPlayScreen::Initialize() {
  BaseScreen::Initialize();
  EnterMatchOverlay();
  HideMatchActionButtons();
  BuildLayout();
  ShowPanel(m_Panel);
  const int32_t remembered = GetRememberedCell();
  if (m_Grid && remembered >= 0) {
    // The remembered value is a cell id, not a position, and a negative one means none. The row
    // has been built anew and may be shorter than before, so an index outside the item count is
    // dropped and the selection left alone.
    const uint32_t index = m_Grid->IndexOfId(static_cast<uint32_t>(remembered));
    if (index < m_Grid->GetItemCount()) m_Grid->SetSelectedIndex(index, true);
  }
  BuildNavigation();
}

// Polls the active pad's back button at each update, beside the back handler that BuildLayout
// pushed. Closing may destroy the screen, so no member is touched after it.
uint32_t CardsInPlayScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  const CommonGameData* data = CommonGameData::GetInstance();
  ExternalPads* pads = ExternalPads::GetInstance();
  if (pads && pads->TakeButton(CommonGameData::GetInputMethod(data ? data->GetActivePad() : 0), kPadBackButton, true))
    CloseAndShowPreviousScreen();
  return 20;
}

// Undoes Initialize. The control pointers are dropped before the base class cleans up, the edges
// are held until it has finished, and the pause is released last.
void CardsInPlayScreen::CleanUp() {
  if (GetInstance() == this) SetInstance(nullptr);
  if (FrontendMan* man = FrontendMan::GetInstance(); man && m_BackHandler >= 0)
    man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandler));
  // With -1 here a second clean-up does not remove a handler that is no longer this screen's.
  m_BackHandler = -1;
  m_Close.Reset();
  m_Title.Reset();
  m_Info.Reset();
  m_Grid.Reset();
  LeaveMatchOverlayBeforeCleanUp();
  BaseScreen::CleanUp();
  m_Edges.clear();
  LeaveMatchOverlayAfterCleanUp();
}

// Everything needed from the cell is read into locals before a screen is pushed, since the cell
// goes with this overlay.
void CardsInPlayScreen::OnCardPressed(uint32_t id) {
  auto* cell = Q7_CardGridItem::Cast(m_Grid ? m_Grid->FindItemById(id) : nullptr);
  if (!cell) return;
  const int32_t card = cell->Face().GetCard();
  const int32_t team = cell->GetOwnerTeam();
  if (card <= 0 || team < 0) return;  // an empty cell
  // This has to be stored before the push, so that the overlay made afterwards can select the cell
  // again in Initialize.
  RememberCell(static_cast<int32_t>(id));
  const bool used = cell->Face().IsUsed();
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const TeamLogic* teams = TeamLogic::GetInstance();
  const CardsMan* cards = CardsMan::GetInstance();
  // Both pushes destroy this screen: nothing of it is touched after them.
  const auto played = static_cast<uint32_t>(card), owner = static_cast<uint32_t>(team);
  if (const auto play = GetUiHooks().playMiscSound) play(kViewedSound);
  // Scrapping needs all of these at once: the hand-over state, a step other than the one in which
  // cards take effect, a card of the team in play, and an effect still running. If one fails, or
  // one of the managers is missing, the press shows the detail screen. Another team's running card
  // therefore gives details even at the start of a turn.
  if (logic && logic->GetMainState() == kHandOverState && logic->GetSubState() != kCardsTakeEffectStep && teams &&
      teams->GetCurrentTeam() == owner && cards && !cards->IsCardFinished(played, owner))
    ScrapCardScreen::ScreenStackPush(card, owner, used);
  else
    CardDetailScreen::ScreenStackPush(card, owner, used);
}
