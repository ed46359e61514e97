// The slide-in panel of the signed-in player's online matches: one game cell per listed match in
// a grid of two by two in view with a slider beside it, and a close icon. Each showing asks the
// web service for the current games and shows a waiting text until they arrive; each hiding
// empties the grid. Pressing a cell opens the game information panel of that match over the
// screen: enter the game, and forfeit it or, for a fresh invitation, refuse it (and then block
// the inviting player if the player wishes).
//
// Everything the server hands over (names, GUIDs, numbers) is read within its field: names are
// shown as they stand, never as text keys, and the counts are kept to what a count may be.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseSliderControl;
class GridList;
class PanelStruct_AsyncGameInfo;
class TextMan;
struct CurrentGameEntry;

class AsyncGamesPanel : public BasePanel {
  ZEL_DECLARE_CLASS(AsyncGamesPanel, XEntityClass)

 public:
  // Window names.
  static constexpr const char* kGridName = "Test";
  static constexpr const char* kSliderName = "Test Slider";
  static constexpr const char* kCloseName = "CloseIcon";
  static constexpr const char* kWaitName = "turnText";
  static constexpr const char* kInfoPanelName = "gameInfoPanel";
  // Texts.
  static constexpr const char* kPleaseWaitKey = "FEText.AsyncPleaseWait";
  static constexpr const char* kDeathmatchKey = "FEText.DEATHMATCH";
  static constexpr const char* kVersusKey = "FEText.Versus";
  static constexpr const char* kYourTurnKey = "FEText.YourTurn";
  // Holds the token "player": replaced by the opponent's name.
  static constexpr const char* kTheirTurnKey = "FEText.TheirTurn";
  static constexpr const char* kFinalTurnKey = "FEText.FinalTurn";
  static constexpr const char* kTimeRemainingKey = "FEText.TimeRemaining";
  static constexpr const char* kTurnNumberKey = "FEText.TurnNumber";
  static constexpr const char* kEnterGameKey = "FEText.EnterGame";
  static constexpr const char* kWinningKey = "FEText.Winning";
  static constexpr const char* kLosingKey = "FEText.Losing";
  static constexpr const char* kRankedKey = "FEText.Ranked";
  static constexpr const char* kFriendlyKey = "FEText.Friendly";
  static constexpr const char* kRefuseGameKey = "FEText.RefuseGame";
  static constexpr const char* kForfeitGameKey = "FEText.ForfeitGame";
  static constexpr const char* kRefuseInvitationKey = "FEText.RefuseInvitation";
  static constexpr const char* kBlockPlayerKey = "FEText.BlockPlayer";
  static constexpr const char* kPlayerBlockedKey = "FEText.PlayerBlocked";
  static constexpr const char* kForfeitMessageKey = "FEText.ForfeitMessage";
  static constexpr const char* kYesKey = "FEText.Yes";
  static constexpr const char* kNoKey = "FEText.No";
  static constexpr const char* kOkKey = "FEText.Ok";
  // Looks and bounds.
  static constexpr int32_t kCloseGraphic = 53;  // kGraphicID_CloseButton
  static constexpr uint32_t kPlainBoxStyle = 6, kInvitationBoxStyle = 11;
  static constexpr int32_t kMaxServerSeconds = 31536000;  // a year
  static constexpr int32_t kMaxTurnNumber = 100000;

  AsyncGamesPanel();
  ~AsyncGamesPanel() override;

  // What AddPanelToScreen<AsyncGamesPanel> makes.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(&record).Get()); }
  // For a record of panel type 1 with a parent: the panel made by class id, set up and placed
  // under the record's parent; null otherwise or when the set-up fails.
  static ZelPtr<AsyncGamesPanel> Create(BasePanelStruct* record);

  // Every callback the web service and the friends service hold for the panel dropped, the
  // controls and edges let go, then the base's.
  void CleanUp() override;
  // The base's, then (with an owner screen, once) the grid, its slider and the close icon.
  void CreateControls() override;
  using BasePanel::Setup;
  // 0x80000008 unless the record is of panel type 1 and the base set-up succeeds.
  ZelResult Setup(const BasePanelStruct& record) override;
  // The grid emptied and the waiting text removed.
  void OnHidden() override;
  // The list asked for and the waiting text shown.
  void OnShown() override;

  // The handlers.
  void OnClose();
  void OnGamesListReceived();
  void OnGameCellPressed(int gameId);
  void OnEnterGame(int gameId);
  void OnRefuseGame(int gameId);
  void OnRefuseConfirmed(int gameId);
  // Blocks the opponent of the game refused (never the signed-in user).
  void OnBlockConfirmed(int gameId);
  void OnPlayerBlocked();
  void OnForfeitGame(int gameId);
  void OnForfeitConfirmed(int gameId);

  // The text keys the panel looks up.
  static void CollectTextKeys(std::vector<std::string>& keys);
  // The count of seconds or the turn number of a list entry as the panel takes it: kept to
  // 0 .. the bound.
  static int32_t ClampCount(int32_t value, int32_t bound);

  GridList* GetGamesGrid() const { return m_GamesGrid.Get(); }
  BaseSliderControl* GetGamesSlider() const { return m_GamesSlider; }
  BaseWindow* GetCloseIcon() const { return m_CloseIcon.Get(); }
  BaseWindow* GetWaitText() const { return m_WaitText.Get(); }
  int32_t GetInfoPanelIndex() const { return m_InfoPanelIndex; }

 private:
  // The panel's game cells from the list, when the last request succeeded.
  void FillGamesGrid();
  void RemoveWaitText();
  // The listed entry of that game id, while the last request succeeded; else null.
  static const CurrentGameEntry* FindListedGame(int32_t gameId);
  // The information panel's description filled from the entry; the texts live in texts.
  void FillInfoRecord(const CurrentGameEntry& entry, PanelStruct_AsyncGameInfo& record, std::vector<XString>& texts);
  XString LookUp(const char* key) const;
  void HideInfoPanel();
  // Holds the edge while the panel lives (once, however often it is made again).
  void Keep(EdgeId edge);

  float m_CloseIconShare = 0.08f;
  ZelPtr<BaseWindow> m_CloseIcon;
  ZelPtr<BaseWindow> m_WaitText;
  ZelPtr<GridList> m_GamesGrid;
  BaseSliderControl* m_GamesSlider = nullptr;  // the window tree owns it
  TextMan* m_TextMan = nullptr;                // not owned
  int32_t m_InfoPanelIndex = kScreenIndex_None;
  std::vector<EdgeId> m_Edges;
  XString m_Sides[4];  // top, bottom, left, right
  // The opponent of each refused game, by game id, until the block prompt is answered.
  std::map<int32_t, XString> m_RefusedOpponents;
};
