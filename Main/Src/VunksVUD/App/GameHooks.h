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

class BaseScreen;
class EdgeRelativeOffset;

// The cloud sync's pop-ups and progress panel on the front end's current screen. Until the sync
// builds its panel of real panels and controls, the adapter keeps its own record of them for the
// screen they were put on: the panel's name and edges, its controls with their text, graphic,
// flags and press action. The record is dropped when another screen becomes the current one
// (the panels went with the old screen).
class CloudSyncScreens final : public ICloudSyncFrontEnd {
 public:
  // The edges a panel or control lies between, by name.
  struct EdgeNames {
    std::string top, bottom, left, right;
  };
  struct RecordedPanel {
    std::string name;
    EdgeNames edges;
    Action onClosed;
    bool shown = false;
  };
  struct RecordedControl {
    std::string name;
    ControlKind kind = kStaticText;
    std::string font;
    std::string textKey;
    std::vector<uint32_t> frameIds;
    EdgeNames edges;
    uint32_t flags = 0;  // window flags: 4 disabled
    Action onPress;
  };

  CloudSyncScreens();
  ~CloudSyncScreens() override;
  // The adapter the game installs.
  static CloudSyncScreens& Get();

  const void* GetCurrentScreen() override;
  void PopUp(const char* messageKey, const Button& first, const Button* second, const char* font) override;
  // Each edge once by name, held for as long as the program runs.
  void CreateEdge(const Edge& e) override;
  uint32_t AddPanel(const char* name, const Bounds& edges, Action onClosed) override;
  void AddControl(uint32_t panel, const Control& c) override;
  void ShowPanel(uint32_t panel) override;
  // Hiding frees the slot.
  void HidePanel(uint32_t panel) override;
  void SetText(uint32_t panel, const char* control, const char* textKey) override;
  void SetGraphic(uint32_t panel, const char* control, uint32_t graphicId) override;
  void SetFlag(uint32_t panel, const char* control, uint32_t flag, bool on) override;
  void ReleaseControls(uint32_t panel) override;

  // What stands on the current screen: the panel of a slot (null for an empty one), a panel's
  // control by name (null for none) and how many controls there are.
  const RecordedPanel* FindPanel(uint32_t slot);
  RecordedControl* FindControl(uint32_t panel, const std::string& name);
  size_t GetControlCount();
  // Presses a button: its action runs unless it is disabled; false when nothing ran.
  bool PressControl(uint32_t panel, const std::string& name);
  // The front end closes the panel itself (its screen going away): its onClosed runs.
  void ClosePanel(uint32_t slot);

 private:
  static constexpr uint32_t kMaxPanels = 10;
  struct ScreenRecord {
    const BaseScreen* screen = nullptr;
    RecordedPanel panels[kMaxPanels];
    bool used[kMaxPanels] = {};
    std::vector<std::pair<uint32_t, RecordedControl>> controls;
  };
  // The record of the current screen (made afresh when the current screen changed); null when
  // no screen is shown.
  ScreenRecord* Record();

  ScreenRecord m_Record;
  std::map<std::string, std::unique_ptr<EdgeRelativeOffset>> m_Edges;
};
