// The set-up screen base: its layout, the team button and the two team panels, the play-cards
// toggle, Go, the content panel and the navigation.
#include "VunksVUD/Screens/SetupScreens/Q7_GenericGameScreen.h"

#include <cstring>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/PlayCardsToggle.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamOptionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(Q7_GenericGameScreen, "Q7_GenericGameScreen", CLSID_Q7_GenericGameScreen, &g_VunksVUDUnit, 0);
// This links the class to Q7_GenericScreen's runtime class. A derived screen registers under its
// own name, and that runtime name is what ShowTeamOptions reads to choose the panel variant.
XEntityClass Q7_GenericGameScreen::s_Class(&s_Q7_GenericGameScreen_Record, Q7_GenericScreen::StaticClass(),
                                           &ZelFactory<Q7_GenericGameScreen>);

namespace {

using Self = Q7_GenericGameScreen;
// The key is used in two places, by the Go button and by CollectTextKeys. Sharing the constant
// keeps the reported keys equal to the ones really shown.
constexpr const char* kGoKey = "Menu.Option.Go";
constexpr const char* kTeamSelectTitleKey = "FEText.TSettingsTeamSelect";
constexpr const char* kRightPanel = "GnrcScrnRightPanel";

// The layout edges of the master centre panel.
constexpr Self::NamedEdge kLayoutEdges[Self::kLayoutEdgeCount] = {
    {"edge_MasterCenterPanel_TOP", kEdgeAxis_Vertical, "TopButtonGuideTop", "TopButtonGuideBottom",
     "BottomButtonGuideTop", -0.025f},
    {"edge_MasterCenterPanel_BOTTOM", kEdgeAxis_Vertical, "BottomButtonGuideBottom", "TopButtonGuideBottom",
     "BottomButtonGuideTop", 0.1f},
    {"edge_MasterCenterPanel_LEFT", kEdgeAxis_Horizontal, "RIGHT_OFF", "LEFT", "RIGHT", -0.96f},
    {"edge_MasterCenterPanel_RIGHT", kEdgeAxis_Horizontal, "edge_MasterCenterPanel_LEFT", "LEFT", "RIGHT", 0.92f},
    {"edge_ContentTitle_BOTTOM", kEdgeAxis_Vertical, "edge_MasterCenterPanel_TOP", "edge_MasterCenterPanel_TOP",
     "edge_MasterCenterPanel_BOTTOM", -0.145f},
    {"edge_ContentGrid_RIGHT", kEdgeAxis_Horizontal, "edge_MasterCenterPanel_RIGHT", "edge_MasterCenterPanel_LEFT",
     "edge_MasterCenterPanel_RIGHT", -0.1f},
    {"edge_ContentSlider_RIGHT", kEdgeAxis_Horizontal, "edge_ContentGrid_RIGHT", "edge_MasterCenterPanel_LEFT",
     "edge_MasterCenterPanel_RIGHT", 0.1f},
    {"edge_CloseRight", kEdgeAxis_Horizontal, "edge_MasterCenterPanel_LEFT", "TOP", "BOTTOM", 0.075f},
    {"edge_CloseLeft", kEdgeAxis_Horizontal, "edge_MasterCenterPanel_LEFT", "TOP", "BOTTOM", -0.025f},
    {"edge_CloseTop", kEdgeAxis_Vertical, "edge_MasterCenterPanel_TOP", "TOP", "BOTTOM", 0.025f},
    {"edge_CloseBottom", kEdgeAxis_Vertical, "edge_MasterCenterPanel_TOP", "TOP", "BOTTOM", -0.075f},
};

// A missing control gives an empty string, not null, so SetupNavigation can test the first
// character of the name to leave that control out.
const char* NameOf(const BaseWindow* window) { return window ? window->GetName().c_str() : ""; }

SaveDictionaryStore* Store() { return SaveDictionaryStore::GetInstance(); }

}  // namespace

Q7_GenericGameScreen::Q7_GenericGameScreen() = default;

// The edges are released by their handles, then the counted controls, then the screen below.
Q7_GenericGameScreen::~Q7_GenericGameScreen() {
  for (EdgeId& edge : m_Edges) edge.Release();
  m_PlayCardsToggle.Reset();
  m_ContentTitle.Reset();
  m_ContentGrid.Reset();
  m_GoButton.Reset();
  m_TeamButton.Reset();
}

