// Connects the libraries below the top of the game to what stands above them: the framework's
// settings, set-up, screen and game-flow queries; the match as the input translator sees it;
// the settings store behind the platform's key mapper ("SaveData2.xml", one value per action
// under the action's name); the set-up object's audio and match queries; the physics' wind and
// the prompt screen's overlay count; the set-up's players and team colours; and what the match
// asks of the game host and the game flow (a team's session player, the overlay count, whether
// a point is on screen, the return to the front end). Installed once at start-up, before the
// services that use them are created; installing again is harmless.
#pragma once

void InstallGameHooks();

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Data/CloudSyncFrontEnd.h"

class BasePanel;
class BaseScreen;
class BaseWindow;
class EdgeRelativeOffset;

// The cloud sync's pop-ups and progress panel on the front end's current screen: the front
// end's own pop-ups, and the panel a plain slide-in panel of that screen (its slot is its screen
// index, 200 to 209) holding static texts, text buttons and graphics found by name. The panel
// goes with its screen; its closing action then runs, unless the sync hid the panel itself.
class CloudSyncScreens final : public ICloudSyncFrontEnd {
 public:
  CloudSyncScreens();
  ~CloudSyncScreens() override;
  // The adapter the game installs.
  static CloudSyncScreens& Get();

  const void* GetCurrentScreen() override;
  // The back key presses the second button of two, or the only one.
  void PopUp(const char* messageKey, const Button& first, const Button* second, const char* font) override;
  // Each edge once by name, held for as long as the program runs.
  void CreateEdge(const Edge& e) override;
  uint32_t AddPanel(const char* name, const Bounds& edges, Action onClosed) override;
  void AddControl(uint32_t panel, const Control& c) override;
  void ShowPanel(uint32_t panel) override;
  // The panel slides away and leaves its screen; its closing action no longer runs.
  void HidePanel(uint32_t panel) override;
  void SetText(uint32_t panel, const char* control, const char* textKey) override;
  void SetGraphic(uint32_t panel, const char* control, uint32_t graphicId) override;
  void SetFlag(uint32_t panel, const char* control, uint32_t flag, bool on) override;
  // The controls added to the panel leave it.
  void ReleaseControls(uint32_t panel) override;

  // The panel of that slot on the current screen, and one of its controls by name; null for none.
  BasePanel* FindPanel(uint32_t panel) const;
  BaseWindow* FindControl(uint32_t panel, const char* name) const;

 private:
  static constexpr uint32_t kMaxPanels = 10;
  // The closing action of each slot's panel, shared with the panel's killed callback.
  std::shared_ptr<Action> m_Closed[kMaxPanels];
  // The names of the controls added to each slot's panel.
  std::vector<std::string> m_Controls[kMaxPanels];
  std::map<std::string, std::unique_ptr<EdgeRelativeOffset>> m_Edges;
};
