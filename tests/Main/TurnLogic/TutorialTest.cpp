// The tutorials: texts, prompts and pop-ups, the arrow, the ammunition table, the revival and
// the health pins, the end with its stars and coins, the turn states a tutorial replaces, and
// tutorial 1's script driven through its first lesson.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "Main/Ui/EdgeFixture.h"
#include "MatchFixture.h"
#include "ServiceFixture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Hud/Q7_TutorialScreen.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"
#include "VunksVUD/TurnLogic/BaseTutorial.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/TurnLogic/Tutorial1.h"
#include "VunksVUD/TurnLogic/Tutorial2.h"
#include "VunksVUD/TurnLogic/Tutorial3.h"
#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "Support/ScriptedCardChoice.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"

namespace MatchTest {
namespace {

using Road = std::pair<uint32_t, uint32_t>;

class TutorialWorld : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    ASSERT_TRUE(saves.IsMade());
    SaveManager::SetSaveRoot(saves.Path().c_str());
    for (const char* key : {"Tutorial1CoinsGiven", "Tutorial2CoinsGiven", "Tutorial3CoinsGiven"})
      SaveDictionaryStore::GetInstance()->SetBool(SaveDictionaryStore::kSettingsDictionary, key, false, false);
    for (const char* key : {"Campaign_1_CompletedStars", "Campaign_2_CompletedStars", "Campaign_3_CompletedStars"})
      SaveDictionaryStore::GetInstance()->SetInt(SaveDictionaryStore::kSettingsDictionary, key, 0, false);
    // A coin crate an earlier case took stays taken in the settings: none is taken yet.
    common.ResetCoinCrateState();
    ScriptedCardChoice::Reset();
    WeaponsPanelScreen::ClearPreselectedWeapon();
    // The front end the pop-ups live on, with the pool of its callbacks.
    pool = VunkTest::New<CallbackPool>(CLSID_CallbackPool);
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(SendBirth(pool.Get()), 0);
    frontEnd = VunkTest::New<FrontendMan>(CLSID_FrontendMan);
    ASSERT_NE(frontEnd, nullptr);
    frontEnd->Initialize();
    shownBefore = Q7_TutorialScreen::GetPopUpCounter();
    game->SetLogicType(kLogicTypeTutorial);
    // The turn logic of the match is the tutorial's.
    tasks->KillChildren(logic.Get());
    logic.Reset();
    crates->Initialize();
    third = Make(VunkTest::kSoldier, 1, 400.0f, floor + 0.5f);
    third->SetState(Vunk::kStateIdle);
    third->m_Health = 100;
    texts = CreateService<TextMan>(CLSID_TextMan);
    ClearTexts();
  }
  // The texts a case added go with it.
  static void ClearTexts() {
    if (XDataResourceManager* store = TextStore()) store->Shutdown();
  }
  void TearDown() override {
    if (tutorial) {
      tutorial->CleanUp();
      tasks->KillChildren(tutorial.Get());
    }
    tutorial.Reset();
    ClearTexts();
    texts.Reset();
    Q7_TutorialScreen::HidePopUp();
    if (Q7_TutorialScreen::GetInstance()) Q7_TutorialScreen::CloseScreen();
    if (frontEnd) {
      frontEnd->DestroyCurrentScreen();
      frontEnd->ClearScreenStack();
      frontEnd->CleanUp();
    }
    frontEnd.Reset();
    pool.Reset();
    ScriptedCardChoice::Reset();
    WeaponsPanelScreen::ClearPreselectedWeapon();
    MatchWorld::TearDown();
  }
  template <class T>
  T& Start() {
    tutorial = ZelPtr<BaseTutorial>(static_cast<T*>(static_cast<IXSerializable*>(ZelFactory<T>(T::StaticClass()))));
    tutorial->Initialize();
    tutorial->PostInitialize();
    return static_cast<T&>(*tutorial);
  }
  // One tick of game time; the tutorial's logic does not run while a pop-up holds the pause.
  void TTick() {
    now += 20;
    SetTime(now);
    if (!Q7_TutorialScreen::IsPausing()) tutorial->LogicUpdate(now);
    water.LogicUpdate(now);
  }
  void TTicks(uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) TTick();
  }
  Road Now() const { return {tutorial->GetMainState(), tutorial->GetSubState()}; }
  // What the player sees of the pop-up shown: its panel's texts and icon, and the number shown
  // since the case began.
  struct PopUpView {
    static bool IsPopUpOpen() { return Q7_TutorialScreen::IsPopUpShown(); }
    static bool IsPopUpDismissed() { return Q7_TutorialScreen::IsPopUpDismissed(); }
    static std::string Text(Q7_StaticText* text) { return text ? text->GetText().c_str() : "(no text)"; }
    static Q7_PopUpPanel* Panel() { return Q7_TutorialScreen::GetPopUpPanel(); }
    static std::string GetTitle() { return Panel() ? Text(Panel()->GetTitle()) : "(no pop-up)"; }
    static std::string GetButtonText() { return Panel() ? Text(Panel()->GetButton(0)) : "(no pop-up)"; }
  };
  PopUpView Screen() const { return {}; }
  // The screen's edges on the design display, for the prompt and the pop-ups to be laid out on.
  EdgeTest::EdgeTable edges;
  uint32_t Shown() const { return Q7_TutorialScreen::GetPopUpCounter() - shownBefore; }
  // The pop-up answered as the player does: the back key, which answers as its button does.
  void Dismiss() {
    ASSERT_TRUE(Q7_TutorialScreen::IsPopUpShown());
    frontEnd->RequestBack();
    frontEnd->LogicUpdate(now);
  }
  ZelPtr<CallbackPool> pool;
  ZelPtr<FrontendMan> frontEnd;
  uint32_t shownBefore = 0;
  // The graphics pass of the tutorial, 20 ms after the last.
  void Frame() {
    graphicTime += 20;
    tutorial->GraphicUpdate(graphicTime);
  }
  void Frames(uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) Frame();
  }
  static bool Waiting() { return Q7_TutorialScreen::IsPopUpShown() && !Q7_TutorialScreen::IsPopUpDismissed(); }
  // One step of taking a weapon through the panel as the player takes it: the panel opened (a
  // tick for the tutorial to see it), and once no pop-up stands on the weapon screen, closed and the
  // weapon taken. A pop-up its opening brings up is answered first, by the caller's next step: the
  // paused match cannot close the panel from beneath it.
  void TakeThroughPanel(BaseTutorial& t, int32_t weapon) {
    if (!t.IsWeaponPanelOpen()) {
      t.OpenWeaponPanel();
      TTick();
    }
    if (Q7_TutorialScreen::IsPopUpShown()) {
      EXPECT_EQ(Q7_TutorialScreen::GetPopUpHost(), WeaponsPanelScreen::GetInstance());
      return;
    }
    t.CloseWeaponPanel();
    t.SelectWeapon(weapon);
  }
  // Ticks until a pop-up waits for its button (at most n).
  void UntilPopUp(uint32_t n = 100) {
    for (uint32_t i = 0; i < n && !Waiting(); ++i) {
      TTick();
      Settle();
    }
  }
  // The title of the pop-up waiting for its button, "none" without one.
  static std::string PopUp() { return Waiting() ? PopUpView::GetTitle() : std::string("none"); }
  // Every creature that came in by teleport stands where it came in, and the activities end.
  void Settle() {
    for (Vunk* v : {first, second, third})
      if (v->GetState() == Vunk::kStateTeleporting) v->SetState(Vunk::kStateIdle);
    activities->Initialize();
  }

  VunksTest::TempFolder saves{"vunks-tutorial"};
  ZelPtr<TextMan> texts;
  ZelPtr<BaseTutorial> tutorial;
  Vunk* third = nullptr;
  uint32_t graphicTime = 1000;
};

// --- Texts -------------------------------------------------------------------------------------------

TEST_F(TutorialWorld, PromptsStopAtTheFirstMissingKeyOrAtTwentyAndAnEmptyTextIsItsKey) {
  for (uint32_t n = 1; n <= 25; ++n) AddText(("TUTPrompt.4." + std::to_string(n)).c_str(), n == 3 ? "" : "text");
  AddText("TUTPrompt.5.1", "one");
  AddText("TUTPrompt.5.3", "three");  // after a gap
  BaseTutorial& t = Start<BaseTutorial>();
  t.LoadPrompts(4);
  EXPECT_EQ(t.GetPromptCount(), BaseTutorial::kMaxPrompts);
  EXPECT_STREQ(t.GetPrompt(2).c_str(), "TUTPrompt.4.3");
  EXPECT_STREQ(t.GetPrompt(19).c_str(), "text");
  t.LoadPrompts(5);
  EXPECT_EQ(t.GetPromptCount(), 1u);
  t.LoadPrompts(6);
  EXPECT_EQ(t.GetPromptCount(), 0u);
}

