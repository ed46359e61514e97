// One card shown full screen over a running match: the overlay that replays a card the
// opponent of an asynchronous match played, and that the cards-in-play overlay opens for a card
// in play. It takes the nested pause, holds the open-prompt count (the pads do not reach the
// match), dims the world, clears the in-game action buttons from the HUD and shows the card
// detail panel without an action; exiting the panel closes it.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseScreen.h"

class CardDetailPanel;

class CardDetailScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(CardDetailScreen, XEntityClass)

 public:
  static constexpr const char* kPanelName = "CardDetailPanel";

  CardDetailScreen();
  ~CardDetailScreen() override;

  // Appends the screen's entry with the card, the team and the used mark and shows it at once.
  static void ScreenStackPush(int32_t card, uint32_t team, bool used);

  // The pause, the open-prompt count, the dimmer, the HUD, then the panel shown.
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Undoes the open-prompt count and the dimmer, the base's clean-up, then the pause.
  void CleanUp() override;

  // The panel's back callback: back to the screen below, or, as the only entry, the bare match.
  void OnBack();

  CardDetailPanel* GetDetailPanel() const;
  int32_t GetPanelIndex() const { return m_Panel; }

 private:
  int32_t m_Panel = 99999;
};
