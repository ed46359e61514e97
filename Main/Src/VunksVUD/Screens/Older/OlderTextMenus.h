// Four small screens of the older front end, each one legacy list box on the root window with a
// few text rows and a back callback: the game settings (the game-styles editor and the team
// settings), loading and saving the save file, a list of ten movies, and an empty download box.
// None of them is reached from the live menus; the front-end manager's shortcuts and the
// program's screen switch open them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/ZelPtr.h"

class ListBox;
class BaseWindow;

// Packs red, green, blue and alpha bytes the way the legacy boxes read a colour (red lowest).
constexpr uint32_t LegacyColour(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}

// The legacy list box every one of these screens stands on: made on the root window at the
// centre, filled with colour, with a fixed height or following its rows. Null when the box
// cannot be made.
ListBox* AddOlderMenuBox(BaseScreen& screen, const char* name, float width, float height, uint32_t colour,
                         bool fixedHeight);

// "ManageSchemes" and "ManageTeams" in the front end; no row during a match. Holds the nested
// pause while it is up.
class SettingsScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(SettingsScreen, XEntityClass)

 public:
  static constexpr const char* kBoxName = "Game Settings";
  static constexpr const char* kTitleKey = "FEXText.GameSettings";
  static constexpr float kItemHeight = 15.0f;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  BaseWindow* GetSchemesEntry() const { return m_Schemes.Get(); }
  BaseWindow* GetTeamsEntry() const { return m_Teams.Get(); }

 private:
  ZelPtr<BaseWindow> m_Box, m_Schemes, m_Teams;
};

// "Load" reads the save file into the save data, "Save" writes it; either hides the whole
// screen, which stays on the stack until back pushes the older options menu above it. Takes no
// pause; has no push operation of its own.
class SaveLoadScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(SaveLoadScreen, XEntityClass)

 public:
  static constexpr const char* kBoxName = "LoadSave";
  static constexpr float kItemHeight = 20.0f;

  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  // Neither runs the base's work.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void OnLoad();
  void OnSave();

 private:
  void Done();
  ListBox* m_Box = nullptr;  // a child window: the window tree holds it
};

// Ten rows "FEText.Movie1" ... "FEText.Movie10"; choosing one does nothing. Takes no pause.
class MoviesSelect : public BaseScreen {
  ZEL_DECLARE_CLASS(MoviesSelect, XEntityClass)

 public:
  static constexpr const char* kBoxName = "MovieId";
  static constexpr uint32_t kMovieCount = 10;
  static constexpr float kItemHeight = 13.0f;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void Movie(uint32_t index);

 private:
  ListBox* m_Box = nullptr;  // a child window: the window tree holds it
};

// An empty box of 150 x 150 until back; holds the nested pause while it is up.
class DownloadContentScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(DownloadContentScreen, XEntityClass)

 public:
  static constexpr const char* kBoxName = "DownloadContent";
  static constexpr float kBoxSize = 150.0f;

  static void ScreenStackPush();

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  // Every row of the box's menu removed.
  void ClearList();
  ListBox* GetBox() const;

 private:
  ZelPtr<BaseWindow> m_Box;
};
