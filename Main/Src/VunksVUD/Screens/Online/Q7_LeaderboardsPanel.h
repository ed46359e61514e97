// The slide-in panel from which the player picks one of the eleven leaderboards: a title, a
// scrolling list of the boards (name and picture of each) and a close button. Choosing a row
// writes the board's number into the caller's integer, queues the caller's chosen callback and
// hides the panel; closing queues the cancel callback, hides it and plays the negative sound.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/ZelPtr.h"

// Panel type 19: 150 ms, box style 2, destroyed once hidden.
class PanelStruct_Leaderboards : public BasePanelStruct {
 public:
  PanelStruct_Leaderboards() { PanelStruct_Leaderboards::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_Leaderboards; }
  void Reset() override;
  ZelPtr<FrontEndCallback> cancelCallback;
  ZelPtr<FrontEndCallback> chosenCallback;
  int32_t* chosenIndex;  // not owned; receives the chosen board
};

class Q7_LeaderboardsPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_LeaderboardsPanel, XEntityClass)

 public:
  static constexpr int32_t kBoardCount = 11;
  static constexpr const char* kTitleKey = "FEText.Selectleaderboard";
  static constexpr int32_t kCloseGraphic = 15;  // kGraphicID_Back

  // The name key and the picture of a board (an empty key and picture 0 past the table).
  static std::string BoardKey(int32_t board);
  static int32_t BoardGraphic(int32_t board);
  static void CollectTextKeys(std::vector<std::string>& keys);

  Q7_LeaderboardsPanel();
  ~Q7_LeaderboardsPanel() override;

  // What AddPanelToScreen<Q7_LeaderboardsPanel> makes.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) {
    return ZelPtr<BasePanel>(CreateForScreen(&record).Get());
  }
  // For a record of panel type 19: the panel's edges made and named in it, then the panel made,
  // set up and placed under the record's parent; null otherwise.
  static ZelPtr<Q7_LeaderboardsPanel> CreateForScreen(BasePanelStruct* record);

  using BasePanel::Setup;
  ZelResult Setup(const BasePanelStruct& record) override;
  // The base's, then the title, the list of boards and the close button.
  void CreateControls() override;
  void CleanUp() override;

  void OnItemChosen(uint32_t board);
  void OnClose();

 private:
  void Keep(EdgeId edge) { m_Edges.push_back(std::move(edge)); }
  int32_t* m_ChosenIndex = nullptr;
  ZelPtr<FrontEndCallback> m_CancelCallback;
  ZelPtr<FrontEndCallback> m_ChosenCallback;
  std::vector<EdgeId> m_Edges;
  int32_t m_CloseFrames[1] = {kCloseGraphic};
};