void Q7_GenericGameScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_GenericGameScreen>(CLSID_Q7_GenericGameScreen, "Q7_GenericGameScreen", true);
}

void Q7_GenericGameScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kGoKey, kTeamSelectTitleKey}) keys.emplace_back(key);
  PlayCardsToggle::CollectTextKeys(keys);
}

// The comparison is on the exact class name, not on inheritance. A screen derived from
// Q7_CampaignScreen but registered under another name gets kStandard, as does a null name.
int32_t Q7_GenericGameScreen::TeamOptionVariantFor(const char* className) {
  if (!className) return PanelStruct_TeamOption::kStandard;
  if (std::strcmp(className, "Q7_CampaignScreen") == 0) return PanelStruct_TeamOption::kCampaign;
  if (std::strcmp(className, "Q7_BodyCountScreen") == 0) return PanelStruct_TeamOption::kSingleVunk;
  return PanelStruct_TeamOption::kStandard;
}

// The order of the steps matters. The team button must exist before ReloadCurrentTeam writes the
// team's name on it, and the team is loaded before BuildContentList so that a derived screen can
// read GetCurrentTeam while it fills its list. The Go button comes after that hook, and the
// navigation comes last because it reads the names and flags of the finished controls.
void Q7_GenericGameScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  CreateTitle(false, 1);
  CreateRightPanel(false, 2, true, 0.135f, 0.5f);

  // The button first opens the team selection. RefreshTeamButton, run later through
  // ReloadCurrentTeam, replaces this callback unless a derived constructor cleared
  // m_TeamButtonOpensTeamOptions. If the cast gives null, the later uses of the button test for
  // it.
  m_TeamButton = ZelPtr<Q7_TeamButton>(Q7_TeamButton::Cast(
      AddTeamButton({}, kTeamSlot, 1, GenericCallback::ZeroParam<Self>::Make(&Self::ShowTeamSelection, this), 0)
          .Get()));
  if (m_TeamButton) m_TeamButton->SetIconVisible(false);

  CreatePlayCardsToggle();
  CreateLayoutEdges();
  ReloadCurrentTeam();
  BuildContentList();

  m_GoButton = ZelPtr<Q7_IconTextButton>(Q7_IconTextButton::Cast(
      AddIconTextButton(kGoKey, kGoGraphic, kGoSlot, 3, GenericCallback::ZeroParam<Self>::Make(&Self::StartGame, this),
                        true)
          .Get()));
  if (m_GoButton) {
    m_GoButton->SetIconPlacement(3);
    m_GoButton->SetStyleFlag(true);
    m_GoButton->SetIconAlignment(8);
    // Go starts disabled until a derived screen calls SetGoEnabled. A call made from
    // BuildContentList has no effect, since m_GoButton is still null then and the button is
    // disabled here afterwards.
    m_GoButton->SetFlag(BaseWindow::kFlagDisabled, true);
  }

  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  SetupNavigation();
}

EdgeId Q7_GenericGameScreen::MakeEdge(const NamedEdge& row) {
  return EdgeRelativeOffset::FindOrCreateBetweenNamed(row.name, row.base, row.from, row.to, row.fraction, row.axis);
}

EdgeId Q7_GenericGameScreen::MakeSlotEdge(uint32_t slot, const NamedEdge& row) const {
  const Slot& box = GetSlot(slot);
  auto resolve = [&box](const char* name) -> const char* {
    if (!name) return nullptr;
    if (std::strcmp(name, kSlotTop) == 0) return ScreenEdgeManager::GetEdgeName(box.top);
    if (std::strcmp(name, kSlotBottom) == 0) return ScreenEdgeManager::GetEdgeName(box.bottom);
    if (std::strcmp(name, kSlotLeft) == 0) return ScreenEdgeManager::GetEdgeName(box.left);
    if (std::strcmp(name, kSlotRight) == 0) return ScreenEdgeManager::GetEdgeName(box.right);
    return name;
  };
  return MakeEdge({row.name, row.axis, resolve(row.base), resolve(row.from), resolve(row.to), row.fraction});
}

std::string Q7_GenericGameScreen::LookUp(const char* key) {
  TextMan* texts = TextMan::GetInstance();
  return texts ? std::string(texts->GetText(key).c_str()) : std::string(key);
}

