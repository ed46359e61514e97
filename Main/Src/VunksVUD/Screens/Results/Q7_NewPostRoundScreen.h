// The tabbed results screen: a frame of boxes with three tabs across the top (match
// statistics, results, social), three command buttons across the bottom (Retry, Next Mission,
// Quit), a left panel with the page contents and a right panel with three share buttons that
// pay coins, a photo button, the winning team's Vunk and, with manual cloud saves, a cloud-save
// button. The results page shows a title, the rows of the kind of match (four teams, two teams,
// a score, a campaign mission's time and grade, a tutorial's star), an experience bar and coin
// counters that count into a total; the statistics page shows the plain statistic lines; the
// social page the friends' leaderboard from the web service, filled when its reply arrives.
//
// It is made from a results entry ("ResultsScreen") like the results screen, but nothing in
// the game's flow pushes it: only the program's screen switch opens it, for review.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenArguments.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseWindow;
class GridList;
class Q7_CoinControl;
class Q7_ShareButton;
class Q7_VunkControl;

class Q7_NewPostRoundScreen : public BaseScreen, public ResultsScreenArguments {
  ZEL_DECLARE_CLASS(Q7_NewPostRoundScreen, XEntityClass)

 public:
  // The kinds of statistics this screen reads.
  enum StatKind : uint32_t {
    kStatPlainRow = 1,
    kStatColouredRow = 2,
    kStatTitle = 3,
    kStatResultLine = 4,
    kStatGrade = 5,
    kStatCardRow = 6,
    kStatCoins = 8,
    kStatWinnerLook = 9,
    kStatNextMission = 12,
    kStatCampaign = 17,
    kStatFourTeams = 18,
    kStatNoRetry = 19,
    kStatBodyCount = 20,
    kStatTutorial = 21,
    kStatFourTeams2 = 22,
    kStatFourTeams3 = 23,
    kStatTwoTeams = 24,
    kStatFourTeamsNoPreview = 25,
  };
  enum Tab : uint32_t { kTabStatistics = 0, kTabResults = 1, kTabSocial = 2 };
  static constexpr const char* kRetrySender = "Retry";
  // The friends' leaderboard: board 0, all time, top and friends.
  static constexpr uint32_t kLeaderboard = 0;
  static constexpr uint32_t kLeaderboardFilter =
      kLeaderboardAllTime | kLeaderboardTop | kLeaderboardFriends;
  // The experience bar's fixed figures.
  static constexpr uint32_t kXpMax = 230, kXpStart = 100, kXpGain = 100;
  static constexpr int32_t kShareReward = 50;

  Q7_NewPostRoundScreen();
  ~Q7_NewPostRoundScreen() override;

  // Pushes a results entry for this screen with the list and the three callbacks, and shows it.
  static void ScreenStackPush(const std::vector<FrontendMan::Stat>& stats, const ZelPtr<FrontEndCallback>& continueCb,
                              const ZelPtr<FrontEndCallback>& retry, const ZelPtr<FrontEndCallback>& quit);
  static void CollectTextKeys(std::vector<std::string>& keys);

  // What the stack entry hands over before Initialize.
  void SetResults(const std::vector<FrontendMan::Stat>& stats, const ZelPtr<FrontEndCallback>& nextMission,
                  const ZelPtr<FrontEndCallback>& retry, const ZelPtr<FrontEndCallback>& quit) override;

  // ---- Task slots ---------------------------------------------------------------------------
  void Initialize() override;
  // The base's, then the dimmer asked to fade in unless it has; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The base's, then the dimmer asked to fade out and every pending request of this screen
  // dropped, so that no reply reaches it once it is gone.
  void CleanUp() override;

  // ---- Tabs and buttons ------------------------------------------------------------------------
  void ShowStatsTab();
  void ShowResultsTab();
  void ShowSocialTab();
  void OnRetry();
  void OnShareFacebook();
  void OnShareTwitter();
  void OnShareGooglePlus();
  // The page visibility of the tabs, the current tab left as it is.
  void ShowStatsPage();
  void ShowSocialPage();
  void ShowResultsPage();
  void SetShareButtonsShown(bool shown);
  void SetResultsWindowsShown(bool shown);
  // The leaderboard request's callback: the reply, when there is one, into the social grid.
  void OnLeaderboardReply();
  // Quit, Retry and Next Mission in a row, left and right; the focus on Quit.
  void SetupNavigation() override;
  void AddLeaderboardRows(const LeaderboardReply& reply);