TEST_F(TutorialWorld, PopUpPartsFillInAndAnEntryWithNothingEndsTheList) {
  // 1: all four; 2: title missing; 3: an empty icon, an empty title (its key); 4: only a
  // button; 5: every part missing or empty, the list ends; 6 is never read.
  AddText("TUTPopUpTitle.2.1", "T1");
  AddText("TUTPopUpText.2.1", "X1");
  AddText("TUTPopUpButton.2.1", "B1");
  AddText("TUTPopUpIcon.2.1", "Icon1");
  AddText("TUTPopUpText.2.2", "X2");
  AddText("TUTPopUpTitle.2.3", "");
  AddText("TUTPopUpText.2.3", "X3");
  AddText("TUTPopUpIcon.2.3", "");
  AddText("TUTPopUpButton.2.4", "B4");
  AddText("TUTPopUpTitle.2.6", "T6");
  BaseTutorial& t = Start<BaseTutorial>();
  t.LoadPopUps(2);
  ASSERT_EQ(t.GetPopUpCount(), 4u);
  const struct {
    const char *title, *text, *button, *icon;
  } expected[4] = {{"T1", "X1", "B1", "Icon1"},
                   {" ", "X2", " ", "kGraphicID_WIP"},
                   {"TUTPopUpTitle.2.3", "X3", " ", "kGraphicID_WIP"},
                   {" ", " ", "B4", "kGraphicID_WIP"}};
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_STREQ(t.GetPopUpTitle(i).c_str(), expected[i].title) << i;
    EXPECT_STREQ(t.GetPopUpText(i).c_str(), expected[i].text) << i;
    EXPECT_STREQ(t.GetPopUpButton(i).c_str(), expected[i].button) << i;
    EXPECT_STREQ(t.GetPopUpIcon(i).c_str(), expected[i].icon) << i;
  }
  // Tutorial 1's first and twelfth pop-ups read the backflip keys.
  for (uint32_t n = 1; n <= 12; ++n) {
    AddText(("TUTPopUpText.1." + std::to_string(n)).c_str(), "plain");
    AddText(("TUTPopUpTextBACKFLIP1." + std::to_string(n)).c_str(), "backflip");
  }
  t.LoadPopUps(1);
  ASSERT_EQ(t.GetPopUpCount(), 12u);
  for (uint32_t i = 0; i < 12; ++i)
    EXPECT_STREQ(t.GetPopUpText(i).c_str(), i == 0 || i == 11 ? "backflip" : "plain") << i;
  EXPECT_EQ(t.GetTutorialNumber(), 1u);
}

// --- Prompts and pop-ups ---------------------------------------------------------------------------------

TEST_F(TutorialWorld, APromptSlidesInAndOutAndOnlyHidesPastTheList) {
  AddText("TUTPrompt.1.1", "first");
  AddText("TUTPrompt.1.2", "second");
  BaseTutorial& t = Start<BaseTutorial>();
  t.LoadPrompts(1);
  const EdgeAnimator& slide = t.GetPromptAnimator();
  t.ShowPrompt(1);
  // Out of the way (nothing to move), then the text set and slid in: the first frame of the
  // slide takes its time stamp, the next 18 move it 350 ms.
  Frames(21);
  EXPECT_TRUE(t.IsPromptShown());
  EXPECT_STREQ(t.GetPromptText()->GetText().c_str(), "second");
  EXPECT_FLOAT_EQ(slide.GetValue(), BaseTutorial::kPromptShown);
  // Past the list: the shown one slides away and nothing comes.
  t.ShowPrompt(2);
  EXPECT_FALSE(t.IsPromptShown());
  Frames(20);
  EXPECT_FLOAT_EQ(slide.GetValue(), BaseTutorial::kPromptHidden);
  EXPECT_STREQ(t.GetPromptText()->GetText().c_str(), "second");
  // The bottom edge stands on the screen's: two margins of the screen's height above its
  // place, and the prompt's left side a third in.
  const ScreenEdge* bottom = ScreenEdgeManager::GetEdge(ScreenEdgeManager::FindEdge(BaseTutorial::kPromptEdgeBottom));
  ASSERT_NE(bottom, nullptr);
  EXPECT_FLOAT_EQ(bottom->value, -0.2f);
  EXPECT_FLOAT_EQ(ScreenEdgeManager::FindEdgePosition(BaseTutorial::kPromptEdgeLeft), -239.0f + 0.33f * 478.0f);
  // The text and its box are bound to those edges.
  for (BaseWindow* control : {static_cast<BaseWindow*>(t.GetPromptText()), static_cast<BaseWindow*>(t.GetPromptBox())}) {
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(ScreenEdgeManager::GetEdgeName(control->m_Anchor.GetBottomEdge()), BaseTutorial::kPromptEdgeBottom);
    EXPECT_STREQ(ScreenEdgeManager::GetEdgeName(control->m_Anchor.GetTopEdge()), BaseTutorial::kPromptEdgeTop);
    EXPECT_STREQ(ScreenEdgeManager::GetEdgeName(control->m_Anchor.GetLeftEdge()), BaseTutorial::kPromptEdgeLeft);
    EXPECT_STREQ(ScreenEdgeManager::GetEdgeName(control->m_Anchor.GetRightEdge()), BaseTutorial::kPromptEdgeRight);
  }
  EXPECT_STREQ(t.GetPromptText()->GetName().c_str(), "BaseTutPrompt");
  EXPECT_STREQ(t.GetPromptBox()->GetName().c_str(), "BaseTutPromptBg");
}

TEST_F(TutorialWorld, APromptTheWeaponPanelHidesComesBackOnlyWhenTheScriptShowsOneMeanwhile) {
  AddText("TUTPrompt.1.1", "first");
  AddText("TUTPrompt.1.2", "second");
  BaseTutorial& t = Start<BaseTutorial>();
  t.LoadPrompts(1);
  t.ShowPrompt(0);
  Frames(21);
  ASSERT_FLOAT_EQ(t.GetPromptAnimator().GetValue(), BaseTutorial::kPromptShown);
  t.OpenWeaponPanel();
  Frames(20);
  EXPECT_FALSE(t.IsPromptShown());
  EXPECT_FLOAT_EQ(t.GetPromptAnimator().GetValue(), BaseTutorial::kPromptHidden);
  t.CloseWeaponPanel();
  Frames(20);
  EXPECT_FALSE(t.IsPromptShown());  // it stays away
  EXPECT_FLOAT_EQ(t.GetPromptAnimator().GetValue(), BaseTutorial::kPromptHidden);
  // Shown again by the script while the panel is open: it comes in once the panel closes.
  t.OpenWeaponPanel();
  Frames(2);
  t.ShowPrompt(1);
  t.CloseWeaponPanel();
  Frames(40);
  EXPECT_TRUE(t.IsPromptShown());
  EXPECT_FALSE(t.IsPromptSuppressed());
  EXPECT_STREQ(t.GetPromptText()->GetText().c_str(), "second");
  EXPECT_FLOAT_EQ(t.GetPromptAnimator().GetValue(), BaseTutorial::kPromptShown);
}

