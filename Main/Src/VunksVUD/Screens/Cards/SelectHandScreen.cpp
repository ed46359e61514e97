/*
 * Lets the player fill a hand from the card collection, moving each card out of the collection as
 * it is taken. Initialize builds the edges, the deck and hand panels, the detail panel and the
 * navigation, and then refreshes the cells. A press on a cell opens the card large, with an action
 * that leads to TakeIntoHand or RemoveFromHand; both change the hand and the collection together,
 * refresh both grids and return through CloseDetail. The hand stays packed from slot 0, with -1 in
 * the free slots. Accept marks it as ready; without that mark, CleanUp returns its cards.
 */
#include "VunksVUD/Screens/Cards/SelectHandScreen.h"

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Cards/CardScreenParts.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/CardDetailPanel.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"

ZEL_CLASS_RECORD(SelectHandScreen, "SelectHandScreen", CLSID_SelectHandScreen, &g_VunksVUDUnit, 0);
XEntityClass SelectHandScreen::s_Class(&s_SelectHandScreen_Record, BaseHandScreen::StaticClass(),
                                       &ZelFactory<SelectHandScreen>);

namespace {
using Self = SelectHandScreen;
constexpr uint32_t kMenuTitleColourSet = 16;
constexpr float kCardAspect = 0.79296875f;  // width over height
constexpr const char* kDeckPanelName = "DeckPanel";
constexpr const char* kHandPanelName = "HandPanel";
constexpr const char* kSliderName = "DeckSlider";

CommonGameData* Data() { return CommonGameData::GetInstance(); }
// Without game data the answer is 0, so each card is treated as not owned.
uint32_t Count(int32_t card) { return Data() ? Data()->GetDeckCardCount(static_cast<uint32_t>(card)) : 0; }

// A card cell with the fixed values of this screen's cells.
GridItemStruct_Card CardCell(uint32_t id, int32_t card) {
  GridItemStruct_Card cell;
  cell.name = "PlayingCard";
  cell.itemId = id;
  cell.card = card;
  cell.view = 1;
  cell.enabled = 1;
  cell.blocked = 0;
  cell.used = 0;
  cell.ownerTeam = -1;
  cell.showOwnerPip = 0;
  cell.boxStyle = 0;  // the face is the cell's whole look
  return cell;
}

void SetCellEnabled(BaseGridItem* cell, bool enabled) {
  if (!cell) return;
  if (enabled)
    cell->Enable();
  else
    cell->Disable();
}

void PlaySound(uint32_t index) {
  // The hook may be unset, in which case the screen is simply silent.
  if (const auto play = GetUiHooks().playMiscSound) play(index);
}

bool IsAsyncMatch() {
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  return helper && helper->IsInAsyncMatch();
}
}  // namespace

void SelectHandScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {"FEText.YourDeck", "FEText.AddToHand", "FEText.RemoveFromHand", "FEText.Accept"})
    keys.emplace_back(key);
}

SelectHandScreen::SelectHandScreen() { SetSelectHand(this); }

SelectHandScreen::~SelectHandScreen() {
  // A newer screen may have registered itself by now, and its registration must survive the end of
  // this one.
  if (GetSelectHand() == this) SetSelectHand(nullptr);
}

