// The player-choice cards on the turn logic's small match: the set-wind and bonus-weapon cards on
// the local side (the picker) and on the receiving side of an asynchronous match (word 0), the
// remote words that are not applied, the ammunition rules, and the world held still while the
// player chooses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "CardTurnWorld.h"
#include "CardWorld.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/EffectCards.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/StringName.h"
#include "Support/ScriptedSetWind.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "Support/ScriptedAsyncGames.h"

namespace TurnLogicTest {
namespace {

class ChoiceCardsTest : public CardTurnWorld {
 protected:
  void SetUp() override {
    CardTurnWorld::SetUp();
    ScriptedSetWind::Reset();
    ScriptedBonusWeaponPicker::Reset();
  }
  void TearDown() override {
    ScriptedSetWind::Reset();
    ScriptedBonusWeaponPicker::Uninstall();
    CardTurnWorld::TearDown();
  }
  template <class T>
  ZelPtr<T> Played(const _ZELGUID& clsid, int32_t index, int32_t team = 0) {
    return CardsTest::PlayedCard<T>(clsid, index, team);
  }
  // An asynchronous match in which the signed-in player plays the teams of the mask.
  void Async(uint32_t localTeams) {
    helperGames.SetMatchRunning(true);
    helperGames.SetLocalTeams(localTeams);
  }
  template <class T>
  void SetWord(BaseCard& card, T value) {
    uint8_t parameters[BaseCard::kParameterSize] = {};
    std::memcpy(parameters, &value, sizeof(value));
    card.SetParameters(parameters);
  }
  float WindWord(const BaseCard& card) {
    float w = 0.0f;
    std::memcpy(&w, card.GetParameters(), sizeof(w));
    return w;
  }
  int32_t WeaponWord(const BaseCard& card) {
    int32_t w = 0;
    std::memcpy(&w, card.GetParameters(), sizeof(w));
    return w;
  }
  void SchemeNamed(const char* key) {
    ZelPtr<StringName> name = VunkTest::New<StringName>(CLSID_StringName);
    name->SetName(XString(key));
    scheme->SetSchemeName(name.Get());
  }

  TurnBasedMatchHelper helper;

