/*
 * Builds the panel that invites a friend to a match, with rows for the mode, the style and the
 * team and a button that sends the request. The rows are drawn from the panel's members, and a
 * choice changes a member and fills the grid again. Each choice is made in a sub-panel added to
 * the same parent screen. m_CurrentPanel names the panel on top, so that one shared close handler
 * can serve all of them. CleanUp takes the sub-panels off the screen before the panel drops its
 * own controls and edges.
 */
#include "VunksVUD/Screens/SetupScreens/Q7_MatchSettingsPanel.h"

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_MatchSettingsPanel, "Q7_MatchSettingsPanel", CLSID_Q7_MatchSettingsPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_MatchSettingsPanel::s_Class(&s_Q7_MatchSettingsPanel_Record, BasePanel::StaticClass(),
                                            &ZelFactory<Q7_MatchSettingsPanel>);

namespace {

using namespace TeamEditor;
using Self = Q7_MatchSettingsPanel;

// Texts shown on the panel (looked up; a key without a text shows the key itself).
constexpr const char* kTitleKey = "FEText.MatchSettings";
constexpr const char* kModeKey = "FEText.GameMode";
constexpr const char* kStyleKey = "FEText.GameStyle";
constexpr const char* kTeamKey = "FEText.team";
constexpr const char* kInviteKey = "FEText.Invite";
constexpr const char* kChooseModeKey = "FEText.ChooseMode";
constexpr const char* kChooseStyleKey = "FEText.ChooseStyle";
constexpr const char* kChooseTeamKey = "FEText.ChooseTeam";
constexpr const char* kDeathMatchKey = "FEText.DEATHMATCH";
constexpr const char* kFortsKey = "FEText.FORTS";
constexpr const char* kTeamTitleKey = "FEText.TSettingsTeamSelect";

constexpr int32_t kCloseGraphic = 53;  // kGraphicID_CloseButton
constexpr uint32_t kButtonBox = 6, kInviteBox = 11;

// Both the type and the type code must match, because Setup casts the record to
// PanelStruct_MatchSettingsPanel without a further test.
bool IsSettingsRecord(const BasePanelStruct* record) {
  return record && record->IsOfType(kPanel_MatchSettings) && record->typeCode == kPanel_MatchSettings;
}

// The grid values the settings grid and the style list share.
void GridLook(ScreenControlStruct_GridBox& grid, float rows) {
  grid.sizingMode = 0;
  grid.rowsOrAspect = rows;
  grid.columns = 1;
  grid.horizontalSpacing = -15;
  grid.verticalSpacing = 10;
  grid.scrollDirection = 1;
  grid.boxStyle = 0;
}

// Null without a save, a style at that index or a name. The settings grid then shows its prompt,
// and the style list an empty text.
const char* SchemeNameAt(uint32_t i) {
  const SaveGameData* save = Save();
  const SchemeData* style = save ? DataElement<SchemeData>(save->m_Scheme, i) : nullptr;
  const StringName* name = style ? style->GetSchemeName() : nullptr;
  return name ? name->GetName().c_str() : nullptr;
}

}  // namespace

// Both texts start as prompt keys, which the grid shows until a choice replaces them.
Q7_MatchSettingsPanel::Q7_MatchSettingsPanel() : m_TeamText(kChooseTeamKey), m_ModeText(kChooseModeKey) {}

Q7_MatchSettingsPanel::~Q7_MatchSettingsPanel() = default;

