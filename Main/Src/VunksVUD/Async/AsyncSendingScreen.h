// The screen shown while the turn just played goes to the opponent: it shows how the send
// went (the result the turn logic sets) and offers continue and retry.
// Stand-in until the screen exists: opened and closed by name on the front end's stack, its
// result and the two reports its buttons set.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/FrontendMan.h"

class AsyncSendingScreen {
 public:
  static constexpr const char* kName = "AsyncSendingScreen";
  // Results: none yet, sent, failed, another outcome the server reported.
  static constexpr uint32_t kResultNone = 0;
  static constexpr uint32_t kResultSent = 1;
  static constexpr uint32_t kResultFailed = 2;
  static constexpr uint32_t kResultOther = 3;

  AsyncSendingScreen(const AsyncSendingScreen&) = delete;
  AsyncSendingScreen& operator=(const AsyncSendingScreen&) = delete;

  // Null while the screen is not open.
  static AsyncSendingScreen* GetInstance() { return s_Instance; }
  // Pushes the screen's entry on the front end's stack (not shown: the screen itself is not
  // built); nothing while it is open.
  static void Open() {
    if (s_Instance) return;
    s_Instance = new AsyncSendingScreen();
    if (FrontendMan* frontEnd = FrontendMan::GetInstance()) frontEnd->PushScreenOnce(kName);
  }
  // Off the stack and gone; nothing when it is not open.
  static void Close() {
    if (!s_Instance) return;
    delete s_Instance;
    s_Instance = nullptr;
    if (FrontendMan* frontEnd = FrontendMan::GetInstance()) frontEnd->RemoveScreen(kName);
  }

  // Setting a result clears the continue report, so that a continue pressed before the
  // outcome was shown does not count.
  void SetResult(uint32_t result) {
    m_Result = result;
    m_Continue = false;
  }
  uint32_t GetResult() const { return m_Result; }
  bool HasContinue() const { return m_Continue; }
  // The retry report, cleared as it is read.
  bool TakeRetry() {
    const bool retry = m_Retry;
    m_Retry = false;
    return retry;
  }
  // The player's buttons.
  void PressContinue() { m_Continue = true; }
  void PressRetry() { m_Retry = true; }

 private:
  AsyncSendingScreen() = default;
  static inline AsyncSendingScreen* s_Instance = nullptr;
  uint32_t m_Result = kResultNone;
  bool m_Continue = false;
  bool m_Retry = false;
};
