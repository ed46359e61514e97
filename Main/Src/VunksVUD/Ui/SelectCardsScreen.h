// The in-game choose-a-card screen: the team's hand of ten, from which the player picks a card
// to play (or closes the screen without one).
// Stand-in: one instance while it is open, a chosen card and a finished flag that a case
// scripts, and the count of each request the turn logic makes.
#pragma once
#include <cstdint>

class SelectCardsScreen {
 public:
  // Null while the screen is not open.
  static SelectCardsScreen* GetInstance() { return s_Open ? &Screen() : nullptr; }
  // Opens the screen on the front end's stack (again only after it was dismissed).
  static void ScreenStackPush() {
    if (s_Open) return;
    s_Open = true;
    ++Screen().m_Pushes;
  }
  // The card chosen since the last call, or -1.
  int32_t TakeChosenCard() {
    const int32_t card = m_Chosen;
    m_Chosen = -1;
    return card;
  }
  // The player closed it without choosing.
  bool IsFinished() const { return m_Finished; }
  // --- The tutorials' close lock
  // While closing is disabled the player cannot close the screen (a close is refused).
  void DisableClose() { m_CloseDisabled = true; }
  void EnableClose() { m_CloseDisabled = false; }
  bool IsCloseDisabled() const { return m_CloseDisabled; }
  // --- End of the tutorials' close lock
  // Closes it: the next open starts without a choice.
  void Dismiss() {
    s_Open = false;
    m_Finished = false;
    m_Chosen = -1;
    m_ListShown = false;
    m_CloseDisabled = false;
    ++m_Dismissals;
  }
  void ShowCardList() { m_ListShown = true; }
  void HideCardList() { m_ListShown = false; }
  bool IsCardListShown() const { return m_ListShown; }

  // What a case scripts: the card the player picks, or the close without a card.
  void Choose(int32_t card) { m_Chosen = card; }
  void Finish() {
    if (!m_CloseDisabled) m_Finished = true;
  }
  uint32_t GetPushCount() const { return m_Pushes; }
  uint32_t GetDismissCount() const { return m_Dismissals; }
  // The screen closed and its counts cleared (between cases).
  static void Reset() {
    s_Open = false;
    Screen() = SelectCardsScreen();
  }
  // The screen object whether open or not (its counts).
  static SelectCardsScreen& Screen() {
    static SelectCardsScreen screen;
    return screen;
  }

 private:
  static inline bool s_Open = false;
  int32_t m_Chosen = -1;
  bool m_Finished = false;
  bool m_ListShown = false;
  bool m_CloseDisabled = false;
  uint32_t m_Pushes = 0;
  uint32_t m_Dismissals = 0;
};