// The record refers to the edges by name, so they are made before the panel. Null is returned for
// a record of another type, before any edge is made.
ZelPtr<Q7_MatchSettingsPanel> Q7_MatchSettingsPanel::Create(BasePanelStruct* record) {
  if (!IsSettingsRecord(record)) return {};
  std::vector<EdgeId> edges;
  edges.push_back(Relative("mspBottom", "TOP_OFF", "TOP", "BOTTOM", -0.95f, kVertical, 0.0f));
  // Hangs on mspBottom, which is also the slide edge: moving that one edge carries the top along,
  // and the height stays 0.9 of the screen's.
  edges.push_back(Relative("mspTop", "mspBottom", "TOP", "BOTTOM", 0.9f, kVertical));
  edges.push_back(Relative("mspLeft", "LEFT", "LEFT", "RIGHT", 0.45f, kHorizontal));
  edges.push_back(Relative("mspRight", "RIGHT", "LEFT", "RIGHT", -0.05f, kHorizontal));
  record->topEdge = "mspTop";
  record->bottomEdge = "mspBottom";
  record->leftEdge = "mspLeft";
  record->rightEdge = "mspRight";
  record->slideEdge = "mspBottom";
  ZelPtr<Self> panel = BasePanel::Create<Self>(CLSID_Q7_MatchSettingsPanel, kPanel_MatchSettings, *record);
  // Handed to the panel so that the edges last as long as the panel placed by them. Without a
  // panel they go with the local list.
  if (panel) panel->m_Edges = std::move(edges);
  return panel;
}

// Adds the panel and shows it, returning its index on the screen. Without a screen, or when the
// panel cannot be added, the result is kScreenIndex_None and nothing is shown.
int32_t Q7_MatchSettingsPanel::OpenInvitation(BaseScreen* screen, const char* friendId) {
  if (!screen) return kScreenIndex_None;
  PanelStruct_MatchSettingsPanel record;
  record.name = "matchSettings";
  record.modal = 1;
  record.removeWhenHidden = 1;
  record.boxStyle = 1;
  record.friendId = XString(friendId ? friendId : "");
  const int32_t index = screen->AddPanelToScreen<Self>(record);
  if (index != kScreenIndex_None) screen->ShowPanel(index);
  return index;
}

ZelResult Q7_MatchSettingsPanel::Setup(const BasePanelStruct& record) {
  if (!IsSettingsRecord(&record)) return ZEL_E_FAIL;
  // The base has to accept the record first; on failure the opponent is left as it was.
  if (BasePanel::Setup(record) != ZEL_OK) return ZEL_E_FAIL;
  // The id is kept in a member because the record is a local of OpenInvitation and is gone when
  // that returns.
  m_Opponent = static_cast<const PanelStruct_MatchSettingsPanel&>(record).friendId;
  return ZEL_OK;
}

void Q7_MatchSettingsPanel::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTitleKey, kModeKey, kStyleKey, kTeamKey, kInviteKey, kChooseModeKey, kChooseStyleKey,
                          kChooseTeamKey, kDeathMatchKey, kFortsKey, kTeamTitleKey})
    keys.emplace_back(key);
}

// Judges the form of the id and not whether such a friend exists. It is asked when the invite row
// is made and again when the row is pressed.
bool Q7_MatchSettingsPanel::CanInvite() const { return SaveManager::IsValidUserId(m_Opponent.c_str()); }

void Q7_MatchSettingsPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  // The controls are made once per panel, whatever another panel left behind.
  if (screen && !m_ControlsMade) {
    AddCloseButton("msp", GetScreenIndex());
    ScreenControlStruct_GridBox grid;
    grid.name = "mspGrid";
    grid.screenIndex = GetScreenIndex();
    grid.topEdge = "mspTop";
    grid.bottomEdge = "mspBottom";
    grid.leftEdge = "mspLeft";
    grid.rightEdge = "mspRight";
    // Eight rows, one for each entry of the table in FillSettingsGrid.
    GridLook(grid, 8);
    m_GridWindow = screen->AddControl(&grid);
    // A typed view of the window that m_GridWindow holds. The two belong together and are cleared
    // together in CleanUp.
    m_Grid = GridList::Cast(m_GridWindow.Get());
    m_ControlsMade = true;
  }
  // Outside the block above, so a repeated call still brings the rows up to date without making
  // the controls again.
  FillSettingsGrid();
  // With no sub-panel open, the current panel is this one, and the close button hides the settings
  // panel itself.
  m_CurrentPanel = static_cast<uint32_t>(GetScreenIndex());
}

