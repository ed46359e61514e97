// The asynchronous games screen: the signed-in player's online turn-based matches in the
// right-hand grid (a cell for a new game, then one cell per match), and on the left a detail
// box about the selected match: game type, the versus line, who is ahead, whose turn it is, the
// turn number and how long ago the last move was, the opponent's avatar, a cross that ends the
// match in the way that fits its state and a nudge graphic that reminds the opponent to play.
// Below the box stand the team button and Go; refresh sits beside the box.
//
// The layout, the details and the buttons' rules are in Q7_AsyncScreen.cpp; the games list and
// the actions in Q7_AsyncScreenGames.cpp; the summary panel after a finished match in
// Q7_AsyncScreenSummary.cpp. The selected game id lives in the settings under "AsyncCurSel".
//
// Everything the server hands over (names, GUIDs, accessory names, numbers) is read with its
// field's bound; names are shown as they stand, never as text keys or mark-up.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/ScreenArguments.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseGridItem;
class BaseWindow;
class GridList;
class Q7_AvatarIcon;
class Q7_Box;
class Q7_IconTextButton;
class Q7_StaticGraphic;
class Q7_StaticText;
class Q7_TeamButton;
class Q7_VunkControl;
class RequestAppVersionHelper;
class SaveDictionaryStore;
class TeamData;
class TextMan;
struct CurrentGameEntry;
struct CurrentGamesList;