  VunksTest::ScriptedAsyncGames helperGames{helper};
};

TEST_F(ChoiceCardsTest, SetWindOnTheLocalSideTakesThePickersLastWind) {
  const struct {
    int rightSteps;
    float wind;
  } cases[] = {{2, 0.499f}, {0, 0.0f}, {-1, -0.249f}, {5, -1.0f}};  // five right wraps round to -1
  for (const auto& c : cases) {
    ScriptedSetWind::Reset();
    logic->SetWindSpeed(0.7f);
    ZelPtr<SetWindCard> card = Played<SetWindCard>(CLSID_SetWindCard, kCardSetWind);
    EXPECT_FALSE(card->ProcessStartOfTurn());
    ASSERT_NE(ScriptedSetWind::GetInstance(), nullptr);
    EXPECT_EQ(logic->GetWindSpeed(), 0.0f);  // the picker opens at the still wind
    for (int i = 0; i < std::abs(c.rightSteps); ++i)
      c.rightSteps > 0 ? ScriptedSetWind::GetInstance()->StepRight() : ScriptedSetWind::GetInstance()->StepLeft();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(card->ProcessStartOfTurn());  // waits while it is open
    EXPECT_EQ(card->GetStep(), SetWindCard::kApply);
    ScriptedSetWind::GetInstance()->Close();
    EXPECT_FALSE(card->ProcessStartOfTurn());
    EXPECT_EQ(WindWord(*card), c.wind) << c.rightSteps;
    EXPECT_TRUE(card->ProcessStartOfTurn());
    EXPECT_EQ(logic->GetWindSpeed(), c.wind) << c.rightSteps;
    EXPECT_TRUE(card->IsFinished());
    EXPECT_EQ(card->GetStep(), SetWindCard::kOpen);
    EXPECT_EQ(ScriptedSetWind::Screen().GetPushCount(), 1u);
  }
}

TEST_F(ChoiceCardsTest, SetWindOnTheReceivingSideTakesWordZeroWhenItIsAWind) {
  Async(0x2);  // the card's team 0 is the opponent's
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float word;
    float wind;
  } cases[] = {{0.3f, 0.3f}, {-1.0f, -1.0f}, {1.5f, 0.9f}, {-7.0f, 0.9f}, {nan, 0.9f}};
  for (const auto& c : cases) {
    logic->SetWindSpeed(0.9f);
    ZelPtr<SetWindCard> card = Played<SetWindCard>(CLSID_SetWindCard, kCardSetWind);
    SetWord(*card, c.word);
    EXPECT_FALSE(card->ProcessStartOfTurn());
    EXPECT_EQ(ScriptedSetWind::GetInstance(), nullptr);
    EXPECT_EQ(logic->GetWindSpeed(), 0.9f);
    EXPECT_FALSE(card->ProcessStartOfTurn());  // the second call applies it
    EXPECT_EQ(logic->GetWindSpeed(), c.wind) << c.word;
    EXPECT_TRUE(card->ProcessStartOfTurn());
    EXPECT_TRUE(card->IsFinished());
  }
  EXPECT_EQ(ScriptedSetWind::Screen().GetPushCount(), 0u);
}

TEST_F(ChoiceCardsTest, BonusWeaponAddsOneRoundOfTheConfirmedWeaponUpToNine) {
  const struct {
    int32_t before, after;
  } cases[] = {{3, 4}, {0, 1}, {9, 9}, {-1, -1}};  // -1: unlimited
  TeamLogic* teams = TeamLogic::GetInstance();
  // Some weapon the team may choose, so that the picker opens.
  teams->SetAmmo(0, kWeaponBazooka, 1);
  for (const auto& c : cases) {
    ScriptedBonusWeaponPicker::Reset();
    teams->SetAmmo(0, kWeaponGrenade, c.before);
    hud.ShowElement(BonusWeaponCard::kHudElement);
    ZelPtr<BonusWeaponCard> card = Played<BonusWeaponCard>(CLSID_BonusWeaponCard, kCardBonusWeapon);
    EXPECT_FALSE(card->ProcessStartOfTurn());
    ScriptedBonusWeaponPicker* picker = ScriptedBonusWeaponPicker::GetInstance();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetTeam(), 0u);
    EXPECT_FALSE(hud.IsElementShown(BonusWeaponCard::kHudElement));
    picker->Confirm(kWeaponGrenade, false);  // refused: the picker stays and the card waits
    EXPECT_FALSE(card->ProcessStartOfTurn());
    ASSERT_NE(ScriptedBonusWeaponPicker::GetInstance(), nullptr);
    picker->Confirm(kWeaponGrenade, true);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(card->ProcessStartOfTurn());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(teams->GetAmmo(0, kWeaponGrenade), c.after) << c.before;
    EXPECT_EQ(WeaponWord(*card), static_cast<int32_t>(kWeaponGrenade));
    EXPECT_TRUE(hud.IsElementShown(BonusWeaponCard::kHudElement));
    EXPECT_NE(log.find(std::string("*** FEText.BonusWeaponName card added ammo to weapon ") +
                       GetWeaponName(kWeaponGrenade) + " ***"),
              std::string::npos)
        << log;
    EXPECT_TRUE(card->ProcessStartOfTurn());
    EXPECT_TRUE(card->IsFinished());
    EXPECT_EQ(card->GetChosenWeapon(), -1);
  }
}

