// The play check's matches, turn by turn: for every turn of seeds 1-20 (the strong character
// against the weak one, as tests/Main/App/Match/play-check plays them) a "stat" line with the
// team, its character, the weapon of the computer's best shot and its planned score, and what the
// turn did to the shooter, its friends and its enemies (health lost, Vunks killed); for every shot
// fired a "fire" line with the planned node, facing, aim and launch point beside where the Vunk
// and its weapon really stood and aimed. Not a check: a tool for looking at how the characters
// play, run on request and summed up by play-stats (beside this file):
//   PlayStats --gtest_filter='Seeds/PlayStats.*/<seed - 1>'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "MatchChild.h"
#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/AI/AIPositionMan.h"
#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"

namespace {

// Highest number of Vunk indices followed in a turn. The match below has two teams of two, well
// inside it; a Vunk at index 16 or above would be missing from the sums.
constexpr uint32_t kMaxWatched = 16;

// One turn's record, filled from the hot seat to the handing over. A shooter of -1 means none was
// seen, and then no stat line is written; a weapon of -1 means the computer had no best shot.
struct TurnWatch {
  int32_t health[kMaxWatched] = {};
  bool alive[kMaxWatched] = {};
  int32_t shooter = -1;
  int32_t weapon = -1;
  float score = 0.0f, hit = 0.0f, victim = 0.0f;
  uint32_t fired = 0;
  bool started = false;
};

// Takes the baseline that the end of the turn is compared with. An empty index, or a Vunk already
// out of play or without health, is stored as not alive, so the later sums skip it and no death is
// counted twice.
void TakeHealth(TurnWatch& w) {
  const VunkMan* vunks = VunkMan::GetInstance();
  for (uint32_t i = 0; i < kMaxWatched; ++i) {
    const Vunk* v = vunks ? vunks->GetVunk(i) : nullptr;
    w.health[i] = v ? v->GetHealth() : 0;
    w.alive[i] = v && v->IsInPlay() && v->GetHealth() > 0;
  }
}

// The observer outlives this call, so it shares ownership of the record and holds copies of the
// note function and the set-up. It relies on the order hot seat, in turn or weapon fired, handing
// over.
void NoteTurns(MatchRunner& runner, const MatchTest::Note& note, const MatchSetUp& s) {
  auto w = std::make_shared<TurnWatch>();
  runner.SetStateObserver([note, w, s](uint32_t state, uint32_t turn) {
    const VunkMan* vunks = VunkMan::GetInstance();
    if (!vunks) return;
    // A new turn wipes the whole record before the baseline is read, so nothing of an earlier
    // turn's shot carries over.
    if (state == BaseTurnLogic::kStateHotSeat) {
      *w = TurnWatch();
      TakeHealth(*w);
      w->started = true;
      return;
    }
    // Passes over states that come before the first hot seat or after a turn has been summed up.
    if (!w->started) return;
    if (state == BaseTurnLogic::kStateInTurn || state == BaseTurnLogic::kStateWeaponFired) {
      const Vunk* me = AIMan::GetCurrentVunk();
      if (me) w->shooter = vunks->FindVunkIndex(me);
      const Shot& best = ShotMan::GetInstance()->BestShot();
      // Without a valid best shot the values noted earlier in the turn stay; otherwise the latest
      // one replaces them.
      if (best.eWeapon >= 0) {
        w->weapon = best.eWeapon;
        w->score = best.fScore;
        w->hit = best.fHitValue;
        w->victim = best.fVictimValue;
      }
      if (state == BaseTurnLogic::kStateWeaponFired) {
        ++w->fired;
        const WeaponMan* weapons = WeaponMan::GetInstance();
        const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
        const ReplayMan* replay = ReplayMan::GetInstance();
        const XVector3 node = AIPositionMan::GetInstance()->GetNodePosition(best.uNodeId);
        char line[320];
        std::snprintf(line, sizeof line,
                      "fire seed %u turn %u weapon %d node %u plan (%.1f,%.1f) dir %d aim %.2f power %.3f start (%.1f,%.1f) "
                      "real (%.1f,%.1f) dir %d aim %.2f power %.3f wpos (%.1f,%.1f) end (%.1f,%.1f) flight %u "
                      "launch (%.1f,%.1f) real launch (%.1f,%.1f)",
                      s.seed, turn, best.eWeapon, best.uNodeId, node.x, node.y, best.Direction, best.fAimAngle, best.fPower,
                      best.vStart.x, best.vStart.y, me ? me->GetPosition().x : 0.0f, me ? me->GetPosition().y : 0.0f,
                      held ? held->GetFacing() : -1, held ? held->GetAimAngle() : 0.0f, held ? held->GetPower() : 0.0f,
                      held ? held->GetPosition().x : 0.0f, held ? held->GetPosition().y : 0.0f, best.vEndPos.x,
                      best.vEndPos.y, best.uFlightTime, best.vLaunchVelocity.x, best.vLaunchVelocity.y,
                      replay ? replay->GetStoredLaunchVelocityX() : 0.0f, replay ? replay->GetStoredLaunchVelocityY() : 0.0f);
        note(line);
      }
      return;
    }
    // The turn is summed up here, once its damage can be compared with the baseline.
    if (state != BaseTurnLogic::kStateTurnHandingOver || w->shooter < 0) return;
    const Vunk* me = vunks->GetVunk(static_cast<uint32_t>(w->shooter));
    const uint32_t team = me ? me->GetTeam() : 0;
    int32_t self = 0, friends = 0, enemies = 0, selfKill = 0, friendKills = 0, enemyKills = 0;
    for (uint32_t i = 0; i < kMaxWatched; ++i) {
      const Vunk* v = vunks->GetVunk(i);
      if (!v || !w->alive[i]) continue;
      // Health below zero counts as zero: a Vunk going from 30 to -20 lost 30, not 50. Health
      // gained makes the loss negative and lowers the sum.
      const int32_t lost = w->health[i] - std::max<int32_t>(0, v->GetHealth());
      // Leaving play counts as a kill whatever health remains, so a kill can come with a loss of
      // 0.
      const bool killed = !(v->IsInPlay() && v->GetHealth() > 0);
      // The shooter is tested before the team, which keeps its own damage out of the friends' sum.
      if (static_cast<int32_t>(i) == w->shooter) {
        self += lost;
        selfKill += killed;
      } else if (v->GetTeam() == team) {
        friends += lost;
        friendKills += killed;
      } else {
        enemies += lost;
        enemyKills += killed;
      }
    }
    char line[256];
    std::snprintf(line, sizeof line,
                  "stat seed %u turn %u team %u control %u vunk %d weapon %d fired %u score %.2f hit %.2f victim %.2f "
                  "self %d friends %d enemies %d selfkill %d friendkills %d enemykills %d",
                  s.seed, turn, team, team < MatchSetUp::kMaxTeams ? s.control[team] : 0, w->shooter, w->weapon,
                  w->fired, w->score, w->hit, w->victim, self, friends, enemies, selfKill, friendKills, enemyKills);
    note(line);
    const ReplayMan* replay = ReplayMan::GetInstance();
    const Shot& best = ShotMan::GetInstance()->BestShot();
    // Compares speeds as vector lengths, so (3, 4) gives 5, and only when this turn fired.
    if (replay && w->fired > 0) {
      std::snprintf(line, sizeof line, "fire seed %u turn %u speeds weapon %d planned %.2f launched %.2f", s.seed, turn,
                    best.eWeapon, std::hypot(best.vLaunchVelocity.x, best.vLaunchVelocity.y),
                    std::hypot(replay->GetStoredLaunchVelocityX(), replay->GetStoredLaunchVelocityY()));
      note(line);
    }
    // Closes the record until the next hot seat, so a repeated handing over writes no second line.
    w->started = false;
  });
}

class PlayStats : public ::testing::TestWithParam<uint32_t> {};

TEST_P(PlayStats, TurnsOfTheStrongAgainstTheWeak) {
  const uint32_t seed = GetParam();
  MatchSetUp s;
  s.teams = 2;
  s.vunks = 2;
  // Odd seeds give control 5 to team 0 and even seeds to team 1, so over seeds 1-20 each side has
  // it ten times.
  s.control[0] = seed % 2 == 1 ? 5 : 4;
  s.control[1] = seed % 2 == 1 ? 4 : 5;
  s.scheme = "Intermediate";
  s.seed = seed;
  s.landSeed = seed;
  s.turns = MatchSetUp::kComputerTurnLimit;
  const MatchTest::ChildRun run =
      MatchTest::RunMatchInChild(s, [s](MatchRunner& runner, const MatchTest::Note& note) { NoteTurns(runner, note, s); });
  ASSERT_TRUE(run.finished);
  for (const std::string& line : run.lines) {
    // Cuts the five characters of "note " off the child's line: "note stat seed 3" is printed as
    // "stat seed 3".
    if (line.rfind("note stat ", 0) == 0 || line.rfind("note fire ", 0) == 0)
      std::printf("%s\n", line.substr(5).c_str());
    else if (line.rfind("result", 0) == 0)
      std::printf("stat seed %u %s\n", seed, line.c_str());
  }
}

// The range leaves out its upper bound, so 21 makes 20 the last seed.
INSTANTIATE_TEST_SUITE_P(Seeds, PlayStats, ::testing::Range(1u, 21u));

}  // namespace
