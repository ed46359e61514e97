// The screen every match ends on: the winner's creature and the victory text, three pages of
// statistics (results, statistics, cards) flipped with two arrows, the coins of a finished
// tutorial, the ranked score line of an asynchronous match that fills in when the rating
// arrives, and the buttons Retry, Quit and Next Mission. It is made from its stack entry
// ("ResultsScreen"), which hands it a copy of the statistics and the three callbacks; what the
// buttons lead to is carried by those callbacks, so the screen keeps nothing once it is gone.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenArguments.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseWindow;
class GridList;
class ScreenControlStruct_StaticGraphic;

class Q7_PostRoundScreen : public BaseScreen, public ResultsScreenArguments {
  ZEL_DECLARE_CLASS(Q7_PostRoundScreen, XEntityClass)

 public:
  // The statistics' kinds this screen reads itself; the pages' rows are read by BuildPages.
  enum StatKind : uint32_t {
    kStatPlainRow = 1,
    kStatTeamRow = 2,
    kStatVictoryText = 3,
    kStatResultRow = 4,
    kStatGrade = 5,
    kStatCardRow = 6,
    kStatWinnerLook = 9,
    kStatNextMission = 12,
    kStatNoNextMission = 13,
    kStatRankedRow = 15,
    kStatFlags = 16,
    kStatShare = 17,
    kStatShareNoNextMission = 18,
    kStatShareQuitOnly = 19,
    kStatShareBodyCount = 20,
    kStatTutorialDone = 21,
  };
  enum Page : int32_t { kPageStatistics = 0, kPageResults = 1, kPageCards = 2, kPageCount = 3 };
  // The practice match's immediate way out.
  static constexpr const char* kPracticeExitSender = "ExitPracticeMatchPostRoundScreen";
  static constexpr const char* kRetrySender = "Retry";
  // The Zozodo Vavozu row of the results page.
  static constexpr uint32_t kGoldenDonkeyRowId = 9999;
  // A share text longer than this gets no hashtag.
  static constexpr size_t kMaxHashtagShareBytes = 115;

  Q7_PostRoundScreen();
  ~Q7_PostRoundScreen() override;

  // The single live results screen, or null.
  static Q7_PostRoundScreen* GetInstance() { return s_Instance; }

  // ---- What the stack entry hands over before Initialize --------------------------------
  void SetResults(const std::vector<FrontendMan::Stat>& stats, const ZelPtr<FrontEndCallback>& nextMission,
                  const ZelPtr<FrontEndCallback>& retry, const ZelPtr<FrontEndCallback>& quit) override;
  void SetEntryRecord(ResultsEntryRecord* record) override { m_EntryRecord = record; }

  // ---- Task slots ---------------------------------------------------------------------------
  void Initialize() override;
  // The base's, then the ranked score line once the rating result is ready; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The software cursor hidden, then the base's.
  void CleanUp() override;

  // ---- Buttons and arrows -----------------------------------------------------------------
  // How the last results screen was left, for whoever watches the road out of a match (the
  // program's match runner); each button records it before its callback is queued.
  enum Exit : uint32_t { kExitNone = 0, kExitQuit = 1, kExitRetry = 2, kExitNextMission = 3 };
  // The exit recorded since the last call, then none.
  static Exit TakeLastExit() {
    const Exit exit = s_LastExit;
    s_LastExit = kExitNone;
    return exit;
  }
  // Quit and Next Mission queue their callback with the button's name as sender, and id -1.
  void OnQuit();
  void OnNextMission();
  void OnRetry();
  void OnLeftArrow();
  void OnRightArrow();
  // Assembles the share link (never opened here: the icon that asks for it stays hidden).
  void OnShareTwitter();
  // The tweet-intent link of a share text under the configured service, page and hashtag.
  static std::string BuildShareLink(const char* shareText);

  // Shows one page and hides the others, sets the navigation's options and arranges the top
  // row; a page outside 0-2 does nothing.
  void ShowPage(int32_t page);
  // The current page's title in the centre slot, its neighbours to the left and right.
  void ArrangeTopRow();
  void BuildNavigation();