void SelectHandScreen::BuildEdges() {
  const auto fixed = [this](const char* name, const char* base, float offset) {
    m_Edges.push_back(FindOrCreateFixedEdge(name, base, offset));
  };
  const auto relative = [this](const char* name, const char* base, const char* from, const char* to, float fraction,
                               float multiplier, uint32_t axis) {
    m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, multiplier, axis));
  };
  constexpr uint32_t V = kEdgeAxis_Vertical, H = kEdgeAxis_Horizontal;
  fixed("Offscreen_Top", "TOP", 10.0f);
  // The edges form chains, so their order counts. The deck's bottom edge hangs from Offscreen_Top
  // and its top edge from that bottom edge, then the title and grid edges follow. The hand's edges
  // likewise start at Offscreen_Bottom and run through HandPanelEdge_Top. Moving the first edge of
  // a chain carries the rest along.
  relative("DeckPanelEdge_Bottom", "Offscreen_Top", "BOTTOM", "TOP", -0.75f, 0.0f, V);
  relative("DeckPanelEdge_Top", "DeckPanelEdge_Bottom", "BOTTOM", "TOP", 0.7f, 1.0f, V);
  relative("DeckPanelEdge_Right", "RIGHT", "MarginHeight", nullptr, -3.0f, 1.0f, H);
  relative("DeckPanelEdge_Left", "LEFT", "MarginHeight", nullptr, 3.0f, 1.0f, H);
  relative("DeckTitleEdge_Top", "DeckPanelEdge_Top", "DeckPanelEdge_Bottom", "DeckPanelEdge_Top", -0.03f, 1.0f, V);
  relative("DeckTitleEdge_Bottom", "DeckTitleEdge_Top", "DeckPanelEdge_Bottom", "DeckPanelEdge_Top", -0.13f, 1.0f,
           V);
  relative("DeckGridEdge_Bottom", "DeckPanelEdge_Bottom", "MarginHeight", nullptr, 3.0f, 0.0f, V);
  relative("DeckGridEdge_Right", "DeckPanelEdge_Right", "DeckPanelEdge_Right", "DeckPanelEdge_Left", -0.05f, 0.0f,
           H);
  fixed("Offscreen_Bottom", "BOTTOM", -10.0f);
  relative("HandPanelEdge_Top", "Offscreen_Bottom", "BOTTOM", "TOP", 0.24f, 0.0f, V);
  relative("HandPanelEdge_Bottom", "HandPanelEdge_Top", "BOTTOM", "TOP", -0.21f, 1.0f, V);
  relative("HandPanelEdge_Right", "RIGHT", "RIGHT", "LEFT", -0.1325f, 1.0f, H);
  relative("HandPanelEdge_Left", "LEFT", "MarginHeight", nullptr, 2.0f, 1.0f, H);
  relative("DismissBoxEdge_Left", "HandPanelEdge_Right", "MarginHeight", nullptr, 1.5f, 1.0f, H);
  relative("DismissBoxEdge_Right", "RIGHT", "MarginHeight", nullptr, -2.0f, 1.0f, H);
}

void SelectHandScreen::BuildDeck() {
  // It slides down from above the display.
  m_DeckPanel = AddSlidingPanel(kDeckPanelName, "DeckPanelEdge_Top", "DeckPanelEdge_Bottom", "DeckPanelEdge_Left",
                                "DeckPanelEdge_Right", "DeckPanelEdge_Bottom");

  ScreenControlStruct_StaticText title;
  title.name = "DeckTitle";
  title.screenIndex = m_DeckPanel;
  title.sceneBin = 28;
  title.colourSet = kMenuTitleColourSet;
  title.topEdge = "DeckTitleEdge_Top";
  title.bottomEdge = "DeckTitleEdge_Bottom";
  title.leftEdge = "DeckPanelEdge_Left";
  title.rightEdge = "DeckPanelEdge_Right";
  title.textSizeEdge = "MediumFont";
  title.text = "FEText.YourDeck";
  title.lookUp = 1;
  (void)AddControl(&title);

  ScreenControlStruct_GridBox grid;
  grid.name = kDeckGridName;
  grid.screenIndex = m_DeckPanel;
  grid.topEdge = "DeckTitleEdge_Bottom";
  grid.bottomEdge = "DeckGridEdge_Bottom";
  grid.leftEdge = "DeckPanelEdge_Left";
  grid.rightEdge = "DeckGridEdge_Right";
  grid.textSizeEdge = "MediumFont";
  grid.sizingMode = 2;  // rows from the cell aspect
  grid.columns = 7.0f;
  grid.rowsOrAspect = 1.2611f;  // height over width
  grid.horizontalSpacing = grid.verticalSpacing = 16.0f;
  grid.scrollDirection = 1;
  m_DeckGrid = ZelPtr<GridList>(GridList::Cast(AddControl(&grid).Get()));

  ScreenControlStruct_SliderControl slider;
  slider.name = kSliderName;
  slider.screenIndex = m_DeckPanel;
  slider.topEdge = "DeckTitleEdge_Bottom";
  slider.bottomEdge = "DeckGridEdge_Bottom";
  slider.leftEdge = "DeckGridEdge_Right";
  slider.rightEdge = "DeckPanelEdge_Right";
  slider.referenceEdge = "DeckGridEdge_Right";
  const ZelPtr<BaseWindow> bar = AddControl(&slider);
  // The bar scrolls the deck only once it is connected to the grid, so both must exist by this
  // point.
  if (auto* connection = dynamic_cast<BaseSliderControl*>(bar.Get()); connection && m_DeckGrid)
    m_DeckGrid->Connect(connection, true);

  // One cell per card the collection holds, bronze, then silver, then gold, each by index; no
  // cell is added later.
  if (!m_DeckGrid) return;
  // The whole table is walked once per rarity, which sorts the cells without a separate sort. If
  // cards 3 and 9 are bronze and card 5 is silver, the cells come out as 3, 9, 5.
  for (int32_t rarity = kCardBronze; rarity <= kCardGold; ++rarity) {
    for (int32_t card = 1; card < static_cast<int32_t>(kNumCardIds); ++card) {
      if (PlayingCardTable[card].rarity != rarity) continue;
      const uint32_t count = Count(card);
      // A card with no copies gets no cell at all. A cell whose last copy is taken later does
      // stay, and RefreshDeck then shows it with face 0.
      if (count == 0) continue;
      GridItemStruct_Card cell = CardCell(static_cast<uint32_t>(card), card);
      cell.ownedCount = static_cast<int32_t>(count);
      cell.tapCallback = GenericCallback::OneParam<Self, int32_t>::Make(&Self::OnDeckCellPressed, this, card);
      m_DeckGrid->CreateItem(&cell);
    }
  }
}

