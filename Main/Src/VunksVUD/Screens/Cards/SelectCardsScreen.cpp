/*
 * Shows the current team's hand as a row of cells and records the player's choice for the turn
 * logic to collect. Initialize fetches the hand, builds the edges, then the panels that name them,
 * then the navigation. A press on a cell goes through OnCardPressed to the detail panel; from
 * there OnPlayCard confirms the choice, which TakeChosenCard hands over once, while OnDetailClosed
 * goes back to the row. Activate and Deactivate switch the controls and move the camera between
 * the wide zoom and the saved one. LogicUpdate keeps the cells in step with the cards manager.
 */
#include "VunksVUD/Screens/Cards/SelectCardsScreen.h"

#include <tuple>

#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Cards/CardScreenParts.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/CardDetailPanel.h"
#include "VunksVUD/Ui/CardsInPlayOverlay.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"

ZEL_CLASS_RECORD(SelectCardsScreen, "SelectCardsScreen", CLSID_SelectCardsScreen, &g_VunksVUDUnit, 0);
XEntityClass SelectCardsScreen::s_Class(&s_SelectCardsScreen_Record, BaseScreen::StaticClass(),
                                        &ZelFactory<SelectCardsScreen>);

namespace {
using Self = SelectCardsScreen;
constexpr float kCardAspect = 0.79296875f;  // width over height
constexpr float kDismissTilt = -0.02f;

// A slot holds a card only with an index of 1 to 46 (the hand may come from a received record).
bool IsCard(int32_t card) { return card >= 1 && card <= 46; }

Camera* GetCamera() {
  const CameraMan* cameras = CameraMan::GetInstance();
  return cameras ? cameras->GetCamera() : nullptr;
}

void PlaySound(uint32_t index) {
  if (const auto play = GetUiHooks().playMiscSound) play(index);
}

void SetDisabled(BaseWindow* window, bool disabled) {
  if (window) window->SetFlag(BaseWindow::kFlagDisabled, disabled);
}

// The zoom level to give back of a screen that went while active (covered by the cards-in-play
// overlay or the pause screen, which leave the camera wide): the screen made again from its
// entry gives back this level, not the wide one the camera stands at; -1 when none.
int64_t g_ZoomToGiveBack = -1;
}  // namespace

void SelectCardsScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {"FEText.TakeTurn", "FEText.SendTurn", "FEText.PlayCard"}) keys.emplace_back(key);
}

SelectCardsScreen::SelectCardsScreen() { SetInstance(this); }

// The registration is cleared only while it still points here, so destroying an old screen does
// not unregister a newer one that has taken its place.
SelectCardsScreen::~SelectCardsScreen() {
  if (Instance() == this) SetInstance(nullptr);
}

// The registered instance may be another kind of card choice; the cast turns that into null.
SelectCardsScreen* SelectCardsScreen::GetOpen() { return dynamic_cast<SelectCardsScreen*>(Instance()); }

void SelectCardsScreen::BuildEdges() {
  m_Edges.push_back(FindOrCreateFixedEdge("Offscreen_Bottom", "BOTTOM", -10.0f));
  constexpr uint32_t V = kEdgeAxis_Vertical, H = kEdgeAxis_Horizontal;
  using Row = std::tuple<const char*, const char*, const char*, const char*, float, float, uint32_t>;
  // The order of the rows matters: an edge stands after the ones it names. CardPanelEdge_Bottom is
  // measured from CardPanelEdge_Top, and DismissBoxEdge_Left from CardPanelEdge_Right, so a new
  // row belongs below its base.
  for (const auto& [name, base, from, to, fraction, multiplier, axis] :
       std::initializer_list<Row>{{"CardPanelEdge_Top", "Offscreen_Bottom", "BOTTOM", "TOP", 0.24f, 0.0f, V},
        {"CardPanelEdge_Bottom", "CardPanelEdge_Top", "BOTTOM", "TOP", -0.21f, 1.0f, V},
        {"CardPanelEdge_Right", "RIGHT", "RIGHT", "LEFT", -0.1325f, 1.0f, H},
        {"CardPanelEdge_Left", "LEFT", "MarginHeight", nullptr, 2.0f, 1.0f, H},
        {"DismissBoxEdge_Left", "CardPanelEdge_Right", "MarginHeight", nullptr, 1.5f, 1.0f, H},
        {"DismissBoxEdge_Right", "RIGHT", "MarginHeight", nullptr, -2.0f, 1.0f, H}})
    m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, multiplier, axis));
}