TEST_F(TutorialWorld, APopUpPausesUntilItsButtonAndAnotherWaitsForItsDismissal) {
  AddText("TUTPopUpTitle.1.2", "Second");
  AddText("TUTPopUpTitle.1.3", "Third");
  BaseTutorial& t = Start<BaseTutorial>();
  t.LoadPopUps(1);
  ASSERT_EQ(t.GetPopUpCount(), 0u);  // pop-up 1 is missing: the list is empty
  t.ShowPopUp(0);
  EXPECT_FALSE(t.IsPopUpOpen());
  AddText("TUTPopUpTitle.1.1", "First");
  t.LoadPopUps(1);
  ASSERT_EQ(t.GetPopUpCount(), 3u);
  t.ShowPopUp(3);  // out of range
  EXPECT_FALSE(t.IsPopUpOpen());
  t.ShowPopUp(0);
  ASSERT_TRUE(t.IsPopUpOpen());
  EXPECT_EQ(Screen().GetTitle(), "First");
  EXPECT_EQ(Screen().GetButtonText(), " ");
  ASSERT_NE(Q7_TutorialScreen::GetInstance(), nullptr);  // its own host, pushed
  EXPECT_EQ(Q7_TutorialScreen::GetPopUpHost(), Q7_TutorialScreen::GetInstance());
  EXPECT_TRUE(Q7_TutorialScreen::IsPausing());
  t.ShowPopUp(1);  // one is open: nothing
  EXPECT_EQ(Screen().GetTitle(), "First");
  EXPECT_EQ(Shown(), 1u);
  MiscSounds();
  Dismiss();
  EXPECT_TRUE(t.IsPopUpDismissed());
  EXPECT_FALSE(Q7_TutorialScreen::IsPausing());
  EXPECT_EQ(MiscSounds(), (std::vector<std::string>{"cursorselect"}));
  t.ClosePopUp();
  EXPECT_FALSE(t.IsPopUpOpen());
  EXPECT_EQ(Q7_TutorialScreen::GetInstance(), nullptr);  // off the stack
  EXPECT_EQ(frontEnd->GetScreenStackDepth(), 0u);
  // With the weapon panel open the pop-up sits on the weapon screen itself, which stays open
  // beneath it until the panel closes.
  t.OpenWeaponPanel();
  WeaponsPanelScreen* weapons = WeaponsPanelScreen::GetInstance();
  ASSERT_NE(weapons, nullptr);
  ASSERT_EQ(frontEnd->GetCurrentScreen(), weapons);
  t.ShowPopUp(1);
  EXPECT_EQ(Q7_TutorialScreen::GetPopUpHost(), weapons);
  EXPECT_EQ(Q7_TutorialScreen::GetInstance(), nullptr);  // no host of its own pushed
  Dismiss();
  EXPECT_EQ(weapons->GetChosenWeapon(), WeaponsPanelScreen::kNoChoice);  // the answer is the pop-up's
  t.ClosePopUp();
  EXPECT_EQ(WeaponsPanelScreen::GetInstance(), weapons);
  EXPECT_EQ(frontEnd->GetCurrentScreen(), weapons);  // still open beneath
  t.CloseWeaponPanel();
  EXPECT_EQ(WeaponsPanelScreen::GetInstance(), nullptr);
}

// The pop-up host itself, over a front-end screen: the pop-up's place and size on the design
// display, the HUD buttons it hides, the back key's answer, and the one pause request each
// pop-up holds whichever way it goes.
namespace PauseCount {
// The pauses the nested pause holds from before the test.
uint32_t g_Before = 0;
}  // namespace PauseCount

TEST_F(TutorialWorld, APopUpHoldsOnePauseAndGivesItBackOnceHowEverItGoes) {
  PauseCount::g_Before = PauseScreen::GetOutstandingPauses();
  BaseScreen::ScreenStackPushT<BaseScreen>(CLSID_BaseScreen, "Host", true);
  BaseScreen* host = frontEnd->GetCurrentScreen();
  ASSERT_NE(host, nullptr);
  int32_t answered = 0;
  struct Answer {
    int32_t* count;
    void Run() {
      ++*count;
      Q7_TutorialScreen::OnPopUpDismissed();
    }
  } answer{&answered};
  const auto show = [&] {
    Q7_TutorialScreen::ShowPopUp("Title", "Text", -1, "Go", host,
                                 GenericCallback::ZeroParam<Answer>::Make(&Answer::Run, &answer));
  };
  const uint32_t first = Q7_TutorialScreen::GetPopUpCounter();
  show();
  ASSERT_TRUE(Q7_TutorialScreen::IsPopUpShown());
  char name[24];
  std::snprintf(name, sizeof name, Q7_TutorialScreen::kPopUpNameFormat, first);
  ASSERT_NE(Q7_TutorialScreen::GetPopUpPanel(), nullptr);
  EXPECT_STREQ(Q7_TutorialScreen::GetPopUpPanel()->GetName().c_str(), name);
  EXPECT_EQ(PauseScreen::GetOutstandingPauses(), PauseCount::g_Before + 1);
  for (uint32_t e : {13u, 14u, 12u, 22u, 23u}) EXPECT_FALSE(hud.IsElementShown(e)) << e;
  // 0.8 of the width and 0.6 of the height once slid in, from beyond the left edge.
  const auto at = [](const char* edge) { return ScreenEdgeManager::FindEdgePosition(edge); };
  const float width = at("RIGHT") - at("LEFT"), height = std::fabs(at("TOP") - at("BOTTOM"));
  EXPECT_NEAR(at("TutScrnPopUpRight") - at("TutScrnPopUpLeft"), 0.8f * width, 0.01f);
  EXPECT_NEAR(std::fabs(at("TutScrnPopUpTop") - at("TutScrnPopUpBottom")), 0.6f * height, 0.01f);
  EXPECT_LT(at("TutScrnPopUpRight"), at("LEFT") + 0.01f);  // the slide starts beyond the left edge
  EXPECT_NEAR(Q7_TutorialScreen::GetPopUpAspect(), 0.6f * height / (0.8f * width), 1e-4f);
  // A second pop-up over the unanswered first: still one request, and its answer lifts it.
  show();
  EXPECT_EQ(Q7_TutorialScreen::GetPopUpCounter(), first + 2);
  EXPECT_EQ(PauseScreen::GetOutstandingPauses(), PauseCount::g_Before + 1);
  Dismiss();
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(Q7_TutorialScreen::IsPopUpDismissed());
  EXPECT_TRUE(Q7_TutorialScreen::IsPopUpShown());  // shown until hidden
  EXPECT_EQ(PauseScreen::GetOutstandingPauses(), PauseCount::g_Before);
  Q7_TutorialScreen::HidePopUp();
  EXPECT_EQ(PauseScreen::GetOutstandingPauses(), PauseCount::g_Before);
  // Hidden unanswered: the request goes back with it.
  show();
  EXPECT_EQ(PauseScreen::GetOutstandingPauses(), PauseCount::g_Before + 1);
  Q7_TutorialScreen::HidePopUp();
  EXPECT_EQ(PauseScreen::GetOutstandingPauses(), PauseCount::g_Before);
  EXPECT_EQ(Q7_TutorialScreen::GetBackHandlerId(), -1);
  // The pop-up's one button carries the answer.
  show();
  EXPECT_NE(Q7_TutorialScreen::GetPopUpPanel()->GetButton(0), nullptr);
  Q7_TutorialScreen::HidePopUp();
  // Every panel slot taken by pop-ups still sliding out: the next finds none, is not shown and
  // gives its pause back at once.
  for (uint32_t i = 0; i < BaseScreen::kMaxPanels + 1; ++i) show();
  EXPECT_FALSE(Q7_TutorialScreen::IsPopUpShown());
  EXPECT_EQ(Q7_TutorialScreen::GetPopUpPanelIndex(), Q7_TutorialScreen::kNoPanel);
  EXPECT_EQ(PauseScreen::GetOutstandingPauses(), PauseCount::g_Before);
  // No host: nothing shown, nothing paused.
  Q7_TutorialScreen::ShowPopUp("Title", "Text", -1, "Go", nullptr, ZelPtr<FrontEndCallback>());
  EXPECT_FALSE(Q7_TutorialScreen::IsPopUpShown());
  EXPECT_EQ(PauseScreen::GetOutstandingPauses(), PauseCount::g_Before);
}

// --- The arrow -----------------------------------------------------------------------------------------