void SelectHandScreen::BuildHand() {
  // It slides up from below the display.
  m_HandPanel = AddSlidingPanel(kHandPanelName, "HandPanelEdge_Top", "HandPanelEdge_Bottom", "HandPanelEdge_Left",
                                "HandPanelEdge_Right", "HandPanelEdge_Top");
  // The function given to AddHandRow captures nothing and gets the screen as an argument. The cast
  // down to this class holds because the row is built for this very object. What is bound is the
  // slot, not the card, since the card in a slot changes as the hand is edited.
  m_HandGrid = AddHandRow(m_HandPanel, [](BaseHandScreen* self, uint32_t slot) {
    return GenericCallback::OneParam<Self, uint32_t>::Make(&Self::OnHandCellPressed, static_cast<Self*>(self), slot);
  });

  ScreenControlStruct_GridBox accept;
  accept.name = kAcceptGridName;
  accept.screenIndex = m_HandPanel;
  accept.topEdge = "HandPanelEdge_Top";
  accept.bottomEdge = "HandPanelEdge_Bottom";
  accept.leftEdge = "DismissBoxEdge_Left";
  accept.rightEdge = "DismissBoxEdge_Right";
  accept.textSizeEdge = "MediumFont";
  accept.sizingMode = 1;
  accept.rowsOrAspect = kCardAspect;
  accept.columns = 1.0f;
  accept.horizontalSpacing = accept.verticalSpacing = 0.0f;
  accept.scrollDirection = 0;
  accept.noClip = 1;  // one cell: it takes none of the front end's clip regions
  m_AcceptGrid = ZelPtr<GridList>(GridList::Cast(AddControl(&accept).Get()));
  if (m_AcceptGrid) {
    GridItemStruct_Text cell;
    cell.name = kAcceptName;
    cell.text = "FEText.Accept";
    cell.lookUp = 1;
    cell.tapCallback = GenericCallback::ZeroParam<Self>::Make(&Self::Accept, this);
    m_AcceptGrid->CreateItem(&cell);
  }
}

void SelectHandScreen::BuildDetail() {
  PanelStruct_CardDetail panel;
  panel.name = kDetailName;
  panel.boxStyle = 1;
  panel.cardCentreHeight = 0.465f;
  // The text and action given here are only a start. OnDeckCellPressed and OnHandCellPressed set
  // their own through SetAction each time a card is opened.
  panel.actionTextKey = " ";
  panel.actionCallback = GenericCallback::ZeroParam<Self>::Make(&Self::CloseDetail, this);
  panel.backCallback = GenericCallback::ZeroParam<Self>::Make(&Self::CloseDetail, this);
  m_DetailPanel = AddPanelToScreen<CardDetailPanel>(panel);
}

void SelectHandScreen::BuildNavigation() {
  BasePanel* deck = GetPanel(m_DeckPanel);
  if (!deck) return;
  ControlNavigationMap& map = deck->GetNavigation();
  map.Clear();
  map.AddWindow(deck);
  // The deck panel's map covers the hand panel's window too, so that the links below can lead from
  // one panel to the other.
  if (BasePanel* hand = GetPanel(m_HandPanel)) map.AddWindow(hand);
  for (const char* name : {kDeckGridName, kHandGridName, kAcceptGridName, kSliderName}) map.AddEntry(name);
  // Each letter goes with the name at the same place in the list: here D leads to the hand, the
  // first R to the slider and the second R to the accept cell. A letter added or dropped needs the
  // same change in the names.
  map.SetLinks(kDeckGridName, "DRR", kHandGridName, kSliderName, kAcceptGridName);
  map.SetLinks(kHandGridName, "UR", kDeckGridName, kAcceptGridName);
  map.SetLinks(kAcceptGridName, "LU", kHandGridName, kDeckGridName);
  map.SetSelected("DeckGridBox,HandGridBox,DismissGridBox");
}

