// Damage, healing and death: the heal cap, marks for death, what hit creatures say (and the
// draws made for it), the kill commentary, the order of deaths, poison, healing per turn,
// removal, and the texts the English tables give these operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "Support/HudLines.h"
#include "VunksVUD/Vunks/FloatingText.h"
#include "ServiceFixture.h"
#include "VunkFixture.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/VunkNames.h"

namespace VunkTest {
namespace {

// Sets up two teams and leaves the creatures to each case. They are numbered in the order they are
// made, so SetCurrentVunk(0) means the first one made, unless the case calls Initialize, which
// adds two before it.
class VunkDamageTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    teams.SetNumTeams(2);
  }
  // The speech lines said since the last call, without their bank folder ("Speech/<bank>/").
  std::vector<std::string> Said() {
    std::vector<std::string> lines;
    // Taking the sounds empties the list, so those that are not speech are dropped for good. The
    // search starts at 7, the length of "Speech/", and finds the slash after the bank:
    // "Speech/<bank>/oof1" becomes "oof1".
    for (const std::string& s : TakeSounds())
      if (s.rfind("Speech/", 0) == 0) lines.push_back(s.substr(s.find('/', 7) + 1));
    return lines;
  }
  // A creature of the team with a voice, its sounds of creation taken.
  Vunk* Voiced(uint32_t team, float x) {
    Vunk* v = Make(kSoldier, team, x, 20.0f);
    v->SetSpeechBank(1);
    // Clears everything waiting, including sounds of creatures made earlier, so make the creatures
    // before the hit whose speech is checked.
    TakeSounds();
    return v;
  }

  TeamLogic teams;
};

TEST_F(VunkDamageTest, HealingStopsAt250AndMarksDoublePositiveDamage) {
  Vunk* v = Make(kSoldier, 0, 10.0f, 20.0f);
  v->m_Health = 240;
  // The return value is what was really added. From 240 only 10 points fit below 250, so -25 is
  // cut to -10.
  EXPECT_EQ(v->AddPendingDamage(-25), -10);
  EXPECT_EQ(v->GetPendingDamage(), -10);
  v->ApplyPendingDamage();
  EXPECT_EQ(v->GetHealth(), 250);
  // Already above the cap, the creature gains nothing, but it is not brought down to 250 either.
  v->m_Health = 260;
  EXPECT_EQ(v->AddPendingDamage(-5), 0);
  EXPECT_EQ(v->GetPendingDamage(), 0);

  v->m_Health = 100;
  v->SetMarkedForDeath(2);
  // Mark 2 is active: 7 becomes 14 and the mark moves to 3. Mark 3 still doubles, so the second
  // hit brings the pending damage to 28.
  EXPECT_EQ(v->AddPendingDamage(7), 14);
  EXPECT_EQ(v->GetMarkedForDeath(), 3u);
  EXPECT_EQ(v->AddPendingDamage(7), 14);
  EXPECT_EQ(v->GetPendingDamage(), 28);
  EXPECT_EQ(v->AddPendingDamage(-3), -3);  // marks double damage only
  v->SetMarkedForDeath(1);
  EXPECT_EQ(v->AddPendingDamage(5), 5);  // marked but not yet active
}

TEST_F(VunkDamageTest, AFriendlyHitOfMoreThanFiveIsAnInsultAndLessAPain) {
  Vunk* shooter = Voiced(0, 10.0f);
  Vunk* mate = Voiced(0, 40.0f);
  vunks->SetCurrentVunk(0);
  const std::vector<std::string> insults = {"stupid", "traitor", "oinutter"}, pains = {"oof1", "ow1"};
  SetTime(2000);
  // 6 and 5 are the two sides of the limit: the first is answered with an insult, the second with
  // a cry of pain.
  mate->AddPendingDamage(6);
  std::vector<std::string> said = Said();
  ASSERT_EQ(said.size(), 1u);
  // The line is picked at random, so any of the list will do.
  EXPECT_NE(std::find(insults.begin(), insults.end(), said[0]), insults.end()) << said[0];
  SetTime(3000);
  mate->AddPendingDamage(5);
  said = Said();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(std::find(pains.begin(), pains.end(), said[0]), pains.end()) << said[0];
  EXPECT_EQ(mate->GetDamageSource(), 0);  // hit on the shooter's turn
  // Hurting itself ends the shooter's control.
  SetTime(4000);
  // The shooter is the current creature, so damage to itself sets the end-turn flag and counts as
  // the current creature being hurt.
  shooter->AddPendingDamage(3);
  EXPECT_TRUE(shooter->GetFlagsA() & Vunk::kFlagEndTurn);
  EXPECT_TRUE(vunks->IsCurrentHurt());
}