void SelectCardsScreen::BuildCardPanel() {
  // It slides up from below the display.
  m_CardPanel = AddSlidingCardPanel(*this, kCardPanelName, "CardPanelEdge_Top", "CardPanelEdge_Bottom",
                                    "CardPanelEdge_Left", "CardPanelEdge_Right", "CardPanelEdge_Top");

  ScreenControlStruct_GridBox grid;
  grid.name = kCardGridName;
  grid.screenIndex = m_CardPanel;
  grid.topEdge = "CardPanelEdge_Top";
  grid.bottomEdge = "CardPanelEdge_Bottom";
  grid.leftEdge = "CardPanelEdge_Left";
  grid.rightEdge = "CardPanelEdge_Right";
  grid.textSizeEdge = "MediumFont";
  grid.colourSet = 0;
  grid.sceneBin = 27;
  grid.sizingMode = 1;  // columns from the cell aspect
  grid.rowsOrAspect = kCardAspect;
  grid.columns = 1.0f;
  grid.horizontalSpacing = grid.verticalSpacing = 8.0f;
  grid.scrollDirection = 0;
  m_CardGrid = ZelPtr<GridList>(GridList::Cast(AddControl(&grid).Get()));
  for (uint32_t slot = 0; m_CardGrid && m_Hand && slot < CardsMan::kHandSize; ++slot) {
    const int32_t card = m_Hand[slot];
    if (!IsCard(card)) continue;
    GridItemStruct_Card cell = MatchCardCell(static_cast<uint32_t>(card), card, -1, false, false);
    // The card number doubles as the cell's id, by which ShakeCard finds the cell again. It is
    // also bound into the press callback, so OnCardPressed receives the card and not a slot.
    cell.tapCallback = GenericCallback::OneParam<Self, int32_t>::Make(&Self::OnCardPressed, this, card);
    m_CardGrid->CreateItem(&cell);
  }

  const CardsMan* cards = CardsMan::GetInstance();
  ScreenControlStruct_StaticText box;
  box.name = kDismissName;
  box.screenIndex = m_CardPanel;
  box.topEdge = "CardPanelEdge_Top";
  box.bottomEdge = "CardPanelEdge_Bottom";
  box.leftEdge = "DismissBoxEdge_Left";
  box.rightEdge = "DismissBoxEdge_Right";
  box.textSizeEdge = "MediumFont";
  box.colourSet = 2;
  box.sceneBin = 27;
  // Phase 0 gives "Take Turn"; any other phase, or no cards manager, gives "Send Turn". The text
  // is chosen once, when the box is built.
  box.text = cards && cards->GetCardPhase() == 0 ? "FEText.TakeTurn" : "FEText.SendTurn";
  box.lookUp = 1;
  box.rotationMin = box.rotationMax = kDismissTilt;
  box.textTiltMin = box.textTiltMax = kDismissTilt;
  box.boxStyle = 5;
  box.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnDismiss, this);
  m_DismissBox = AddControl(&box);
}

void SelectCardsScreen::BuildDetailPanel() {
  PanelStruct_CardDetail detail;
  detail.name = kDetailName;
  detail.boxStyle = 1;
  detail.actionTextKey = "FEText.PlayCard";
  detail.actionCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnPlayCard, this);
  detail.backCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnDetailClosed, this);
  m_DetailPanel = AddPanelToScreen<CardDetailPanel>(detail);
}

void SelectCardsScreen::BuildNavigation() {
  BasePanel* panel = GetPanel(m_CardPanel);
  if (!panel) return;
  ControlNavigationMap& map = panel->GetNavigation();
  map.Clear();
  map.AddWindow(panel);
  map.AddEntry(kCardGridName);
  map.AddEntry(kDismissName);
  // The row and the dismiss box are linked only when the first slot is filled. With an empty hand
  // there is no cell to move to, so the box gets no way left.
  if (m_Hand && m_Hand[0] != -1) {
    map.SetLinks(kCardGridName, "R", kDismissName);
    map.SetLinks(kDismissName, "L", kCardGridName);
  }
  map.SetSelected("DismissGridBox,CardGridBox");
}

void SelectCardsScreen::Initialize() {
  BaseScreen::Initialize();
  const TeamLogic* teams = TeamLogic::GetInstance();
  m_Team = teams ? teams->GetCurrentTeam() : 0;
  const CardsMan* cards = CardsMan::GetInstance();
  // This is the manager's own array, not a copy, so later changes to the hand are seen by
  // RefreshCells. It must stay valid as long as the screen uses it, and it is null without a
  // manager, which the users of the pointer test for.
  m_Hand = cards ? cards->GetHand(m_Team) : nullptr;
  m_Chosen = -1;
  m_Confirmed = m_Dismissed = m_HoldsPrompt = false;
  m_Active = true;
  // The player's zoom: the level a screen gone while active was to give back, else the level
  // as it stands now.
  if (const Camera* camera = GetCamera())
    m_SavedZoom = g_ZoomToGiveBack >= 0 ? static_cast<uint32_t>(g_ZoomToGiveBack) : camera->GetZoomLevel();
  // The level is used up by one screen. Left in place, it would override the zoom the player had
  // chosen by the time a later screen opened.
  g_ZoomToGiveBack = -1;
  BuildEdges();
  BuildCardPanel();
  BuildDetailPanel();
  ShowPanel(m_CardPanel);
  // Only phase -1 lets the back key dismiss the screen. OnDismiss tests the same phase before it
  // takes the handler off again.
  if (cards && cards->GetCardPhase() == -1)
    if (FrontendMan* man = FrontendMan::GetInstance())
      m_BackHandler = man->PushBackHandler(GenericCallback::ZeroParam<Self>::Make(&Self::OnDismiss, this));
  BuildNavigation();
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->ShowCursor();
}

