// The campaign screen: the three tutorials and the 33 missions in the right-hand list, each with
// its number and name, its stars, its theme picture, the Zozodo Vavozu badge of a skipped mission
// and a lock for a mission not reached yet; the entry chosen last ("LastMission") selected again;
// a one-time introduction; Go starts the chosen tutorial or mission.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Screens/SetupScreens/Q7_GenericGameScreen.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "XBase/ZelPtr.h"

class Q7_CampaignScreen : public Q7_GenericGameScreen {
  ZEL_DECLARE_CLASS(Q7_CampaignScreen, XEntityClass)

 public:
  static constexpr int32_t kEntryCount = 36;
  static constexpr int32_t kTutorialCount = 3;
  static constexpr int32_t kLabelBytes = 256;
  static constexpr const char* kLastMissionKey = "LastMission";
  static constexpr const char* kFirstTimeKey = "FirstTimeCampaignScreen";
  // The front-end graphics of the themes' pictures and of the Zozodo Vavozu.
  static constexpr int32_t kBeachPolaroid = 236, kSewerPolaroid = 237, kSpookyPolaroid = 238, kFarmPolaroid = 239,
                           kJunkyardPolaroid = 341, kGoldenDonkey = 19;

  Q7_CampaignScreen();
  ~Q7_CampaignScreen() override;

  // Pushes the entry "Q7_CampaignScreen" and shows it.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);
  // The picture of a mission's theme, 0 for a name outside the five.
  static int32_t ThemeGraphic(const char* theme);
  // "%d. %s" into at most kLabelBytes bytes (the end byte counted), cut before a character that
  // would not fit whole.
  static std::string FormatLabel(const char* format, int32_t number, const char* name);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void BuildContentList() override;
  void StartGame() override;

  // The tutorials, the first mission and the last nine are always open; any other mission opens
  // once the entry before it is completed or skipped.
  bool IsEntryUnlocked(int32_t entry) const;
  bool IsEntryCompleted(int32_t entry) const;
  // A list cell's press: stores the choice at once, shows it and enables Go (not for a locked
  // entry).
  void SelectEntry(int entry);
  int32_t GetSelectedEntry() const { return m_SelectedEntry; }

  // ---- Mission panel -------------------------------------------------------------------------
  // The mission panel's controls in the order they are made (the tutorial description apart).
  enum PanelControl : uint32_t {
    kCampaignBox, kCampaignName, kHighScore, kTime, kBigStar1, kBigStar2, kBigStar3, kSmallStar00, kSmallStar10,
    kSmallStar11, kSmallStar20, kSmallStar21, kSmallStar22, kTime0, kTime1, kTime2, kClockIcon, kCrateIcon,
    kPanelControlCount
  };
  static constexpr int32_t kTimerIcon = 204, kStarOff = 205, kStarOn = 206, kCoinCrateOff = 282, kCoinCrateOn = 283;
  static constexpr uint32_t kNeverCompletedTime = 59940;
  // Minutes and seconds of a time of any size.
  static std::string FormatClock(const char* format, uint64_t seconds);
  // The big stars a best time earns on that entry: limits met, at least one once completed.
  uint32_t StarsForTime(int32_t entry, uint64_t seconds) const;

  void BuildMissionPanel();
  void ShowMissionDetails(int32_t entry);
  void ShowTimeStars(int32_t entry, uint64_t seconds);
  void ShowTutorialDetails(int32_t entry);
  void SetMissionPanelVisible(bool shown);
  void SetTutorialPanelVisible(bool shown);
  BaseWindow* GetPanelControl(PanelControl which) const {
    return which < kPanelControlCount ? m_PanelControls[which].Get() : nullptr;
  }
  BaseWindow* GetTutorialDescription() const { return m_TutorialDesc.Get(); }

 private:
  // Selects the stored entry, replacing one outside the list by the first.
  void SelectStoredEntry();
  void ShowFirstVisitIntro();

  void SetNameLine(int32_t entry);

  ZelPtr<BaseWindow> m_PanelControls[kPanelControlCount];
  ZelPtr<BaseWindow> m_TutorialDesc;
  std::vector<EdgeId> m_PanelEdges;
  int32_t m_SelectedEntry = 0;
};
