// The cards of a match: a hook walk over a full played list of 40 cards, and one tick of the
// 188 card objects' updates, each beside a plain loop of as many virtual calls in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "CreatureBench.h"
#include "VunksVUD/Cards/CardsClasses.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/BaseEntity.h"

namespace {

using CreatureBench::Make;

struct Cards {
  Cards() {
    man = Make<CardsMan>(CLSID_CardsMan);
    man->Initialize();
    // Ten cards of each team's hand, every one played: 40 entries in play.
    for (uint32_t team = 0; team < 4; ++team) {
      int32_t hand[CardsMan::kHandSize];
      for (uint32_t i = 0; i < CardsMan::kHandSize; ++i) hand[i] = static_cast<int32_t>(1 + i + 10 * (team % 4));
      man->SetHand(team, hand);
      man->StartTurn();
      for (int32_t card : hand)
        if (card < static_cast<int32_t>(kNumCardIds)) man->SetCardUsed(card, team);
    }
    for (uint32_t i = 0; i < man->GetNumPlayedCards(); ++i)
      if (BaseCard* card = man->GetPlayedCard(i)) {
        card->SetActive(true);
        card->SetFinished(false);
      }
    for (uint32_t i = 0; i < 188; ++i) plain.push_back(ZelPtr<TaskObject>(Make<BaseEntity>(CLSID_BaseEntity).Get()));
  }
  ZelPtr<CardsMan> man;
  std::vector<ZelPtr<TaskObject>> plain;
};

Cards& GetCards() {
  static Cards cards;
  return cards;
}

void BM_DamageHookWalkOver40Cards(benchmark::State& state) {
  Cards& c = GetCards();
  for (auto _ : state) {
    int32_t amount = 25;
    ForEachTeamCardInPlay(BaseCard::kAnyTeam, [&](BaseCard& card) { card.ApplyDamageDeltMod(amount); });
    benchmark::DoNotOptimize(amount);
  }
  state.counters["cards"] = static_cast<double>(c.man->GetNumPlayedCards());
}
BENCHMARK(BM_DamageHookWalkOver40Cards);

// The reference: as many plain virtual calls (two a card: the receiver question and the hook).
void BM_PlainVirtualCalls80(benchmark::State& state) {
  Cards& c = GetCards();
  for (auto _ : state)
    for (uint32_t i = 0; i < 80; ++i) benchmark::DoNotOptimize(c.plain[i]->GetUpdateType());
}
BENCHMARK(BM_PlainVirtualCalls80);

void BM_CardObjectsTick(benchmark::State& state) {
  Cards& c = GetCards();
  uint32_t now = 1000;
  for (auto _ : state) {
    now += 20;
    for (uint32_t team = 0; team < 4; ++team)
      for (uint32_t card = 0; card < kNumCardIds; ++card) benchmark::DoNotOptimize(c.man->GetCard(card, team)->LogicUpdate(now));
  }
}
BENCHMARK(BM_CardObjectsTick);

// The reference: 188 plain virtual task updates.
void BM_PlainVirtualUpdates188(benchmark::State& state) {
  Cards& c = GetCards();
  uint32_t now = 1000;
  for (auto _ : state) {
    now += 20;
    for (const ZelPtr<TaskObject>& t : c.plain) benchmark::DoNotOptimize(t->LogicUpdate(now));
  }
}
BENCHMARK(BM_PlainVirtualUpdates188);

}  // namespace

int main(int argc, char** argv) { return CreatureBench::Run(argc, argv, {&RegisterCardsClasses}); }