TEST(TutorialArrowTest, OnScreenItStandsAboveItsTargetElseItIsPinnedToTheEdgePointingOut) {
  constexpr float kPi = 3.1415927f;
  const struct Case {
    float x, y;
    float px, py, angle;
  } cases[] = {
      {100.0f, 100.0f, 100.0f, 120.0f, 0.0f},         // on screen: the offset point, no roll
      {480.0f, 320.0f, 480.0f, 340.0f, 0.0f},         // the corner counts as on screen
      {-100.0f, 160.0f, 25.0f, 160.0f, -kPi / 2.0f},  // left
      {900.0f, 160.0f, 455.0f, 160.0f, kPi / 2.0f},   // right
      {240.0f, 1000.0f, 240.0f, 308.0f, kPi},         // above
      {240.0f, -500.0f, 240.0f, 12.0f, 0.0f},         // below
  };
  for (const Case& c : cases) {
    const float target[3] = {c.x, c.y, 0.0f};
    const float offset[3] = {c.x, c.y + 20.0f, 0.0f};
    XVector3 position, rotation;
    BaseTutorial::PlaceArrow(target, offset, 480.0f, 320.0f, position, rotation);
    EXPECT_FLOAT_EQ(position.x, c.px) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(position.y, c.py) << c.x << "," << c.y;
    EXPECT_NEAR(rotation.z, c.angle, 1e-5f) << c.x << "," << c.y;
  }
  // A screen narrower than its margins keeps the arrow at the margins.
  const float far[3] = {-50.0f, -50.0f, 0.0f};
  XVector3 position, rotation;
  BaseTutorial::PlaceArrow(far, far, 30.0f, 20.0f, position, rotation);
  EXPECT_FLOAT_EQ(position.x, BaseTutorial::kArrowEdgeX);
  EXPECT_FLOAT_EQ(position.y, BaseTutorial::kArrowEdgeY);
  EXPECT_TRUE(std::isfinite(rotation.z));
}

// --- Ammunition, revival and pins ---------------------------------------------------------------------------

TEST_F(TutorialWorld, TheOneAmmunitionTableNeverGoesBelowNothing) {
  BaseTutorial& t = Start<BaseTutorial>();
  EXPECT_EQ(t.GetAmmo(0, kWeaponBazooka), 0);
  EXPECT_EQ(t.GetAmmo(3, 0xFFFFFFFFu), -1);
  t.SetAmmo(2, kWeaponGrenade, 2);  // the team is not looked at
  EXPECT_EQ(t.GetAmmo(0, kWeaponGrenade), 2);
  t.UseAmmo(0, kWeaponGrenade, 3);
  EXPECT_EQ(t.GetAmmo(0, kWeaponGrenade), 0);  // not -1, which would be unlimited
  t.AddAmmo(1, kWeaponGrenade, 1);
  EXPECT_EQ(t.GetAmmo(0, kWeaponGrenade), 1);
  t.SetAmmo(0, kWeaponMine, -1);
  t.UseAmmo(0, kWeaponMine, 1);
  t.AddAmmo(0, kWeaponMine, 1);
  EXPECT_EQ(t.GetAmmo(0, kWeaponMine), -1);
  t.SetAmmo(0, 48, 5);  // outside the table: nothing
  EXPECT_EQ(t.GetAmmo(0, 48), 0);
}

TEST_F(TutorialWorld, ThePlayersCreatureComesBackAtPreTurnAndATargetedWeaponIsTakenAway) {
  BaseTutorial& t = Start<BaseTutorial>();
  t.SetRespawnPosition(XVector3{250.0f, floor + 5.0f, 0.0f});
  t.SetRespawnHealth(0.0f);  // ignored
  t.SetRespawnHealth(35.0f);
  first->SetWeapon(kWeaponAirStrike);  // needs a target
  first->m_Health = 0;
  TTicks(4);  // MatchStart, the hand-over and PreTurn
  ASSERT_EQ(t.GetMainState(), BaseTurnLogic::kStatePreTurn);
  EXPECT_EQ(first->GetHealth(), 35);
  EXPECT_FLOAT_EQ(first->GetPosition().x, 250.0f);
  EXPECT_EQ(first->GetCurrentWeapon(), -1);
  EXPECT_EQ(first->GetState(), static_cast<uint32_t>(Vunk::kStateTeleporting));
}

TEST_F(TutorialWorld, APinnedCreatureIsPutBackButEnoughDamageInOneTickStillKillsIt) {
  BaseTutorial& t = Start<BaseTutorial>();
  second->m_Health = 10;
  second->AddPendingDamage(4);
  vunks->ApplyAllPendingDamage();
  ASSERT_EQ(second->GetHealth(), 6);
  t.SetVunkHealth(1, 10);
  EXPECT_EQ(second->GetHealth(), 10);
  second->AddPendingDamage(10);  // the pin's tick with a hit of its whole health
  t.SetVunkHealth(1, 10);
  EXPECT_EQ(second->GetHealth(), 0);
  t.SetVunkHealth(9, 10);  // no such creature: nothing
}

// --- The end ------------------------------------------------------------------------------------------------

TEST_F(TutorialWorld, FinishingGivesThreeStarsAndTheCoinsOnlyOnce) {
  game->SetCurrentChallenge(0);
  BaseTutorial& t = Start<BaseTutorial>();
  t.LoadPopUps(1);  // the tutorial's number
  ASSERT_FALSE(t.AreCoinsGiven());
  t.FinishTutorial();
  EXPECT_FALSE(t.GetCoinsAlreadyGiven());
  EXPECT_EQ(common.GetCampaignCompletedStars(0), 3);
  EXPECT_TRUE(
      SaveDictionaryStore::GetInstance()->GetBool(SaveDictionaryStore::kSettingsDictionary, "Tutorial1CoinsGiven"));
  // The next update ends the round; three seconds later the match is over and the results are
  // handed on once. With no results screen to show them, the front end asks the game flow to go
  // back once (the turn logic's own return is for a match without a front end).
  uint32_t returns = 0;
  static uint32_t* s_Returns = nullptr;
  s_Returns = &returns;
  BaseTurnLogic::SetAppHooks({nullptr, [] { ++*s_Returns; }});
  const UiHooks savedUiHooks = GetUiHooks();
  UiHooks uiHooks = savedUiHooks;
  uiHooks.requestGameFlowTransition = [](uint32_t request) { *s_Returns += request == 1; };
  SetUiHooks(uiHooks);
  TTick();
  EXPECT_EQ(t.GetMainState(), BaseTurnLogic::kStateRoundOver);
  TTicks(160);
  EXPECT_EQ(t.GetMainState(), BaseTurnLogic::kStateMatchOver);
  TTicks(5);
  EXPECT_EQ(returns, 1u);
  EXPECT_EQ(stats.GetShowResultsCount(), 1u);
  BaseTurnLogic::SetAppHooks({nullptr, nullptr});
  SetUiHooks(savedUiHooks);
  // A second completion: the coins were given, and a higher count of stars stays.
  common.SetCampaignCompletedStars(0, 4, true);
  t.FinishTutorial();
  EXPECT_TRUE(t.GetCoinsAlreadyGiven());
  EXPECT_EQ(common.GetCampaignCompletedStars(0), 4);
}

// --- The turn states ----------------------------------------------------------------------------------------

TEST_F(TutorialWorld, WithoutCardPhasesTheHotSeatLastsNoTickAndTheReplayIsSkipped) {
  BaseTutorial& t = Start<BaseTutorial>();
  TTicks(4);
  ASSERT_EQ(Now(), (Road{BaseTurnLogic::kStatePreTurn, 3}));
  first->SetLastWeapon(-1);
  vunks->SetStoredWeapon(-1);
  TTick();
  EXPECT_EQ(t.GetMainState(), BaseTurnLogic::kStateInTurn);  // through the hot seat at once
  EXPECT_EQ(vunks->GetStoredWeapon(), -1);                   // no default weapon chosen
  // The pad is never masked.
  t.SetInputMaskBit(3, true);
  PadState pad{};
  pad.analogue[17] = 5;
  t.ApplyInputMask(pad);
  EXPECT_EQ(pad.down, 0u);
  EXPECT_EQ(pad.analogue[17], 5);
  t.StartMain_Replay();
  TTick();
  EXPECT_EQ(t.GetMainState(), BaseTurnLogic::kStatePostTurn);  // past PostTurnCards
}

