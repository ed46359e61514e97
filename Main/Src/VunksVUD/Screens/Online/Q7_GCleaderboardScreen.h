// The Global Conquest board: the leaderboards screen's framed board with twenty placeholder
// countries (ranks 1 to 20, falling scores, flags, arrows on the first two), a time-filter
// toggle, a Vunk preview in a hat and a flag panel. The nations' own board is not on the web
// service yet: the screen asks for nothing, and its toggle moves the filter once and then stays
// disabled.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/ZelPtr.h"

class GridList;

class Q7_GCleaderboardScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_GCleaderboardScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_GCleaderboardScreen";
  static constexpr const char* kTitleKey = "Menu.Option.GlobalConquest";
  static constexpr uint32_t kFilterSlot = 38;
  static constexpr int32_t kPlaceholderRows = 20;
  static constexpr const char* kHat = "Hat041";

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  Q7_GCleaderboardScreen();
  ~Q7_GCleaderboardScreen() override;

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void SetFilter(int32_t index);
  void OnToggleFilter();
  void OnBack();

  BaseWindow* GetFilterToggle() const { return m_FilterToggle.Get(); }
  GridList* GetRowList() const { return m_RowList.Get(); }
  BaseWindow* GetVunkPreview() const { return m_VunkPreview.Get(); }
  BaseWindow* GetFlag() const { return m_Flag.Get(); }
  int32_t GetFilterIndex() const { return m_FilterIndex; }
  uint32_t GetFilterFlag() const { return m_FilterFlag; }

 private:
  void CreateVunkPreview();
  void CreateFlag();
  void FillPlaceholderRows();

  ZelPtr<BaseWindow> m_FilterToggle, m_BoardBox, m_VunkPreview, m_Flag;
  ZelPtr<GridList> m_RowList;
  uint32_t m_FilterFlag = 8;
  int32_t m_FilterIndex = 3;
  XString m_UserName;
  int32_t m_FlagFrames[1] = {0};
  std::vector<EdgeId> m_Edges;
};