void SelectCardsScreen::RefreshCells() {
  const CardsMan* cards = CardsMan::GetInstance();
  if (!m_CardGrid || !m_Hand || !cards) return;
  for (uint32_t i = 0; i < CardsMan::kHandSize; ++i) {
    const int32_t card = m_Hand[i];
    auto* cell = IsCard(card) ? Q7_CardGridItem::Cast(m_CardGrid->GetItem(i)) : nullptr;
    if (!cell) continue;
    // A played card keeps its cell, with face 0 and disabled, so the other cells do not move. The
    // faces are compared before they are set because this runs on every update, and an unchanged
    // cell should not be set again.
    if (cards->IsCardPlayed(static_cast<uint32_t>(card), m_Team)) {
      if (cell->Face().GetCard() != 0) cell->Face().SetCard(0);
      cell->Disable();
      continue;
    }
    if (cell->Face().GetCard() != card) cell->Face().SetCard(card);
    if (cards->CanPlayCard(card, m_Team))
      cell->Enable();
    else
      cell->Disable();
  }
}

uint32_t SelectCardsScreen::LogicUpdate(uint32_t timeMs) {
  const CommonGameData* data = CommonGameData::GetInstance();
  // While the restart mark is set nothing is updated, neither the base screen nor the cells.
  if (data && data->GetRestartMark()) return 20;
  BaseScreen::LogicUpdate(timeMs);
  RefreshCells();
  if (!m_HoldsPrompt) {
    const uint32_t method = CommonGameData::GetInputMethod(data ? data->GetActivePad() : 0);
    if (ExternalPads* pads = ExternalPads::GetInstance()) {
      if (pads->TakeButton(method, 6, true)) {
        CardsInPlayOverlay::ScreenStackPush();
        return 20;
      }
      const BasePanel* detail = GetPanel(m_DetailPanel);
      // All three flags must be clear, so a panel that is still sliding out does not count as
      // hidden yet. In the two tests below, the button is asked for last: while the detail panel
      // is in view, the press is not taken from the pad.
      const bool detailHidden =
          detail && !detail->HasPanelFlag(BasePanel::kHiding | BasePanel::kShown | BasePanel::kShowing);
      BasePanel* panel = FindPanelByName(kCardPanelName);
      if (detailHidden && panel && pads->TakeButton(method, 7, true)) panel->GetNavigation().SetSelected(kDismissName);
      if (detailHidden && panel && pads->TakeButton(method, 5, true)) {
        if (m_CardGrid) m_CardGrid->SetSelectedIndex(0);
        panel->GetNavigation().SetSelected(kCardGridName);
      }
    }
  }
  // OnDetailClosed and OnPlayCard release the count; if the screen is still active, the next
  // update takes it again here.
  if (m_Active) TakePromptCount();
  return 20;
}

void SelectCardsScreen::CleanUp() {
  // Only a screen that is still active leaves its level behind. One that was deactivated has
  // already set the camera back, so there is nothing to hand on.
  if (m_Active && GetCamera()) g_ZoomToGiveBack = m_SavedZoom;
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->HideCursor();
  if (Instance() == this) SetInstance(nullptr);
  m_CardGrid.Reset();
  m_DismissBox.Reset();
  BaseScreen::CleanUp();
  m_Edges.clear();
  ReleasePromptCount();
}

// The flag makes taking and releasing safe to repeat: from a count of 0, two calls give 1, and one
// release brings it back to 0. The flag is set even when the hooks are missing.
void SelectCardsScreen::TakePromptCount() {
  if (m_HoldsPrompt) return;
  m_HoldsPrompt = true;
  const UiHooks& hooks = GetUiHooks();
  if (hooks.getOpenPromptCount && hooks.setOpenPromptCount) hooks.setOpenPromptCount(hooks.getOpenPromptCount() + 1);
}

void SelectCardsScreen::ReleasePromptCount() {
  if (!m_HoldsPrompt) return;
  m_HoldsPrompt = false;
  const UiHooks& hooks = GetUiHooks();
  if (!hooks.getOpenPromptCount || !hooks.setOpenPromptCount) return;
  const uint32_t count = hooks.getOpenPromptCount();
  // The count is unsigned, so taking 1 from 0 would wrap to 4294967295; a count that something
  // else has already cleared is left at 0.
  if (count > 0) hooks.setOpenPromptCount(count - 1);
}