TEST_F(VunkDamageTest, AnEnemyHitDrawsItsFourChoicesInOrderAndTheFlyingTextOnlyForARealCreature) {
  Voiced(0, 10.0f);
  vunks->SetCurrentVunk(0);
  Vunk* enemy = Voiced(1, 40.0f);
  // Has no voice and must still make the same draws: the sequence of random numbers must not
  // depend on whether a creature can speak.
  Vunk* silent = Make(kSoldier, 1, 60.0f, 20.0f);  // no speech bank
  Vunk* phantom = Make(kSoldier, 1, 80.0f, 20.0f);
  phantom->SetFlagsA(phantom->GetFlagsA() | Vunk::kFlagPhantom);
  // The phantom is marked in both places, by flag and by collision type.
  phantom->SetCollisionType(CollisionRecord::kTypePhantomVunk);
  const std::vector<std::string> choices = {
      "Vunk::AddPendingDamage -- DeathSound uRandomChoice", "Vunk::AddPendingDamage -- DeathSound uRandomSound",
      "Vunk::AddPendingDamage -- uSpeechDamageOtherTeamUs", "Vunk::AddPendingDamage -- uSpeechDamageOtherTeamThem"};
  std::vector<std::string> withText = {"Vunk::AddPendingDamage -- FlyingTextV x", "Vunk::AddPendingDamage -- FlyingTextV y"};
  // The two draws for the flying text come before the four choices, so the phantom's shorter list
  // is the tail of this one.
  withText.insert(withText.end(), choices.begin(), choices.end());
  for (Vunk* v : {enemy, silent, phantom}) {
    // Made anew for each creature, so the tags compared below belong to one hit.
    DrawTrace trace;
    const size_t texts = hud.GetFloatingTexts().size();
    EXPECT_EQ(v->AddPendingDamage(12), 12);
    EXPECT_EQ(trace.Tags(), v == phantom ? choices : withText);
    EXPECT_EQ(hud.GetFloatingTexts().size(), texts + (v == phantom ? 0 : 1));
  }
  // The phantom was hit last but adds no text, so the last one is that of the silent creature.
  EXPECT_STREQ(hud.GetFloatingTexts().back()->GetText().c_str(), "-12");
}

TEST_F(VunkDamageTest, KillsAreCommentedFromTheFirstToTheNinthAndLater) {
  Vunk* shooter = Voiced(0, 10.0f);
  vunks->SetCurrentVunk(0);
  // The rows must rise in killsBefore, because kills are only ever added. Each row adds one
  // itself: after the first the count is already 1, the third is topped up from 2 to 8, and the
  // last from 9 to 12. The ninth line is used for every kill beyond it.
  const struct {
    uint32_t killsBefore;
    const char* line;
  } cases[] = {{0, "Com.VunkKill1."}, {1, "Com.VunkKill2."}, {8, "Com.VunkKill9."}, {12, "Com.VunkKill9."}};
  for (const auto& c : cases) {
    while (stats.GetKills() < c.killsBefore) stats.AddKill();
    Vunk* victim = Voiced(1, 40.0f);
    victim->m_Health = 10;
    victim->AddPendingDamage(20);
    // Cleared between the hit and its application, so the single line found below comes from the
    // death.
    hud.GetCommentary().Clear();
    victim->ApplyPendingDamage();
    EXPECT_EQ(victim->GetHealth(), 0);
    ASSERT_EQ(HudLines::Waiting(hud).size(), 1u);
    EXPECT_TRUE(HudLines::IsLineOf(HudLines::Last(hud), c.line)) << c.killsBefore;
    EXPECT_EQ(stats.GetKills(), c.killsBefore + 1);
    // The statistics take the full hit of 20, although the victim had just 10 points and its
    // health stops at 0.
    EXPECT_EQ(victim->GetStat(Vunk::kStatDamageTaken), 20u);
    EXPECT_EQ(victim->GetStat(Vunk::kStatBiggestHitTaken), 20u);
  }
  EXPECT_EQ(shooter->GetLastKillTime(), 1000u);
  // A creature of its own team dying is no kill.
  Vunk* mate = Voiced(0, 70.0f);
  mate->m_Health = 5;
  mate->AddPendingDamage(5);
  hud.GetCommentary().Clear();
  mate->ApplyPendingDamage();
  EXPECT_TRUE(HudLines::Waiting(hud).empty());
}

