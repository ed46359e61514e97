// The screen fade's records, and the front-end sounds from the "Misc" bank.
#include <gtest/gtest.h>

#include "FrontEndFixture.h"
#include "Support/NullAudioMan.h"
#include "VunksVUD/Ui/FadeMan.h"
#include "ZelHelp/ZelTaskAppBase.h"

using namespace FrontEndTest;

namespace {

TEST(FadeMan, RecordsTheRequestsAndMovesNothing) {
  ZelPtr<FadeMan> fade(static_cast<FadeMan*>(static_cast<IXSerializable*>(FadeMan::StaticClass()->CreateInstance())));
  ASSERT_EQ(FadeMan::GetInstance(), fade.Get());
  // Before any request: clear, kind 0, nothing running.
  EXPECT_EQ(fade->GetAlpha(), 0.0f);
  EXPECT_EQ(fade->GetKind(), 0);
  EXPECT_TRUE(fade->IsFinished());
  fade->StartFade(FadeMan::kFadeIn, 1, false, 1.2f);
  EXPECT_EQ(fade->GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(fade->GetStep(), 0.018f);
  EXPECT_FALSE(fade->IsFinished());
  EXPECT_EQ(fade->LogicUpdate(1000), 20u);
  EXPECT_EQ(fade->GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(fade->GetStep(), 0.018f);
  EXPECT_FALSE(fade->IsFinished());
  // Another kind keeps the opacity; a fast one takes the whole step.
  fade->StartFade(3, 1, true, 4.0f);
  EXPECT_FLOAT_EQ(fade->GetStep(), 0.08f);
  EXPECT_EQ(fade->GetAlpha(), 1.0f);
  EXPECT_EQ(fade->GetKind(), 3);
  fade->StartFade(FadeMan::kFadeOut, 1, true, 4.0f);
  EXPECT_EQ(fade->GetAlpha(), 0.0f);
  fade->StopFade();
  EXPECT_TRUE(fade->IsFinished());
  EXPECT_EQ(fade->GetStep(), 0.0f);
  fade.Reset();
  EXPECT_EQ(FadeMan::GetInstance(), nullptr);
}

class AudioApp : public ZelHelp::ZelTaskAppBase {
 public:
  explicit AudioApp(IXAudioMan* audio) { m_AudioManager = audio; }
};

TEST(FrontEndSounds, EachPlaysItsMiscSound) {
  WithFrontEnd([](World& w) {
    FrontendMan& man = *w.frontEnd;
    // No audio manager: nothing happens.
    man.PlaySelectSound();
    // The application holds the audio manager's only reference.
    AudioApp app(static_cast<IXAudioMan*>(NullAudioMan::StaticClass()->CreateInstance()));
    auto& audio = static_cast<NullAudioMan&>(*app.GetAudioManager());
    man.PlayCursorSelectSound();
    man.PlaySelectSound();
    man.PlayHighlightSound();
    man.PlayToggleSound();
    man.PlayNegativeSound();
    man.PlayRejectSound();
    man.PlayPopUpRejectSound();
    EXPECT_EQ(audio.GetCreatedSounds(),
              (std::vector<std::string>{"Misc/cursorselect", "Misc/cursorselect", "Misc/fehighlight", "Misc/fetoggle",
                                        "Misc/fenegative", "Misc/fereject", "Misc/fereject"}));
    // A pop-up button's sound: positive or not.
    man.OnPopUpButton(kScreenIndexNone, 0xFFFFFFFF, true);
    man.OnPopUpButton(kScreenIndexNone, 0xFFFFFFFF, false);
    EXPECT_EQ(audio.GetCreatedSounds().back(), "Misc/fenegative");
    EXPECT_EQ(audio.GetCreatedSounds()[7], "Misc/cursorselect");
  });
}

}  // namespace