CardDetailPanel* SelectCardsScreen::GetDetailPanel() const { return CardDetailPanel::Cast(GetPanel(m_DetailPanel)); }

bool SelectCardsScreen::IsShown(int32_t index) const {
  const BasePanel* panel = GetPanel(index);
  return panel && panel->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing);
}

// A card is handed over only after OnPlayCard, and only once: the next call gives -1. A card that
// is merely being looked at also gives -1 and stays in m_Chosen.
int32_t SelectCardsScreen::TakeChosenCard() {
  if (!m_Confirmed) return -1;
  const int32_t card = m_Chosen;
  m_Chosen = -1;
  m_Confirmed = false;
  return card;
}

void SelectCardsScreen::Activate() {
  m_Active = true;
  if (m_CardGrid) {
    m_CardGrid->SetEnabled(true);
    if (Camera* camera = GetCamera()) {
      // The level must be read before the wide one is set. The other way round, the saved level
      // would be kWideZoom and Deactivate would leave the camera wide.
      m_SavedZoom = camera->GetZoomLevel();
      camera->SetZoomLevel(kWideZoom);
    }
  }
  SetDisabled(m_DismissBox.Get(), false);
}

void SelectCardsScreen::Deactivate() {
  m_Active = false;
  if (m_CardGrid) {
    m_CardGrid->SetEnabled(false);
    if (Camera* camera = GetCamera()) camera->SetZoomLevel(m_SavedZoom);
  }
  SetDisabled(m_DismissBox.Get(), true);
}

void SelectCardsScreen::EnableDismissBox() { SetDisabled(m_DismissBox.Get(), false); }

void SelectCardsScreen::DisableDismissBox() { SetDisabled(m_DismissBox.Get(), true); }

void SelectCardsScreen::ShakeCard(int32_t card, uint32_t periodMs, int32_t repeats) {
  // Card 0 means the dismiss box, a positive number the cell with that id. A negative number, or a
  // card without a cell, shakes nothing.
  if (card != 0) {
    auto* cell = Q7_CardGridItem::Cast(m_CardGrid && card > 0 ? m_CardGrid->FindItemById(static_cast<uint32_t>(card))
                                                              : nullptr);
    if (cell) cell->Face().StartShake(periodMs, repeats);
    return;
  }
  auto* box = dynamic_cast<BaseWindowSource*>(m_DismissBox.Get());
  // A shake that is still running is left to finish, so repeated calls do not start it over.
  if (box && !box->IsIntroRunning()) box->SetIntroAnimation(3, repeats, false, static_cast<float>(periodMs));
}

void SelectCardsScreen::OnCardPressed(int32_t card) {
  m_Chosen = card;
  // Opening a card withdraws an earlier confirmation that was not collected, so that
  // TakeChosenCard cannot return the new card before its play button is pressed.
  m_Confirmed = false;
  if (m_DetailPanel != 99999 && !IsPanelShown(m_DetailPanel)) {
    ShowPanel(m_DetailPanel);
    PlaySound(kViewedSound);
  }
  if (CardDetailPanel* detail = GetDetailPanel()) detail->SetCard(card, false);
  HidePanel(m_CardPanel);
  TakePromptCount();
}

// The chosen card stays in m_Chosen, but without the confirmation TakeChosenCard ignores it.
void SelectCardsScreen::OnDetailClosed() {
  if (IsPanelShown(m_DetailPanel)) HidePanel(m_DetailPanel);
  ShowPanel(m_CardPanel);
  ReleasePromptCount();
}

void SelectCardsScreen::OnPlayCard() {
  // This only marks the choice. The card stays in the hand and its cell stays as it is until the
  // cards manager reports the card as played.
  m_Confirmed = true;
  PlaySound(kPlayedSound);
  if (IsShown(m_DetailPanel)) HidePanel(m_DetailPanel);
  ShowPanel(m_CardPanel);
  ReleasePromptCount();
}

void SelectCardsScreen::OnDismiss() {
  // The mark stays set until Initialize runs again; Activate does not clear it.
  m_Dismissed = true;
  // The turn goes on without a card: the camera goes back to the player's zoom level, and the
  // row takes no more presses before the turn logic closes it.
  if (m_Active) Deactivate();
  const CardsMan* cards = CardsMan::GetInstance();
  FrontendMan* man = FrontendMan::GetInstance();
  if (man && m_BackHandler >= 0 && cards && cards->GetCardPhase() == -1) {
    man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandler));
    // Forgetting the id keeps a second dismissal from removing a handler that may since have been
    // given the same number.
    m_BackHandler = -1;
  }
}
