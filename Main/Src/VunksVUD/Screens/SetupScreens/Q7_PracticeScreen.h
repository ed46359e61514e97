// The firing-range set-up screen: the player's current team against three computer teams on a
// landscape theme the player picks. The theme list opens in the set-up base's content panel as
// the screen opens ("Select Theme", one cell per theme, then "Random"); the right-hand list holds
// one row that opens it again and shows the theme picked. Go, enabled by a pick, starts the range
// on that theme and brings the player back to this screen after the game.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Screens/SetupScreens/Q7_GenericGameScreen.h"
#include "XBase/ZelPtr.h"

class TextButtonGridItem;

class Q7_PracticeScreen : public Q7_GenericGameScreen {
  ZEL_DECLARE_CLASS(Q7_PracticeScreen, XEntityClass)

 public:
  static constexpr const char* kSelectThemeText = "Select Theme";
  static constexpr const char* kRandomText = "Random";
  static constexpr const char* kThemeCellName = "ThemeText";
  static constexpr const char* kSelectRowName = "SelectTheme";

  Q7_PracticeScreen();
  ~Q7_PracticeScreen() override;

  // Pushes the entry "Q7_PracticeScreen" and shows it.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void BuildContentList() override;
  void FillContentPanel() override;
  void StartGame() override;

  // The content panel's filler: the title, a cell per theme and "Random".
  void BuildThemeList();
  // A theme cell's press: hides the list, keeps the theme and enables Go.
  void OnThemeChosen(unsigned int theme);
  // The right-hand row's press: the theme list again, unless it is up already.
  void OpenThemeList();

  uint32_t GetChosenTheme() const { return m_ChosenTheme; }
  bool HasChosenTheme() const { return m_ThemeChosen; }
  TextButtonGridItem* GetSelectRow() const { return m_SelectRow.Get(); }

 private:
  uint32_t m_ChosenTheme = 0;
  bool m_ThemeChosen = false;
  ZelPtr<TextButtonGridItem> m_SelectRow;
};