// Works from edges named after the prefix: "msp" needs mspLeft and mspTop, which Create makes, and
// "mspStyle" needs the pair made by SubPanelEdges. These must exist before the call.
void Q7_MatchSettingsPanel::AddCloseButton(const char* prefix, int32_t screenIndex) {
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  const XString closeRight = Named("%sCloseRight", prefix), closeBottom = Named("%sCloseBottom", prefix);
  const XString left = Named("%sLeft", prefix), top = Named("%sTop", prefix);
  // The width is also measured on the TOP to BOTTOM distance, with the same 0.08 as the height
  // below, which keeps the button square on any screen shape.
  Keep(Relative(closeRight.c_str(), left.c_str(), "TOP", "BOTTOM", 0.08f, kHorizontal));
  Keep(Relative(closeBottom.c_str(), top.c_str(), "TOP", "BOTTOM", -0.08f, kVertical));
  // Static because the record is given a pointer to it, which then stays valid after this method
  // returns.
  static const int32_t kFrames[] = {kCloseGraphic};
  const XString name = Named("%sCloseButton", prefix);
  ScreenControlStruct_StaticGraphic close;
  close.name = name.c_str();
  close.screenIndex = screenIndex;
  close.graphicIds = kFrames;
  close.graphicCount = 1;
  close.sceneBin = 29;
  close.topEdge = top.c_str();
  close.bottomEdge = closeBottom.c_str();
  close.leftEdge = left.c_str();
  close.rightEdge = closeRight.c_str();
  // The same handler for every panel: it hides whichever one m_CurrentPanel names at the time of
  // the press.
  close.callback = GenericCallback::ZeroParam<Self>::Make(&Self::CloseSubPanel, this);
  close.shown = 1;
  close.alignment = 10;
  screen->AddControl(&close);
}

void Q7_MatchSettingsPanel::FillSettingsGrid() {
  if (!m_Grid) return;
  m_Grid->RemoveAllItems();
  // The name is read from the save again at each fill. When no style was chosen, or the index no
  // longer yields a name, the prompt appears.
  const char* styleText = m_StyleChosen ? SchemeNameAt(m_StyleIndex) : nullptr;
  // Stored in a member because the table below points into its characters.
  m_StyleName = XString(styleText ? styleText : kChooseStyleKey);
  struct Row {
    const char* name;
    const char* text;
    uint32_t box;
    // A null press marks a plain label, and the other rows get a tap callback. The same pointer
    // later identifies the team and invite rows.
    void (Self::*press)();
  } rows[] = {
      {"Title", kTitleKey, 0, nullptr},
      {"Mode", kModeKey, 0, nullptr},
      {"ModeButton", m_ModeText.c_str(), kButtonBox, &Self::OnModePressed},
      {"Style", kStyleKey, 0, nullptr},
      {"StyleButton", m_StyleName.c_str(), kButtonBox, &Self::OnStylePressed},
      {"Team", kTeamKey, 0, nullptr},
      {"TeamButton", m_TeamText.c_str(), kButtonBox, &Self::OnTeamPressed},
      {"Invite", kInviteKey, kInviteBox, &Self::OnInvitePressed},
  };
  for (const Row& row : rows) {
    GridItemStruct_Text cell;
    cell.name = row.name;
    cell.text = row.text;
    // Set for every row, although the team row may hold a plain name: a text that is no key is
    // shown as it is.
    cell.lookUp = 1;
    cell.boxStyle = row.box;
    cell.textSizeEdge = "SmallFont";
    if (row.press) cell.tapCallback = GenericCallback::ZeroParam<Self>::Make(row.press, this);
    ZelPtr<BaseGridItem> made = m_Grid->CreateItem(&cell);
    if (row.press == &Self::OnTeamPressed) m_TeamButton = made;
    // Only an identifier of the web service's form is sent, and only once.
    if (row.press == &Self::OnInvitePressed && made && (m_InviteSent || !CanInvite()))
      made->SetFlag(BaseWindow::kFlagDisabled, true);
  }
}

