// The list of the signed-in player's finished asynchronous matches as lines of text: the title
// "Previous Games", then one line per match ("Game %d: %d turns, %ld" of its id, its turns and
// its end time as the server gives it), or "No previous game history". The list is asked for
// when the screen opens and the lines are built when the reply arrives; a failed request shows
// no line. Back returns to the screen below in every case, also while the reply is awaited.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseScreen.h"

class ClashvalesHistoryScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(ClashvalesHistoryScreen, XEntityClass)

 public:
  static constexpr const char* kName = "ClashvalesHistoryScreen";
  static constexpr const char* kTitleName = "Title";
  static constexpr const char* kTitleText = "Previous Games";
  static constexpr const char* kEmptyName = "Game0";
  static constexpr const char* kEmptyText = "No previous game history";
  // The lines' look: design units, centred, on layer 28.
  static constexpr float kTitleY = 100, kFirstGameY = 50, kLineStep = 25;
  static constexpr float kTextSize = 25, kLineWidth = 1000;
  static constexpr uint8_t kTextLayer = 28;

  ClashvalesHistoryScreen() = default;
  ~ClashvalesHistoryScreen() override = default;

  // Pushes the entry "ClashvalesHistoryScreen" by class id and shows the top screen.
  static void ScreenStackPush();

  // The base's, the back callback, then the previous games asked for.
  void Initialize() override;
  // The base's; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The base's, then every callback the web service holds for the screen dropped.
  void CleanUp() override;

  // The reply of the previous-games request: the lines, then the back callback.
  void OnPreviousGamesReceived();

 private:
  void AddLine(const char* name, const char* text, float y);
};
