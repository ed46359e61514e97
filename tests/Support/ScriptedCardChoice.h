// A choose-a-card screen for headless match tests, which have no front-end screens: one
// instance while it is "open", a chosen card and a dismissal that a case scripts, and the count
// of each request the match makes. Reset (between cases) installs it as the screen the match
// pushes and closes.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/CardChoice.h"

class ScriptedCardChoice : public CardChoice {
 public:
  static ScriptedCardChoice* GetInstance() { return CardChoice::GetInstance() ? &Screen() : nullptr; }

  int32_t TakeChosenCard() override {
    const int32_t card = m_Chosen;
    m_Chosen = -1;
    return card;
  }
  bool IsDismissed() const override { return m_Dismissed; }
  bool IsActive() const override { return m_Active; }
  void Activate() override { m_Active = true; }
  void Deactivate() override { m_Active = false; }
  void EnableDismissBox() override { m_BoxDisabled = false; }
  void DisableDismissBox() override { m_BoxDisabled = true; }
  void ShakeCard(int32_t, uint32_t, int32_t) override {}
  bool IsDismissBoxDisabled() const { return m_BoxDisabled; }

  // What a case scripts: the card the player confirms, or the dismiss box (refused while the
  // box is disabled).
  void Choose(int32_t card) { m_Chosen = card; }
  void Finish() {
    if (!m_BoxDisabled) m_Dismissed = true;
  }
  uint32_t GetPushCount() const { return m_Pushes; }
  uint32_t GetDismissCount() const { return m_Dismissals; }

  // Closed, its counts cleared, and installed as the match's screen.
  static void Reset() {
    SetInstance(nullptr);
    Screen() = ScriptedCardChoice();
    SetHooks({&Push, &Close});
  }
  // The screen object whether open or not (its counts).
  static ScriptedCardChoice& Screen() {
    static ScriptedCardChoice screen;
    return screen;
  }

 private:
  static void Push() {
    if (CardChoice::GetInstance()) return;
    SetInstance(&Screen());
    ++Screen().m_Pushes;
    Screen().m_Active = true;
  }
  static void Close() {
    if (!CardChoice::GetInstance()) return;
    ScriptedCardChoice& s = Screen();
    SetInstance(nullptr);
    s.m_Dismissed = false;
    s.m_Chosen = -1;
    s.m_Active = false;
    s.m_BoxDisabled = false;
    ++s.m_Dismissals;
  }

  int32_t m_Chosen = -1;
  bool m_Dismissed = false;
  bool m_Active = false;
  bool m_BoxDisabled = false;
  uint32_t m_Pushes = 0;
  uint32_t m_Dismissals = 0;
};