class Q7_AsyncScreen : public Q7_GenericScreen, public AsyncScreenArguments {
  ZEL_DECLARE_CLASS(Q7_AsyncScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AsyncScreen";
  static constexpr const char* kSelectionKey = "AsyncCurSel";

  // Text keys.
  static constexpr const char* kTitleKey = "FEText.ChooseOpponent";
  static constexpr const char* kNextScreenKey = "FEText.NextScreen";
  static constexpr const char* kSelectGameKey = "FEText.SelectGame";
  static constexpr const char* kSelectGameToViewKey = "FEText.SelectGameToView";
  static constexpr const char* kInvalidGameKey = "FEText.InvalidGameWarning";
  static constexpr const char* kWarningNoTurnsKey = "FEText.WarningNoTurns";
  static constexpr const char* kContactingServerKey = "FEText.ContactingServer";
  static constexpr const char* kNoGamesKey = "FEText.NoGames";
  static constexpr const char* kNoMovesKey = "FEText.NoMoves";
  static constexpr const char* kYourTurnKey = "FEText.YourTurn";
  // Holds the token "player": replaced by the opponent's name wherever it is shown.
  static constexpr const char* kTheirTurnKey = "FEText.TheirTurn";
  static constexpr const char* kFinalTurnKey = "FEText.FinalTurn";
  static constexpr const char* kGoKey = "FEText.Go";
  static constexpr const char* kContinueKey = "FEText.Continue";
  static constexpr const char* kNewGameKey = "FEText.NewGame";
  static constexpr const char* kVersusPlayerKey = "FEText.VersusPlayer";
  static constexpr const char* kVersusKey = "FEText.Versus";
  static constexpr const char* kWinningKey = "FEText.Winning";
  static constexpr const char* kLosingKey = "FEText.Losing";
  static constexpr const char* kTurnNumberKey = "FEText.TurnNumber";
  static constexpr const char* kRankedKey = "FEText.Ranked";
  static constexpr const char* kFriendlyKey = "FEText.Friendly";
  static constexpr const char* kDayKey = "FEText.Day";
  static constexpr const char* kDaysKey = "FEText.Days";
  static constexpr const char* kHourKey = "FEText.Hour";
  static constexpr const char* kHoursKey = "FEText.Hours";
  static constexpr const char* kMinuteKey = "FEText.Minute";
  static constexpr const char* kMinutesKey = "FEText.Minutes";

  // Window names.
  static constexpr const char* kTeamButtonName = "TeamButton";
  static constexpr const char* kLeftBoxName = "leftBox";
  static constexpr const char* kNudgeName = "prodGraphic";
  static constexpr const char* kEndGameName = "endGameGraphic";
  static constexpr const char* kEndGameNavName = "EndGameButton";
  static constexpr const char* kAvatarName = "AvartarGraphic";
  static constexpr const char* kRefreshName = "RefreshButton";
  static constexpr const char* kGoName = "GoButton";
  static constexpr const char* kGameTypeName = "GameType";
  static constexpr const char* kVersusName = "VS. TEXT";
  static constexpr const char* kStandingName = "WinText";
  static constexpr const char* kTurnName = "turnText";
  // The turn-number row, the last-move row and the status line share one name.
  static constexpr const char* kTurnNumberName = "turnNumberText";
  static constexpr const char* kWarningName = "warningText";

  // Layout slots, graphics, styles.
  static constexpr uint32_t kGoSlot = 16, kRefreshSlot = 25, kTeamSlot = 42;
  static constexpr int32_t kBlankGraphic = 14;      // kGraphicID_Blank
  static constexpr int32_t kNudgeGraphic = 98;      // kGraphicID_ProdIcon
  static constexpr int32_t kCrossGraphic = 134;     // kGraphicID_Q7_Cross
  static constexpr int32_t kRefreshGraphic = 216;   // kGraphicID_LandscapeRefresh
  static constexpr int32_t kGoGraphic = 284;        // kGraphicID_GoButton
  static constexpr uint32_t kGreenColourSet = 7;    // kColourSet_GreenButtonText
  static constexpr uint32_t kGreenBoxStyle = 11;
  static constexpr float kCellSize = 0.225f;
  static constexpr uint32_t kRefreshCooldownSeconds = 3;
  static constexpr uint32_t kRefreshAfterSeconds = 1800;
  // The largest count of seconds taken from the server (a year): a number read from the lists
  // is clamped to 0 .. this before it counts anything.
  static constexpr int32_t kMaxServerSeconds = 31536000;
  static constexpr uint32_t kTiltCount = 8;

  // The time since the last move as shown: a key and the count for its token "num".
  struct LastMove {
    const char* key = kNoMovesKey;
    int32_t count = 0;  // 0 with "FEText.NoMoves"
  };
  // From the entry's two elapsed-seconds texts (each read up to its zero byte or size bytes;
  // text that is no number reads 0): the smaller non-zero one, in its largest unit.
  static LastMove TimeSinceLastMove(const char* first, const char* second, size_t size);

  // One team block of a match summary half: every text field read up to its zero byte or its
  // end. offset 0 team name (32), 32 hat, 48 glasses, 64 moustache, 96 skin (16 each), 112 the
  // first creature class.
  struct TeamLook {
    XString teamName;
    XString hat;
    XString glasses;
    XString moustache;
    XString skin;
    uint8_t vunkClass = 0;
  };
  static TeamLook ReadTeamLook(const uint8_t* half);

  Q7_AsyncScreen();
  ~Q7_AsyncScreen() override;

  // Pushes the entry "Q7_AsyncScreen" by class id and shows the top screen.
  static void ScreenStackPush();
  // Pushes an entry that hands the new screen a game id to select once the list has arrived
  // (again each time the entry makes the screen); then shows the top screen.
  static void ScreenStackPush(unsigned int gameId);
  // Every key the screen looks up: those of the layout and the details, then those of the
  // games list and the actions, and those of the summary panel.
  static void CollectTextKeys(std::vector<std::string>& keys);
  static void CollectGamesTextKeys(std::vector<std::string>& keys);
  static void CollectSummaryTextKeys(std::vector<std::string>& keys);
  // The 8 tilts shared by all instances, refilled by every constructor (the first game cells').
  static float GetTilt(uint32_t index) { return s_TiltIndex[index % kTiltCount]; }

  // AsyncScreenArguments.
  void SetGameId(uint32_t gameId) override;

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void SetupNavigation() override;

  // ---- Details and the busy state ------------------------------------------------------------
  void ClearGameDetails();
  void DisableButtons();
  void EnableButtons();
  void GetAndUpdateGames();
  void OnViewGameButton(unsigned int cellId, bool force);
  // What OnViewGameButton shows once it has found the cell's listed entry: the rows, the
  // avatar, the team, the cross's handler, the nudge and the validity of the match.
  void ShowGameDetails(const CurrentGameEntry& entry);
  void OnGoButton();
  void OnPreviousGamesReceived();
  // The games panel ("OptionsPanel") added to the screen and shown; no control of the screen
  // calls it.
  void ShowOptionsPanel();

  // ---- The games list and the actions (Q7_AsyncScreenGames.cpp) --------------------------------
  void GamesListUpdated();
  void AddNewGameCell();
  void FillGamesGrid();
  // Repairs a look in place: an unknown hat, glasses or moustache is emptied, an unknown
  // non-empty skin becomes "Skin001", a class of 4 or more 0. True when nothing was wrong.
  static bool ValidateTeamLook(XString& hat, XString& glasses, XString& moustache, XString& skin, uint8_t& vunkClass);
  void RestoreSavedSelection();
  void SelectNewGame();
  void SelectFirstGame();
  void OnGameCellPressed(unsigned int cellId, bool flag);
  void OnGO();
  void OnTeamButton();
  void OnTeamChosen();
  void ShowNewGameTeam();
  void OnRefresh();
  void OnNudge();
  void OnNudgeSent();
  void OnCross();
  void OnRefuseInvitation(unsigned int gameId);
  void OnForfeit(unsigned int gameId);
  void OnDeleteFinalTurn(unsigned int gameId);
  void OnRefuseConfirmed(unsigned int gameId);
  void OnForfeitConfirmed(unsigned int gameId);
  void OnBlockConfirmed();
  // Blocks that player (never the signed-in user) through the friends service.
  void BlockOpponent(XString guid);
  void OnPlayerBlocked();

  // ---- The summary panel (Q7_AsyncScreenSummary.cpp) -------------------------------------------
  void ShowGameSummaryPanel();
  void OnSummaryClose();
  void OnSummaryBlockUser(XString guid);
  void OnSummaryAddFriend(XString guid);
  void OnSummaryUserBlocked();
  void OnSummaryFriendAdded();

  // ---- Read-outs (tests and the other units) ---------------------------------------------------
  GridList* GetGamesGrid() const { return GetRightPanel(); }
  // The game id a game cell keeps; -1 for none or another kind of cell.
  static int32_t GetCellGameId(const BaseGridItem* cell);
  // The listed entry of that game id in the server's current list, or null.
  static const CurrentGameEntry* FindListedGame(int32_t gameId);
  int32_t GetSelectedGameId() const { return m_SelectedGameId; }
  int32_t GetGameIdToSelect() const { return m_GameIdToSelect; }
  int32_t GetSelectedTeamIndex() const { return m_SelectedTeamIndex; }
  int32_t GetNudgeCooldown() const { return m_NudgeCooldown; }
  int32_t GetNudgeSecondsLeft() const { return m_NudgeSecondsLeft; }
  int32_t GetDeadlineSecondsLeft() const { return m_DeadlineSecondsLeft; }
  uint32_t GetSecondsSinceRefresh() const { return m_SecondsSinceRefresh; }
  int32_t GetRefreshCooldown() const { return m_RefreshCooldown; }
  bool IsRefreshCooling() const { return m_RefreshCooling; }
  bool IsNudgeSent() const { return m_NudgeSent; }
  bool AreButtonsLockedByGo() const { return m_ButtonsLockedByGo; }
  int32_t GetFirstGameCell() const { return m_FirstGameCell; }
  const XString& GetOpponentName() const { return m_OpponentName; }
  const XString& GetOpponentGuid() const { return m_OpponentGuid; }
  Q7_Box* GetLeftBox() const { return m_LeftBox.Get(); }
  Q7_AvatarIcon* GetAvatarIcon() const { return m_AvatarIcon.Get(); }
  Q7_StaticGraphic* GetEndGameButton() const { return m_EndGameButton.Get(); }
  Q7_StaticGraphic* GetNudgeButton() const { return m_NudgeButton.Get(); }
  Q7_StaticText* GetGameTypeText() const { return m_GameTypeText.Get(); }
  Q7_StaticText* GetVersusText() const { return m_VersusText.Get(); }
  Q7_StaticText* GetStandingText() const { return m_StandingText.Get(); }
  Q7_StaticText* GetTurnText() const { return m_TurnText.Get(); }
  Q7_StaticText* GetTurnNumberText() const { return m_TurnNumberText.Get(); }
  Q7_StaticText* GetLastMoveText() const { return m_LastMoveText.Get(); }
  Q7_StaticText* GetStatusText() const { return m_StatusText.Get(); }
  Q7_StaticText* GetWarningText() const { return m_WarningText.Get(); }
  Q7_IconTextButton* GetGoButton() const { return m_GoButton.Get(); }
  Q7_IconTextButton* GetRefreshButton() const { return m_RefreshButton.Get(); }
  Q7_TeamButton* GetTeamButton() const { return m_TeamButton.Get(); }
  BaseGridItem* GetNewGameCell() const { return m_NewGameCell.Get(); }
  BaseWindow* GetSummaryAddFriendButton() const { return m_SummaryAddFriendButton.Get(); }
  BaseWindow* GetSummaryBlockButton() const { return m_SummaryBlockButton.Get(); }
  Q7_AvatarIcon* GetSummaryAvatar() const { return m_SummaryAvatar.Get(); }
  Q7_VunkControl* GetSummaryVunkPreview() const { return m_SummaryVunkPreview.Get(); }
  int32_t GetSummaryPanelIndex() const { return m_SummaryPanelIndex; }
  int32_t GetOptionsPanelIndex() const { return m_OptionsPanelIndex; }
  bool IsVersionQueryPending() const;

 protected:
  // Shows a text on a text control; the key looked up when lookUp is set.
  static void SetText(Q7_StaticText* control, const char* text, bool lookUp);
  // The text of a key through the text manager.
  XString LookUp(const char* key) const;
  // The turn row's text of a key: "FEText.TheirTurn" with its token "player" replaced by the
  // opponent's name as shown; any other key looked up.
  XString TurnString(const char* key) const;
  // Binds the cross to one of its three handlers with the selected game id.
  void BindCross(void (Q7_AsyncScreen::*handler)(unsigned int));
  // Whether this device can play the selected match: shows or hides the warning and the buttons.
  void CheckValidity(const CurrentGameEntry& entry, bool userToMove);
  void CreateLayout();
  // The reply of the list request of that number: GamesListUpdated, unless the service dropped
  // the request (its queue was full) and only tells so: then the busy state stays up.
  void OnListReply(uint32_t requestNumber);

  // ---- Fields, in declaration order --------------------------------------------------------------
  float m_DetailHeaderShare = 0.5f;
  float m_DetailGapShare = 0.075f;
  int32_t m_SelectedGameId = -1;
  int32_t m_NudgeCooldown = 0;
  int32_t m_SelectedTeamIndex = 0;
  uint32_t m_NextSecondTime = 0;
  int32_t m_NudgeRequestSlot = 0;
  int32_t m_NudgeSecondsLeft = 0;
  int32_t m_DeadlineSecondsLeft = 0;
  int32_t m_FirstGameCell = -1;
  uint32_t m_SecondsSinceRefresh = 0;
  int32_t m_GameIdToSelect = -1;
  int32_t m_RefreshCooldown = static_cast<int32_t>(kRefreshCooldownSeconds);
  int32_t m_SummaryPanelIndex = -1;
  int32_t m_OptionsPanelIndex = -1;
  InvitePopupBlocker m_InvitePopupBlocker;
  XString m_OpponentName;
  XString m_SelectionKey{kSelectionKey};
  XString m_OpponentGuid;
  SaveDictionaryStore* m_SaveStore = nullptr;
  TextMan* m_TextMan = nullptr;
  TeamData* m_SelectedTeam = nullptr;  // not owned
  EdgeId m_TopMarginEdge, m_BotMarginEdge, m_LeftMarginEdge, m_RightMarginEdge;
  std::map<int32_t, int32_t> m_PendingInviteIndex;
  ZelPtr<Q7_Box> m_LeftBox;
  ZelPtr<Q7_AvatarIcon> m_AvatarIcon;
  ZelPtr<Q7_StaticGraphic> m_EndGameButton;
  ZelPtr<Q7_StaticGraphic> m_NudgeButton;
  ZelPtr<Q7_StaticText> m_GameTypeText, m_VersusText, m_StandingText, m_TurnText, m_TurnNumberText, m_LastMoveText;
  ZelPtr<Q7_StaticText> m_StatusText;
  ZelPtr<Q7_IconTextButton> m_GoButton;
  ZelPtr<Q7_StaticText> m_WarningText;
  ZelPtr<Q7_IconTextButton> m_RefreshButton;
  ZelPtr<Q7_TeamButton> m_TeamButton;
  ZelPtr<Q7_VunkControl> m_SummaryVunkPreview;
  ZelPtr<BaseGridItem> m_NewGameCell;
  ZelPtr<BaseWindow> m_SummaryAddFriendButton, m_SummaryBlockButton;
  std::unique_ptr<RequestAppVersionHelper> m_AppVersionQuery;
  bool m_NudgeSent = false;
  bool m_ButtonsLockedByGo = false;
  bool m_ReselectAfterForfeit = false;
  bool m_RefreshCooling = false;
  ZelPtr<Q7_AvatarIcon> m_SummaryAvatar;
  // The layout's other edges, held while the screen lives.
  std::vector<EdgeId> m_LayoutEdges;
  // The number of the next list request of GetAndUpdateGames, and those the service dropped.
  uint32_t m_NextListRequest = 0;
  std::vector<uint32_t> m_DroppedListRequests;

  static float s_TiltIndex[kTiltCount];
};
