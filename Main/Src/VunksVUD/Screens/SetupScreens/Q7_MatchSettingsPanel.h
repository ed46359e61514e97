// The slide-in panel on which the player, about to invite a friend to an online match, sees and
// sets mode, style and team and sends the invitation. Under its title it lists three settings,
// each a title row and a button row, and the invite button:
// - the mode button opens a listed menu of the two modes (built on the first press, shown again
//   later);
// - the style button opens a panel listing every saved style (built once, shown again later);
// - the team button opens a new team selection panel on every press.
// The choices stay in the panel and are shown on its buttons; the invitation carries only the
// friend's identifier, and only one of the web service's form: with any other the invite
// button is disabled. One request per panel: the invite button is disabled once it is made.
// The sub-panels belong to the panel: its clean-up hides and releases them, so none outlives it
// with callbacks that name it. The panel writes nothing to the saved data.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/PanelStruct_ListedMenu.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseGridItem;
class GridList;

// Panel type 15: the record of the match-settings panel, with the invited friend's identifier.
class PanelStruct_MatchSettingsPanel : public BasePanelStruct {
 public:
  PanelStruct_MatchSettingsPanel() { PanelStruct_MatchSettingsPanel::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_MatchSettings; }
  void Reset() override {
    BasePanelStruct::Reset();
    typeCode = kPanel_MatchSettings;
  }
  XString friendId;
};

// The record of the style panel: a plain panel record of type 0.
class PanelStruct_GameStyle : public BasePanelStruct {
 public:
  PanelStruct_GameStyle() { PanelStruct_GameStyle::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base; }
};

class Q7_MatchSettingsPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_MatchSettingsPanel, XEntityClass)

 public:
  static constexpr uint32_t kUnset = 0xFFFFFFFFu;

  Q7_MatchSettingsPanel();
  ~Q7_MatchSettingsPanel() override;

  // What AddPanelToScreen<Q7_MatchSettingsPanel> makes.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(&record).Get()); }
  // The panel's four edges written into the record, then the panel made, set up and placed
  // under the record's parent; null for a missing record or one not of type 15.
  static ZelPtr<Q7_MatchSettingsPanel> Create(BasePanelStruct* record);
  // The panel of an invitation to that friend added to the screen and shown, as the
  // invite-friends panel opens it ("matchSettings", modal, killed when hidden, box style 1): its
  // screen index, or 99999 when no panel could be made.
  static int32_t OpenInvitation(BaseScreen* screen, const char* friendId);
  using BasePanel::Setup;
  // 0x80000008 for a record not of type 15 or a failed base set-up; else the friend's
  // identifier kept.
  ZelResult Setup(const BasePanelStruct& record) override;
  void CreateControls() override;
  void CleanUp() override;
  // The text keys the panel looks up.
  static void CollectTextKeys(std::vector<std::string>& keys);

  // The close button of the panel (prefix "msp") or of the style panel ("mspStyle").
  void AddCloseButton(const char* prefix, int32_t screenIndex);
  // The eight cells of the settings grid, made again from the current choices.
  void FillSettingsGrid();

  // Press callbacks.
  void OnModePressed();
  void ChooseMode(XString key);
  void OnStylePressed();
  void ChooseStyle(uint32_t index);
  void OnTeamPressed();
  void OnTeamChosen();
  void OnInvitePressed();
  // Hides the sub-panel that is open, or the panel itself when none is.
  void CloseSubPanel();

  const XString& GetOpponent() const { return m_Opponent; }
  const XString& GetModeText() const { return m_ModeText; }
  const XString& GetTeamText() const { return m_TeamText; }
  uint32_t GetCurrentPanel() const { return m_CurrentPanel; }
  uint32_t GetStyleIndex() const { return m_StyleChosen ? m_StyleIndex : kUnset; }
  int32_t GetStylePanelIndex() const { return m_StylePanel ? static_cast<int32_t>(m_StylePanelIndex) : -1; }
  int32_t GetModeMenuIndex() const { return m_ModeMenu.built ? m_ModeMenu.panelIndex : -1; }
  int32_t GetTeamPanelIndex() const { return m_TeamPanel ? static_cast<int32_t>(m_TeamPanelIndex) : -1; }
  // How many times the mode menu and the style panel were built (once each per panel).
  uint32_t GetModeMenuBuilds() const { return m_ModeMenuBuilds; }
  uint32_t GetStylePanelBuilds() const { return m_StylePanelBuilds; }
  GridList* GetSettingsGrid() const { return m_Grid; }
  bool IsInviteSent() const { return m_InviteSent; }
  // Whether the friend's identifier is one the web service can be sent.
  bool CanInvite() const;

 private:
  void Keep(EdgeId edge) { m_Edges.push_back(std::move(edge)); }
  // The five edges of a sub-panel sliding in from the right, inset from the top and bottom, made
  // unless they exist, and written into its record as a modal panel's sides.
  void SubPanelEdges(const char* prefix, float inset, BasePanelStruct& record);
  // Hides the sub-panel and lets its screen release it, if its slot still holds it.
  void ReleaseSubPanel(ZelPtr<BasePanel>& panel, uint32_t index);

  PanelStruct_ListedMenu m_ModeMenu;
  uint32_t m_StylePanelIndex = kUnset;
  uint32_t m_TeamPanelIndex = kUnset;
  uint32_t m_CurrentPanel = kUnset;
  uint32_t m_StyleIndex = kUnset;
  bool m_StyleChosen = false;
  ZelPtr<BaseGridItem> m_TeamButton;
  GridList* m_Grid = nullptr;
  XString m_TeamText;
  uint32_t m_ChosenTeam = kUnset;
  XString m_ModeText;
  XString m_Opponent;

  bool m_ControlsMade = false;
  bool m_InviteSent = false;
  uint32_t m_ModeMenuBuilds = 0, m_StylePanelBuilds = 0;
  ZelPtr<BaseWindow> m_GridWindow;
  // The sub-panels this panel made, held so that its clean-up can release them.
  ZelPtr<BasePanel> m_StylePanel, m_TeamPanel, m_ModePanel;
  std::vector<EdgeId> m_Edges;
  XString m_StyleName;
  // The names the last sub-panel record pointed at.
  XString m_SubPanelEdgeNames[5];
  // The style panel's rows point at these names.
  std::vector<XString> m_StyleNames;
};
