// The slide-in list of the player's saved teams, from which the player picks one: an optional
// title, a scrolling list of team cells with a slider beside it and, when asked, the back
// button. It slides in from the right edge. Picking a cell writes the team's index in the saved
// list where the caller asked, queues the caller's chosen callback and hides the panel; the
// panel itself changes no saved data. Cells may carry a delete button (opening the delete
// panel for that team, whose cell then leaves the list) and an info button.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class GridList;
class TeamData;

// Panel type 5.
class PanelStruct_TeamSelection : public BasePanelStruct {
 public:
  // Which teams are listed and which buttons the cells carry.
  static constexpr uint32_t kInMatch = 0x1, kNotInMatch = 0x2, kInfoButton = 0x10, kDeleteButton = 0x20,
                            kFortButton = 0x40, kGravestone = 0x80, kNoDefaultTeams = 0x100;
  static constexpr uint32_t kExcluded = 4;

  PanelStruct_TeamSelection() { PanelStruct_TeamSelection::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_TeamSelection; }
  void Reset() override;

  uint8_t closeButton;
  uint8_t secondFlag;
  ZelPtr<FrontEndCallback> closeCallback;
  ZelPtr<FrontEndCallback> chosenCallback;
  ZelPtr<FrontEndCallback> spareCallback;
  ZelPtr<FrontEndCallback> deletedCallback;
  uint32_t optionBits;
  uint32_t* chosenIndex;  // owned by the caller; null: none
  int32_t excluded[kExcluded];
  float leftMarkerFraction;
  float widthFraction;
  float slideFraction;
  const char* title;  // null or empty: no title
  uint8_t titleIsKey;
};

class Q7_TeamSelectionPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_TeamSelectionPanel, XEntityClass)

 public:
  Q7_TeamSelectionPanel();
  ~Q7_TeamSelectionPanel() override;

  // What AddPanelToScreen<Q7_TeamSelectionPanel> makes.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(record).Get()); }
  // The panel's five edges written into the record, then the panel made and set up; null for a
  // record of another type or one the set-up refuses.
  static ZelPtr<Q7_TeamSelectionPanel> Create(BasePanelStruct& record);
  using BasePanel::Setup;
  ZelResult Setup(const BasePanelStruct& record) override;
  void CreateControls() override;
  void CleanUp() override;
  void OnShowing() override;

  // Fills the list with a cell per team that passes the filters when build is set; the number
  // that pass either way.
  uint32_t FillTeamList(bool build);

  void OnClose();
  void OnTeamChosen(TeamData* team);
  void OnDeletePressed(TeamData* team);
  void OnInfoPressed(TeamData* team);
  void OnTeamDeleted(uint32_t index);

  GridList* GetTeamList() const;
  const XString& GetTitle() const { return m_Title; }
  int32_t GetExcluded(uint32_t i) const { return i < PanelStruct_TeamSelection::kExcluded ? m_Excluded[i] : -1; }
  int32_t GetBackHandlerId() const { return m_Back.Id(); }
  uint32_t GetOptionBits() const { return m_OptionBits; }

 private:
  // The last team cannot be deleted from this panel.
  void ApplyOnlyTeamRule();
  bool IsInMatch(const TeamData& team) const;

  bool m_HasCloseButton = false;
  bool m_SecondFlag = false;
  XString m_Title;
  ZelPtr<FrontEndCallback> m_CloseCallback, m_ChosenCallback, m_DeletedCallback;
  uint32_t m_OptionBits = 3;
  ZelPtr<BaseWindow> m_TeamList;
  uint32_t* m_ChosenIndex = nullptr;
  int32_t m_Excluded[PanelStruct_TeamSelection::kExcluded] = {-1, -1, -1, -1};
  TeamEditor::BackEntry m_Back;
  std::vector<EdgeId> m_Edges;
};
