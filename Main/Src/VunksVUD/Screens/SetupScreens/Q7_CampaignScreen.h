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

 private:
  // Selects the stored entry, replacing one outside the list by the first.
  void SelectStoredEntry();
  void ShowFirstVisitIntro();

  int32_t m_SelectedEntry = 0;
};