  // ---- Read-outs ----------------------------------------------------------------------------
  uint32_t GetCurrentTab() const { return m_CurrentTab; }
  const std::vector<FrontendMan::Stat>& GetStats() const { return m_Stats; }
  float GetRowGapFraction() const { return m_RowGapFraction; }
  float GetColumnGapFraction() const { return m_ColumnGapFraction; }
  float GetRowFraction() const { return m_RowFraction; }
  float GetThirdFraction() const { return m_ThirdFraction; }
  float GetLeftAreaFraction() const { return m_LeftAreaFraction; }
  float GetRightAreaFraction() const { return m_RightAreaFraction; }
  bool IsVunkPreviewHidden() const { return m_HideVunkPreview; }
  GridList* GetStatsGrid() const { return m_StatsGrid.Get(); }
  GridList* GetSocialGrid() const { return m_SocialGrid.Get(); }
  Q7_CoinControl* GetTotalCoins() const { return m_TotalCoins.Get(); }
  Q7_ShareButton* GetFacebookButton() const { return m_FacebookButton.Get(); }
  Q7_ShareButton* GetTwitterButton() const { return m_TwitterButton.Get(); }
  Q7_ShareButton* GetGooglePlusButton() const { return m_GooglePlusButton.Get(); }
  Q7_VunkControl* GetVunkPreview() const { return m_VunkPreview.Get(); }
  const std::vector<BaseWindow*>& GetResultsTabWindows() const { return m_ResultsTabWindows; }
  // The grade and highlight handed to the timer row (campaign results only).
  int32_t GetTimerGrade() const { return m_TimerGrade; }
  int32_t GetTimerGradeFlag() const { return m_TimerGradeFlag; }

  // The rank a leaderboard position shows: one more, held to the 32-bit range.
  static int32_t RankOfPosition(int32_t position);

 private:
  // An edge of this Initialize's (released when it ends; the controls keep what they use).
  void Edge(const char* name, uint32_t axis, const char* base, const char* from, const char* to, float fraction);
  // ---- The frame (this unit) ----
  void BuildFrame();
  void BuildTabs();
  void BuildCommandButtons();
  void BuildSocialColumn();
  void BuildStarRow(int32_t coinsWon, int32_t coinTotal);
  void BuildTimerRow(const XString& timeText, int32_t grade, int32_t gradeFlag);
  // The experience bar between the four edges, appended to the results tab's windows.
  void AddXpBar(const char* top, const char* bottom, const char* left, const char* right);
  // ---- The content (its own unit) ----
  void ApplyFirstPlayKeys();
  void BuildLeftArea();
  void RequestSocialScores();
  void BuildStatContent();
  void AddTextStatCells();
  void AddCardStatCells();
  void BuildCoinCounters(uint32_t value);
  void BuildFourTeamRows(const XString (&lines)[4]);
  void BuildTwoTeamRows(const XString (&lines)[4]);
  void BuildScoreRow(const XString& score);
  void SetTitle(const char* key);
  void CollectTeamLines(XString (&lines)[4]) const;
  ZelPtr<Q7_CoinControl> AddCoinCounter(const char* name, uint32_t box, int32_t amount, int32_t mode);
  ZelPtr<BaseWindow> AddText(const char* name, const char* text, const char* top, const char* bottom,
                             const char* left, const char* right, uint8_t layer);
  void AddTextCell(const XString& text);

  static void Show(BaseWindow* window, bool shown);
  static void SetDisabled(BaseWindow* window, bool disabled);

  ZelPtr<FrontEndCallback> m_ContinueCallback, m_RetryCallback, m_QuitCallback;
  std::vector<FrontendMan::Stat> m_Stats;
  uint32_t m_CurrentTab = kTabResults;
  ZelPtr<BaseWindow> m_BackPanel, m_TopStrip, m_BottomStrip, m_LeftPanel, m_RightPanel;
  float m_RowGapFraction = 0, m_ColumnGapFraction = 0, m_RowFraction = 0, m_LeftAreaFraction = 0,
        m_RightAreaFraction = 0, m_ThirdFraction = 0;
  ZelPtr<BaseWindow> m_StatsTabButton, m_ResultsTabButton, m_SocialTabButton;
  ZelPtr<BaseWindow> m_RetryButton, m_QuitButton, m_NextMissionButton;
  ZelPtr<Q7_ShareButton> m_FacebookButton, m_TwitterButton, m_GooglePlusButton;
  ZelPtr<BaseWindow> m_PhotoButton;
  ZelPtr<Q7_VunkControl> m_VunkPreview;
  ZelPtr<Q7_CoinControl> m_TotalCoins;
  std::vector<BaseWindow*> m_ResultsTabWindows;  // the root window holds them
  BaseWindow* m_StatsPageWindow = nullptr;
  BaseWindow* m_SocialPageWindow = nullptr;
  ZelPtr<BaseWindow> m_TitleText, m_LeftTopPanel, m_ItemBoxes[3];
  ZelPtr<GridList> m_StatsGrid, m_SocialGrid;
  bool m_HideVunkPreview = false;
  int32_t m_TimerGrade = 0, m_TimerGradeFlag = 0;
  std::vector<EdgeId> m_InitEdges;
};