void Q7_MatchSettingsPanel::OnModePressed() {
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  // The menu is built on the first press and shown again afterwards, until CleanUp clears the
  // built flag.
  if (!m_ModeMenu.built) {
    m_ModeMenu.menuName = "GameMode";
    m_ModeMenu.ownerScreen = screen;
    // The title and the two modes added below.
    m_ModeMenu.itemCount = 3;
    // A dark, modal menu.
    const uint8_t colour[4] = {0, 0, 0, 230};
    for (int i = 0; i < 4; ++i) m_ModeMenu.colour[i] = colour[i];
    m_ModeMenu.closeCallback = GenericCallback::ZeroParam<Self>::Make(&Self::CloseSubPanel, this);
    m_ModeMenu.Build();
    ++m_ModeMenuBuilds;
    // Held so that CleanUp can check, through ReleaseSubPanel, that the index still belongs to
    // this menu.
    m_ModePanel = ZelPtr<BasePanel>(screen->GetPanel(m_ModeMenu.panelIndex));
    GridItemStruct_Text title;
    title.name = "Title";
    title.text = kModeKey;
    title.boxStyle = 0;
    m_ModeMenu.AddItem(title);
    for (const char* key : {kDeathMatchKey, kFortsKey}) {
      GridItemStruct_Text mode;
      // Compares pointers, not characters. That works because the loop runs over the very constant
      // named here.
      mode.name = key == kDeathMatchKey ? "DeathMatch" : "Forts";
      mode.text = key;
      mode.boxStyle = kButtonBox;
      mode.tapCallback = FE::Bind1P<Self, XString>(&Self::ChooseMode, this, XString(key));
      m_ModeMenu.AddItem(mode);
    }
  }
  screen->ShowPanel(m_ModeMenu.panelIndex);
  // Has to follow the opening, or CloseSubPanel would hide the settings panel in place of the
  // menu.
  m_CurrentPanel = static_cast<uint32_t>(m_ModeMenu.panelIndex);
}

// Keeps the key and not its translation; the grid looks it up when the row is made.
void Q7_MatchSettingsPanel::ChooseMode(XString key) {
  m_ModeText = key;
  FillSettingsGrid();
  CloseSubPanel();
}

void Q7_MatchSettingsPanel::OnStylePressed() {
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  // Built on the first press and reused, so each row stays bound to the style index it was given
  // then.
  if (!m_StylePanel) {
    PanelStruct_GameStyle record;
    record.name = "mspGameStyle";
    record.boxStyle = 1;
    // Fills in the record's edges and makes the named edges that the close button, the list and
    // the title use, so it comes before all of them.
    SubPanelEdges("mspStyle", 0.08f, record);
    const int32_t index = screen->AddPanelToScreen<BasePanel>(record);
    m_StylePanelIndex = static_cast<uint32_t>(index);
    m_StylePanel = ZelPtr<BasePanel>(screen->GetPanel(index));
    ++m_StylePanelBuilds;
    if (m_StylePanel) {
      AddCloseButton("mspStyle", index);
      ScreenControlStruct_GridBox list;
      list.name = "mspGameStyleList";
      list.screenIndex = index;
      list.topEdge = "mspStyleTitleBottom";
      list.bottomEdge = "mspStyleBottom";
      list.leftEdge = "mspStyleLeft";
      list.rightEdge = "mspStyleRight";
      GridLook(list, 5);
      const ZelPtr<BaseWindow> made = screen->AddControl(&list);

      ScreenControlStruct_StaticText title;
      title.name = "Title";
      title.screenIndex = index;
      title.text = kStyleKey;
      title.lookUp = 1;
      title.textSizeEdge = "MediumFont";
      title.sceneBin = 28;
      title.topEdge = "mspStyleTop";
      title.bottomEdge = "mspStyleTitleBottom";
      title.leftEdge = "mspStyleLeft";
      title.rightEdge = "mspStyleRight";
      title.justification = 0;
      title.shown = 1;
      title.colourSet = 4;
      screen->AddControl(&title);

      // Every saved style, locked ones too, in the save's order.
      if (GridList* grid = GridList::Cast(made.Get())) {
        const SaveGameData* save = Save();
        const uint32_t count = save ? save->m_Scheme.GetCount() : 0;
        m_StyleNames.clear();
        for (uint32_t i = 0; i < count; ++i) {
          const char* name = SchemeNameAt(i);
          // A style without a name still takes a place, so that entry i keeps standing for style
          // i.
          m_StyleNames.emplace_back(name ? name : "");
        }
        // A second loop on purpose: the rows take pointers into m_StyleNames, and adding names
        // while rows are made could move the strings and leave earlier pointers dangling.
        for (uint32_t i = 0; i < count; ++i) {
          GridItemStruct_Text row;
          row.name = m_StyleNames[i].c_str();
          row.text = m_StyleNames[i].c_str();
          row.lookUp = 1;
          row.boxStyle = kButtonBox;
          row.textSizeEdge = "SmallFont";
          // Binds the index and not the name, so styles with equal names stay distinct.
          row.tapCallback = FE::Bind1P<Self, uint32_t>(&Self::ChooseStyle, this, i);
          grid->CreateItem(&row);
        }
      }
    }
  }
  screen->ShowPanel(static_cast<int32_t>(m_StylePanelIndex));
  m_CurrentPanel = m_StylePanelIndex;
}