TEST_F(TutorialWorld, CardPhasesWithoutChoiceOpenNoScreenAndAFinishedScreenLetsTheTurnGoOn) {
  CardsMan cards;
  BaseTutorial& t = Start<BaseTutorial>();
  t.EnableCardPhases();
  t.DisableCardChoice();
  TTicks(5);
  ASSERT_EQ(Now(), (Road{BaseTurnLogic::kStateHotSeat, 18}));
  TTicks(3);
  EXPECT_EQ(t.GetMainState(), BaseTurnLogic::kStateInTurn);
  EXPECT_EQ(ScriptedCardChoice::Screen().GetPushCount(), 0u);
  // With the choice: the screen opens; closed without a card, the turn goes on.
  t.EnableCardChoice();
  t.StartMain_HotSeat();
  TTick();
  ASSERT_EQ(Now(), (Road{BaseTurnLogic::kStateHotSeat, 17}));
  ASSERT_NE(ScriptedCardChoice::GetInstance(), nullptr);
  EXPECT_TRUE(ScriptedCardChoice::GetInstance()->IsActive());
  t.DisableCardScreenClose();
  ScriptedCardChoice::GetInstance()->Finish();  // refused while closing is disabled
  EXPECT_FALSE(t.IsCardScreenClosed());
  TTick();
  EXPECT_EQ(Now(), (Road{BaseTurnLogic::kStateHotSeat, 17}));
  t.EnableCardScreenClose();
  ScriptedCardChoice::GetInstance()->Finish();
  TTicks(2);
  EXPECT_EQ(t.GetMainState(), BaseTurnLogic::kStateInTurn);
  EXPECT_EQ(ScriptedCardChoice::GetInstance(), nullptr);
  // After the turn: the screen again; finished without a card, PostTurn follows.
  t.StartMain_Replay();
  TTick();
  ASSERT_EQ(Now(), (Road{BaseTurnLogic::kStatePostTurnCards, 18}));
  TTicks(20);
  ASSERT_EQ(Now(), (Road{BaseTurnLogic::kStatePostTurnCards, 17}));
  ASSERT_NE(ScriptedCardChoice::GetInstance(), nullptr);
  ScriptedCardChoice::GetInstance()->Finish();
  TTick();
  EXPECT_EQ(t.GetMainState(), BaseTurnLogic::kStatePostTurn);
  // Sub-state 17 with the screen gone goes on to PostTurn too.
  t.StartMain_PostTurnCards();
  t.DisableCardChoice();
  TTicks(20);
  EXPECT_NE(t.GetMainState(), BaseTurnLogic::kStatePostTurnCards);
}

// --- Tutorial 1 ---------------------------------------------------------------------------------------------

class Tutorial1World : public TutorialWorld {
 protected:
  // Plays tutorial 1 as its player would, until stop answers true (at most n ticks): every
  // pop-up dismissed, every crate collected, the panel opened on its focus weapon and that
  // weapon taken, and when a prompt asks to fire, the turn ended; the lesson's targets (both
  // in the Shotgun lesson) are then found dead as the next turn begins.
  template <class Stop>
  void Play(Tutorial1& t, Stop stop, uint32_t n = 6000) {
    uint32_t fired = 0;
    bool kill = false;
    for (uint32_t i = 0; i < n && !stop(); ++i) {
      if (Waiting()) Dismiss();
      for (uint32_t k = 0; k < 8; ++k)
        if (const Crate* c = crates->GetCrate(CrateMan::kWeapon, k);
            c && c->IsInUse() && t.GetAmmo(0, static_cast<uint32_t>(c->GetContents())) == 0)
          t.AddAmmo(0, static_cast<uint32_t>(c->GetContents()), 1);
      if (const int32_t focus = WeaponsPanelScreen::GetPreselectedWeapon();
          focus >= 0 && t.GetAmmo(0, static_cast<uint32_t>(focus)) != 0 && t.GetCurrentWeapon() != focus) {
        TakeThroughPanel(t, focus);
      }
      // The prompts that ask to fire: 2, 5, 8, 11, 14 and 17.
      const uint32_t prompt = t.GetPromptIndex();
      if (prompt % 3 == 2 && prompt != fired && t.GetMainState() == BaseTurnLogic::kStateInTurn && !Waiting()) {
        t.StartMain_EndingTurn();
        fired = prompt;
        kill = true;
      }
      if (kill && t.GetMainState() == BaseTurnLogic::kStateTurnHandingOver) {
        second->m_Health = 0;
        if (fired == 8) third->m_Health = 0;
        kill = false;
      } else if (t.GetMainState() != BaseTurnLogic::kStatePreTurn) {
        // Once the next turn has begun, the dead are out of play as their deaths would leave them.
        for (Vunk* v : {second, third})
          if (v->GetHealth() == 0 && v->IsInPlay()) v->SetInPlay(false);
      }
      TTick();
      Settle();
    }
  }
  void SetUp() override {
    TutorialWorld::SetUp();
    for (uint32_t n = 1; n <= 17; ++n) AddText(("TUTPrompt.1." + std::to_string(n)).c_str(), "prompt");
    for (uint32_t n = 1; n <= 23; ++n)
      AddText(("TUTPopUpTitle.1." + std::to_string(n)).c_str(), ("pop-up " + std::to_string(n)).c_str());
  }
};

TEST_F(Tutorial1World, TheBazookaLessonRunsFromTheOpeningToTheFirePunchCrate) {
  Tutorial1& t = Start<Tutorial1>();
  EXPECT_EQ(t.GetPromptCount(), 17u);
  EXPECT_EQ(t.GetPopUpCount(), 23u);
  TTick();
  Settle();
  EXPECT_STREQ(first->GetName().c_str(), "Player");
  EXPECT_STREQ(second->GetName().c_str(), "Bazooka");
  EXPECT_FLOAT_EQ(third->GetPosition().x, 9999.0f);  // parked
  EXPECT_EQ(t.GetRespawnHealth(), 100.0f);
  // The opening wait, then pop-up 1; pop-up 2 only after its dismissal.
  UntilPopUp();
  EXPECT_EQ(PopUp(), "pop-up 1");
  Dismiss();
  UntilPopUp();
  EXPECT_EQ(PopUp(), "pop-up 2");
  EXPECT_FALSE(hud.IsButtonHighlighted(12));  // not before pop-up 2 is dismissed
  Dismiss();
  TTicks(4);
  EXPECT_TRUE(hud.IsButtonHighlighted(12));
  EXPECT_FLOAT_EQ(t.GetArrowTarget().x, t.GetPoint(1).x);
  EXPECT_TRUE(t.IsPromptShown());
  // The Bazooka is offered and focused until the panel opens.
  EXPECT_EQ(t.GetAmmo(0, kWeaponBazooka), -1);
  EXPECT_EQ(WeaponsPanelScreen::GetPreselectedWeapon(), kWeaponBazooka);
  t.OpenWeaponPanel();
  UntilPopUp();
  EXPECT_EQ(PopUp(), "pop-up 3");
  EXPECT_FALSE(hud.IsButtonHighlighted(12));
  Dismiss();
  TTicks(2);
  t.CloseWeaponPanel();
  t.SelectWeapon(kWeaponBazooka);
  UntilPopUp();
  EXPECT_EQ(PopUp(), "pop-up 4");
  EXPECT_EQ(WeaponsPanelScreen::GetPreselectedWeapon(), -1);
  Dismiss();
  TTicks(3);
  EXPECT_TRUE(hud.IsButtonHighlighted(13));
  // The turn ends; the target is found dead as the next turn begins, which ends the lesson.
  for (uint32_t i = 0; i < 400 && !Waiting(); ++i) {
    if (t.GetMainState() == BaseTurnLogic::kStateInTurn) t.StartMain_EndingTurn();
    if (t.GetMainState() == BaseTurnLogic::kStateTurnHandingOver) second->m_Health = 0;
    TTick();
    Settle();
  }
  EXPECT_EQ(PopUp(), "pop-up 5") << t.GetMainState() << " " << t.GetSubState() << " " << second->GetHealth() << " "
                                 << activities->GetActivityCount();
  // The run to 3 (begun at the third of its run) shows pop-up 6 once 5 is dismissed; then the
  // Fire Punch crate drops at its place, and the target comes in 40 higher than its place as
  // the player stands within 20 of it across.
  Dismiss();
  UntilPopUp();
  EXPECT_EQ(PopUp(), "pop-up 6");
  first->SetPosition(XVector3{t.GetPoint(2).x + 15.0f, first->GetPosition().y, 0.0f}, true);
  Dismiss();
  TTicks(3);
  const Crate* crate = crates->GetCrate(CrateMan::kWeapon, 0);
  ASSERT_TRUE(crate && crate->IsInUse());
  EXPECT_EQ(crate->GetContents(), static_cast<int32_t>(kWeaponFirePunch));
  EXPECT_EQ(t.GetAmmo(0, kWeaponBazooka), 0);
  EXPECT_STREQ(second->GetName().c_str(), "Fire Punch");
  EXPECT_FLOAT_EQ(second->GetPosition().y, t.GetPoint(2).y + Tutorial1::kFirePunchRaise);
  EXPECT_TRUE(hud.IsButtonHighlighted(23));
  // While the lesson waits for its pick, the crate stands at 100 health: a blow is put back.
  // (This world has no damage pass: each tick's pending damage is applied here.)
  auto* pinned = const_cast<Crate*>(crate);
  const auto tick = [&] {
    TTick();
    pinned->ApplyPendingDamage();
  };
  tick();
  EXPECT_EQ(pinned->GetHealth(), 100);
  pinned->AddPendingDamage(60);
  pinned->ApplyPendingDamage();
  EXPECT_EQ(pinned->GetHealth(), 40);
  tick();
  EXPECT_EQ(pinned->GetHealth(), 100) << "the lesson's crate is pinned at 100";
  EXPECT_TRUE(pinned->IsInUse());
}

