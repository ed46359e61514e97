// The landscape screen: shown while a game's land is built, ready once the land is done.
// Stand-in: the headless screen a match needs to get its land. Pushing it makes it (also while
// the front end's screens are not built); it shows nothing, keeps the set-up's land seed (no
// new roll), writes it to the game's RandLandSeed and the land reference's LandscapeSeed,
// starts the generator with the force flag and is ready once the generator has finished (at
// once for a level picture, or without a generator). Behind the global pointer.
#pragma once
#include <cstdint>
#include <memory>

#include "Landscape/RandomLandscape.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"

class LandscapeScreen : public BaseScreen {
 public:
  static constexpr uint32_t kStateGenerating = 2;
  static constexpr uint32_t kStateReady = 3;

  LandscapeScreen() { s_Instance = this; }
  ~LandscapeScreen() override {
    if (s_Instance == this) s_Instance = nullptr;
  }

  // The landscape screen alive, or null.
  static LandscapeScreen* GetInstance() { return s_Instance; }

  // Replaces the screen by a new one, which starts building the land.
  static void Open() {
    s_Owned.reset();
    s_Owned = std::make_unique<LandscapeScreen>();
    s_Owned->Begin();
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
  static inline std::unique_ptr<LandscapeScreen> s_Owned;
  uint32_t m_State = 0;
};

// Pushes the landscape screen's entry on the front end's screen stack, shows it, and makes the
// screen itself.
inline void PushLandscapeScreen() {
  if (FrontendMan* fe = FrontendMan::GetInstance()) {
    fe->PushScreenStack("Q7_LandscapeScreen", CLSID_Q7_LandscapeScreen);
    fe->ShowTopScreen();
  }
  LandscapeScreen::Open();
}
