// The weapon manager in the headless match: its 208 entities in their order, pools and names;
// the first-free and recycling pools; the current round; the fuse option; whether a weapon may
// be used; the weapon's progress; what the input translator reads; the test-shot stepper; and
// the entity ids of its bodies.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Support/HudLines.h"
#include "MatchFixture.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Weapons/BazookaRound.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/SheepRound.h"
#include "VunksVUD/Weapons/StrikePlane.h"

namespace {

using MatchTest::Match;
using MatchTest::MatchWorld;

// The entity at an index of the pool table: the flames (173-202) are bodies of their own.
const TaskObject* Pooled(const Match& m, uint32_t i) {
  // Pool indices in the flame range are turned into flame indices by subtracting the range's
  // start, with the end excluded: 173 becomes GetFlame(0), 202 becomes GetFlame(29), and 203 goes
  // on to GetPoolEntity.
  const uint32_t flames = WeaponMan::kFlamePool.first;
  if (i >= flames && i < flames + WeaponMan::kFlamePool.count) return m.weapons->GetFlame(i - flames);
  return m.weapons->GetPoolEntity(i);
}

// One child of the manager, seen or expected. Both members are std::string, so the comparison in
// the order test is by content and not by pointer.
struct Entity {
  std::string cls;
  std::string name;
};

// The children of the manager in their order: (class, count, name; "#" for the index).
std::vector<Entity> ExpectedChildren() {
  // The counts add up to 211 children. Taking away the three sound objects leaves 208: the held
  // weapon, 206 rounds, guns and flames, and the strike plane. The order is that of the child
  // list, which is not the order of the pool table: Dynamite comes late here but has pool index
  // 22.
  const struct {
    const char* cls;
    uint32_t count;
    const char* name;
  } order[] = {
      {"Weapon", 1, ""},
      {"ClusterRound", 11, "ClusterBomb #"},
      {"BananaRound", 11, "BananaBomb #"},
      {"MineRound", 64, "Mine #"},
      {"AirStrikeRound", 5, "AirStrike #"},
      {"Flame", 30, "Flame #"},
      {"ArmageddonRound", 21, "Armageddon #"},
      {"GasStrikeRound", 5, "GasStrike #"},
      {"NapalmStrikeRound", 5, "NapalmStrike #"},
      {"ElectromagnetRound", 12, "Electromagnet #"},
      {"SentryGun", 8, "SentryGun #"},
      {"PipeBombRound", 5, "PipeBomb #"},
      {"BlackholeRound", 4, "BlackHole"},
      {"BazookaRound", 1, "Bazooka"},
      {"HomingRound", 1, "HomingMissile"},
      {"HomingPigeonRound", 1, "HomingPigeon"},
      {"GrenadeRound", 1, "Grenade"},
      {"DynamiteRound", 1, "Dynamite"},
      {"ShotgunRound", 1, "Shotgun"},
      {"UziRound", 1, "Uzi"},
      {"FirePunchRound", 1, "FirePunch"},
      {"DragonBallRound", 1, "DragonBall"},
      {"ProdRound", 1, "Prod"},
      {"BlowTorchRound", 1, "BlowTorch"},
      {"SheepRound", 1, "Sheep"},
      {"BuffaloRound", 1, "BuffaloOfLies"},
      {"KamikazeRound", 1, "Kamikaze"},
      {"HolyHandGrenadeRound", 1, "HolyHandGrenade"},
      {"BaseballBatRound", 1, "BaseballBat"},
      {"ConcreteDonkeyRound", 1, "ConcreteDonkey"},
      {"BunkerBusterRound", 1, "BunkerBuster"},
      {"PetrolBombRound", 1, "PetrolBomb"},
      {"GasPumpRound", 1, "GasPump"},
      {"EarthquakeRound", 1, "Earthquake"},
      {"BoomerangRound", 1, "Boomerang"},
      {"OldWomanRound", 1, "OldWoman"},
      {"BoggyBRound", 1, "BoggyB"},
      {"NorasVirusRound", 1, "NorasVirus"},
      {"RandomSound", 1, ""},
      {"BaseSound", 2, ""},
      {"StrikePlane", 1, ""},
  };
  // Each row is expanded into count entries, so the position in the result is the position
  // expected in the child list.
  std::vector<Entity> out;
  for (const auto& o : order)
    for (uint32_t i = 0; i < o.count; ++i) {
      std::string name = o.name;
      // Only rows with a '#' get a number, counted from 0 within the row: the last of "Mine #"
      // becomes "Mine 63". The four black holes have no '#' and so share one name.
      if (const size_t hash = name.find('#'); hash != std::string::npos) name.replace(hash, 1, std::to_string(i));
      out.push_back({o.cls, name});
    }
  return out;
}

// Walks the sibling list once to collect class and name, then compares it entry by entry with the
// expected list. An entity created out of turn shows up as a mismatch from its index onwards.
TEST_F(MatchWorld, TheManagersEntitiesInTheirOrderWithTheirNames) {
  Match& m = M();
  std::vector<Entity> children;
  uint32_t entities = 0;
  for (TaskObject* c = m.weapons->GetFirstChild(); c; c = c->GetNextSibling()) {
    const CollidableEntity* body = dynamic_cast<const CollidableEntity*>(c);
    // Children that are not collidable have no entity name to read, so they are recorded with an
    // empty one, which is also what the table holds for the weapon and the sounds.
    children.push_back({c->GetClass()->GetName(), body ? body->GetName().c_str() : ""});
    // The conditional covers the whole "or", so a child adds at most 1. The held weapon is not a
    // collidable body and needs its own cast to be counted.
    entities += body || dynamic_cast<Weapon*>(c) ? 1 : 0;
  }
  const std::vector<Entity> expected = ExpectedChildren();
  // A fatal check, because the loop below indexes both lists by the expected size.
  ASSERT_EQ(children.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(children[i].cls, expected[i].cls) << i;
    // The plane is checked by class only; the empty name in its row is a filler and not an
    // expectation.
    if (expected[i].cls != "StrikePlane") {
      EXPECT_EQ(children[i].name, expected[i].name) << i;
    }
  }
  EXPECT_EQ(entities, WeaponMan::kNumEntities);
  // Every pooled entity waits paused; the plane does not.
  for (uint32_t i = 0; i < WeaponMan::kPoolSize; ++i) EXPECT_TRUE(Pooled(m, i)->IsPaused()) << i;
  // The plane is reached through its own getter, since it has no index in the pool table.
  EXPECT_FALSE(m.weapons->GetStrikePlane()->IsPaused());
}

// The table gives the first index and length of each range. Each row starts where the one before
// ends: 0-10 cluster, 11-21 banana, 22 dynamite, and so on to the flames at 173-202. The bazooka,
// homing and grenade rounds are absent, as they are not part of this table. Moving a range breaks
// the checks here even if the child order is kept.
TEST_F(MatchWorld, EveryPooledEntityStandsAtItsIndexOfThePoolTable) {
  Match& m = M();
  const struct {
    uint32_t first, count;
    const char* cls;
  } table[] = {{0, 11, "ClusterRound"},         {11, 11, "BananaRound"},       {22, 1, "DynamiteRound"},
               {23, 5, "AirStrikeRound"},       {28, 5, "GasStrikeRound"},     {33, 21, "ArmageddonRound"},
               {54, 5, "NapalmStrikeRound"},    {59, 12, "ElectromagnetRound"}, {71, 8, "SentryGun"},
               {79, 1, "BoomerangRound"},       {80, 1, "ShotgunRound"},       {81, 1, "UziRound"},
               {82, 1, "FirePunchRound"},       {83, 1, "DragonBallRound"},    {84, 1, "ProdRound"},
               {85, 1, "BlowTorchRound"},       {86, 64, "MineRound"},         {150, 1, "SheepRound"},
               {151, 1, "KamikazeRound"},       {152, 1, "HolyHandGrenadeRound"}, {153, 1, "BaseballBatRound"},
               {154, 1, "BuffaloRound"},        {155, 1, "ConcreteDonkeyRound"}, {156, 1, "BunkerBusterRound"},
               {157, 1, "PetrolBombRound"},     {158, 1, "GasPumpRound"},      {159, 1, "EarthquakeRound"},
               {160, 1, "OldWomanRound"},       {161, 4, "BlackholeRound"},    {165, 5, "PipeBombRound"},
               {170, 1, "NorasVirusRound"},     {171, 1, "BoggyBRound"},       {172, 1, "HomingPigeonRound"},
               {173, 30, "Flame"}};
  // Counts the indices visited, so that a pool enlarged without a new row here fails the
  // comparison with kPoolSize.
  uint32_t covered = 0;
  for (const auto& t : table)
    for (uint32_t i = t.first; i < t.first + t.count; ++i) {
      // Fatal, because the next line calls through the pointer.
      ASSERT_NE(Pooled(m, i), nullptr) << i;
      EXPECT_STREQ(const_cast<TaskObject*>(Pooled(m, i))->GetClass()->GetName(), t.cls) << i;
      ++covered;
    }
  EXPECT_EQ(covered, WeaponMan::kPoolSize);
  // The pool size is the first index past the end, and asking for it gives null.
  EXPECT_EQ(m.weapons->GetPoolEntity(WeaponMan::kPoolSize), nullptr);
  // Mine 63 is pool index 86 + 63 = 149. Mine 64 would be index 150, which exists but holds the
  // sheep, so GetMine has to check against its own pool's length and not the table's.
  EXPECT_EQ(m.weapons->GetMine(63), m.weapons->GetPoolEntity(149));
  EXPECT_EQ(m.weapons->GetMine(64), nullptr);
  // The last gun of eight: 71 + 7 = 78.
  EXPECT_EQ(m.weapons->GetSentryGun(7), m.weapons->GetPoolEntity(78));
}

// Gathers the ids of the bodies and of the live explosions in one set. A set drops duplicates, so
// its final size shows that no two of them share an id.
TEST_F(MatchWorld, TheBodiesTakeEntityIdsWithoutExhaustingTheTable) {
  Match& m = M();
  std::set<uint32_t> ids;
  for (TaskObject* c = m.weapons->GetFirstChild(); c; c = c->GetNextSibling())
    if (const CollidableEntity* body = dynamic_cast<const CollidableEntity*>(c)) {
      EXPECT_NE(body->GetEntityIdRecord().id, kNoEntityId);
      ids.insert(body->GetEntityIdRecord().id);
    }
  // The explosion slots draw from the same id table as the bodies, so they have to be counted
  // together with them.
  for (uint32_t i = 0; i < ExplosionMan::kMaxLive; ++i) {
    EXPECT_NE(m.explosions->GetLive(i).entityId, kNoEntityId);
    ids.insert(m.explosions->GetLive(i).entityId);
  }
  // 207 collidable children and 80 explosion slots make 287. One id used twice would give 286.
  EXPECT_EQ(ids.size(), 207u + 80u);
  // Strictly less, so at least one slot is still free after everything in the match has been
  // created.
  EXPECT_LT(EntityIdTable::GetLiveCount(), kEntityIdSlots);
}

// Fills the mine pool, then asks for one more. Unlike the napalm pool, this one gives up a mine in
// use instead of returning null.
TEST_F(MatchWorld, ASixtyFifthMineTakesOverTheEarliestLaid) {
  Match& m = M();
  for (uint32_t i = 0; i < WeaponMan::kMinePool.count; ++i) {
    Round* mine = m.weapons->TakeMine();
    // While idle mines remain they are handed out in index order. The launch further down in the
    // loop is what makes each one count as active.
    ASSERT_EQ(mine, m.weapons->GetMine(i));
    EXPECT_FALSE(mine->IsPaused());
    // Mines 10 and 20 are laid first, at the same time.
    const uint32_t stamp = i == 10 || i == 20 ? 100 : 1000 + i;
    // The other mines get 1000 to 1063, so the earliest is neither the first in the pool nor the
    // last one taken. Giving 100 to two mines also tests how a tie is settled.
    mine->ResetRound(stamp, XVector3{1.0f + i * 0.5f, 20.0f, 0.0f}, 0, false, false);
  }
  EXPECT_EQ(m.weapons->CountActiveMines(), 64u);
  Round* taken = m.weapons->TakeMine();
  EXPECT_EQ(taken, m.weapons->GetMine(10));  // the lower index of the two
  EXPECT_FALSE(taken->IsActive());           // finished, to be launched again
  // The mine taken over is no longer active, so 64 drops to 63 until the caller launches it with
  // ResetRound.
  EXPECT_EQ(m.weapons->CountActiveMines(), 63u);
}

// Launches all five napalm rounds and asks for a sixth. This pool does not recycle, so a caller
// must be ready for null.
TEST_F(MatchWorld, ASixthNapalmRoundWhileFiveFlyIsNotThere) {
  Match& m = M();
  for (uint32_t i = 0; i < 5; ++i) {
    Round* r = m.weapons->GetFreeNapalmStrikeRound();
    ASSERT_EQ(r, m.weapons->GetNapalmStrikeRound(i));
    // Without the launch the round would still be free, and the next call could return the same
    // one again.
    r->ResetRound(m.Now(), XVector3{10.0f + i, 28.0f, 0.0f}, 0, false, false);
  }
  EXPECT_EQ(m.weapons->GetFreeNapalmStrikeRound(), nullptr);
  // One pool running out does not touch another: the cluster pool still offers its first round.
  EXPECT_EQ(m.weapons->GetFreeClusterRound(), m.weapons->GetClusterRound(0));
}

// Checks which round object each weapon is given, and then which launches change the current
// round.
TEST_F(MatchWorld, WhichRoundAWeaponGetsAndWhichIsCurrent) {
  Match& m = M();
  WeaponMan& w = *m.weapons;
  struct Case {
    int32_t weapon;
    Round* expected;
  };
  // Several weapons share the bazooka round, among them the air strike, the sentry gun and the
  // rope, while the parachute gets none. Nothing is launched in this loop, so the pooled weapons
  // answer with their first member each time.
  for (const Case c : {Case{kWeaponBazooka, w.GetBazookaRound()}, Case{kWeaponHomingMissile, w.GetHomingRound()},
                       Case{kWeaponClusterBomb, w.GetClusterRound(0)}, Case{kWeaponDynamite, w.GetPoolEntity(22)},
                       Case{kWeaponConcreteDonkey, w.GetBazookaRound()}, Case{kWeaponAirStrike, w.GetBazookaRound()},
                       Case{kWeaponSentryGun, w.GetBazookaRound()}, Case{kWeaponParachute, nullptr},
                       Case{kWeaponHomingPigeon, w.GetPoolEntity(172)}, Case{kWeaponPipeBomb, w.GetPipeBomb(0)},
                       Case{kWeaponRope, w.GetBazookaRound()}})
    EXPECT_EQ(w.TakeRoundForWeapon(c.weapon), c.expected) << c.weapon;
  SheepRound* sheep = static_cast<SheepRound*>(w.GetPoolEntity(WeaponMan::kSheep));
  // Both sheep weapons use one object, and taking it sets its kind. The super sheep is taken
  // first, so the second call has to clear the mark left by the first.
  EXPECT_EQ(w.TakeRoundForWeapon(kWeaponSuperSheep), sheep);
  EXPECT_TRUE(sheep->IsSuper());
  EXPECT_EQ(w.TakeRoundForWeapon(kWeaponSheep), sheep);
  EXPECT_FALSE(sheep->IsSuper());

  // A real launch makes a round current; a pooled one by its index in the pool.
  Round* bomblet = w.GetClusterRound(3);
  // Launching cluster round 3 is enough to make it current, though it was never taken through
  // TakeRoundForWeapon.
  bomblet->ResetRound(m.Now(), XVector3{30.0f, 25.0f, 0.0f}, 0, false, false);
  EXPECT_EQ(w.GetCurrentRound(), bomblet);
  // Finishing the current round leaves none current; the manager does not fall back to an earlier
  // one.
  bomblet->Finish();
  EXPECT_EQ(w.GetCurrentRound(), nullptr);
  SentryGun* gun = w.TakeSentryGun();
  // A placed gun is active but does not become the current round, so being active does not imply
  // being current.
  gun->Place(m.Now(), XVector3{30.0f, 25.0f, 0.0f}, true, nullptr);
  EXPECT_TRUE(gun->IsActive());
  EXPECT_EQ(w.GetCurrentRound(), nullptr);
}

// The argument 0 means "next value" and any other argument tried here is an explicit fuse.
// Starting from 3, four steps give 4 and 5, wrap to 1 and end at 2.
TEST_F(MatchWorld, TheFuseOptionCyclesOneToFiveAndIsAnnounced) {
  Match& m = M();
  m.soldier->SetWeapon(kWeaponGrenade);
  m.weapons->SetPlayerFuse(3);
  std::vector<int32_t> fuses;
  for (int i = 0; i < 4; ++i) {
    m.weapons->CycleWeaponOption(0);
    fuses.push_back(m.weapons->GetPlayerFuse());
  }
  EXPECT_EQ(fuses, (std::vector<int32_t>{4, 5, 1, 2}));
  // The option is kept in two places, the manager and the soldier, and the two have to agree after
  // a change.
  EXPECT_EQ(m.soldier->GetFuseSetting(), 2u);
  EXPECT_EQ(HudLines::Last(m.hud), "Com.Fuse2");
  for (const uint32_t value : {4u, 6u, 9u}) {
    m.weapons->CycleWeaponOption(value);
    // Explicit values above five fall back to 1: 4 stays 4, while 6 and 9 both give 1.
    EXPECT_EQ(m.weapons->GetPlayerFuse(), value >= 6 ? 1 : static_cast<int32_t>(value)) << value;
  }
  // A weapon without a fuse setting changes nothing.
  m.soldier->SetWeapon(kWeaponBazooka);
  m.weapons->CycleWeaponOption(0);
  // The loop above ended with 9, which left the fuse at 1. A step taken by the bazooka would have
  // made it 2.
  EXPECT_EQ(m.weapons->GetPlayerFuse(), 1);
}

// The mode starts at 0 (attract), so the first step gives 1 (repel) and the second returns to 0,
// each with its own HUD line.
TEST_F(MatchWorld, TheMagnetOptionTogglesAttractAndRepel) {
  Match& m = M();
  m.soldier->SetWeapon(kWeaponElectromagnet);
  // The element is shown first, so that the later check can tell that changing the mode hides it.
  m.hud.ShowElement(3);
  m.weapons->CycleWeaponOption(0);
  EXPECT_EQ(m.weapons->GetMagnetMode(), 1u);
  EXPECT_EQ(HudLines::Last(m.hud), "Com.MagnetMode.Repel");
  EXPECT_FALSE(m.hud.IsElementShown(3));
  m.weapons->CycleWeaponOption(0);
  EXPECT_EQ(m.weapons->GetMagnetMode(), 0u);
  EXPECT_EQ(HudLines::Last(m.hud), "Com.MagnetMode.Attract");
  m.weapons->CycleWeaponOption(2);  // an explicit value does not toggle
  EXPECT_EQ(m.weapons->GetMagnetMode(), 0u);
}

// A card that forbids one weapon.
class ProhibitingCard : public BaseCard {
 public:
  // Answers true for the grenade alone, so the same card also shows that other weapons stay
  // available while it is in play.
  bool DoesProhibitWeaponUtility(uint32_t weapon) override { return weapon == kWeaponGrenade; }
};

TEST_F(MatchWorld, WhetherAWeaponMayBeUsed) {
  Match& m = M();
  WeaponMan& w = *m.weapons;
  EXPECT_TRUE(w.IsWeaponAvailable(kWeaponBazooka, false));
  ProhibitingCard card;  // played for the rest of the case
  m.cards.PlayObject(card, kCardSocialEngineering, 0);
  // The capture encloses a single call, so the comparison also proves that a refusal logs exactly
  // one line.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(w.IsWeaponAvailable(kWeaponGrenade, false));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** CardsMan: FEText.SocialEngineeringName card prohibits use of Grenade\n");
  EXPECT_TRUE(w.IsWeaponAvailable(kWeaponClusterBomb, false));
  // No ammunition left, or no turn logic to ask.
  m.logic.ammo[0][kWeaponDynamite] = 0;
  EXPECT_FALSE(w.IsWeaponAvailable(kWeaponDynamite, false));
  // The same weapon with ammunition again, to show that the empty stock alone caused the refusal.
  m.logic.ammo[0][kWeaponDynamite] = 2;
  EXPECT_TRUE(w.IsWeaponAvailable(kWeaponDynamite, false));
}

// Each row is run in a match of its own, since the delay is read when the manager initialises and
// cannot be changed afterwards through the scheme.
TEST(WeaponAvailabilityTest, TheSchemesDelayTheCavernAndThePerTurnUtilities) {
  struct Case {
    const char* what;
    uint32_t delay, turns;
    bool ignoreDelay, cavern;
    int32_t weapon;
    uint32_t flagsA, mainState;
    bool available;
  };
  // A delay must be smaller than the turns taken: 2 against 3 passes, 3 against 3 does not, unless
  // the delay is ignored. The two utility flags are separate: 0x4000000 stops the jet pack but
  // leaves the rope usable, and 0x2000000 stops the rope.
  const Case cases[] = {
      {"delay below the turns", 2, 3, false, false, kWeaponBazooka, 0, 0, true},
      {"delay equal to the turns", 3, 3, false, false, kWeaponBazooka, 0, 0, false},
      {"delay ignored", 3, 3, true, false, kWeaponBazooka, 0, 0, true},
      {"cavern, weapon allowed", 0, 3, false, true, kWeaponBazooka, 0, 0, true},
      {"cavern, no air strikes", 0, 3, false, true, kWeaponAirStrike, 0, 0, false},
      {"rope used this turn", 0, 3, false, false, kWeaponRope, 0x2000000, 0, false},
      {"rope in the retreat time", 0, 3, false, false, kWeaponRope, 0, 9, false},
      {"rope", 0, 3, false, false, kWeaponRope, 0x4000000, 0, true},
      {"jet pack used this turn", 0, 3, false, false, kWeaponJetPack, 0x4000000, 0, false},
  };
  for (const Case& c : cases) {
    // The delays are the scheme's, which the manager copies when it initialises.
    Match m({}, {{c.weapon, c.delay}});
    // Confirms that the delay reached the manager, so that a failure further down is about the
    // decision and not the set-up.
    EXPECT_EQ(m.weapons->GetTurnDelay(c.weapon), c.delay);
    m.teams.SetNumTurnsTaken(0, c.turns);
    if (c.cavern) m.Land().SetClosed(true);
    // The flag is added to those the soldier already has, because overwriting them would change
    // more than the case is about.
    m.soldier->SetFlagsA(m.soldier->GetFlagsA() | c.flagsA);
    m.logic.SetMainState(c.mainState);
    EXPECT_EQ(m.weapons->IsWeaponAvailable(c.weapon, c.ignoreDelay), c.available) << c.what;
  }
}

// The concrete donkey is refused at zero ammunition, allowed once the golden flag is set, and
// refused again while the weapon panel is open. The ammunition stays at 0 throughout, so the flags
// alone decide.
TEST_F(MatchWorld, TheZozodoVavozuNeedsNoAmmunition) {
  Match& m = M();
  m.logic.ammo[0][kWeaponConcreteDonkey] = 0;
  EXPECT_FALSE(m.weapons->IsWeaponAvailable(kWeaponConcreteDonkey, false));
  m.logic.golden = true;
  EXPECT_TRUE(m.weapons->IsWeaponAvailable(kWeaponConcreteDonkey, false));
  m.logic.SetFlag(BaseTurnLogic::kFlagWeaponPanelOpen);
  EXPECT_FALSE(m.weapons->IsWeaponAvailable(kWeaponConcreteDonkey, false));
}

// The cases pair a weapon with different states to show that the state decides: the homing missile
// works when idle but not with the jet pack, and the teleport works when idle but not in the air.
TEST_F(MatchWorld, AVunksStateDecidesWhichWeaponsItCanUse) {
  Match& m = M();
  struct Case {
    uint32_t state;
    int32_t weapon;
    bool usable;
  };
  for (const Case c : {Case{Vunk::kStateIdle, kWeaponHomingMissile, true},
                       Case{Vunk::kStateJetPack, kWeaponHomingMissile, false}, Case{Vunk::kStateJetPack, kWeaponGrenade, true},
                       Case{Vunk::kStateNinjaRope, kWeaponMine, true}, Case{Vunk::kStateNinjaRope, kWeaponShotgun, false},
                       Case{Vunk::kStateParachute, kWeaponDynamite, true}, Case{Vunk::kStateJumping, kWeaponBazooka, false},
                       Case{Vunk::kStateHurt, kWeaponGirder, false}, Case{Vunk::kStateAirborne, kWeaponTeleport, false},
                       Case{Vunk::kStateIdle, kWeaponTeleport, true}}) {
    // The state is set directly and no tick follows, so the answer depends on this state and not
    // on any movement.
    m.soldier->SetState(c.state);
    EXPECT_EQ(m.weapons->CanUseWeapon(c.weapon), c.usable) << c.state << " " << c.weapon;
  }
}

// Follows the use state through its three values: 0 with nothing in use, 1 with a weapon held, 2
// while it is charging.
TEST_F(MatchWorld, TheInputTranslatorReadsTheHeldWeaponsStateAndUtilityShot) {
  Match& m = M();
  EXPECT_EQ(m.weapons->GetCurrentWeaponUseState(), 0u);
  // A power-up time of half a second keeps the grenade charging after the single tick below.
  m.Params(kWeaponGrenade).fPowerUpTime = 0.5f;
  Weapon& w = m.Hold(kWeaponGrenade, 30.0f, 25.0f, Weapon::kFacingRight, 0.0f);
  EXPECT_EQ(m.weapons->GetCurrentWeaponUseState(), 1u);
  w.SetFireButton(true);
  m.Tick();
  EXPECT_EQ(m.weapons->GetCurrentWeaponUseState(), 2u);
  EXPECT_FALSE(m.weapons->HasCurrentWeaponFiredFromUtility());
  w.SetFireButton(false);
  w.SetFireButtonOnJetPack(true);  // the grenade can be dropped from the jet pack
  EXPECT_TRUE(m.weapons->HasCurrentWeaponFiredFromUtility());
  EXPECT_EQ(w.GetAimAngle(), 0.0f);
  // Selecting a weapon while charging must not reset it. If it did, the utility shot set above
  // would be lost and the next check would fail.
  m.weapons->SelectWeapon(kWeaponGrenade, 0);  // refused while charging
  EXPECT_TRUE(m.weapons->HasCurrentWeaponFiredFromUtility());
}

// Steps a simulated grenade to its end and checks what the record gathered, then that the
// simulation left the manager and the held weapon as they were.
TEST_F(MatchWorld, ATestShotRecordsItsEndHitsAndBounces) {
  Match& m = M();
  m.Params(kWeaponGrenade).Round.fFuseTime = 3.0f;
  m.Block(0, 20, 0);  // walls: the grenade bounces about until its fuse
  m.Block(236, 256, 0);
  ShotTestRecord record;
  record.weapon = kWeaponGrenade;
  record.start = XVector3{30.0f, 20.0f, 0.0f};
  record.aimAngle = 45.0f;
  record.power = 0.6f;
  record.direction = Weapon::kFacingRight;
  // The record's fuse of 2 s takes precedence over the 3 s in the weapon's parameters; the step
  // count below tells them apart.
  record.fuse = 2;
  bool done = false;
  uint32_t steps = 0;
  // The increment still runs after the step that finishes, so steps is the number of calls made.
  // The limit of 500 keeps a shot that never ends from hanging the test.
  for (; steps < 500 && !done; ++steps) done = m.weapons->StepTestShot(record);
  ASSERT_TRUE(done);
  // With 20 ms a step this is 100 steps to reach 2000 ms and one more, 101 in all, so elapsed is
  // 2020.
  EXPECT_EQ(steps, 2000u / 20u + 1u);  // the record's fuse of 2 s
  EXPECT_EQ(record.elapsed, steps * 20);
  EXPECT_GT(record.pathLength, 0.0f);
  EXPECT_GE(record.bounces, 1u);
  // A bounce counts only once the round has come 50 units of |dx| + |dy| since the last one.
  EXPECT_LE(static_cast<float>(record.bounces) * 50.0f, record.pathLength);
  uint32_t hits = 0;
  // Unused places in the hit list are null, so only the non-null ones count as hits.
  for (CollidableEntity* e : record.hits) hits += e ? 1 : 0;
  EXPECT_LE(hits, ShotTestRecord::kMaxHits);
  EXPECT_EQ(m.weapons->GetSimulationRound(), nullptr);
  EXPECT_EQ(m.weapons->GetSimulationWeapon(), -1);
  EXPECT_FALSE(m.weapons->IsTargetSet());
  EXPECT_EQ(m.HeldWeapon().GetFacing(), Weapon::kFacingLeft);  // the held weapon as it was
}

// Runs each kind of strike in a fresh match, so that rounds left from one cannot hold up the next.
TEST_F(MatchWorld, AStrikeTestShotEndsAfterItsFifthRound) {
  for (const int32_t weapon : {kWeaponAirStrike, kWeaponGasStrike, kWeaponNapalmStrike}) {
    Match m;
    ShotTestRecord record;
    record.weapon = weapon;
    record.target = XVector3{30.0f, 8.0f, 0.0f};
    record.direction = Weapon::kFacingRight;
    uint32_t rounds = 0;
    bool done = false;
    for (int i = 0; i < 5000 && !done; ++i) {
      done = m.weapons->StepTestShot(record);
      if (record.roundsFinished != rounds) {
        rounds = record.roundsFinished;
        // Looked at only when the count changes: done has to be false after rounds one to four and
        // true on the very step that finishes the fifth.
        EXPECT_EQ(done, rounds >= 5) << weapon;
      }
    }
    // Catches the case where the loop gave up after 5000 steps, which the check inside the loop
    // would not report.
    EXPECT_TRUE(done) << weapon;
    EXPECT_EQ(record.roundsFinished, 5u) << weapon;
    EXPECT_EQ(m.PendingActivities(), 0u);
  }
}

}  // namespace