void Q7_GenericGameScreen::CreateLayoutEdges() {
  // The rows are made from first to last, and later rows are measured from earlier ones: the
  // master right edge starts from the master left edge, and the title, grid, slider and close
  // edges start from the master or grid edges. A row must therefore stay below the rows it names.
  // The order must also match the LayoutEdge enum, which GetLayoutEdge uses as the index.
  for (uint32_t i = 0; i < kLayoutEdgeCount; ++i) m_Edges[i] = MakeEdge(kLayoutEdges[i]);
}

uint32_t Q7_GenericGameScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  // The base's own return value is dropped; this screen answers 20 on every update.
  return 20;
}

void Q7_GenericGameScreen::CleanUp() {
  // The back handler holds a callback bound to this screen, so it is taken off the front-end
  // manager before the screen is torn down. Otherwise the back key could call into a screen that
  // is gone.
  ReleaseContentBack();
  Q7_GenericScreen::CleanUp();
  // TogglePlayCards changes only the member and the button, so this is the point where this class
  // writes the choice to the store.
  if (SaveDictionaryStore* store = Store()) store->SetBool(kCardsKey, m_PlayCards, false);
}

// ---- Team --------------------------------------------------------------------------------------

void Q7_GenericGameScreen::ReloadCurrentTeam() {
  const SaveGameData* save = TeamEditor::Save();
  // Without a save the index falls back to 0. RefreshTeamButton then checks it against the number
  // of team slots.
  m_CurrentTeamIndex = save ? save->GetCurrentTeamIndex() : 0;
  RefreshTeamButton();
}

// Both team panels are given a pointer to m_CurrentTeamIndex and this method as their callback. A
// pick therefore reaches the screen as a changed index, and this method carries it into the save,
// the button and the Go state.
void Q7_GenericGameScreen::RefreshTeamButton() {
  // The stored index can name a team that is gone (deleted, or an edited or synced save): the
  // last saved team stands in for it, and is what the save then names.
  const uint32_t slots = TeamEditor::TeamSlots();
  // With 3 slots a stored index of 5 becomes 2. With no slots the index is left as it is and
  // nothing is written to the save.
  if (slots > 0 && m_CurrentTeamIndex >= slots) m_CurrentTeamIndex = slots - 1;
  if (SaveGameData* save = TeamEditor::Save(); save && slots > 0) save->SetCurrentTeamIndex(m_CurrentTeamIndex);
  m_CurrentTeam = TeamEditor::TeamAt(m_CurrentTeamIndex);

  if (Q7_TeamButton* button = m_TeamButton.Get()) {
    button->SetText(m_CurrentTeam ? m_CurrentTeam->GetTeamName().c_str() : "", false);
    button->SetTeam(m_CurrentTeam);
    // The team pointer is bound into the callback, so the callback has to be rebuilt whenever the
    // team changes; an old one would open the options of the previous team. With no team the
    // button gets an empty callback. When the flag is cleared, the callback set in Initialize
    // stays.
    if (m_TeamButtonOpensTeamOptions)
      button->SetCallback(m_CurrentTeam ? GenericCallback::OneParam<Self, TeamData*>::Make(&Self::ShowTeamOptions,
                                                                                          this, m_CurrentTeam)
                                        : ZelPtr<FrontEndCallback>());
  }
  if (m_TeamOptionPanelId != kNoPanel) {
    const int32_t id = static_cast<int32_t>(m_TeamOptionPanelId);
    // A panel already out of sight (put aside while the replacing team was picked on a panel
    // above it) is released without a hidden report: the id is let go here instead.
    const BasePanel* panel = GetPanel(id);
    // This is worked out before HidePanel, which can change the very flags it reads. A visible
    // panel, or a hidden one with a show still pending, will report through OnTeamOptionsHidden; a
    // panel that is missing or fully hidden will not.
    const bool reports = panel && !(panel->HasPanelFlag(BasePanel::kHidden) &&
                                    !panel->HasPanelFlag(BasePanel::kShowRequested | BasePanel::kWaitingToShow));
    HidePanel(id);
    // When a report does come, OnTeamOptionsHidden clears the id itself, so it is left alone here
    // until then.
    if (!reports) m_TeamOptionPanelId = kNoPanel;
  }
  // Without a team nothing can be started.
  if (!m_CurrentTeam && m_GoButton) m_GoButton->SetFlag(BaseWindow::kFlagDisabled, true);
}