TEST_F(Tutorial1World, BothShotgunTargetsDownWithTheFirstShotEndTheTurnAtOnce) {
  Tutorial1& t = Start<Tutorial1>();
  Play(t, [&] { return second->GetName() == XString("Shotgun"); });
  ASSERT_STREQ(second->GetName().c_str(), "Shotgun");
  ASSERT_STREQ(third->GetName().c_str(), "Shotgun");
  // Collected, selected, and pop-up 11, the last of the lesson's opening, dismissed.
  for (uint32_t i = 0; i < 400 && !(t.GetPopUpIndex() == 11 && !Screen().IsPopUpOpen()); ++i) {
    if (Waiting()) Dismiss();
    if (t.GetAmmo(0, kWeaponShotgun) == 0) t.AddAmmo(0, kWeaponShotgun, 1);
    if (t.GetAmmo(0, kWeaponShotgun) == -1 && t.GetCurrentWeapon() != kWeaponShotgun) t.SelectWeapon(kWeaponShotgun);
    TTick();
    Settle();
  }
  ASSERT_TRUE(hud.IsButtonHighlighted(13));
  // Both fall to the first shot: with a shot left the turn ends on the next tick of InTurn.
  for (uint32_t i = 0; i < 400 && t.GetMainState() != BaseTurnLogic::kStateInTurn; ++i) {
    TTick();
    Settle();
  }
  ASSERT_EQ(t.GetMainState(), BaseTurnLogic::kStateInTurn);
  ASSERT_GT(Held().GetShotsLeft(), 0);
  second->m_Health = 0;
  third->m_Health = 0;
  TTick();
  EXPECT_EQ(t.GetMainState(), BaseTurnLogic::kStateEndingTurn);
}

TEST_F(Tutorial1World, TheWholeTutorialRunsToItsEndTwiceAndGivesTheCoinsOnce) {
  game->SetCurrentChallenge(0);
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again);
    Tutorial1& t = Start<Tutorial1>();
    std::vector<std::string> shown;
    uint32_t last = 0;
    Play(t, [&] {
      if (Shown() != last) {
        last = Shown();
        shown.push_back(Screen().GetTitle());
      }
      return t.GetMainState() == BaseTurnLogic::kStateRoundOver;
    });
    ASSERT_EQ(t.GetMainState(), BaseTurnLogic::kStateRoundOver);
    // Every pop-up once in order, the completion's the first or the repeated one.
    std::vector<std::string> expected;
    for (uint32_t n = 1; n <= 21; ++n) expected.push_back("pop-up " + std::to_string(n));
    expected.push_back(again ? "pop-up 23" : "pop-up 22");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(t.GetCoinsAlreadyGiven(), again);
    EXPECT_EQ(common.GetCampaignCompletedStars(0), 3);
    EXPECT_TRUE(
        SaveDictionaryStore::GetInstance()->GetBool(SaveDictionaryStore::kSettingsDictionary, "Tutorial1CoinsGiven"));
    // Three seconds on the match is over and the results are handed on.
    TTicks(160);
    EXPECT_EQ(t.GetMainState(), BaseTurnLogic::kStateMatchOver);
    // Handed on once: the second run shares the first's statistics, which have been shown.
    EXPECT_EQ(stats.GetShowResultsCount(), 1u);
    tutorial->CleanUp();
    tasks->KillChildren(tutorial.Get());
    tutorial.Reset();
    shownBefore = Q7_TutorialScreen::GetPopUpCounter();
    for (Vunk* v : {first, second, third}) {
      v->m_Health = 100;
      v->SetState(Vunk::kStateIdle);
    }
  }
}

TEST_F(Tutorial1World, ARestoredTutorialStartsItsScriptAgainWithNoAmmunition) {
  Tutorial1& t = Start<Tutorial1>();
  UntilPopUp();
  Dismiss();
  UntilPopUp();
  Dismiss();
  TTicks(4);
  ASSERT_EQ(t.GetAmmo(0, kWeaponBazooka), -1);
  const std::vector<uint8_t> block = BlockOf(t);
  EXPECT_EQ(block.size(), BaseTurnLogic::kDataSize);  // the turn machine's block only
  t.RestoreFrom(block.data());
  t.PostRestoreSnapshot();
  EXPECT_EQ(t.GetAmmo(0, kWeaponBazooka), 0);
  EXPECT_FALSE(t.IsPromptShown());
  TTick();
  EXPECT_EQ(t.GetPopUpIndex(), 0u);  // step 1 ran again
  EXPECT_STREQ(second->GetName().c_str(), "Bazooka");
}

// --- Tutorials 2 and 3 ---------------------------------------------------------------------------------------

// A script run by a player who dismisses every pop-up: ticks until a pop-up waits for its
// button, which is then pressed, n times.
class ScriptWorld : public TutorialWorld {
 protected:
  void SetUp() override {
    TutorialWorld::SetUp();
    cards = std::make_unique<CardsMan>();
    cards->Initialize();
  }
  void TearDown() override {
    if (cards) tasks->KillChildren(cards.get());
    cards.reset();
    TutorialWorld::TearDown();
  }
  void Texts(uint32_t tutorial, uint32_t prompts, uint32_t popUps) {
    const std::string t = std::to_string(tutorial) + ".";
    for (uint32_t n = 1; n <= prompts; ++n) AddText(("TUTPrompt." + t + std::to_string(n)).c_str(), "prompt");
    for (uint32_t n = 1; n <= popUps; ++n)
      AddText(("TUTPopUpTitle." + t + std::to_string(n)).c_str(), ("pop-up " + std::to_string(n)).c_str());
  }
  // The title of the pop-up that waits next (ticking at most n), "none" when none came.
  std::string NextPopUp(uint32_t n = 200) {
    UntilPopUp(n);
    return PopUp();
  }
  std::string DismissAndNext(uint32_t n = 200) {
    Dismiss();
    return NextPopUp(n);
  }
  // The crate's weapon collected, as walking into it does.
  void Collect(int32_t weapon) { tutorial->AddAmmo(0, static_cast<uint32_t>(weapon), 1); }
  std::unique_ptr<CardsMan> cards;
};

TEST_F(ScriptWorld, TheJetPacksFuelIsUnlimitedInTutorialTwoAndFiftyInTutorialThree) {
  Start<Tutorial2>();
  first->ResetJetPackFuel();
  EXPECT_FLOAT_EQ(first->GetJetPackFuel(), 9999.99f);
  TearDown();
  SetUp();
  Start<Tutorial3>();
  first->ResetJetPackFuel();
  EXPECT_FLOAT_EQ(first->GetJetPackFuel(), Tutorial3::kJetPackFuel);
}

