// The slide-in record of one saved team: games won, drawn and lost and Vunks killed and lost,
// for single-player games and for ranked and friendly multiplayer games, in a scrolling list
// with a slider; for a team the computer plays, the description of its personality instead.
// A title, a close control and nothing to edit; closing queues the owner's optional callback.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_List;
class Q7_MultiLineText;
class Q7_StaticGraphic;
class Q7_StaticText;
class RankData;
class SliderControl;

// Panel type 8.
class PanelStruct_TeamStats : public BasePanelStruct {
 public:
  PanelStruct_TeamStats() { PanelStruct_TeamStats::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_TeamStats; }
  void Reset() override;

  ZelPtr<FrontEndCallback> closeCallback;
  uint32_t teamIndex;
};

class Q7_TeamStatsPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_TeamStatsPanel, XEntityClass)

 public:
  static constexpr uint32_t kRows = 34;
  static constexpr const char* kCloseName = "TeamStatsCloseButton";
  static constexpr const char* kSliderName = "TeamStatsSlider";

  Q7_TeamStatsPanel();
  ~Q7_TeamStatsPanel() override;

  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(record).Get()); }
  // The panel's four edges written into the record (and its box style 2), then the panel made
  // and set up; null for a record of another type, without a parent, or one the set-up refuses.
  static ZelPtr<Q7_TeamStatsPanel> Create(BasePanelStruct& record);
  using BasePanel::Setup;
  ZelResult Setup(const BasePanelStruct& record) override;
  void CreateControls() override;
  void CleanUp() override;
  void OnShowing() override;
  void OnClose();

  // The values of a record in row order: won, drawn, lost, killed, lost Vunks. Games lost is
  // what the played games leave after the won and drawn ones, never below 0.
  static void RankValues(const RankData& rank, uint32_t (&values)[5]);
  static void CollectTextKeys(std::vector<std::string>& keys);

  Q7_List* GetStatsList() const { return statsList.Get(); }
  Q7_MultiLineText* GetPersonalityText() const { return personalityText.Get(); }
  // The text of row id (its window in the list), empty when there is none.
  XString GetRowText(uint32_t row) const;
  int32_t GetTeamIndex() const { return teamIndex; }
  int32_t GetBackHandlerId() const { return m_Back.Id(); }

 private:
  void CreateCloseButton();
  void CreateTitleText();
  void CreateStatsList();
  void FillStats();

  ZelPtr<Q7_StaticText> titleText;
  ZelPtr<Q7_StaticGraphic> closeButton;
  ZelPtr<Q7_List> statsList;
  ZelPtr<BaseWindow> slider;
  ZelPtr<Q7_MultiLineText> personalityText;
  ZelPtr<FrontEndCallback> closeCallback;
  int32_t teamIndex = -1;
  TeamEditor::BackEntry m_Back;
  std::unique_ptr<PanelStruct_TeamStats> description;
  std::vector<EdgeId> m_Edges;
};
