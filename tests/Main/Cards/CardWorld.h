// The world the effect cards act on: the turn machine's small match (two Vunks on a floor, the
// activity, player and weapon managers with their pooled mines, electromagnets and sentry guns,
// the water, the HUD and card HUD, the base turn logic) with its camera made and its crate
// manager's 65 crates, and the effect cards made by class id, played for a team.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Cards/EffectCards.h"
#include "VunksVUD/Cards/BonusWeaponPicker.h"
#include "Support/ScriptedSetWind.h"
#include "VunksVUD/World/Crate.h"

// The bonus-weapon card's picker as a case scripts it, installed through the card's picker hook
// by Reset: one picker, open from the card's Open until a confirmed answer, and the count of
// opens.
class ScriptedBonusWeaponPicker : public IBonusWeaponPicker {
 public:
  // Null while the picker is not open.
  static ScriptedBonusWeaponPicker* GetInstance() { return Screen().m_Open ? &Screen() : nullptr; }
  void Open(uint32_t team, const BonusWeaponResultPtr& result) override {
    if (m_Open) return;
    m_Open = true;
    m_Team = team;
    m_Result = result;
    ++m_Pushes;
  }
  bool IsOpen() const override { return m_Open; }
  // The weapon picked and the confirmation answered: a yes writes it and closes the picker.
  void Confirm(int32_t weapon, bool yes) {
    if (!yes) return;
    if (m_Result) m_Result->weapon = weapon;
    m_Result.reset();
    m_Open = false;
  }
  // Closed without a weapon (as a picker that could not show its grid closes).
  void CloseWithoutWeapon() {
    m_Result.reset();
    m_Open = false;
  }
  uint32_t GetTeam() const { return m_Team; }
  uint32_t GetPushCount() const { return m_Pushes; }
  // Closed, its count cleared and installed as the card's picker (between cases).
  static void Reset() {
    Screen() = ScriptedBonusWeaponPicker();
    IBonusWeaponPicker::Install(&Screen());
  }
  // No picker installed at all.
  static void Uninstall() {
    Screen() = ScriptedBonusWeaponPicker();
    IBonusWeaponPicker::Install(nullptr);
  }
  static ScriptedBonusWeaponPicker& Screen() {
    static ScriptedBonusWeaponPicker picker;
    return picker;
  }

 private:
  bool m_Open = false;
  uint32_t m_Team = 0;
  BonusWeaponResultPtr m_Result;
  uint32_t m_Pushes = 0;
};

namespace CardsTest {

// A run of calls of a card's step that found the same step field, and how many.
struct StepRun {
  int32_t step;
  uint32_t calls;
  bool operator==(const StepRun& o) const { return step == o.step && calls == o.calls; }
};

inline std::ostream& operator<<(std::ostream& os, const std::vector<StepRun>& runs) {
  for (const StepRun& r : runs) os << "(" << r.step << " x" << r.calls << ")";
  return os;
}

// A card of class T made by class id, initialised and played for team as the card of index.
template <class T>
ZelPtr<T> PlayedCard(const _ZELGUID& clsid, int32_t index, int32_t team = 0) {
  ZelPtr<T> card = MatchTest::MakeTask<T>(clsid);
  card->SetCardIndex(index);
  card->SetTeam(team);
  card->Initialize();
  card->PlayCard();
  return card;
}

class CardWorld : public MatchTest::MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    if (makeCamera) cameras.Initialize();
    crates->Initialize();
    ScriptedSetWind::Reset();
    ScriptedBonusWeaponPicker::Reset();
  }
  void TearDown() override {
    ScriptedSetWind::Reset();
    ScriptedBonusWeaponPicker::Uninstall();
    MatchWorld::TearDown();
  }

  template <class T>
  ZelPtr<T> Played(const _ZELGUID& clsid, int32_t index, int32_t team = 0) {
    return PlayedCard<T>(clsid, index, team);
  }

  // The game clock moves on by a tick and the world with it: the water, the crates and the two
  // Vunks. The turn logic stands where it is (its card phase, which the case plays itself).
  void Tick() {
    now += 20;
    SetTime(now);
    water.LogicUpdate(now);
    crates->LogicUpdate(now);
    for (uint32_t kind = 0; kind < CrateMan::kKinds; ++kind)
      for (uint32_t i = 0; i < CrateMan::kPerKind; ++i)
        if (Crate* c = crates->GetCrate(kind, i); c && c->IsInUse()) c->LogicUpdate(now);
    for (Vunk* v : {first, second}) v->LogicUpdate(now);
  }

  // Calls step once per tick (the tick after each call) until it answers true or max calls;
  // the step field seen before each call, as runs of (step, calls).
  template <class Card, class Step>
  std::vector<StepRun> Trace(Card& card, Step step, uint32_t max = 2000) {
    std::vector<StepRun> runs;
    for (uint32_t i = 0; i < max; ++i) {
      const int32_t at = card.GetStep();
      if (runs.empty() || runs.back().step != at)
        runs.push_back({at, 1});
      else
        ++runs.back().calls;
      const bool done = step(card);
      Tick();
      if (done) break;
    }
    return runs;
  }
  static bool EndStep(BaseCard& c) { return c.ProcessEndOfTurn(); }
  static bool StartStep(BaseCard& c) { return c.ProcessStartOfTurn(); }

  Camera& Cam() { return *cameras.GetCamera(); }
  // The Vunk out of the match: health 0, out of play.
  void Kill(Vunk* v) {
    v->m_Health = 0;
    v->SetInPlay(false);
  }

  bool makeCamera = true;
};

}  // namespace CardsTest