void Q7_MatchSettingsPanel::ChooseStyle(uint32_t index) {
  m_StyleIndex = index;
  // A flag of its own, since index 0 is a real style and cannot also mean that none was chosen.
  // Both members are set before the grid is filled, because the fill reads them.
  m_StyleChosen = true;
  FillSettingsGrid();
  CloseSubPanel();
}

void Q7_MatchSettingsPanel::OnTeamPressed() {
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  // The previous team panel, should it still be open, goes before a new one takes its place.
  ReleaseSubPanel(m_TeamPanel, m_TeamPanelIndex);
  PanelStruct_TeamSelection record;
  record.name = "TeamsPanel";
  record.removeWhenHidden = 1;
  // Names its edges with a prefix of its own, apart from those of the style panel, which may still
  // exist while hidden.
  SubPanelEdges("mspTeam", 0.15f, record);
  record.title = kTeamTitleKey;
  record.titleIsKey = 1;
  record.closeButton = 1;
  // The selection panel reports through this member, which OnTeamChosen then reads, so this object
  // has to be there while that panel is open.
  record.chosenIndex = &m_ChosenTeam;
  record.chosenCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnTeamChosen, this);
  const int32_t index = screen->AddPanelToScreen<Q7_TeamSelectionPanel>(record);
  m_TeamPanelIndex = static_cast<uint32_t>(index);
  m_TeamPanel = ZelPtr<BasePanel>(screen->GetPanel(index));
  screen->ShowPanel(index);
  m_CurrentPanel = m_TeamPanelIndex;
}

void Q7_MatchSettingsPanel::OnTeamChosen() {
  // An index that names no saved team leaves the previous text in place.
  if (const TeamData* team = TeamAt(m_ChosenTeam)) m_TeamText = team->GetTeamName();
  FillSettingsGrid();
}

void Q7_MatchSettingsPanel::OnInvitePressed() {
  if (m_InviteSent || !CanInvite()) return;
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  // Returns before m_InviteSent is set, so without a helper the button stays live and can be
  // pressed again.
  if (!helper) return;
  helper->RequestFriendlyMatch(m_Opponent.c_str());
  m_InviteSent = true;
  // Switches off the row already on show without filling the grid again. A later fill makes a new
  // row, and m_InviteSent then disables that one. The name must match the one in the table of
  // FillSettingsGrid.
  if (BaseGridItem* invite = m_Grid ? m_Grid->GetItem(m_Grid->IndexOfName("Invite")) : nullptr)
    invite->SetFlag(BaseWindow::kFlagDisabled, true);
}