void SelectHandScreen::Initialize() {
  BaseHandScreen::Initialize();
  BuildEdges();
  BuildDeck();
  BuildHand();
  BuildDetail();
  // The cells were built without regard to the hand, so these two calls bring them in line before
  // the panels are shown: a deck card already in the hand is disabled, and so is an empty slot.
  RefreshDeck();
  RefreshHand();
  ShowPanel(m_HandPanel);
  ShowPanel(m_DeckPanel);
  if (IsAsyncMatch()) {
    // The back key accepts the hand as it stands.
    if (FrontendMan* man = FrontendMan::GetInstance())
      m_BackHandler = man->PushBackHandler(GenericCallback::ZeroParam<Self>::Make(&Self::Accept, this));
  }
  BuildNavigation();
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->ShowCursor();
}

uint32_t SelectHandScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void SelectHandScreen::CleanUp() {
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->HideCursor();
  // Cards in an unaccepted hand have already left the collection, so closing the screen without
  // this step would lose them. Each slot is set to -1 as its card goes back, so no card can be
  // returned twice. An accepted hand is left as it is.
  if (!m_Ready) {
    for (int32_t& slot : m_Hand) {
      if (IsCard(slot) && Data()) Data()->AddCardToDeck(static_cast<uint32_t>(slot));
      slot = -1;
    }
  }
  // Accept sets the id to -1 when it removes the handler, so this acts only when the screen goes
  // without having been accepted.
  if (m_BackHandler >= 0) {
    if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandler));
    m_BackHandler = -1;
  }
  if (GetSelectHand() == this) SetSelectHand(nullptr);
  m_DeckGrid.Reset();
  m_HandGrid.Reset();
  m_AcceptGrid.Reset();
  BaseHandScreen::CleanUp();
  m_Edges.clear();
  // The save is requested last, after unaccepted cards have returned to the collection, so that it
  // covers them as well.
  AutoSaveMan::RequestAutoSave();
}

CardDetailPanel* SelectHandScreen::GetDetailPanel() const {
  return CardDetailPanel::Cast(GetPanel(m_DetailPanel));
}

bool SelectHandScreen::IsPanelShown(int32_t index) const {
  const BasePanel* panel = GetPanel(index);
  return panel && panel->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing);
}

bool SelectHandScreen::IsInHand(int32_t card) const {
  for (int32_t slot : m_Hand)
    if (slot == card) return true;
  return false;
}

// Brings each deck cell in line with the collection and the hand. Cells are found by card number,
// and cards without a cell are passed over. With two copies of a card and one taken, the cell
// shows a count of 1 but is disabled; with a single copy taken, the count is 0 and the face
// becomes 0.
void SelectHandScreen::RefreshDeck() {
  if (!m_DeckGrid) return;
  for (int32_t card = 0; card < static_cast<int32_t>(kNumCardIds); ++card) {
    BaseGridItem* item = m_DeckGrid->FindItemById(static_cast<uint32_t>(card));
    Q7_CardGridItem* cell = Q7_CardGridItem::Cast(item);
    if (!cell) continue;
    const uint32_t count = Count(card);
    // Only a cell whose card or count changed is rebuilt.
    const int32_t face = count > 0 ? card : 0;
    if (cell->Face().GetCard() != face) cell->Face().SetCard(face);
    if (cell->Face().GetOwnedCount() != static_cast<int32_t>(count))
      cell->Face().SetOwnedCount(static_cast<int32_t>(count));
    // A hand holds a card at most once, so a card in the hand cannot be pressed here even if
    // copies remain.
    SetCellEnabled(cell, count > 0 && !IsInHand(card));
  }
}

void SelectHandScreen::RefreshHand() {
  if (!m_HandGrid) return;
  for (uint32_t slot = 0; slot < kHandSize; ++slot) {
    // The hand's cells carry the slot number as their id, unlike the deck's, which carry the card
    // number.
    Q7_CardGridItem* cell = Q7_CardGridItem::Cast(m_HandGrid->FindItemById(slot));
    if (!cell) continue;
    const bool used = IsCard(m_Hand[slot]);
    const int32_t face = used ? m_Hand[slot] : 0;
    if (cell->Face().GetCard() != face) cell->Face().SetCard(face);
    SetCellEnabled(cell, used);
  }
}

