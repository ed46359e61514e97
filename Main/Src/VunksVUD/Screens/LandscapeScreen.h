// The landscape screen: shown while a game's land is built, ready once the land is done.
// Stand-in: the headless screen a match needs to get its land, created by the front end's
// screen stack. It shows nothing; when it initialises it keeps the set-up's land seed (no new
// roll), writes it to the game's RandLandSeed and the land reference's LandscapeSeed, starts
// the generator with the force flag and is ready once the generator has finished (at once for
// a level picture, or without a generator). Behind the global pointer.
#pragma once
#include <cstdint>

#include "Landscape/RandomLandscape.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"

class LandscapeScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(LandscapeScreen, XEntityClass)

 public:
  static constexpr uint32_t kStateGenerating = 2;
  static constexpr uint32_t kStateReady = 3;

  LandscapeScreen() { s_Instance = this; }
  ~LandscapeScreen() override {
    if (s_Instance == this) s_Instance = nullptr;
  }

  // The landscape screen alive, or null.
  static LandscapeScreen* GetInstance() { return s_Instance; }

  // Starts building the land.
  void Initialize() override {
    BaseScreen::Initialize();
    Begin();
  }

  void Begin() {
    CommonGameData* common = CommonGameData::GetInstance();
    GameData* game = common ? common->GetGameData() : nullptr;
    LandRefData* land = game ? game->GetLandRef() : nullptr;
    RandomLandscape* generator = RandomLandscape::GetInstance();
    if (!land || !generator) {
      m_State = kStateReady;  // nothing to build
      return;
    }
    const uint32_t seed = game->GetRandLandSeed();
    game->SetRandLandSeed(seed);
    land->SetLandscapeSeed(seed);
    generator->StartGeneration(land, true);
    m_State = kStateGenerating;
    Update();
  }

  // Ready once the generator has finished.
  void Update() {
    const RandomLandscape* generator = RandomLandscape::GetInstance();
    if (m_State == kStateGenerating && (!generator || generator->GetState() == RandomLandscape::kFinished))
      m_State = kStateReady;
  }

  // The land is built. (The wait for the server during an asynchronous match comes with the
  // server client.)
  bool IsReady() {
    Update();
    return m_State == kStateReady;
  }
  uint32_t GetState() const { return m_State; }
  void SetState(uint32_t state) { m_State = state; }

 private:
  static inline LandscapeScreen* s_Instance = nullptr;
  uint32_t m_State = 0;
};

// Pushes the landscape screen's entry on the front end's screen stack and shows it: the stack
// creates the screen.
inline void PushLandscapeScreen() {
  BaseScreen::ScreenStackPushT<LandscapeScreen>(CLSID_Q7_LandscapeScreen, "Q7_LandscapeScreen", true);
}