// Makes the five edges of a sub-panel and writes four of them into the record. With an inset of
// 0.08 the panel starts 0.08 of the screen height below the top and ends as far above the bottom,
// which leaves 0.84 for its height.
void Q7_MatchSettingsPanel::SubPanelEdges(const char* prefix, float inset, BasePanelStruct& record) {
  static constexpr const char* kSides[] = {"Top", "Bottom", "Left", "Right", "TitleBottom"};
  for (uint32_t i = 0; i < 5; ++i) {
    // The names live in members because the record takes bare pointers to them. The next call
    // overwrites all five, so a record must be used before another is prepared.
    m_SubPanelEdgeNames[i] = XString(prefix);
    m_SubPanelEdgeNames[i].Append(kSides[i]);
  }
  const char* top = m_SubPanelEdgeNames[0].c_str();
  const char* left = m_SubPanelEdgeNames[2].c_str();
  Keep(Relative(top, "TOP", "TOP", "BOTTOM", -inset, kVertical));
  Keep(Relative(m_SubPanelEdgeNames[1].c_str(), "BOTTOM", "TOP", "BOTTOM", inset, kVertical));
  // The panel slides in from the right edge.
  Keep(Relative(left, "RIGHT", "LEFT", "RIGHT", -0.53f, kHorizontal, 0.0f));
  // Placed relative to the left edge, which is the slide edge, so the two move together.
  Keep(Relative(m_SubPanelEdgeNames[3].c_str(), left, "LEFT", "RIGHT", -0.47f, kHorizontal));
  Keep(Relative(m_SubPanelEdgeNames[4].c_str(), top, "TOP", "BOTTOM", -0.14f, kVertical));
  record.modal = 1;
  record.topEdge = top;
  record.bottomEdge = m_SubPanelEdgeNames[1].c_str();
  record.leftEdge = left;
  record.rightEdge = m_SubPanelEdgeNames[3].c_str();
  record.slideEdge = left;
}

void Q7_MatchSettingsPanel::CloseSubPanel() {
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(static_cast<int32_t>(m_CurrentPanel));
  // Back to the panel's own index, so that the next close hides the settings panel.
  m_CurrentPanel = static_cast<uint32_t>(GetScreenIndex());
}

// Does nothing for a panel that was not opened, so CleanUp can call it for all three without
// asking.
void Q7_MatchSettingsPanel::ReleaseSubPanel(ZelPtr<BasePanel>& panel, uint32_t index) {
  if (!panel) return;
  BaseScreen* screen = GetParentScreen();
  // The index alone is not enough: the panel may be gone and its place taken by another. Just the
  // very panel that was opened here is hidden and marked for removal.
  if (screen && screen->GetPanel(static_cast<int32_t>(index)) == panel.Get()) {
    screen->HidePanel(static_cast<int32_t>(index));
    panel->SetPanelFlags(BasePanel::kPendingRemoval);
  }
  panel.Reset();
}

// Sub-panels go first, as their callbacks are bound to this object and their places depend on
// edges it made. The base's clean-up comes last, after the panel has let go of its own controls.
void Q7_MatchSettingsPanel::CleanUp() {
  ReleaseSubPanel(m_TeamPanel, m_TeamPanelIndex);
  ReleaseSubPanel(m_StylePanel, m_StylePanelIndex);
  ReleaseSubPanel(m_ModePanel, static_cast<uint32_t>(m_ModeMenu.panelIndex));
  m_ModeMenu.closeCallback.Reset();
  m_ModeMenu.grid.Reset();
  // A later press then builds a new menu and does not show the index of the one just released.
  m_ModeMenu.built = false;
  m_TeamButton.Reset();
  // Cleared before the window it points to is let go.
  m_Grid = nullptr;
  m_GridWindow.Reset();
  m_Edges.clear();
  BasePanel::CleanUp();
}
