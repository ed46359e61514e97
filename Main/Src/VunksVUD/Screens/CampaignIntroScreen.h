// The introduction screen of a campaign chapter, shown before the chapter's first level.
// Stand-in: the intro it shows, behind the global pointer, and the push of its screen-stack
// entry, which hands the intro over. With no pictures to show yet, a screen the stack creates
// is done as soon as it initialises.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"

class CampaignIntroScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(CampaignIntroScreen, XEntityClass)

 public:
  explicit CampaignIntroScreen(int32_t intro = -1) : m_Intro(intro) { s_Instance = this; }
  ~CampaignIntroScreen() override {
    if (s_Instance == this) s_Instance = nullptr;
  }

  // The intro screen showing, or null (none alive, or the one alive is done).
  static CampaignIntroScreen* GetInstance() { return s_Instance && !s_Instance->m_Done ? s_Instance : nullptr; }
  int32_t GetIntro() const { return m_Intro; }
  void SetIntro(int32_t intro) { m_Intro = intro; }

  void Initialize() override {
    BaseScreen::Initialize();
    m_Done = true;
  }

 private:
  bool m_Done = false;
  static inline CampaignIntroScreen* s_Instance = nullptr;
  int32_t m_Intro;
};

// The intro (0-3) that opens a campaign level: levels 3, 9, 15 and 21; -1 for any other.
inline int32_t GetCampaignIntroIndex(uint32_t level) {
  switch (level) {
    case 3: return 0;
    case 9: return 1;
    case 15: return 2;
    case 21: return 3;
    default: return -1;
  }
}

// The intro screen's entry: it hands the intro to the new screen.
class CampaignIntroEntry : public FrontendMan::ScreenStack {
 public:
  explicit CampaignIntroEntry(int32_t intro)
      : FrontendMan::ScreenStack("CampaignIntroScreen", CLSID_CampaignIntroScreen), m_Intro(intro) {}
  int32_t GetIntro() const { return m_Intro; }

 protected:
  void Prepare(BaseScreen* screen) override { static_cast<CampaignIntroScreen*>(screen)->SetIntro(m_Intro); }

 private:
  int32_t m_Intro;
};

// Pushes the intro screen's entry, carrying the intro, and shows it.
inline void ShowCampaignIntro(int32_t intro) {
  if (FrontendMan* fe = FrontendMan::GetInstance()) {
    fe->PushScreenStack(new CampaignIntroEntry(intro));
    fe->ShowTopScreen();
  }
}