void Q7_GenericGameScreen::SetGoEnabled(bool enabled) {
  if (m_GoButton) m_GoButton->SetFlag(BaseWindow::kFlagDisabled, !(enabled && m_CurrentTeam));
}

void Q7_GenericGameScreen::ShowTeamSelection() {
  // A new panel is built for each press, because the record asks for its removal once hidden. If
  // the panel could not be added, the id is kNoPanel and nothing is shown.
  AddTeamSelectionPanel();
  if (m_TeamSelectionPanelId != kNoPanel) ShowPanel(static_cast<int32_t>(m_TeamSelectionPanelId));
}

void Q7_GenericGameScreen::FillTeamSelectionRecord(PanelStruct_TeamSelection& record) {
  record.name = "TeamsPanel";
  record.modal = 1;
  record.removeWhenHidden = 1;
  record.optionBits = PanelStruct_TeamSelection::kInMatch | PanelStruct_TeamSelection::kNotInMatch;
  record.title = kTeamSelectTitleKey;
  record.titleIsKey = 1;
  record.closeButton = 1;
  record.closeCallback = {};
}

void Q7_GenericGameScreen::AddTeamSelectionPanel() {
  PanelStruct_TeamSelection record;
  FillTeamSelectionRecord(record);
  // The panel keeps a pointer into this screen, so the screen has to outlive it. The index is
  // stored through this pointer and chosenCallback then makes the screen take it over.
  record.chosenIndex = &m_CurrentTeamIndex;
  record.chosenCallback = GenericCallback::ZeroParam<Self>::Make(&Self::RefreshTeamButton, this);
  m_TeamSelectionPanelId = static_cast<uint32_t>(AddPanelToScreen<Q7_TeamSelectionPanel>(record));
}

void Q7_GenericGameScreen::ShowTeamOptions(TeamData* team) {
  PanelStruct_TeamOption record;
  record.name = "TeamOption";
  record.modal = 1;
  record.removeWhenHidden = 1;
  record.boxStyle = 2;
  record.teamSlots.assign(1, m_CurrentTeamIndex);
  // The variant follows the runtime class of the open screen: Q7_BodyCountScreen gives
  // kSingleVunk, Q7_CampaignScreen gives kCampaign, and other screens give kStandard.
  record.mode = TeamOptionVariantFor(ZelGetObjectClass()->GetName());
  record.team = ZelPtr<TeamData>(team);
  record.slotOut = &m_CurrentTeamIndex;
  record.onReplaced = GenericCallback::ZeroParam<Self>::Make(&Self::RefreshTeamButton, this);
  record.hiddenCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnTeamOptionsHidden, this);
  const int32_t id = AddPanelToScreen<Q7_TeamOptionPanel>(record);
  if (id == static_cast<int32_t>(kNoPanel)) return;
  // The id is kept so that RefreshTeamButton can close the panel when the team changes while it is
  // open.
  m_TeamOptionPanelId = static_cast<uint32_t>(id);
  ShowPanel(id);
}

void Q7_GenericGameScreen::OnTeamOptionsHidden() {
  // The id is cleared before the refresh. RefreshTeamButton hides the option panel whenever an id
  // is set, so the other order would make it try to hide the panel that has just gone.
  m_TeamOptionPanelId = kNoPanel;
  RefreshTeamButton();
}

// ---- Play cards --------------------------------------------------------------------------------

void Q7_GenericGameScreen::CreatePlayCardsToggle() {
  // A second call keeps the toggle already made, so the slot is not filled twice.
  if (m_PlayCardsToggle) return;
  m_PlayCardsToggle =
      PlayCardsToggle::Create(*this, GenericCallback::ZeroParam<Self>::Make(&Self::TogglePlayCards, this), m_PlayCards);
}

void Q7_GenericGameScreen::TogglePlayCards() {
  m_PlayCards = !m_PlayCards;
  if (m_PlayCardsToggle) m_PlayCardsToggle->SetState(m_PlayCards ? 1 : 0);
  PlayCardsHasChanged();
}

// ---- Content panel -----------------------------------------------------------------------------

void Q7_GenericGameScreen::OpenContentPanel() {
  AddContentPanel();
  // Stopping here matters because SetupContentNavigation pushes a back handler. Without a panel,
  // that handler would take the back key with nothing to close.
  if (m_ContentPanelId == kNoPanel) return;
  FillContentPanel();
  SetupContentNavigation();
  ShowPanel(static_cast<int32_t>(m_ContentPanelId));
}