TEST_F(ScriptWorld, TutorialTwoRunsFromOneHealthOnAClosedLandPastTheLeftOutPopUpsToItsEnd) {
  Texts(2, 13, 22);
  Tutorial2& t = Start<Tutorial2>();
  EXPECT_TRUE(Land().IsLandAtPixel(10, -5));  // above the top counts as land
  TTick();
  Settle();
  EXPECT_EQ(first->GetHealth(), 1);
  EXPECT_EQ(t.GetRespawnHealth(), 1.0f);
  EXPECT_EQ(t.GetAmmo(0, kWeaponSkipGo), -1);
  EXPECT_FLOAT_EQ(second->GetPosition().x, 9999.0f);
  EXPECT_EQ(NextPopUp(), "pop-up 1");
  EXPECT_EQ(DismissAndNext(20), "none");  // the health crate is dropped and waited for
  const Crate* health = crates->GetCrate(CrateMan::kHealth, 0);
  ASSERT_TRUE(health && health->IsInUse());
  EXPECT_EQ(health->GetAmount(), Tutorial2::kHealthCrateAmount);
  first->m_Health = 2;  // whatever raised it
  EXPECT_EQ(NextPopUp(), "pop-up 2");
  EXPECT_EQ(DismissAndNext(20), "none");
  Collect(kWeaponRope);
  EXPECT_EQ(NextPopUp(), "pop-up 3");
  EXPECT_EQ(t.GetAmmo(0, kWeaponRope), -1);
  EXPECT_EQ(DismissAndNext(), "pop-up 4");
  EXPECT_EQ(DismissAndNext(), "pop-up 5");
  EXPECT_EQ(DismissAndNext(20), "none");
  first->SetUtility(kWeaponRope);  // held, as the panel's choice leaves it
  EXPECT_EQ(NextPopUp(), "pop-up 6");
  EXPECT_EQ(DismissAndNext(20), "none");
  Collect(kWeaponParachute);
  EXPECT_EQ(NextPopUp(), "pop-up 7");
  EXPECT_EQ(t.GetAmmo(0, kWeaponRope), 0);
  EXPECT_EQ(DismissAndNext(), "pop-up 11");
  // The Parachute held; then the Jet Pack and the Teleport, each collected and held.
  EXPECT_EQ(DismissAndNext(20), "none");
  first->SetUtility(kWeaponParachute);
  EXPECT_EQ(NextPopUp(), "pop-up 12");
  EXPECT_EQ(DismissAndNext(20), "none");
  Collect(kWeaponJetPack);
  EXPECT_EQ(NextPopUp(), "pop-up 13");
  EXPECT_EQ(DismissAndNext(), "pop-up 14");
  EXPECT_EQ(DismissAndNext(20), "none");
  first->SetUtility(kWeaponJetPack);
  EXPECT_EQ(NextPopUp(), "pop-up 15");
  EXPECT_EQ(DismissAndNext(20), "none");
  Collect(kWeaponTeleport);
  EXPECT_EQ(NextPopUp(), "pop-up 16");
  EXPECT_EQ(DismissAndNext(), "pop-up 17");
  EXPECT_EQ(DismissAndNext(20), "none");
  first->SetUtility(kWeaponTeleport);
  EXPECT_EQ(NextPopUp(), "pop-up 18");
  Dismiss();
  // The Prod's crate and its target; the pick waits for the activity still going.
  for (uint32_t i = 0; i < 20 && !crates->GetCrate(CrateMan::kWeapon, 0)->IsInUse(); ++i) {
    TTick();
    Settle();
  }
  EXPECT_STREQ(second->GetName().c_str(), "Prod");
  Collect(kWeaponProd);
  const int32_t busy = Busy();
  TTicks(10);
  EXPECT_FALSE(Waiting());
  Done(busy);
  EXPECT_EQ(NextPopUp(), "pop-up 19");
  EXPECT_EQ(DismissAndNext(), "pop-up 20");
  Dismiss();
  TTicks(3);
  t.SelectWeapon(kWeaponProd);
  // The target falls: the first completion's pop-up, then the end.
  for (uint32_t i = 0; i < 400 && !Waiting(); ++i) {
    if (t.GetMainState() == BaseTurnLogic::kStateInTurn) t.StartMain_EndingTurn();
    if (t.GetMainState() == BaseTurnLogic::kStateTurnHandingOver) second->m_Health = 0;
    TTick();
    Settle();
  }
  EXPECT_EQ(PopUp(), "pop-up 21");
  Dismiss();
  TTicks(3);
  EXPECT_EQ(t.GetMainState(), BaseTurnLogic::kStateRoundOver);
  EXPECT_TRUE(
      SaveDictionaryStore::GetInstance()->GetBool(SaveDictionaryStore::kSettingsDictionary, "Tutorial2CoinsGiven"));
  EXPECT_FALSE(t.GetCoinsAlreadyGiven());
}

TEST_F(ScriptWorld, TutorialThreeKeepsTheCardScreenOpenUntilTheNamedCardIsPlayed) {
  Texts(3, 18, 19);
  Tutorial3& t = Start<Tutorial3>();
  TTick();
  Settle();
  EXPECT_EQ(first->GetHealth(), 2);
  EXPECT_EQ(t.GetRespawnHealth(), 2.0f);
  EXPECT_EQ(NextPopUp(), "pop-up 1");
  EXPECT_EQ(DismissAndNext(), "pop-up 2");
  EXPECT_EQ(DismissAndNext(), "pop-up 3");
  Dismiss();
  // The Scout comes in with the hand of Low Gravity; the turn starts again at PreTurn and its
  // hot seat offers the card.
  ScriptedCardChoice* screen = nullptr;
  for (uint32_t i = 0; i < 50 && !(screen = ScriptedCardChoice::GetInstance()); ++i) {
    TTick();
    Settle();
  }
  ASSERT_NE(screen, nullptr);
  EXPECT_STREQ(second->GetName().c_str(), "Scout");
  EXPECT_TRUE(t.AreCardPhasesOn());
  TTick();
  EXPECT_TRUE(screen->IsDismissBoxDisabled());
  screen->Finish();  // refused
  TTicks(3);
  ASSERT_EQ(ScriptedCardChoice::GetInstance(), screen);
  EXPECT_EQ(Now(), (Road{BaseTurnLogic::kStateHotSeat, 17}));
  screen->Choose(Tutorial3::kLowGravityCard);
  TTicks(3);
  EXPECT_TRUE(cards->IsCardPlayed(Tutorial3::kLowGravityCard, 0));
  ASSERT_NE(ScriptedCardChoice::GetInstance(), nullptr);
  EXPECT_FALSE(screen->IsDismissBoxDisabled());
  screen->Finish();
  TTicks(3);
  EXPECT_EQ(ScriptedCardChoice::GetInstance(), nullptr);
  EXPECT_GT(t.GetMainState(), BaseTurnLogic::kStateHotSeat);  // the turn went on
  EXPECT_FALSE(t.IsCardChoiceOn());
  EXPECT_TRUE(hud.IsButtonHighlighted(23));
}

// Tutorial 3 brings in four targets, one a lesson (the Scout, the Scientist, the Soldier, the
// Heavy): five creatures in all.
class Tutorial3World : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    fourth = Make(VunkTest::kSoldier, 1, 500.0f, floor + 0.5f);
    fifth = Make(VunkTest::kSoldier, 1, 600.0f, floor + 0.5f);
    for (Vunk* v : {fourth, fifth}) {
      v->SetState(Vunk::kStateIdle);
      v->m_Health = 100;
    }
    Texts(3, 18, 19);
  }
  Vunk* Target(uint32_t k) const { return std::array<Vunk*, 5>{first, second, third, fourth, fifth}[k]; }
  // Plays tutorial 3 as its player would, until stop answers true (at most n ticks): every
  // pop-up dismissed, every weapon and utility crate collected, the coin crate taken once
  // takeCoins says so, the focus weapon held, the hand's cards played one a tick in its order
  // and the card screen closed once it may be; and once the fire button is lit (for the Heavy,
  // once the coins are taken) the turn ended, the target then found dead as the next turn
  // begins.
  template <class Stop, class TakeCoins>
  void Play(Tutorial3& t, Stop stop, TakeCoins takeCoins, uint32_t n = 20000) {
    uint32_t killed = 0;  // the last target killed
    uint32_t aim = 0;     // the target of the turn ended
    for (uint32_t i = 0; i < n && !stop(); ++i) {
      if (Waiting()) Dismiss();
      for (uint32_t kind : {CrateMan::kWeapon, CrateMan::kUtility})
        for (uint32_t k = 0; k < 8; ++k)
          if (const Crate* c = crates->GetCrate(kind, k);
              c && c->IsInUse() && t.GetAmmo(0, static_cast<uint32_t>(c->GetContents())) == 0)
            t.AddAmmo(0, static_cast<uint32_t>(c->GetContents()), 1);
      if (const Crate* coins = crates->GetCrate(CrateMan::kCoin, 0); coins && coins->IsInUse() && takeCoins())
        if (!common.IsCoinCrateTaken()) common.MarkCoinCrateTaken();
      if (const int32_t focus = WeaponsPanelScreen::GetPreselectedWeapon();
          focus >= 0 && t.GetAmmo(0, static_cast<uint32_t>(focus)) != 0 && t.GetCurrentWeapon() != focus) {
        TakeThroughPanel(t, focus);
      }
      if (ScriptedCardChoice* screen = ScriptedCardChoice::GetInstance()) {
        bool chosen = false;
        if (const int32_t* hand = cards->GetHand(0))
          for (uint32_t k = 0; k < CardsMan::kHandSize && !chosen; ++k)
            if (hand[k] >= 0 && !cards->IsCardPlayed(static_cast<uint32_t>(hand[k]), 0)) {
              screen->Choose(hand[k]);
              chosen = true;
            }
        if (!chosen) screen->Finish();
      }
      // The target of the lesson: the last one brought in and still alive.
      uint32_t target = 0;
      for (uint32_t k = killed + 1; k <= 4 && !target; ++k)
        if (Target(k)->GetHealth() > 0 && Target(k)->GetPosition().x < 9000.0f) target = k;
      // The Heavy's lesson plays its card after the turn: the turn ends once the coins are in.
      const bool fire = hud.IsButtonHighlighted(TutorialScript::kHudFireButton) ||
                        (target == 4 && common.IsCoinCrateTaken());
      if (target && !aim && fire && t.GetMainState() == BaseTurnLogic::kStateInTurn && !Waiting()) {
        t.StartMain_EndingTurn();
        aim = target;
      }
      if (aim && t.GetMainState() == BaseTurnLogic::kStateTurnHandingOver) {
        // The Heavy falls to the Solar Flare played after the turn, not before it is played.
        if (aim != 4 || cards->IsCardPlayed(Tutorial3::kSolarFlareCard, 0)) {
          Target(aim)->m_Health = 0;
          killed = aim;
        }
        aim = 0;
      } else if (t.GetMainState() != BaseTurnLogic::kStatePreTurn) {
        for (uint32_t k = 1; k <= 4; ++k)
          if (Target(k)->GetHealth() == 0 && Target(k)->IsInPlay()) Target(k)->SetInPlay(false);
      }
      TTick();
      Settle();
    }
  }
  Vunk* fourth = nullptr;
  Vunk* fifth = nullptr;
};