TEST_F(VunkDamageTest, DeathsComeOneAtATimeInCreatureOrder) {
  for (float x : {10.0f, 30.0f, 50.0f, 70.0f}) Make(kSoldier, 1, x, 20.0f);
  // Health is lost in the order 3, 1, 2 to show that deaths follow the creature's number and not
  // the order of loss. Creature 0 keeps its health and is never returned.
  for (uint32_t i : {3u, 1u, 2u}) vunks->GetVunk(i)->m_Health = 0;
  EXPECT_EQ(vunks->GetNextDyingVunk(), 1);
  vunks->GetVunk(1)->StartDying();
  EXPECT_EQ(vunks->GetVunk(1)->GetState(), Vunk::kStateDying);
  EXPECT_EQ(vunks->GetNextDyingVunk(), 2);
  // Drowning takes a creature out of the search just as dying does, and so does leaving play
  // below. With nobody left the answer is -1.
  vunks->GetVunk(2)->SetState(Vunk::kStateDrowning);
  EXPECT_EQ(vunks->GetNextDyingVunk(), 3);
  vunks->GetVunk(3)->SetInPlay(false);
  EXPECT_EQ(vunks->GetNextDyingVunk(), -1);
}

TEST_F(VunkDamageTest, StartingToDieGrievesTheTeamAndShowsThePlunger) {
  vunks->Initialize();  // the plunger and the fixture's two creatures
  // Made on the team of creature 0. It stands at 50 and the dying one at 20, which gives the grief
  // distance of 30.
  Vunk* mate = Make(kSoldier, 0, 50.0f, 20.0f);
  Vunk* dying = vunks->GetVunk(0);
  dying->SetPosition(true, 20.0f, 20.0f);
  dying->SetMarkedForDeath(1);
  SetTime(5000);
  dying->StartDying();
  EXPECT_EQ(dying->GetState(), Vunk::kStateDying);
  // Two seconds after the start at 5000; the times are in milliseconds.
  EXPECT_EQ(dying->GetDeadline(), 7000u);
  EXPECT_EQ(dying->GetMarkedForDeath(), 0u);
  EXPECT_EQ(mate->GetGriefTime(), 5000u);
  EXPECT_FLOAT_EQ(mate->GetGriefDistance(), 30.0f);
  EXPECT_EQ(vunks->GetVunk(1)->GetGriefTime(), 0u);  // the other team's
  ASSERT_NE(vunks->GetDeathPlunger(), nullptr);
  EXPECT_TRUE(vunks->GetDeathPlunger()->IsLoaded());
  EXPECT_FALSE(dying->IsDyingLate());
}

TEST_F(VunkDamageTest, PoisonTakesAtMostFiveAndNeverTheLastPoint) {
  Vunk* v = Make(kSoldier, 0, 10.0f, 20.0f);
  v->SetPoisoned();
  EXPECT_EQ(v->GetBodyMesh()->GetSkinColour(), VunkMan::kPoisonedColour);
  const struct {
    // The expected change in health, the negative of the pending damage. A creature with 3 points
    // loses 2 and keeps 1; one with 7 loses the full 5.
    int32_t health, pending;
  } cases[] = {{3, -2}, {1, 0}, {50, -5}, {7, -5}};
  for (const auto& c : cases) {
    v->m_Health = c.health;
    // Cleared for each row, since poison adds to whatever is pending.
    v->m_PendingDamage = 0;
    vunks->ApplyPoison();
    EXPECT_EQ(-v->GetPendingDamage(), c.pending) << c.health;
  }
  EXPECT_FALSE(vunks->IsCurrentHurt());  // poison never counts as hurting the current creature
}

TEST_F(VunkDamageTest, TheScientistsSideHealsEachTurnUpTo250) {
  Vunk* scientist = Make(kScientist, 0, 10.0f, 20.0f);
  Vunk* mate = Make(kSoldier, 0, 30.0f, 20.0f);
  Vunk* enemy = Make(kSoldier, 1, 50.0f, 20.0f);
  vunks->SetCurrentVunk(0);
  scientist->m_Health = 245;
  mate->m_Health = 60;
  enemy->m_Health = 60;
  // Gives 10 points: the mate goes from 60 to 70, while the scientist's 245 is cut to 250. The
  // second call finds him at the cap and changes nothing.
  vunks->ApplyHealthIncrease();
  EXPECT_EQ(scientist->GetHealth(), 250);
  EXPECT_EQ(mate->GetHealth(), 70);
  EXPECT_EQ(enemy->GetHealth(), 60);
  vunks->ApplyHealthIncrease();
  EXPECT_EQ(scientist->GetHealth(), 250);
}

TEST_F(VunkDamageTest, MarksMoveFromOneToTwoAndFromThreeToNone) {
  Vunk* a = Make(kSoldier, 0, 10.0f, 20.0f);
  Vunk* b = Make(kSoldier, 0, 30.0f, 20.0f);
  Vunk* c = Make(kSoldier, 0, 50.0f, 20.0f);
  a->SetMarkedForDeath(1);
  b->SetMarkedForDeath(3);
  c->SetMarkedForDeath(2);
  // A mark is set as 1 and becomes active as 2 here. It then waits as 2 until damage moves it to
  // 3, and the next update clears it. That is why the third creature stays at 2.
  vunks->UpdateMarks();
  EXPECT_EQ(a->GetMarkedForDeath(), 2u);
  EXPECT_EQ(b->GetMarkedForDeath(), 0u);
  EXPECT_EQ(c->GetMarkedForDeath(), 2u);
}