void SelectHandScreen::OpenDetail(int32_t card) {
  // The sound belongs to the panel's opening, so it is not repeated when the panel is already in
  // view and only the card changes.
  if (m_DetailPanel != 99999 && !IsPanelShown(m_DetailPanel)) {
    ShowPanel(m_DetailPanel);
    PlaySound(kViewedSound);
  }
  if (IsPanelShown(m_HandPanel)) HidePanel(m_HandPanel);
  if (IsPanelShown(m_DeckPanel)) HidePanel(m_DeckPanel);
  if (CardDetailPanel* panel = GetDetailPanel()) panel->SetCard(card, false);
}

void SelectHandScreen::OnDeckCellPressed(int32_t card) {
  OpenDetail(card);
  CardDetailPanel* panel = GetDetailPanel();
  if (!panel) return;
  panel->SetAction("FEText.AddToHand", GenericCallback::OneParam<Self, int32_t>::Make(&Self::TakeIntoHand, this, card));
  // Looking at the last slot is enough to know that the hand is full: TakeIntoHand fills the first
  // free slot and RemoveFromHand closes the gap, so the last slot is filled only when the others
  // are. The card can still be viewed; only the action is disabled.
  if (!HandScreen::IsCard(card) || IsCard(m_Hand[kHandSize - 1])) panel->DisableAction();
}

void SelectHandScreen::OnHandCellPressed(uint32_t slot) {
  // The slot is bound when the row is built, so by the time of a press it may hold no card.
  if (slot >= kHandSize || !IsCard(m_Hand[slot])) return;
  OpenDetail(m_Hand[slot]);
  if (CardDetailPanel* panel = GetDetailPanel())
    panel->SetAction("FEText.RemoveFromHand",
                     GenericCallback::OneParam<Self, uint32_t>::Make(&Self::RemoveFromHand, this, slot));
}

void SelectHandScreen::TakeIntoHand(int32_t card) {
  // All the tests come before the first change. A refused card therefore leaves the hand, the
  // collection and the open detail panel untouched.
  if (!IsCard(card) || IsInHand(card)) return;
  uint32_t slot = 0;
  while (slot < kHandSize && IsCard(m_Hand[slot])) ++slot;
  if (slot == kHandSize) return;
  if (Count(card) == 0 || !Data()) return;
  m_Hand[slot] = card;
  // The copy leaves the collection now, not when the hand is accepted; RemoveFromHand and CleanUp
  // are the two ways back.
  Data()->UseDeckCard(static_cast<uint32_t>(card));
  RefreshHand();
  // The selection moves on to the slot that the next card will fill, and stops at the last one. In
  // a hand of ten, filling slot 3 selects slot 4, and filling slot 9 keeps slot 9.
  if (m_HandGrid) m_HandGrid->SelectItemById(slot + 1 < kHandSize ? slot + 1 : kHandSize - 1);
  RefreshDeck();
  CloseDetail();
  PlaySound(kAddedSound);
}

void SelectHandScreen::RemoveFromHand(uint32_t slot) {
  if (slot >= kHandSize || !IsCard(m_Hand[slot])) return;
  // The card is noted first, because the shift below overwrites its slot.
  const int32_t card = m_Hand[slot];
  // The later cards move down one place, so the hand keeps its order and has no gap. Removing slot
  // 1 from 5, 8, 12, -1 gives 5, 12, -1, -1. The loop stops one short of the end, as the last slot
  // has no neighbour to copy from; it is emptied separately.
  for (uint32_t i = slot; i + 1 < kHandSize; ++i) m_Hand[i] = m_Hand[i + 1];
  m_Hand[kHandSize - 1] = -1;
  if (Data()) Data()->AddCardToDeck(static_cast<uint32_t>(card));
  RefreshHand();
  // The deck is refreshed once both the hand and the count have changed, since a cell's state
  // depends on the two together.
  RefreshDeck();
  CloseDetail();
  PlaySound(kRemovedSound);
}

void SelectHandScreen::CloseDetail() {
  if (IsPanelShown(m_DetailPanel)) HidePanel(m_DetailPanel);
  // Each panel is shown only if it exists and is not in view already, so this may be called with
  // the detail panel closed.
  if (m_HandPanel != 99999 && !IsPanelShown(m_HandPanel)) ShowPanel(m_HandPanel);
  if (m_DeckPanel != 99999 && !IsPanelShown(m_DeckPanel)) ShowPanel(m_DeckPanel);
}

void SelectHandScreen::Accept() {
  // The number of cards is not tested, so a hand that is partly filled or empty is accepted too.
  // The mark is what makes CleanUp leave the cards in the hand.
  m_Ready = true;
  if (m_BackHandler >= 0) {
    if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandler));
    // A second accept queued after this one must not remove a handler that later took the id.
    m_BackHandler = -1;
  }
}
