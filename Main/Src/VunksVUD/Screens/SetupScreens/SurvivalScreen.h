// The older survival set-up screen, built from the legacy menu toolkit: three framed boxes (the
// player's own human-controlled teams, the seven survival themes with the Start label, and the
// theme's scores today and ever). Start sets up a survival game of the chosen theme and asks for
// the game. The screen keeps no state of its own: the team choice lives in the save's current
// team index and the theme choice in the "SurvivalTheme" setting. Nothing in the front end
// pushes it; it is reached by its screen-stack entry alone.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/TextIdList.h"

class ListBox;
class OptionMenuItem;
class StaticText;
class TeamData;

class SurvivalScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(SurvivalScreen, XEntityClass)

 public:
  static constexpr uint32_t kThemeCount = 7;
  static constexpr const char* kThemeSetting = "SurvivalTheme";

  SurvivalScreen();
  ~SurvivalScreen() override;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  // The base update; then the change handlers of a team or theme choice that changed.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void BuildTeamList();
  void BuildThemeList();
  void BuildOptionItems();
  void ShowScores();
  void OnStart();
  void OnTeamChanged();
  void OnThemeChanged();

  // The survival level a theme id starts (0-6).
  static uint32_t LevelOfTheme(int32_t id);

  ListBox* GetTeamBox() const { return m_TeamBox; }
  ListBox* GetThemeBox() const { return m_ThemeBox; }
  ListBox* GetDetailBox() const { return m_DetailBox; }
  StaticText* GetStartLabel() const { return m_StartLabel; }
  OptionMenuItem* GetThemeItem() const { return m_ThemeItem; }
  OptionMenuItem* GetTeamItem() const { return m_TeamItem; }
  const TextIdList* GetTeamList() const { return m_TeamList.get(); }
  const TextIdList* GetThemeList() const { return m_ThemeList.get(); }
  uint32_t GetThemeSelection() const { return static_cast<uint32_t>(m_ThemeSelection); }
  uint32_t GetTeamSelection() const { return static_cast<uint32_t>(m_TeamSelection); }
  // The selections as the option items step them (a test stands in for the arrows).
  void SetThemeSelection(uint32_t at) { m_ThemeSelection = static_cast<int32_t>(at); }
  void SetTeamSelection(uint32_t at) { m_TeamSelection = static_cast<int32_t>(at); }

 private:
  // The team named at the team selection becomes the current team and the save's current team
  // index; nothing without a listed team.
  void ResolveTeam();

  ListBox* m_TeamBox = nullptr;
  ListBox* m_ThemeBox = nullptr;
  ListBox* m_DetailBox = nullptr;
  StaticText* m_StartLabel = nullptr;
  OptionMenuItem* m_ThemeItem = nullptr;
  std::unique_ptr<TextIdList> m_TeamList;
  std::unique_ptr<TextIdList> m_ThemeList;
  int32_t m_ThemeSelection = 0;
  uint32_t m_TeamIndex = 0;
  int32_t m_TeamSelection = 0;
  ZelPtr<TeamData> m_CurrentTeam;
  OptionMenuItem* m_TeamItem = nullptr;
  // The selections the change handlers last saw.
  int32_t m_SeenTheme = 0, m_SeenTeam = 0;
  // The score rows' value texts.
  XString m_Today, m_Best;
};