TEST_F(ChoiceCardsTest, BonusWeaponAddsNothingUnderTheFullSchemeOrForARemoteWordThatIsNoWeapon) {
  TeamLogic* teams = TeamLogic::GetInstance();
  const struct {
    const char* scheme;
    bool remote;
    int32_t word;
    bool logged;
  } cases[] = {{"FEText.FullVunkageScheme", false, kWeaponGrenade, false},
               {"FEText.Normal", true, -1, false},
               {"FEText.Normal", true, 48, true},
               {"FEText.Normal", true, -5, true},
               {"FEText.Normal", true, 1 << 20, true},
               {"FEText.Normal", true, kWeaponGrenade, false}};
  for (const auto& c : cases) {
    SchemeNamed(c.scheme);
    helperGames.SetMatchRunning(c.remote);
    helperGames.SetLocalTeams(0x2);
    teams->SetAmmo(0, kWeaponGrenade, 2);
    ZelPtr<BonusWeaponCard> card = Played<BonusWeaponCard>(CLSID_BonusWeaponCard, kCardBonusWeapon);
    testing::internal::CaptureStdout();
    card->ProcessStartOfTurn();
    if (!c.remote) ScriptedBonusWeaponPicker::GetInstance()->Confirm(c.word, true);
    SetWord(*card, c.word);
    uint32_t calls = 1;
    while (calls < 10) {
      ++calls;
      if (card->ProcessStartOfTurn()) break;
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(calls, 3u) << c.word;
    EXPECT_TRUE(card->IsFinished());
    const bool added = c.remote && c.word == kWeaponGrenade;
    EXPECT_EQ(teams->GetAmmo(0, kWeaponGrenade), added ? 3 : 2) << c.scheme << " " << c.word;
    EXPECT_EQ(log.find("added ammo") != std::string::npos, added) << log;
    EXPECT_EQ(log.find("is not in the table") != std::string::npos, c.logged) << log;
  }
}

// The card asks the picker only when the team could choose something, and goes on once the
// picker has closed with or without a weapon: no way leaves the match waiting for ever.
TEST_F(ChoiceCardsTest, BonusWeaponEndsWithoutAGrantWhenNothingCanBeChosenOrThePickerClosesEmpty) {
  TeamLogic* teams = TeamLogic::GetInstance();
  const struct {
    const char* what;
    int32_t stock;  // every stock of team 0
    bool installed;
    bool closesEmpty;
    bool opens;
  } cases[] = {{"every stock 0", 0, true, false, false},
               {"every stock unlimited under another scheme", -1, true, false, false},
               {"no picker installed", 3, false, false, false},
               {"the picker closes with no weapon", 3, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SchemeNamed("FEText.Normal");
    if (c.installed)
      ScriptedBonusWeaponPicker::Reset();
    else
      ScriptedBonusWeaponPicker::Uninstall();
    for (uint32_t w = 0; w < TeamLogic::kNumWeapons; ++w) teams->SetAmmo(0, w, c.stock);
    hud.ShowElement(BonusWeaponCard::kHudElement);
    ZelPtr<BonusWeaponCard> card = Played<BonusWeaponCard>(CLSID_BonusWeaponCard, kCardBonusWeapon);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(card->ProcessStartOfTurn());
    EXPECT_EQ(ScriptedBonusWeaponPicker::Screen().GetPushCount(), c.opens ? 1u : 0u);
    EXPECT_EQ(hud.IsElementShown(BonusWeaponCard::kHudElement), !c.opens);
    if (c.closesEmpty) ScriptedBonusWeaponPicker::GetInstance()->CloseWithoutWeapon();
    uint32_t calls = 1;
    while (calls < 10 && !card->ProcessStartOfTurn()) ++calls;
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(calls, c.opens ? 2u : 1u);
    EXPECT_TRUE(card->IsFinished());
    EXPECT_TRUE(hud.IsElementShown(BonusWeaponCard::kHudElement));
    EXPECT_EQ(log.find("added ammo"), std::string::npos) << log;
    for (uint32_t w = 0; w < TeamLogic::kNumWeapons; ++w) EXPECT_EQ(teams->GetAmmo(0, w), c.stock) << w;
  }
  ScriptedBonusWeaponPicker::Reset();
}

// A turn-start snapshot restored into the waiting step finds no picker open: the card opens it
// again with a fresh result rather than waiting for ever or taking a stale weapon. A picker
// that outlives its card writes its result harmlessly.
TEST_F(ChoiceCardsTest, BonusWeaponRestoredIntoItsWaitingStepOpensThePickerAgain) {
  TeamLogic* teams = TeamLogic::GetInstance();
  teams->SetAmmo(0, kWeaponGrenade, 2);
  ZelPtr<BonusWeaponCard> card = Played<BonusWeaponCard>(CLSID_BonusWeaponCard, kCardBonusWeapon);
  EXPECT_FALSE(card->ProcessStartOfTurn());
  std::vector<uint8_t> block(card->GetDataSize());
  ASSERT_EQ(card->SnapshotTo(block.data()), block.size());
  // The picker went with the front end; the restored card waits on none.
  ScriptedBonusWeaponPicker::Reset();
  ASSERT_EQ(card->RestoreFrom(block.data()), block.size());
  EXPECT_EQ(card->GetStep(), BonusWeaponCard::kApply);
  EXPECT_FALSE(card->ProcessStartOfTurn());
  ASSERT_NE(ScriptedBonusWeaponPicker::GetInstance(), nullptr);
  EXPECT_EQ(ScriptedBonusWeaponPicker::Screen().GetPushCount(), 1u);
  EXPECT_FALSE(card->ProcessStartOfTurn());
  ScriptedBonusWeaponPicker::GetInstance()->Confirm(kWeaponGrenade, true);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(card->ProcessStartOfTurn());
  (void)testing::internal::GetCapturedStdout();
  EXPECT_EQ(teams->GetAmmo(0, kWeaponGrenade), 3);
  EXPECT_TRUE(card->ProcessStartOfTurn());

  // The card goes while its picker is open; the later answer lands in the result they shared.
  ZelPtr<BonusWeaponCard> gone = Played<BonusWeaponCard>(CLSID_BonusWeaponCard, kCardBonusWeapon);
  EXPECT_FALSE(gone->ProcessStartOfTurn());
  ASSERT_NE(ScriptedBonusWeaponPicker::GetInstance(), nullptr);
  gone.Reset();
  ScriptedBonusWeaponPicker::GetInstance()->Confirm(kWeaponGrenade, true);
  EXPECT_EQ(teams->GetAmmo(0, kWeaponGrenade), 3);
}

// In an asynchronous match both choice cards hold the world still from their first step to
// their last, on both devices: the game clock after them is the clock of their first step.
TEST_F(ChoiceCardsTest, InAnAsynchronousMatchTheWorldStandsStillWhileThePlayerChooses) {
  // A weapon the team may choose, so that the local picker opens.
  TeamLogic::GetInstance()->SetAmmo(0, kWeaponGrenade, 2);
  for (uint32_t localTeams : {0x1u, 0x2u, 0x0u}) {
    const bool asyncMatch = localTeams != 0;
    helperGames.SetMatchRunning(asyncMatch);
    helperGames.SetLocalTeams(localTeams);
    const bool local = !asyncMatch || localTeams == 0x1;
    for (bool wind : {true, false}) {
      ScriptedSetWind::Reset();
      ScriptedBonusWeaponPicker::Reset();
      ZelPtr<BaseCard> card = wind ? ZelPtr<BaseCard>(Played<SetWindCard>(CLSID_SetWindCard, kCardSetWind))
                                   : ZelPtr<BaseCard>(Played<BonusWeaponCard>(CLSID_BonusWeaponCard, kCardBonusWeapon));
      if (!wind) SetWord(*card, static_cast<int32_t>(kWeaponGrenade));
      const uint32_t clock = 40000;
      tasks->SetGameTime(clock);
      EXPECT_FALSE(card->ProcessStartOfTurn());
      EXPECT_EQ(logic->IsWorldSuspended(), asyncMatch);
      tasks->SetGameTime(clock + 7000);  // the player takes 7 s
      if (local && wind) ScriptedSetWind::GetInstance()->Close();
      if (local && !wind) ScriptedBonusWeaponPicker::GetInstance()->Confirm(kWeaponGrenade, true);
      EXPECT_FALSE(card->ProcessStartOfTurn());
      EXPECT_TRUE(card->ProcessStartOfTurn());
      EXPECT_FALSE(logic->IsWorldSuspended());
      EXPECT_EQ(TaskMan::CurrentGameTime(), asyncMatch ? clock : clock + 7000) << localTeams << wind;
    }
  }
}

}  // namespace
}  // namespace TurnLogicTest

namespace CardsTest {
namespace {

// Under a turn logic other than the match's (a tutorial's) the world is never held.
TEST_F(CardWorld, UnderAnotherTurnLogicAChoiceNeverPausesTheWorld) {
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
  helperGames.SetMatchRunning(true);
  helperGames.SetLocalTeams(0x1);
  ZelPtr<SetWindCard> card = Played<SetWindCard>(CLSID_SetWindCard, kCardSetWind);
  SetTime(40000);
  EXPECT_FALSE(card->ProcessStartOfTurn());
  SetTime(47000);
  ScriptedSetWind::GetInstance()->Close();
  EXPECT_FALSE(card->ProcessStartOfTurn());
  EXPECT_TRUE(card->ProcessStartOfTurn());
  EXPECT_EQ(TaskMan::CurrentGameTime(), 47000u);
}

}  // namespace
}  // namespace CardsTest
