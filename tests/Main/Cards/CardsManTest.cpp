// The cards manager and the card base on the turn logic's small match: the card objects, the
// hands and plays, the rules of what may be played, the turn-phase steps one card at a time, the
// turn's lists, the play states and the snapshots; and a card game played through its turns.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CardTurnWorld.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Cards/ModifierCards.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/MatchPhysicsView.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponMan.h"

namespace TurnLogicTest {
namespace {

// A card that counts its steps and its in-turn calls; its steps finish after `steps` calls.
class StepCard : public BaseCard {
 public:
  bool ProcessStartOfTurn() override {
    BaseCard::ProcessStartOfTurn();
    return ++starts >= steps;
  }
  bool ProcessEndOfTurn() override {
    BaseCard::ProcessEndOfTurn();
    return ++ends >= steps;
  }
  void ProcessInTurn() override { ++inTurn; }
  uint32_t steps = 1, starts = 0, ends = 0, inTurn = 0;
};

class CardsManTest : public CardTurnWorld {};

TEST_F(CardsManTest, TheManagerHoldsACardOfEveryClassForEveryTeam) {
  EXPECT_EQ(cards->GetCardPhase(), -1);
  EXPECT_EQ(cards->GetNumPlayedCards(), 0u);
  for (uint32_t team = 0; team < 4; ++team) {
    EXPECT_FALSE(cards->HasHand(team));
    EXPECT_EQ(cards->GetHand(team), nullptr);
    for (uint32_t card = 0; card < kNumCardIds; ++card) {
      const BaseCard* c = cards->GetCard(card, team);
      ASSERT_NE(c, nullptr) << card;
      EXPECT_EQ(*const_cast<BaseCard*>(c)->GetClass()->GetClassId(), PlayingCardTable[card].classId) << card;
      EXPECT_EQ(c->GetCardIndex(), static_cast<int32_t>(card));
      EXPECT_EQ(c->GetTeam(), static_cast<int32_t>(team));
      EXPECT_FALSE(c->IsPlayed());
      EXPECT_EQ(c->GetStartTurn(), -1);
    }
  }
  EXPECT_EQ(cards->GetCard(47, 0), nullptr);
  EXPECT_EQ(cards->GetCard(1, 4), nullptr);
}

TEST_F(CardsManTest, WhatMayBePlayedAndWhen) {
  Hand(0, {kCardDoubleDamage, kCardReducedDamage, kCardBonusDamage, kCardBioFuel, kCardScrapTurn, kCardSlippyMode});
  Hand(1, {kCardCardBlock});
  vunks->SetCurrentVunk(0);
  // Before the first turn nothing may be played.
  for (uint32_t card = 0; card < kNumCardIds; ++card) EXPECT_FALSE(cards->CanPlayCard(static_cast<int32_t>(card), 0));
  cards->StartTurn();
  EXPECT_TRUE(cards->CanPlayCard(kCardDoubleDamage, 0));     // mask 1
  EXPECT_FALSE(cards->CanPlayCard(kCardReducedDamage, 0));   // mask 2
  EXPECT_TRUE(cards->CanPlayCard(kCardSlippyMode, 0));       // mask 3
  cards->SetPhaseAfterTurn();
  EXPECT_FALSE(cards->CanPlayCard(kCardDoubleDamage, 0));
  EXPECT_TRUE(cards->CanPlayCard(kCardReducedDamage, 0));
  // Three active cards refuse a fourth in either phase, a complete one still counting.
  cards->StartTurn();
  for (int32_t card : {kCardDoubleDamage, kCardBonusDamage, kCardSlippyMode}) cards->PlayCard(card, 0);
  EXPECT_EQ(cards->CountActiveCards(0), 3u);
  EXPECT_FALSE(cards->CanPlayCard(kCardBioFuel, 0));
  cards->GetCard(kCardDoubleDamage, 0)->SetComplete();
  EXPECT_EQ(cards->CountActiveCards(0), 3u);
  EXPECT_FALSE(cards->CanPlayCard(kCardBioFuel, 0));
  cards->SetPhaseAfterTurn();
  EXPECT_FALSE(cards->CanPlayCard(kCardReducedDamage, 0));
  cards->StartTurn();  // the complete card leaves play
  EXPECT_EQ(cards->CountActiveCards(0), 2u);
  EXPECT_TRUE(cards->CanPlayCard(kCardBioFuel, 0));
  // A card block of team 1 stops every other team, not its own.
  cards->SetPhaseAfterTurn();
  cards->PlayCard(kCardCardBlock, 1);
  EXPECT_FALSE(cards->CanPlayCard(kCardReducedDamage, 0));
  EXPECT_TRUE(cards->CanPlayCard(kCardReducedDamage, 1));
  EXPECT_FALSE(cards->CanPlayCard(kCardReducedDamage, 2));
}

TEST_F(CardsManTest, AfterTheTurnTheCurrentVunkMustBeUnhurt) {
  cards->SetPhaseAfterTurn();
  EXPECT_FALSE(cards->CanPlayCard(kCardReducedDamage, 0)) << "no current Vunk";
  vunks->SetCurrentVunk(0);
  Vunk* current = vunks->GetCurrentVunk();
  ASSERT_NE(current, nullptr);
  EXPECT_TRUE(cards->CanPlayCard(kCardReducedDamage, 0));
  vunks->SetCurrentHurt(true);
  EXPECT_FALSE(cards->CanPlayCard(kCardReducedDamage, 0));
  EXPECT_TRUE(cards->CanPlayCard(kCardScrapTurn, 0));  // the one card allowed with its Vunk down
  vunks->SetCurrentHurt(false);
  current->m_Health = 0;
  EXPECT_FALSE(cards->CanPlayCard(kCardReducedDamage, 0));
  EXPECT_TRUE(cards->CanPlayCard(kCardScrapTurn, 0));
  current->m_Health = 100;
  Kill(current);
  EXPECT_FALSE(cards->CanPlayCard(kCardReducedDamage, 0));
  EXPECT_TRUE(cards->CanPlayCard(kCardScrapTurn, 0));
}

TEST_F(CardsManTest, SuperBoggyBNeedsItsWeapon) {
  cards->StartTurn();
  TeamLogic* teams = TeamLogic::GetInstance();
  // Without a weapon manager nothing is delayed: only the ammunition counts. The manager goes
  // as the fixture removes it, its weapons first, so that none stays in the collision list.
  tasks->KillChildren(weapons.Get());
  weapons->CleanUp();
  weapons.Reset();
  ASSERT_EQ(WeaponMan::GetInstance(), nullptr);
  teams->SetAmmo(0, kWeaponBoggyB, 2);
  teams->SetNumTurnsTaken(0, 0);
  EXPECT_TRUE(cards->CanPlayCard(kCardSuperBoggyB, 0));
  // Available once the scheme's delay is below the team's turns played (no delay here).
  AddWeapons();
  const struct {
    int32_t ammo;
    uint32_t turnsTaken;
    bool playable;
  } cases[] = {{0, 1, false}, {-1, 1, true}, {2, 1, true}, {2, 0, false}};
  for (const auto& c : cases) {
    teams->SetAmmo(0, kWeaponBoggyB, c.ammo);
    teams->SetNumTurnsTaken(0, c.turnsTaken);
    EXPECT_EQ(cards->CanPlayCard(kCardSuperBoggyB, 0), c.playable) << c.ammo << " " << c.turnsTaken;
  }
}

TEST_F(CardsManTest, PlaysComeFromTheHandOnceAndWithinTheLists) {
  cards->StartTurn();
  testing::internal::CaptureStdout();
  cards->PlayCard(kCardDoubleDamage, 0);  // team 0 has no hand: not in a hand
  EXPECT_EQ(cards->GetNumPlayedCards(), 0u);
  Hand(0, {kCardDoubleDamage, kCardBonusDamage, kCardBioFuel, kCardSlippyMode});
  cards->PlayCard(kCardFastWalk, 0);  // not in the hand
  EXPECT_EQ(cards->GetNumPlayedCards(), 0u);
  cards->PlayCard(kCardDoubleDamage, 0);
  const std::string played = testing::internal::GetCapturedStdout();
  EXPECT_NE(played.find("Playing Card: FEText.DoubleDamageName (Team 0)\n"), std::string::npos);
  EXPECT_EQ(played.find("Double Damage"), std::string::npos);  // the key, not the display text
  cards->PlayCard(kCardDoubleDamage, 0);  // a second play of the same card is refused
  EXPECT_EQ(cards->GetNumPlayedCards(), 1u);
  EXPECT_EQ(cards->GetNumTurnCards(), 1u);
  const CardsMan::PlayedCardEntry* list = cards->CopyPlayedCardList();
  EXPECT_EQ(list[0].card, kCardDoubleDamage);
  EXPECT_EQ(list[0].team, 0);
  EXPECT_EQ(list[0].phase, 0);
  EXPECT_EQ(list[1].card, -1);
  EXPECT_TRUE(cards->HasUnplayedCards(0));
  // The turn list holds three: a fourth play in the same turn is not appended.
  cards->PlayCard(kCardBonusDamage, 0);
  cards->PlayCard(kCardBioFuel, 0);
  cards->PlayCard(kCardSlippyMode, 0);
  EXPECT_EQ(cards->GetNumTurnCards(), 3u);
  EXPECT_EQ(cards->GetNumPlayedCards(), 3u);
  EXPECT_FALSE(cards->IsCardPlayed(kCardSlippyMode, 0));
  // The played list stops at 40: uses past it are not recorded.
  for (uint32_t team = 0; team < 4; ++team)
    for (uint32_t card = 1; card < kNumCardIds && cards->GetNumPlayedCards() < 45; ++card)
      cards->SetCardUsed(static_cast<int32_t>(card), team);
  EXPECT_EQ(cards->GetNumPlayedCards(), CardsMan::kMaxPlayedCards);
}

TEST_F(CardsManTest, ARecordedListIsRebuiltOnlyInOrderAndWithinRange) {
  const struct {
    CardsMan::PlayedCardEntry entry;
    uint32_t index;
    bool accepted;
  } cases[] = {
      {{kCardFlood, 1, 1}, 0, true},   {{kCardFlood, 1, 1}, 5, false}, {{47, 1, 0}, 1, false},
      {{-2, 1, 0}, 1, false},          {{3, 4, 0}, 1, false},          {{3, -1, 0}, 1, false},
      {{3, 0, 2}, 1, false},           {{-1, 0, -1}, 1, true},         {{3, 2, 0}, 2, true},
  };
  for (const auto& c : cases) EXPECT_EQ(cards->SetPlayedCardEntry(c.entry, c.index), c.accepted) << c.index;
  EXPECT_EQ(cards->GetNumPlayedCards(), 3u);
  EXPECT_EQ(cards->GetPlayedCard(0), cards->GetCard(kCardFlood, 1));
  EXPECT_EQ(cards->GetPlayedCard(1), nullptr);  // an entry holding -1
  EXPECT_EQ(cards->GetPlayedCard(3), nullptr);  // past the list
  // A received hand with a card outside the table is refused whole.
  const int32_t bad[CardsMan::kHandSize] = {1, 2, 47, -1, -1, -1, -1, -1, -1, -1};
  cards->SetHand(2, bad);
  EXPECT_FALSE(cards->HasHand(2));
  cards->SetHand(4, bad);
  // The per-card setters of a recorded state.
  cards->SetCardActive(kCardFlood, 1, true);
  cards->SetCardStartTurn(kCardFlood, 1, 6);
  EXPECT_TRUE(cards->IsCardActive(kCardFlood, 1));
  EXPECT_EQ(cards->GetCardStartTurn(kCardFlood, 1), 6);
  cards->SetCardActive(47, 1, true);  // out of range: nothing to write
  EXPECT_FALSE(cards->IsCardActive(47, 1));
  EXPECT_EQ(cards->GetCardStartTurn(3, 7), -1);
}

TEST_F(CardsManTest, TheTurnsListsShowWhatChangedInTheTurn) {
  Hand(0, {kCardDoubleDamage, kCardSlippyMode, kCardBioFuel});
  cards->StartTurn();
  cards->PlayCard(kCardSlippyMode, 0);
  cards->StartTurn();  // a later turn
  cards->PlayCard(kCardDoubleDamage, 0);
  cards->PlayCard(kCardBioFuel, 0);
  cards->RemoveCardFromPlay(kCardDoubleDamage, 0);  // played and removed in the same turn
  EXPECT_EQ(cards->GetNumTurnCards(), 1u);
  EXPECT_EQ(cards->CopyTurnCardList()[0].card, kCardBioFuel);
  EXPECT_EQ(cards->CopyTurnCardList()[1].card, -1);
  EXPECT_EQ(cards->GetNumRemovedCards(), 0u);
  cards->RemoveCardFromPlay(kCardSlippyMode, 0);  // played in an earlier turn
  cards->RemoveCardFromPlay(kCardSlippyMode, 0);  // no longer in play: ignored
  EXPECT_EQ(cards->GetNumRemovedCards(), 1u);
  EXPECT_EQ(cards->CopyRemovedCardList()[0].card, kCardSlippyMode);
  EXPECT_EQ(cards->CopyRemovedCardList()[1].card, -1);
  // The parameters of the turn's cards.
  uint8_t parameters[CardsMan::kParameterSize];
  for (uint32_t i = 0; i < CardsMan::kParameterSize; ++i) parameters[i] = static_cast<uint8_t>(i + 1);
  cards->SetCardParameters(kCardBioFuel, 0, parameters);
  cards->SetCardParameters(kCardDoubleDamage, 0, parameters);  // not in play: ignored
  EXPECT_EQ(std::memcmp(cards->CopyTurnCardParameters(), parameters, CardsMan::kParameterSize), 0);
  EXPECT_EQ(cards->CopyTurnCardParameters()[CardsMan::kParameterSize], 0);
  EXPECT_EQ(cards->GetCard(kCardDoubleDamage, 0)->GetParameters()[0], 0);
}

TEST_F(CardsManTest, EachStepCallRunsOneCardsStep) {
  cards->StartTurn();
  EXPECT_TRUE(cards->ProcessStartOfTurnCards());  // nothing played
  StepCard a, b, c;
  b.steps = 2;
  cards->PlayObject(a, kCardFastWalk, 0);
  cards->PlayObject(b, kCardBioFuel, 0);
  std::vector<bool> results;
  for (int i = 0; i < 4; ++i) results.push_back(cards->ProcessStartOfTurnCards());
  EXPECT_EQ(results, (std::vector<bool>{false, false, false, true}));  // a, b, b again, done
  EXPECT_EQ(a.starts, 1u);
  EXPECT_EQ(b.starts, 2u);
  // A card played after the phase ran is stepped next; the earlier ones are not again.
  cards->PlayObject(c, kCardLowGravity, 0);
  EXPECT_FALSE(cards->ProcessStartOfTurnCards());
  EXPECT_TRUE(cards->ProcessStartOfTurnCards());
  EXPECT_EQ(c.starts, 1u);
  EXPECT_EQ(a.starts, 1u);
  // The end-of-turn phase walks them all again; a finished card is passed over.
  a.SetComplete();
  cards->SetPhaseAfterTurn();
  while (!cards->ProcessEndOfTurnCards()) {
  }
  EXPECT_EQ(a.ends, 0u);
  EXPECT_EQ(b.ends, 1u);  // its one-turn duration was over: finished by its first end step
  EXPECT_EQ(c.ends, 1u);
}

TEST_F(CardsManTest, TheInTurnStepRunsOnlyInTheTurnsStatesAndOnlyInPlay) {
  StepCard card;
  cards->PlayObject(card, kCardFastWalk, 0);
  const struct {
    uint32_t state;
    bool runs;
  } cases[] = {{5, false}, {6, true}, {7, true}, {8, true}, {9, true}, {10, true}, {11, false}, {13, false}};
  for (const auto& c : cases) {
    logic->SetMainState(c.state, 0);
    const uint32_t before = card.inTurn;
    EXPECT_EQ(card.LogicUpdate(0), 20u);
    EXPECT_EQ(card.inTurn - before, c.runs ? 1u : 0u) << c.state;
  }
  card.SetComplete();
  logic->SetMainState(BaseTurnLogic::kStateInTurn, 0);
  card.LogicUpdate(0);
  EXPECT_EQ(card.inTurn, 5u);
}

TEST_F(CardsManTest, PlayStates) {
  BaseCard& card = *cards->GetCard(kCardSlippyMode, 2);
  const auto state = [&] { return std::pair{card.IsActive(), card.IsFinished()}; };
  EXPECT_EQ(state(), (std::pair{false, false}));  // idle
  card.PlayCard();
  EXPECT_EQ(state(), (std::pair{true, false}));  // in play
  card.ClearParameters()[0] = 9;
  card.ProcessStartOfTurn();
  EXPECT_EQ(card.GetStartTurn(), static_cast<int32_t>(logic->GetTurnNumber()));
  card.SetComplete();
  EXPECT_EQ(state(), (std::pair{true, true}));  // complete
  card.RemoveCardFromPlay();
  EXPECT_EQ(state(), (std::pair{false, true}));  // removed
  card.PlayCard();  // played again: in play, start turn and parameters cleared
  EXPECT_EQ(state(), (std::pair{true, false}));
  EXPECT_EQ(card.GetStartTurn(), -1);
  EXPECT_EQ(card.GetParameters()[0], 0);
  BaseCard& used = *cards->GetCard(kCardScrapTurn, 2);
  used.SetCardAsUsed();
  EXPECT_EQ((std::pair{used.IsActive(), used.IsFinished()}), (std::pair{false, true}));
  EXPECT_TRUE(used.IsPlayed());
  // A card of the whole match is never completed by its end step, nor one not yet started.
  card.ProcessStartOfTurn();
  EXPECT_TRUE(card.ProcessEndOfTurn());
  EXPECT_FALSE(card.IsFinished());
  BaseCard& once = *cards->GetCard(kCardDoubleDamage, 2);
  once.PlayCard();
  EXPECT_TRUE(once.ProcessEndOfTurn());
  EXPECT_FALSE(once.IsFinished());
}

TEST_F(CardsManTest, SnapshotBlocks) {
  Hand(1, {kCardBioFuel, kCardSlippyMode});
  cards->StartTurn();
  cards->PlayCard(kCardSlippyMode, 1);
  std::vector<uint8_t> block(cards->GetDataSize());
  ASSERT_EQ(block.size(), 725u);
  ASSERT_EQ(cards->SnapshotTo(block.data()), 725u);
  const auto I32 = [&](size_t at) {
    int32_t v;
    std::memcpy(&v, block.data() + at, 4);
    return v;
  };
  EXPECT_EQ(I32(40), kCardBioFuel);  // team 1's hand after team 0's ten slots
  EXPECT_EQ(block[161], 1);          // team 1 has a hand
  EXPECT_EQ(I32(164), kCardSlippyMode);  // the played list
  EXPECT_EQ(I32(168), 1);
  EXPECT_EQ(I32(172), 0);
  EXPECT_EQ(I32(644), kCardSlippyMode);  // the turn list
  EXPECT_EQ(I32(680), -1);               // the removed list
  EXPECT_EQ(I32(704), 0);                // phase
  EXPECT_EQ(I32(708), 1);                // played, turn and removed counts, cursor
  EXPECT_EQ(I32(712), 1);
  EXPECT_EQ(I32(716), 0);
  EXPECT_EQ(I32(720), 0);
  // Restored as written; a count past its list, or a card past 47, is refused.
  cards->SetPhaseAfterTurn();
  EXPECT_EQ(cards->RestoreFrom(block.data()), 725u);
  EXPECT_EQ(cards->GetCardPhase(), 0);
  for (const auto& [at, value] : {std::pair{size_t{708}, 41}, {size_t{712}, 4}, {size_t{164}, 48}, {size_t{704}, 2}}) {
    std::vector<uint8_t> bad = block;
    std::memcpy(bad.data() + at, &value, 4);
    EXPECT_EQ(cards->RestoreFrom(bad.data()), 0u) << at;
  }
  // An entry holding 47 is restored but yields no card.
  std::vector<uint8_t> odd = block;
  const int32_t card47 = 47;
  std::memcpy(odd.data() + 164, &card47, 4);
  ASSERT_EQ(cards->RestoreFrom(odd.data()), 725u);
  EXPECT_EQ(cards->GetPlayedCard(0), nullptr);

  // The card's own block: index, team, flags, a padding byte, start turn, parameters.
  BaseCard& card = *cards->GetCard(kCardSlippyMode, 1);
  card.ClearParameters()[3] = 0x55;
  std::vector<uint8_t> own(card.GetDataSize());
  ASSERT_EQ(own.size(), 81u);
  ASSERT_EQ(card.SnapshotTo(own.data()), 81u);
  EXPECT_EQ(own[0], kCardSlippyMode);
  EXPECT_EQ(own[4], 1);
  EXPECT_EQ((std::vector<uint8_t>{own[8], own[9], own[10], own[11]}), (std::vector<uint8_t>{1, 0, 1, 0}));
  EXPECT_EQ(own[12], 0xFF);  // start turn -1
  EXPECT_EQ(own[16 + 3], 0x55);
  card.RemoveCardFromPlay();
  ASSERT_EQ(card.RestoreFrom(own.data()), 81u);
  EXPECT_TRUE(card.IsInPlay());
  own[4] = 9;  // team 9
  EXPECT_EQ(card.RestoreFrom(own.data()), 0u);
}

TEST_F(CardsManTest, ADoubleDamageCardPlayedAtTheHotSeatActsForItsTurn) {
  for (uint32_t team = 0; team < 2; ++team) Hand(team, {kCardDoubleDamage, kCardReducedDamage});
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  const uint32_t team = Team(), turn = logic->GetTurnNumber();
  ChooseAtHotSeat(kCardDoubleDamage);
  ASSERT_TRUE(cards->IsCardActive(kCardDoubleDamage, team));
  EXPECT_EQ(cards->GetCardStartTurn(kCardDoubleDamage, team), static_cast<int32_t>(turn));
  Vunk* target = team == 0 ? second : first;
  target->AddPendingDamage(10);
  EXPECT_EQ(target->GetPendingDamage(), 20);
  target->ApplyPendingDamage();
  ASSERT_TRUE(RunToNextHotSeat());
  // Complete after its turn, out of play at the next turn's start.
  EXPECT_FALSE(cards->IsCardActive(kCardDoubleDamage, team));
  EXPECT_TRUE(cards->IsCardFinished(kCardDoubleDamage, team));
  target->AddPendingDamage(10);
  EXPECT_EQ(target->GetPendingDamage(), 10);
}

TEST_F(CardsManTest, ACardPlayedAfterItsTurnActsThroughTheNextTurn) {
  for (uint32_t team = 0; team < 2; ++team) Hand(team, {kCardReducedDamage});
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  const uint32_t team = Team();
  ChooseAtHotSeat(-1);
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStatePostTurnCards));
  for (uint32_t i = 0; i < 50 && !ScriptedCardChoice::GetInstance(); ++i) Tick();
  ASSERT_NE(ScriptedCardChoice::GetInstance(), nullptr);
  ScriptedCardChoice::GetInstance()->Choose(kCardReducedDamage);
  Ticks(3);
  ASSERT_TRUE(cards->IsCardActive(kCardReducedDamage, team));
  EXPECT_EQ(cards->GetCardStartTurn(kCardReducedDamage, team), -1);  // starts with the next turn
  ASSERT_TRUE(RunToNextHotSeat());
  ChooseAtHotSeat(-1);  // the start-of-turn steps have run
  EXPECT_TRUE(cards->IsCardActive(kCardReducedDamage, team));
  EXPECT_FALSE(cards->IsCardFinished(kCardReducedDamage, team));
  EXPECT_EQ(cards->GetCardStartTurn(kCardReducedDamage, team), static_cast<int32_t>(logic->GetTurnNumber()));
  ASSERT_TRUE(RunToNextHotSeat());
  EXPECT_FALSE(cards->IsCardActive(kCardReducedDamage, team));  // complete after that turn, removed now
  EXPECT_TRUE(cards->IsCardFinished(kCardReducedDamage, team));
}

TEST_F(CardsManTest, ThePhysicsSeesThePlayedCards) {
  const CollisionMan* collisions = CollisionMan::GetInstance();
  ASSERT_NE(collisions, nullptr);
  MatchPhysicsView view;
  Hand(0, {kCardLowGravity, kCardStickyMode, kCardHalfDamage, kCardBonusDamage});
  cards->StartTurn();
  EXPECT_EQ(collisions->GetGravity().y, -200.0f);
  cards->PlayCard(kCardLowGravity, 0);
  cards->PlayCard(kCardStickyMode, 0);
  EXPECT_EQ(collisions->GetGravity().y, -100.0f);
  EXPECT_EQ(view.GetCardLandFriction(), BaseCard::kLandSticky);
  cards->SetPhaseAfterTurn();
  cards->PlayCard(kCardHalfDamage, 0);
  EXPECT_EQ(view.ApplyCardDamageDelt(25), 13);
  EXPECT_EQ(view.ApplyCardOverallDamage(10), 10);
  cards->GetCard(kCardLowGravity, 0)->SetComplete();  // complete: no longer changes gravity
  EXPECT_EQ(collisions->GetGravity().y, -200.0f);
}

}  // namespace
}  // namespace TurnLogicTest
