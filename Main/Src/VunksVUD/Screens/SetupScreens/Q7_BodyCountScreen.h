// The survival set-up screen: one level per landscape theme in the right-hand list, each with its
// theme's picture; a panel with the best score over all levels and the selected level's best
// score, turns survived and enemies killed beside the theme's picture; the level chosen last
// ("BodyCountLevel") selected again; a one-time introduction; Go starts a survival game on the
// level.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Screens/SetupScreens/Q7_GenericGameScreen.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_BodyCountScreen : public Q7_GenericGameScreen {
  ZEL_DECLARE_CLASS(Q7_BodyCountScreen, XEntityClass)

 public:
  static constexpr const char* kLevelKey = "BodyCountLevel";
  static constexpr const char* kFirstTimeKey = "FirstTimeBodyCountScreen";
  // The level list's polaroids and the panel's theme pictures.
  static constexpr int32_t kBeachPolaroid = 236, kSewerPolaroid = 237, kSpookyPolaroid = 238, kFarmPolaroid = 239,
                           kJunkyardPolaroid = 341;
  static constexpr int32_t kBeachPicture = 274, kSewerPicture = 275, kSpookyPicture = 276, kFarmPicture = 277,
                           kJunkyardPicture = 342;
  static constexpr int32_t kBlankGraphic = 14;

  // The theme panel's controls in the order they are made.
  enum PanelControl : uint32_t {
    kThemeBox, kThemeName, kHighScore, kThemeHighScore, kTurns, kEnemies, kThemeIcon, kPanelControlCount
  };

  Q7_BodyCountScreen();
  ~Q7_BodyCountScreen() override;

  // Pushes the entry "Q7_BodyCountScreen" and shows it.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);
  // A level key's cell icon and panel picture; 0 for a key outside the five known themes.
  static int32_t LevelIcon(const char* levelKey);
  static int32_t LevelPicture(const char* levelKey);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void BuildContentList() override;
  void StartGame() override;

  void BuildLevelKeys();
  void BuildThemePanel();
  // A level cell's press: shows the level's results, remembers it (not saved yet) and enables Go.
  void SelectLevel(unsigned int level);
  void ShowLevelResults(unsigned int level);

  uint32_t GetLevelCount() const { return static_cast<uint32_t>(m_LevelKeys.size()); }
  const XString* GetLevelKey(uint32_t level) const { return level < m_LevelKeys.size() ? &m_LevelKeys[level] : nullptr; }
  uint32_t GetSelectedLevel() const { return m_SelectedLevel; }
  BaseWindow* GetPanelControl(PanelControl which) const {
    return which < kPanelControlCount ? m_PanelControls[which].Get() : nullptr;
  }

 private:
  // Selects the stored level, replacing one past the list by the first.
  void SelectStoredLevel();
  void ShowFirstVisitIntro();
  void SetPanelVisible(bool shown);

  // The panel's edges, held as long as the controls standing on them.
  std::vector<EdgeId> m_PanelEdges;
  ZelPtr<BaseWindow> m_PanelControls[kPanelControlCount];
  uint32_t m_SelectedLevel = 0;
  std::vector<XString> m_LevelKeys;
};
