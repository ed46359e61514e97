// The results of an asynchronous match, shown when its last turn has been played.
// Stand-in until the screen exists: opened and closed by name on the front end's stack, and
// its ready flag.
#pragma once

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/FrontendMan.h"

class AsyncResultsScreen {
 public:
  static constexpr const char* kName = "AsyncResultsScreen";

  AsyncResultsScreen(const AsyncResultsScreen&) = delete;
  AsyncResultsScreen& operator=(const AsyncResultsScreen&) = delete;

  // Null while the screen is not open.
  static AsyncResultsScreen* GetInstance() { return s_Instance; }
  // Pushes the screen's entry on the front end's stack (not shown: the screen itself is not
  // built); nothing while it is open.
  static void Open() {
    if (s_Instance) return;
    s_Instance = new AsyncResultsScreen();
    if (FrontendMan* frontEnd = FrontendMan::GetInstance()) frontEnd->PushScreenOnce(kName);
  }
  // Off the stack and gone; nothing when it is not open.
  static void Close() {
    if (!s_Instance) return;
    delete s_Instance;
    s_Instance = nullptr;
    if (FrontendMan* frontEnd = FrontendMan::GetInstance()) frontEnd->RemoveScreen(kName);
  }

  // The player has seen the results.
  bool IsReady() const { return m_Ready; }
  void SetReady(bool ready) { m_Ready = ready; }

 private:
  AsyncResultsScreen() = default;
  static inline AsyncResultsScreen* s_Instance = nullptr;
  bool m_Ready = false;
};
