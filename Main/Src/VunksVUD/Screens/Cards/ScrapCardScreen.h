// One of the playing team's running cards offered for scrapping, over a running match: the
// cards-in-play overlay opens it at the start of the team's turn. The card detail panel shows
// the card with the action "FEText.ScrapCard", which takes the card out of play; its exit leaves
// the card in play. Either way the screen closes and the overlay below comes back. It takes the
// nested pause, holds the open-prompt count and dims the world while it is open; the player's
// collection is not touched.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"

class CardDetailPanel;

class ScrapCardScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(ScrapCardScreen, XEntityClass)

 public:
  static constexpr const char* kName = "ScrapCardScreen";
  static constexpr const char* kPanelName = "CardDetailPanel";

  // The screen-stack entry: the card, its team and its used mark, given to the screen it makes.
  class Entry : public FrontendMan::ScreenStack {
   public:
    Entry(int32_t card, uint32_t team, bool used);
    void Create() override;

   private:
    int32_t m_Card;
    uint32_t m_Team;
    bool m_Used;
  };

  ScrapCardScreen();
  ~ScrapCardScreen() override;

  static void CollectTextKeys(std::vector<std::string>& keys);
  // Appends the screen's entry and shows it at once; nothing without a front end.
  static void ScreenStackPush(int32_t card, uint32_t team, bool used);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  // The panel's action: the card out of play, the card HUD refreshed, then closed.
  void OnScrap();
  // The panel's exit: closed with the card still in play.
  void OnCancel();

  int32_t GetCard() const { return m_Card; }
  int32_t GetTeam() const { return m_Team; }
  CardDetailPanel* GetDetailPanel() const;

 private:
  void Close();

  int32_t m_Card = -1;
  int32_t m_Team = -1;
  int32_t m_Panel = 99999;
};