void Q7_GenericGameScreen::SetupContentNavigation() {
  BasePanel* panel = GetPanel(static_cast<int32_t>(m_ContentPanelId));
  if (!panel) return;
  ControlNavigationMap& nav = panel->GetNavigation();
  nav.AddEntry("GridTeam");
  nav.AddEntry("BackButton");
  // Letters and names pair up by position, so both L and U lead from the grid to the close button,
  // and R and D lead back. The names must equal those given to the controls in AddContentPanel.
  nav.SetLinks("GridTeam", "LU", "BackButton", "BackButton");
  nav.SetLinks("BackButton", "RD", "GridTeam", "GridTeam");
  nav.SetSelected("GridTeam");
  nav.SetShortcutButton("BackButton", 2);
  // An earlier handler is removed before a new one is pushed. Otherwise opening the panel twice
  // would overwrite the first id, and that handler could no longer be removed.
  ReleaseContentBack();
  if (FrontendMan* man = FrontendMan::GetInstance())
    m_ContentBackId = man->PushBackHandler(GenericCallback::ZeroParam<Self>::Make(&Self::HideContentPanel, this));
}

void Q7_GenericGameScreen::ReleaseContentBack() {
  // A negative id means that no handler is pushed; 0 is a valid id. Since the id is reset to -1
  // below, HideContentPanel and CleanUp can both call this without removing a handler twice.
  if (m_ContentBackId < 0) return;
  if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(m_ContentBackId));
  m_ContentBackId = -1;
}

void Q7_GenericGameScreen::AddContentPanel() {
  BasePanelStruct record;
  record.name = "ContentPanel";
  record.SetSides("edge_MasterCenterPanel_TOP", "edge_MasterCenterPanel_BOTTOM", "edge_MasterCenterPanel_LEFT",
                  "edge_MasterCenterPanel_RIGHT", "edge_MasterCenterPanel_LEFT");
  record.transitionMs = 150;
  record.fadeColour[0] = record.fadeColour[1] = record.fadeColour[2] = 0;
  record.fadeColour[3] = 230;
  record.boxStyle = 1;
  record.modal = 1;
  record.removeWhenHidden = 1;
  const int32_t id = AddPanelToScreen<BasePanel>(record);
  m_ContentPanelId = static_cast<uint32_t>(id);
  // The controls below are attached to the panel through its id, so none is made when the panel
  // could not be added. OpenContentPanel sees the same value and stops too.
  if (m_ContentPanelId == kNoPanel) return;

  ScreenControlStruct_StaticText title;
  title.name = "ContentTitle";
  title.screenIndex = id;
  title.textSizeEdge = "SmallFont";
  title.text = "";
  title.lookUp = 0;
  title.topEdge = "edge_MasterCenterPanel_TOP";
  title.bottomEdge = "edge_ContentTitle_BOTTOM";
  title.leftEdge = "edge_MasterCenterPanel_LEFT";
  title.rightEdge = "edge_MasterCenterPanel_RIGHT";
  m_ContentTitle = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&title).Get()));

  ScreenControlStruct_GridBox grid;
  grid.name = "GridTeam";
  grid.screenIndex = id;
  grid.textSizeEdge = "MediumFont";
  grid.sizingMode = 0;
  grid.rowsOrAspect = 3.0f;
  grid.columns = 2.0f;
  grid.horizontalSpacing = 20.0f;
  grid.verticalSpacing = 20.0f;
  grid.scrollDirection = 1;
  grid.boxStyle = 1;
  grid.topEdge = "edge_ContentTitle_BOTTOM";
  grid.bottomEdge = "edge_MasterCenterPanel_BOTTOM";
  grid.leftEdge = "edge_MasterCenterPanel_LEFT";
  grid.rightEdge = "edge_ContentGrid_RIGHT";
  m_ContentGrid = ZelPtr<GridList>(GridList::Cast(AddControl(&grid).Get()));

  ScreenControlStruct_SliderControl slider;
  slider.name = "ContentSlider";
  slider.screenIndex = id;
  slider.topEdge = "edge_MasterCenterPanel_TOP";
  slider.bottomEdge = "edge_MasterCenterPanel_BOTTOM";
  // The slider fills the strip the grid leaves free. The grid ends 0.1 of the panel's width before
  // the master right edge, and the slider's right edge lies 0.1 further on, which is the master
  // right edge again. With the panel 0.92 of the LEFT to RIGHT distance wide, the strip is 0.092
  // of it.
  slider.leftEdge = "edge_ContentGrid_RIGHT";
  slider.rightEdge = "edge_ContentSlider_RIGHT";
  slider.referenceEdge = slider.leftEdge;
  ZelPtr<BaseWindow> made = AddControl(&slider);
  // The two are connected only if both were made; otherwise the grid stays on its own without a
  // slider.
  if (auto* connection = dynamic_cast<BaseSliderControl*>(made.Get()); connection && m_ContentGrid)
    m_ContentGrid->Connect(connection, true);

  // The record stores a pointer to this array, not the ids themselves. Static storage keeps that
  // pointer valid after the method returns.
  static const int32_t kCloseIds[] = {kCloseGraphic};
  ScreenControlStruct_StaticGraphic close;
  close.name = "BackButton";
  close.screenIndex = id;
  close.graphicIds = kCloseIds;
  close.graphicCount = 1;
  // The close edges put the button over the panel's top left corner. It runs from 0.025 outside
  // the panel to 0.075 inside on both axes, each a fraction of the TOP to BOTTOM distance, so its
  // width and height both come to 0.1 of that distance.
  close.topEdge = "edge_CloseTop";
  close.bottomEdge = "edge_CloseBottom";
  close.leftEdge = "edge_CloseLeft";
  close.rightEdge = "edge_CloseRight";
  close.callback = GenericCallback::ZeroParam<Self>::Make(&Self::HideContentPanel, this);
  AddControl(&close);
}

