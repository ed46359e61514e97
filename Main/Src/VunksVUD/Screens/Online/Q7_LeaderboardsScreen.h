// One of the web service's leaderboards as a scrolling list of rows (rank, player name, score).
// Four toggles down the right choose the board (through the slide-in panel), friends or
// everybody, the time span and the view (the top of the board or the rows around the player);
// each change asks for the first page again. Tappable rows above and below the list ask for the
// page above or below; the screen keeps fewer than 100 entries, dropping from the far end as a
// page comes in. The player's own rows are green, the rows below them dark. Without a signed-in
// player nothing is asked: the toggles stay disabled and a tap text leads through the sign-in
// screen to a fresh leaderboards screen.
//
// Names come from the web service: they are compared with the player's own name as they stand
// and shown escaped (TextMan::EscapeOutsideText), so none changes a colour or draws a picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Online/StatsRequests.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class GridList;
class Q7_IconTextButton;

class Q7_LeaderboardsScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_LeaderboardsScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_LeaderboardsScreen";
  static constexpr const char* kTitleKey = "Menu.Option.Leaderboards";
  static constexpr const char* kLoginKey = "FEText.TapToLogin";
  static constexpr const char* kLostKey = "FEText.ConnectionLost.Message";
  static constexpr const char* kGameCentreTitleKey = "FEXText.Leaderboard";
  static constexpr const char* kGameCentreTextKey = "FETExt.LogInGameCenterLea";
  static constexpr const char* kPreviousText = "Tap to show previous";
  static constexpr const char* kNextText = "Tap to show next";
  static constexpr uint32_t kBoardSlot = 26, kFriendsSlot = 30, kFilterSlot = 34, kViewSlot = 38;
  static constexpr uint32_t kGameCentreSlot = 19, kBoardBoxSlot = 1;
  static constexpr int32_t kSocialIcon = 302;
  static constexpr float kBoardIconRotation = 0.3f;
  // Fewer entries than this are kept.
  static constexpr size_t kKeptLimit = 100;
  static constexpr int32_t kPageRows = LeaderboardReply::kMaxEntries;
  // The furthest page position the web service takes.
  static constexpr int32_t kLastPagePosition = 100000;
  // The longest user name kept, in bytes.
  static constexpr size_t kUserNameBytes = 124;
  // The longest name shown, in bytes.
  static constexpr size_t kShownNameBytes = 127;
  static constexpr uint32_t kColourAbove = 2, kColourOwn = 22, kColourBelow = 11;

  struct LeaderEntry {
    int32_t position = 0;  // as the reply gave it
    int32_t rank = 0;      // position + 1
    std::string name;      // as the reply gave it (at most 127 bytes)
    int32_t score = 0;
  };

  // The board frame shared with the conquest board: the box "Box" on slot 1, the margins, the
  // head list "HeadBox" with its one head row and the row list "GridBox" of that many rows.
  struct Board {
    ZelPtr<BaseWindow> box;
    ZelPtr<GridList> rows;
    std::string rowsTop, rowsBottom, rowsLeft, rowsRight;  // the row list's edges
  };
  static Board CreateBoard(Q7_GenericScreen& screen, float rows, std::vector<EdgeId>& edges);
  // The tap text "LoginTap" across the list's middle, 0.2 list widths high.
  static void CreateLoginTap(Q7_GenericScreen& screen, const char* top, const char* bottom, const char* left,
                             const char* right, const ZelPtr<FrontEndCallback>& callback,
                             std::vector<EdgeId>& edges);
  // The leave of the two screens that stand in front of the sign-in gate: this screen's entry
  // goes, and the one below it too when it bears the same name; then the top one is shown.
  static void LeaveTwiceIf(BaseScreen& screen, const char* name);
  // A key's text, or the key itself when it has none.
  static XString TextOrKey(const char* key);
  // The upright text "ConnectionLost" (kLostKey's text) on the screen's root between the four
  // edges, in the small font: the window, null when it cannot be made.
  static ZelPtr<BaseWindow> AddLostText(BaseScreen& screen, const char* top, const char* bottom, const char* left,
                                        const char* right);
  // The game-service button of this screen and the achievements screen, usable only while the
  // service is there and its player signed in: checked on every update.
  static void UpdateGameCentreButton(BaseWindow* button);

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  Q7_LeaderboardsScreen();
  ~Q7_LeaderboardsScreen() override;

  void Initialize() override;
  // The template's, then the game-centre button enabled only for an authenticated player; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void SetLeaderboard(int32_t board);
  void SetFriends(bool friends);
  void SetFilter(int32_t bit);
  void SetView(int32_t bit);

  void OnToggleLeaderboard();
  void OnToggleFriends();
  void OnToggleFilter();
  void OnToggleView();
  void OnGameCenterPressed();
  void OnLoginTap();
  void OnBack();
  void OnShowPrevious();
  void OnShowNext();
  void OnFirstPageReply();
  void OnPreviousPageReply();
  void OnNextPageReply();
  void EnableToggles();
  void OnLeaderboardChosen();

  // The reply's entries merged at the end or at the beginning (see the header); then the rows
  // rebuilt and one selected. Public for the fuzz target and the benchmark.
  void MergeReply(const LeaderboardReply& reply, bool atEnd);
  void BuildRows();

  const std::vector<LeaderEntry>& GetEntries() const { return m_Entries; }
  GridList* GetRowList() const { return m_RowList.Get(); }
  int32_t GetBoard() const { return m_Board; }
  int32_t GetFilterBit() const { return m_FilterBit; }
  int32_t GetViewBit() const { return m_ViewBit; }
  bool GetFriends() const { return m_Friends; }
  uint32_t GetRequestFlags() const { return m_Flags; }
  const XString& GetUserName() const { return m_UserName; }
  BaseWindow* GetGameCentreButton() const { return m_GameCentreButton.Get(); }
  // The four toggles in the order they are disabled: filter, view, board, friends.
  std::vector<BaseWindow*> GetToggles() const;
  bool AreTogglesDisabled() const;
  // How many replies (or refusals) the screen has taken since it was made.
  uint32_t GetRepliesTaken() const { return m_RepliesTaken; }

 private:
  void DisableToggles();
  void SetToggles(bool disabled);
  void RecomposeFlags();
  // The signed-in user's name copied (nothing else of the account is kept).
  void TakeUserName();
  void Request(void (Q7_LeaderboardsScreen::*reply)(), const LeaderboardPage& page);
  void RequestFirstPage();
  void RequestPreviousPage();
  void RequestNextPage();
  // True (the toggles given back) when the call is that of a refused request.
  bool TakeRefusal();
  // The reply of the single channel, or null when the request failed.
  static const LeaderboardReply* TakeReply();
  void ShowLost(bool shown);
  void AddPreviousRows();
  void AddNextRows();
  void AddPagingRow(const char* spacer, const char* item, const char* text, void (Q7_LeaderboardsScreen::*press)(),
                    bool atTop);
  static void Relabel(Q7_IconTextButton* button, const char* key, int32_t icon);

  std::vector<LeaderEntry> m_Entries;
  ZelPtr<BaseWindow> m_BoardButton, m_FriendsButton, m_ViewButton, m_FilterButton, m_GameCentreButton;
  ZelPtr<BaseWindow> m_BoardBox;
  ZelPtr<GridList> m_RowList;
  ZelPtr<BaseWindow> m_LostText;
  int32_t m_Board = 0;
  int32_t m_FilterBit = 3;
  int32_t m_ViewBit = 4;
  uint32_t m_Flags = 0;
  bool m_Friends = false;
  XString m_UserName;
  int32_t m_LastReplyCount = 0;
  uint32_t m_RefusedReplies = 0;
  uint32_t m_RepliesTaken = 0;
  Board m_Frame;
  std::vector<EdgeId> m_Edges;
};