  // ---- Read-outs ----------------------------------------------------------------------------
  int32_t GetCurrentPage() const { return m_CurrentPage; }
  const std::vector<FrontendMan::Stat>& GetStats() const { return m_Stats; }
  const XString& GetShareText() const { return m_ShareText; }
  const std::string& GetLastShareLink() const { return m_LastShareLink; }
  uint32_t GetResultsRowCount() const { return m_ResultsRowCount; }
  bool IsRankTextPending() const { return m_RankTextPending; }
  bool IsGoldenDonkeyUsed() const { return m_GoldenDonkeyUsed; }
  bool IsShareEnabled() const { return m_ShareEnabled; }
  GridList* GetResultsGrid() const { return m_ResultsGrid.Get(); }
  GridList* GetStatisticsGrid() const { return m_StatsGrid.Get(); }
  GridList* GetCardsGrid() const { return m_CardsGrid.Get(); }
  BaseWindow* GetScoreCell() const { return m_ScoreCell.Get(); }
  // The tutorial's coins this screen shows (0 without a finished tutorial).
  uint32_t GetTutorialCoins() const { return m_TutorialCoins; }

  // The text of a coloured row: the colour markup of a non-zero packed colour, then the text.
  static XString ColouredRowText(const XString& text, uint32_t colour);
  // Rounds a value from the web service: not finite counts as 0 (logged), a finite one is
  // held to the signed 32-bit range first; halves away from zero when awayFromZero, else
  // value + 0.5 truncated.
  static int32_t RoundRating(float value, bool awayFromZero);

 private:
  // An edge of this Initialize's (released when it ends; controls keep what they use).
  void Edge(const char* name, uint32_t axis, const char* base, const char* from, const char* to, float fraction);
  void ReadFlagRecords();
  void CreateFrameEdges();
  void CreateButtons();
  void CreateTopRow();
  void CreateWinner();
  void CreateVictoryText();
  void CreateAreaEdges();
  void CreateTutorialCompletion();
  void CreateIcons();
  // The three pages with their rows and the flag pictures (the pages' own unit).
  void BuildPages();
  void BuildResultsPage();
  void BuildStatisticsPage();
  void BuildCardsPage();
  void BuildFlags();
  // A page's grid and its slider, connected both ways.
  ZelPtr<GridList> AddPageGrid(const char* gridName, const char* sliderName, const char* top, const char* left,
                               const char* right, float rows, BaseWindow*& slider);
  // An image record of one frame under the root window, at that layer, between the four edges.
  static void FillGraphic(ScreenControlStruct_StaticGraphic& desc, const char* name, const int32_t* graphic,
                          uint8_t layer, const char* top, const char* bottom, const char* left, const char* right);
  static void Show(BaseWindow* window, bool shown);
  static void SetDisabled(BaseWindow* window, bool disabled);
  BaseWindow* PageGrid(int32_t page) const;
  BaseWindow* PageTitle(int32_t page) const;

  static inline Q7_PostRoundScreen* s_Instance = nullptr;
  static inline Exit s_LastExit = kExitNone;

  uint32_t m_ResultsRowCount = 0;
  ZelPtr<FrontEndCallback> m_ContinueCallback, m_RetryCallback, m_QuitCallback;
  int32_t m_CurrentPage = kPageResults;
  XString m_ShareText;
  ZelPtr<BaseWindow> m_RoundText, m_RoundText2, m_MissionText, m_RetryButton, m_QuitButton, m_NextMissionButton,
      m_DonkeyIcon, m_FacebookIcon, m_TwitterGraphic, m_LeftArrow, m_RightArrow, m_ScoreCell, m_Vunk, m_VictoryText;
  BaseWindow* m_ResultsSlider = nullptr;  // the root window holds it
  ZelPtr<GridList> m_ResultsGrid;
  std::vector<FrontendMan::Stat> m_Stats;
  BaseWindow* m_StatsSlider = nullptr;
  ZelPtr<GridList> m_StatsGrid;
  BaseWindow* m_CardsSlider = nullptr;
  ZelPtr<GridList> m_CardsGrid;
  EdgeRelativeOffset m_TopRowEdges[6];
  bool m_NoNextMission = false, m_HideVictoryText = false, m_GoldenDonkeyUsed = false, m_ShareEnabled = false,
       m_RankTextPending = false;
  // Initialize's own state.
  bool m_QuitOnly = false, m_NextMissionAvailable = false;
  XString m_VictoryTitleText;
  std::vector<EdgeId> m_InitEdges;
  // The entry's record of the tutorial's coins (only during Initialize), or this screen's own
  // when it was made without one.
  ResultsEntryRecord* m_EntryRecord = nullptr;
  ResultsEntryRecord m_OwnRecord;
  uint32_t m_TutorialCoins = 0;
  std::string m_LastShareLink;
};