TEST_F(VunkDamageTest, ABlackHoleAndAReceivedTurnTakeACreatureOut) {
  BaseTurnLogic logic;
  Vunk* swallowed = Make(kSoldier, 1, 10.0f, 20.0f);
  swallowed->m_Health = 80;
  swallowed->m_PendingDamage = 30;
  swallowed->SwallowByBlackHole();
  // Of the 80 points, 30 were already pending, so the loss adds only the remaining 50.
  EXPECT_EQ(logic.GetDamageToEnemies(), 50);
  EXPECT_EQ(swallowed->GetHealth(), 0);
  EXPECT_EQ(swallowed->GetPendingDamage(), 0);
  EXPECT_FALSE(swallowed->IsInPlay());
  EXPECT_FALSE(swallowed->IsCollisionEnabled());
  Vunk* removed = Make(kSoldier, 1, 30.0f, 20.0f);
  removed->RemoveFromPlay();
  EXPECT_EQ(removed->GetHealth(), 0);
  EXPECT_EQ(removed->GetState(), Vunk::kStateIdle);
  EXPECT_FALSE(removed->IsInPlay());
  // Bit 0x2000 is masked out and may be set or clear; all other collision flags must be gone.
  EXPECT_EQ(removed->GetCollisionFlags() & ~0x2000u, 0u);
}

TEST_F(VunkDamageTest, TheCommentaryNamesTheCreature) {
  auto texts = CreateService<TextMan>(CLSID_TextMan);
  AddText("FEText.Comm.MarkedForDeath", "%VunkName% is marked for death!");
  AddText("Com.Vunk.Poisoned", "%VunkName% has been poisoned!");
  Vunk* v = Make(kSoldier, 0, 10.0f, 20.0f);
  v->m_Name = "Boggy";
  v->SetMarkedForDeath(1);
  v->SetPoisoned();
  v->SetPoisoned();  // once only
  EXPECT_EQ(HudLines::Waiting(hud), (std::vector<std::string>{"Boggy is marked for death!", "Boggy has been poisoned!"}));
}

// --- The English tables' texts ------------------------------------------------------------------

TEST(VunkTextsTest, TheEnglishTablesHoldTheCommentaryAndTheNames) {
  EXPECT_NE(TableLine("English.txt", "Com.Vunk.Poisoned").find("%VunkName%"), std::string::npos);
  EXPECT_NE(TableLine("EnglishFE.txt", "FEText.Comm.MarkedForDeath").find("%VunkName%"), std::string::npos);
  const std::string names = TableLine("EnglishFE.txt", "FEText.NewRandomVNames");
  ASSERT_FALSE(names.empty());
  // A name counts only if a comma follows it, so without this last comma the final name could
  // never be drawn.
  EXPECT_EQ(names.back(), ',');
  const size_t count = static_cast<size_t>(std::count(names.begin(), names.end(), ','));
  EXPECT_GE(count, 16u);
  // Every name can be drawn, and none is empty.
  std::set<std::string> drawn;
  for (uint32_t r = 0; r < count; ++r) drawn.insert(PickVunkName(names.c_str(), r).c_str());
  // As many different names as commas: a name listed twice would make the set smaller.
  EXPECT_EQ(drawn.size(), count);
  EXPECT_EQ(drawn.count(""), 0u);
}

TEST(VunkTextsTest, RandomNamesFromTheList) {
  EXPECT_STREQ(PickVunkName("Alf,Bo,", 0).c_str(), "Alf");
  EXPECT_STREQ(PickVunkName("Alf,Bo,", 1).c_str(), "Bo");
  // The number wraps round the count of commas: 3 with two commas gives entry 1.
  EXPECT_STREQ(PickVunkName("Alf,Bo,", 3).c_str(), "Bo");
  // The count is 1 here, so every number leads to entry 0 and "Bo" is out of reach.
  EXPECT_STREQ(PickVunkName("Alf,Bo", 1).c_str(), "Alf");  // one comma: only the first
  EXPECT_STREQ(PickVunkName("Alf,,Bo,", 1).c_str(), ",Bo");
  // With no comma there is no entry to choose, and the fixed name is returned, as it is for the
  // empty list below.
  EXPECT_STREQ(PickVunkName("Nobody", 5).c_str(), "Mr Blank");
  EXPECT_STREQ(PickVunkName("", 0).c_str(), "Mr Blank");
}

}  // namespace
}  // namespace VunkTest
