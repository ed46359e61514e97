// The panel a match set-up screen slides in over itself for one team of the match: the team's
// name, up to four Vunks as turning previews with their names (pressing one cycles its class),
// and in an ordinary match four option buttons for the team's allied group, its number of
// Vunks, its computer level and its player's input method. An info button opens the team's
// statistics; a context button below the panel replaces the team by another saved team or
// removes it from the match; the back arrow and the pad's back button close it. Every change
// is written into the team at once (the input method into the game data); the set-up screen
// that opened it decides what to save.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/ZelPtr.h"

class Q7_VunkControl;

// Panel type 6.
class PanelStruct_TeamOption : public BasePanelStruct {
 public:
  // The layouts: an ordinary match, a campaign mission (four human Vunks), a body count (one
  // large Vunk).
  static constexpr int32_t kStandard = 0, kCampaign = 1, kSingleVunk = 2;

  PanelStruct_TeamOption() { PanelStruct_TeamOption::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_TeamOption; }
  void Reset() override;

  int32_t mode;
  ZelPtr<TeamData> team;
  bool closeButton;
  std::vector<uint32_t> teamSlots;  // saved-team indices of the match's teams
  ZelPtr<FrontEndCallback> onRemoved;
  ZelPtr<FrontEndCallback> onReplaced;
  uint32_t* slotOut;  // owned by the caller; receives the replacing team's saved index
  int32_t pad;
};

class Q7_TeamOptionPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_TeamOptionPanel, XEntityClass)

 public:
  static constexpr uint32_t kNoPanel = 99999;
  static constexpr uint32_t kSlots = 4;
  static constexpr int32_t kBlankGraphic = 14, kBackGraphic = 15, kCloseGraphic = 53, kVunkGraphic = 148,
                           kHumanGraphic = 38, kComputerGraphic = 279;
  static constexpr float kIconScale = 0.7f, kComputerIconScale = 1.0f;

  Q7_TeamOptionPanel();
  ~Q7_TeamOptionPanel() override;

  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(record).Get()); }
  // The panel's five edges made and written into the record, then the panel made and set up
  // under the record's parent; null for a record of another type or one the set-up refuses.
  static ZelPtr<Q7_TeamOptionPanel> Create(BasePanelStruct& record);
  using BasePanel::Setup;
  // 0x80000008 for a record of another type, without a team, or one the base refuses.
  ZelResult Setup(const BasePanelStruct& record) override;
  void CreateControls() override;
  void CleanUp() override;
  void OnShowing() override;

  // The allied group's swatch, the computer level's face (by Control) and the control
  // button's icon; a value out of its range shows the blank graphic.
  static int32_t AlliedIcon(uint32_t group);
  static int32_t ComputerIcon(uint32_t control);
  int32_t ControlIcon(uint32_t control) const;

  void Close() override;
  void OnVunkPressed(Q7_VunkControl* vunk, uint32_t slot);
  void OnInfoPressed();
  void OnTeamStatsClosed() { m_TeamStatsIndex = kNoPanel; }
  void OnContextPressed();
  void OnTeamChosen();
  void OnAlliedPressed();
  void OnNumVunksPressed();
  void OnComputerLevelPressed();
  void OnControlPressed();

  int32_t GetMode() const { return m_Mode; }
  TeamData* GetTeam() const { return m_Team.Get(); }
  uint32_t GetNumVunks() const { return m_NumVunks; }
  uint32_t GetControl() const { return m_Control; }
  uint32_t GetAlliedGroup() const { return m_AlliedGroup; }
  uint32_t GetVunkClass(uint32_t slot) const { return slot < kSlots ? m_Classes[slot] : 0; }
  const std::vector<uint32_t>& GetTeamSlots() const { return m_TeamSlots; }
  uint32_t GetTeamStatsIndex() const { return m_TeamStatsIndex; }
  uint32_t GetTeamSelectionIndex() const { return m_TeamSelectionIndex; }
  int32_t GetBackHandlerId() const { return m_Back.Id(); }

  static void CollectTextKeys(std::vector<std::string>& keys) {
    keys.insert(keys.end(), {"FEText.Remove", "FEText.Replace", "FEText.TSettingsTeamSelect"});
  }

 private:
  void CreateTitle();
  void CreateStandardLayout();
  void CreateSingleVunkLayout();
  void CreateContextButton();
  void CreateAcceptButton();
  void CreateCloseButton();
  void SetupNavigation();
  // One Vunk slot (number 1-4; 0 names the single slot of the body count): preview, pressable
  // background and name.
  void CreateVunkSlot(uint32_t number, const char* top, const char* bottom, const char* left, const char* right,
                      const char* nameBottom);
  void CreateOptionButton(const char* name, const char* left, const char* right, int32_t icon, const char* text,
                          bool textIsKey, ZelPtr<FrontEndCallback> press, float iconScale);
  // The info button's edges and the fields its two kinds of record share.
  template <class Desc>
  void PlaceInfoButton(Desc& info);
  void Keep(EdgeId edge) { m_Edges.push_back(edge); }
  BaseWindow* Find(const char* name);

  int32_t m_Mode = 0;
  ZelPtr<TeamData> m_Team;
  bool m_HasCloseButton = false;
  uint32_t m_TeamStatsIndex = kNoPanel;
  uint32_t m_Classes[kSlots] = {};
  uint32_t m_NumVunks = 0;
  uint32_t m_Control = 0;
  uint32_t m_AlliedGroup = 0;
  std::vector<uint32_t> m_TeamSlots;
  uint32_t m_ChosenSlot = TeamEditor::kNoTeam;
  uint32_t m_Pad = 0;
  uint32_t* m_SlotOut = nullptr;
  TeamEditor::BackEntry m_Back;
  ZelPtr<FrontEndCallback> m_OnRemoved, m_OnReplaced;
  uint32_t m_TeamSelectionIndex = kNoPanel;
  std::vector<EdgeId> m_Edges;
};