// The whole of tutorial 3, twice: every lesson's pop-ups in order, the Soldier's hand of two
// cards held open until both are played, the Heavy's lesson waiting for the coin crate, and the
// end with the first completion's pop-up, then the repeated one's, the coins given once.
TEST_F(Tutorial3World, TheWholeTutorialRunsToItsEndTwiceThroughTheTwoCardsAndTheCoinCrate) {
  game->SetCurrentChallenge(2);
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again);
    Tutorial3& t = Start<Tutorial3>();
    std::vector<std::string> shown;
    uint32_t last = 0;
    bool coins = false;
    const auto record = [&] {
      if (Shown() != last) {
        last = Shown();
        shown.push_back(Screen().GetTitle());
      }
    };
    // To the Soldier's hand: Slippy Mode and Bio Fuel. With one of them played the screen
    // stays and cannot be closed.
    Play(t, [&] {
      record();
      const int32_t* hand = cards->GetHand(0);
      return ScriptedCardChoice::GetInstance() && hand && hand[0] == Tutorial3::kSlippyModeCard;
    }, [] { return false; });
    ScriptedCardChoice* screen = ScriptedCardChoice::GetInstance();
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(fourth->GetName().c_str(), "Soldier");
    ASSERT_EQ(cards->GetHand(0)[1], Tutorial3::kBioFuelCard);
    TTick();
    screen->Choose(Tutorial3::kSlippyModeCard);
    TTicks(3);
    EXPECT_TRUE(cards->IsCardPlayed(Tutorial3::kSlippyModeCard, 0));
    EXPECT_FALSE(cards->IsCardPlayed(Tutorial3::kBioFuelCard, 0));
    screen->Finish();  // refused
    TTicks(3);
    EXPECT_EQ(ScriptedCardChoice::GetInstance(), screen);
    EXPECT_TRUE(screen->IsDismissBoxDisabled());
    screen->Choose(Tutorial3::kBioFuelCard);
    TTicks(3);
    EXPECT_TRUE(cards->IsCardPlayed(Tutorial3::kBioFuelCard, 0));
    EXPECT_FALSE(screen->IsDismissBoxDisabled());
    // To the coin crate, which holds the lesson until it is taken.
    Play(t, [&] {
      record();
      const Crate* c = crates->GetCrate(CrateMan::kCoin, 0);
      return c && c->IsInUse() && t.GetCurrentWeapon() == kWeaponTeleport && !Waiting();
    }, [] { return false; });
    ASSERT_EQ(t.GetCurrentWeapon(), kWeaponTeleport) << "pop-up " << t.GetPopUpIndex();
    const size_t before = shown.size();
    Play(t, [&] { record(); return false; }, [] { return false; }, 200);
    EXPECT_EQ(shown.size(), before) << "no pop-up before the coin crate is taken";
    EXPECT_FALSE(common.IsCoinCrateTaken());
    Play(t, [&] {
      record();
      return t.GetMainState() == BaseTurnLogic::kStateRoundOver;
    }, [&] { return coins = true; });
    ASSERT_EQ(t.GetMainState(), BaseTurnLogic::kStateRoundOver)
        << "pop-up " << t.GetPopUpIndex() << ", the Solar Flare played " << cards->IsCardPlayed(Tutorial3::kSolarFlareCard, 0);
    EXPECT_TRUE(coins && common.IsCoinCrateTaken());
    // Every pop-up once in order, the completion's the first or the repeated one.
    std::vector<std::string> expected;
    for (uint32_t n = 1; n <= 17; ++n) expected.push_back("pop-up " + std::to_string(n));
    expected.push_back(again ? "pop-up 19" : "pop-up 18");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(t.GetCoinsAlreadyGiven(), again);
    EXPECT_EQ(common.GetCampaignCompletedStars(2), 3);
    EXPECT_TRUE(
        SaveDictionaryStore::GetInstance()->GetBool(SaveDictionaryStore::kSettingsDictionary, "Tutorial3CoinsGiven"));
    tutorial->CleanUp();
    tasks->KillChildren(tutorial.Get());
    tutorial.Reset();
    shownBefore = Q7_TutorialScreen::GetPopUpCounter();
    ScriptedCardChoice::Reset();
    cards->CleanUp();
    cards->Initialize();
    common.ResetCoinCrateState();
    for (Vunk* v : {first, second, third, fourth, fifth}) {
      v->m_Health = 100;
      v->SetInPlay(true);
      v->SetState(Vunk::kStateIdle);
    }
  }
}

// The tutorial tables the build makes: each tutorial finds its prompts and pop-ups in the
// keyboard table and, worded for the controller, in the two controller tables.
TEST_F(ScriptWorld, TheBuiltTablesHoldEveryTutorialsPromptsAndPopUps) {
  const std::string root = VUNKS_DATA_DIR;
  ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
  multi->InsertStorage(XIPhoneStorage::CreateInstance());
  multi->InsertMappedPath("data", (root + "/data/").c_str(), nullptr);
  SetDefaultStorage(multi);
  const struct { uint32_t tutorial, prompts, popUps; } expected[] = {{1, 17, 23}, {2, 13, 22}, {3, 18, 19}};
  BaseTutorial& t = Start<BaseTutorial>();
  for (const auto& [method, extended] : {std::pair{1u, false}, std::pair{2u, false}, std::pair{2u, true}}) {
    texts->UnloadTutorialText();
    texts->LoadTutorialText(method, extended);
    for (const auto& e : expected) {
      t.LoadPrompts(static_cast<int32_t>(e.tutorial));
      t.LoadPopUps(static_cast<int32_t>(e.tutorial));
      EXPECT_EQ(t.GetPromptCount(), e.prompts) << e.tutorial << " " << method << extended;
      EXPECT_EQ(t.GetPopUpCount(), e.popUps) << e.tutorial << " " << method << extended;
      for (uint32_t i = 0; i < t.GetPopUpCount(); ++i) {
        EXPECT_STRNE(t.GetPopUpTitle(i).c_str(), " ") << e.tutorial << "." << i + 1;
        EXPECT_STRNE(t.GetPopUpText(i).c_str(), " ") << e.tutorial << "." << i + 1;
      }
      // The first completion names the coins; the repeated one does not.
      const std::string first = t.GetPopUpText(e.popUps - 2).c_str();
      const std::string again = t.GetPopUpText(e.popUps - 1).c_str();
      EXPECT_NE(first.find("coins"), std::string::npos) << e.tutorial;
      EXPECT_EQ(again.find("coins"), std::string::npos) << e.tutorial;
    }
  }
  SetDefaultStorage(nullptr);
}

}  // namespace
}  // namespace MatchTest