void Q7_GenericGameScreen::HideContentPanel() {
  // The handler goes first, whether or not the panel is still there, so that the next back key
  // reaches the handler below it.
  ReleaseContentBack();
  // The panel is released once hidden, and its slot may hold another panel by then.
  const int32_t id = static_cast<int32_t>(m_ContentPanelId);
  // m_ContentPanelId stays set after the panel is gone, so the name is what shows that the slot
  // still holds it. If the slot now holds TeamsPanel, for example, nothing is hidden.
  if (const BasePanel* panel = m_ContentPanelId != kNoPanel ? GetPanel(id) : nullptr;
      panel && std::strcmp(panel->GetName().c_str(), "ContentPanel") == 0)
    HidePanel(id);
}

// ---- Navigation --------------------------------------------------------------------------------

void Q7_GenericGameScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  const char* team = NameOf(m_TeamButton.Get());
  const char* go = NameOf(m_GoButton.Get());
  const char* toggle = NameOf(m_PlayCardsToggle.Get());
  // A control that was not made has an empty name and gets no entry. The links set from such a
  // control are skipped below by the same test.
  for (const char* name : {kRightPanel, team, go, toggle, "NotificationButton", "GnrcScrnPanelSlider"})
    if (*name) nav.AddEntry(name);
  nav.SetLinks("GnrcScrnPanelSlider", "LD", kRightPanel, go);
  // A repeated letter gives one direction two targets in order: here L is paired with the team
  // button and then with NotificationButton, D with Go and R with the panel slider.
  nav.SetLinks(kRightPanel, "LLDR", team, "NotificationButton", go, "GnrcScrnPanelSlider");
  if (*go) nav.SetLinks(go, "LLU", toggle, "BackButton", kRightPanel);
  if (*team) nav.SetLinks(team, "UDR", "NotificationButton", "BackButton", kRightPanel);
  if (*toggle) nav.SetLinks(toggle, "UURL", team, "NotificationButton", go, "BackButton");
  nav.SetLinks("NotificationButton", "DDR", team, "BackButton", kRightPanel);
  nav.SetLinks("BackButton", "UURR", team, "NotificationButton", toggle, go);
  // A missing Go button counts as disabled. Initialize calls this while Go is still disabled, so
  // the selection starts on the right-hand list; a later call with Go enabled starts on Go.
  const bool goDisabled = !m_GoButton || m_GoButton->HasFlag(BaseWindow::kFlagDisabled, true);
  nav.SetSelected(goDisabled ? kRightPanel : go);
  nav.SetShortcutButton("BackButton", 2);
}
