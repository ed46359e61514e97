// The landscape screen: shown while a game's land is built, ready once the land is done.
// Stand-in: the screen state, behind the global pointer, and the push of its screen-stack
// entry.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"

class LandscapeScreen : public BaseScreen {
 public:
  static constexpr uint32_t kStateReady = 3;

  LandscapeScreen() { s_Instance = this; }
  ~LandscapeScreen() override {
    if (s_Instance == this) s_Instance = nullptr;
  }

  // The landscape screen alive, or null.
  static LandscapeScreen* GetInstance() { return s_Instance; }

  // The land is built. (The wait for the server during an asynchronous match comes with the
  // server client.)
  bool IsReady() const { return m_State == kStateReady; }
  uint32_t GetState() const { return m_State; }
  void SetState(uint32_t state) { m_State = state; }

 private:
  static inline LandscapeScreen* s_Instance = nullptr;
  uint32_t m_State = 0;
};

// Pushes the landscape screen's entry on the front end's screen stack and shows it.
inline void PushLandscapeScreen() {
  if (FrontendMan* fe = FrontendMan::GetInstance()) {
    fe->PushScreenStack("Q7_LandscapeScreen", CLSID_Q7_LandscapeScreen);
    fe->ShowTopScreen();
  }
}
