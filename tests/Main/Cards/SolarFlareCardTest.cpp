// The solar flare in the card world: the fades and the burn with nothing to blow up, the
// candidates and their order, the explosions with their delays, the list after a restore, and the
// flare mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CardWorld.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Weapons/MineRound.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/World/BaseMesh.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"

namespace CardsTest {
namespace {

using MatchTest::DrawLog;
using MatchTest::ScriptDraws;

// Plays the solar flare card in the card world, both whole and in pieces. One test ticks a card
// from start to finish and checks how long each step lasts. Others call the collecting and
// exploding methods directly, so the order of the list, the scripted draws and the due times can
// be checked to the millisecond. The restore test copies the card's data block, spoils the live
// state and expects the restore to bring it back. The helpers here place objects on the floor of
// the world and read the card's candidate list.
class SolarFlareCardTest : public CardWorld {
 protected:
  ZelPtr<SolarFlareCard> Flare() { return Played<SolarFlareCard>(CLSID_SolarFlareCard, kCardSolarFlare); }
  Crate* PutCrate(uint32_t kind, float x) {
    crates->PlaceCrate(kind, kind == CrateMan::kHealth ? 25 : 0, 1, x, floor + 1.0f);
    // The new crate is fetched as the last one in use of its kind, so this must directly follow
    // the placing.
    return crates->GetCrate(kind, crates->GetInUse(kind) - 1);
  }
  MineRound* PutMine(float x) {
    auto* mine = dynamic_cast<MineRound*>(weapons->TakeMine());
    mine->ResetRound(now, XVector3{x, floor + 1.0f, 0.0f}, 0, false, false);
    return mine;
  }
  // Copies the list into a vector so that a single comparison covers its contents, its length and
  // its order.
  std::vector<CollidableEntity*> Candidates(const SolarFlareCard& card) {
    std::vector<CollidableEntity*> out;
    for (uint32_t i = 0; i < card.GetNumCandidates(); ++i) out.push_back(card.GetCandidate(i));
    return out;
  }
};

// Vunk 0 is in play; of the others only the living ones in play burn.
TEST_F(SolarFlareCardTest, WithNothingToBlowUpTheFlareStillFadesInAndOutAndBurns) {
  // The mate shares the team of the Vunk in play and is still expected to burn: the card spares
  // the Vunk in play, not its team.
  Vunk* mate = Make(VunkTest::kScout, 0, 150.0f, floor + 0.5f);
  Vunk* dead = Make(VunkTest::kScout, 1, 200.0f, floor + 0.5f);
  Vunk* away = Make(VunkTest::kScout, 1, 250.0f, floor + 0.5f);
  dead->m_Health = 0;
  away->SetInPlay(false);
  vunks->SetCurrentVunk(0);
  // The zoom and the tracking are set before the card runs, so the checks after it show that the
  // card leaves the camera as it found it.
  Cam().SetZoomLevel(1);
  Cam().TrackMainTarget(true);
  MiscSounds();
  ZelPtr<SolarFlareCard> card = Flare();
  // Each pair is a step and the ticks spent in it. With no candidates step 2 is over after a
  // single tick, while both 150-tick steps still run in full.
  const std::vector<StepRun> expected = {{0, 1}, {1, 150}, {2, 1}, {3, 150}, {4, 1}, {5, 1}};
  EXPECT_EQ(Trace(*card, EndStep), expected);
  EXPECT_TRUE(card->IsFinished());
  EXPECT_EQ(first->GetPendingDamage(), 0);
  EXPECT_EQ(second->GetPendingDamage(), SolarFlareCard::kBurn);
  EXPECT_EQ(mate->GetPendingDamage(), SolarFlareCard::kBurn);
  EXPECT_EQ(dead->GetPendingDamage(), 0);
  EXPECT_EQ(away->GetPendingDamage(), 0);
  EXPECT_EQ(Cam().GetZoomLevel(), 1u);
  EXPECT_TRUE(Cam().GetFlags() & Camera::kFlagTrackMain);
  // A finished card is back at step 0 with no effect showing.
  EXPECT_EQ(card->GetStep(), 0);
  EXPECT_EQ(card->GetEffectAlpha(), 0.0f);
  const std::vector<std::string> sounds = MiscSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "PlayingCardSolarFlare"), sounds.end());
}

TEST_F(SolarFlareCardTest, TheCandidatesAreWhatLiesLiveInTheWorldInTheirOrder) {
  // The objects are placed in a different order from the one expected below, health before weapon
  // and the mine first, so the list has to be ordered by kind and not by time of placing.
  MineRound* mine = PutMine(60.0f);
  SentryGun* gun = weapons->TakeSentryGun();
  gun->Place(now, XVector3{80.0f, floor + 1.0f, 0.0f}, true, nullptr);
  Round* magnet = weapons->TakeElectromagnet();
  magnet->ResetRound(now, XVector3{90.0f, floor + 1.0f, 0.0f}, 0, false, false);
  Crate* health = PutCrate(CrateMan::kHealth, 120.0f);
  Crate* weapon = PutCrate(CrateMan::kWeapon, 140.0f);
  Crate* removing = PutCrate(CrateMan::kWeapon, 160.0f);
  // A crate that is already being removed must not become a candidate.
  removing->StartRemoving();
  crates->AddBarrel(180.0f, floor + 1.0f);
  Crate* barrel = crates->GetCrate(CrateMan::kBarrel, 0);
  ZelPtr<SolarFlareCard> card = Flare();
  card->CollectEntities();
  EXPECT_EQ(Candidates(*card), (std::vector<CollidableEntity*>{weapon, health, barrel, magnet, gun, mine}));

  // More than the 64 slots (every mine of the pool besides): the first 64 in that order are kept.
  std::vector<MineRound*> mines = {mine};
  while (mines.size() < 64) mines.push_back(PutMine(200.0f + 4.0f * static_cast<float>(mines.size())));
  // Collecting again starts a new list. The five objects that are not mines fill slots 0 to 4, so
  // mines[i] sits in slot 5 + i: slot 63 holds mines[58], and mines[59] to mines[63] find no room.
  card->CollectEntities();
  ASSERT_EQ(card->GetNumCandidates(), SolarFlareCard::kMaxCandidates);
  EXPECT_EQ(card->GetCandidate(5), mines[0]);
  EXPECT_EQ(card->GetCandidate(63), mines[58]);
  // A full list answers -1 and stays as it was.
  EXPECT_EQ(card->AddEntity(mines[63]), -1);
  EXPECT_EQ(card->GetNumCandidates(), SolarFlareCard::kMaxCandidates);
}

// The pick and the delays come from the game-state generator with their own tags; a mine makes
// the next one due 100 ms later, the others 400 to 1000 ms; one gone meanwhile is only dropped.
TEST_F(SolarFlareCardTest, CandidatesGoOffInADrawnOrderAtDrawnIntervals) {
  Crate* crate = PutCrate(CrateMan::kHealth, 120.0f);
  Crate* gone = PutCrate(CrateMan::kWeapon, 140.0f);
  MineRound* mine = PutMine(60.0f);
  ASSERT_TRUE(mine->SetState(2));  // armed
  ZelPtr<SolarFlareCard> card = Flare();
  card->CollectEntities();
  ASSERT_EQ(Candidates(*card), (std::vector<CollidableEntity*>{gone, crate, mine}));
  // A due time of 0 has already passed, so the first call may act at once.
  card->SetNextExplodeTime(0);

  DrawLog draws;
  // Of three candidates 0.4 picks index 1, as 0.4 * 3 = 1.2, which is the health crate. The delay
  // is then 400 + 0.5 * 600 = 700 ms.
  ScriptDraws({0.4f, 0.5f});  // the second of three, then a delay half-way
  card->ExplodeAnEntity();
  EXPECT_EQ(crate->GetPendingDamage(), SolarFlareCard::kBlast);
  EXPECT_EQ(card->GetNextExplodeTime(), now + 700);
  EXPECT_EQ(Candidates(*card), (std::vector<CollidableEntity*>{gone, mine}));  // the last took its slot
  EXPECT_EQ(draws.Values("SolarFlareCard::ExplodeAnEntity  -- uEntityIndex").size(), 1u);
  EXPECT_EQ(draws.Values("SolarFlareCard::SetRandomExplodeDelay -- fDelay").size(), 1u);

  card->ExplodeAnEntity();  // not yet due: nothing drawn, nothing gone off
  EXPECT_EQ(card->GetNumCandidates(), 2u);
  EXPECT_EQ(draws.Draws().size(), 2u);

  // The clock is moved exactly to the due time, which already counts as due.
  SetTime(now += 700);
  // Two candidates are left and 0.9 * 2 = 1.8 picks index 1, where the mine was moved. One value
  // is enough because a mine's delay is fixed and not drawn.
  ScriptDraws({0.9f});  // the mine
  card->ExplodeAnEntity();
  EXPECT_TRUE(mine->IsForceTriggerPending());
  EXPECT_EQ(card->GetNextExplodeTime(), now + SolarFlareCard::kMineDelay);

  SetTime(now += 100);
  gone->StartRemoving();
  // Dropping a candidate that has gone must not push the due time on, so the value from before the
  // call is kept for comparison.
  const uint32_t due = card->GetNextExplodeTime();
  card->ExplodeAnEntity();  // the one left was taken meanwhile: dropped, no delay
  EXPECT_EQ(card->GetNumCandidates(), 0u);
  EXPECT_EQ(gone->GetPendingDamage(), 0);
  EXPECT_EQ(card->GetNextExplodeTime(), due);
  EXPECT_EQ(draws.Values("SolarFlareCard::SetRandomExplodeDelay -- fDelay").size(), 1u);
}

TEST_F(SolarFlareCardTest, ARestoreIntoTheFadeOrTheExplosionsGathersTheCandidatesAgain) {
  PutCrate(CrateMan::kHealth, 120.0f);
  PutCrate(CrateMan::kUtility, 140.0f);
  ZelPtr<SolarFlareCard> card = Flare();
  for (int i = 0; i < 11; ++i) card->ProcessEndOfTurn();  // started, 10 ticks of fading in
  ASSERT_EQ(card->GetStep(), SolarFlareCard::kFadeIn);
  ASSERT_EQ(card->GetNumCandidates(), 2u);
  const float alpha = card->GetEffectAlpha();
  const std::vector<uint8_t> fading = MatchTest::BlockOf(*card);
  // The list and the alpha are wiped so that the checks below cannot pass on values left over from
  // before the restore.
  card->ClearEntities();
  card->SetEffectAlpha(0.0f);
  ASSERT_EQ(card->RestoreFrom(fading.data()), SolarFlareCard::kDataSize);
  card->PostRestoreSnapshot();
  EXPECT_EQ(card->GetNumCandidates(), 2u);
  EXPECT_EQ(card->GetEffectAlpha(), alpha);

  // A restore into the fade-out: nothing is left to go off.
  std::vector<uint8_t> fadingOut = fading;
  // The first byte of the data block holds the step, so changing it alone turns the saved fade-in
  // into a fade-out.
  fadingOut[0] = SolarFlareCard::kFadeOut;
  ASSERT_EQ(card->RestoreFrom(fadingOut.data()), SolarFlareCard::kDataSize);
  card->PostRestoreSnapshot();
  EXPECT_EQ(card->GetNumCandidates(), 0u);
}

class SolarFlareMeshTest : public SolarFlareCardTest {
 protected:
  void SetUp() override {
    SolarFlareCardTest::SetUp();
    // A bundle already loaded under this name is dropped first, so the card finds the descriptor
    // built here with its single \"Idle\" animation.
    GrmUnloadBundle(SolarFlareCard::kMeshName);
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(SolarFlareCard::kMeshName);
    XrmTest::SetMeshContent(d.Get(), {{XString("Idle"), 2.0f}}, {});
    XrmTest::LoadDescriptors(SolarFlareCard::kMeshName, {d.Get()});
  }
  void TearDown() override {
    // The bundle goes before the base fixture is taken down, the reverse of the order in SetUp.
    GrmUnloadBundle(SolarFlareCard::kMeshName);
    SolarFlareCardTest::TearDown();
  }
};

TEST_F(SolarFlareMeshTest, TheFlareMeshIsMadeOnceAndShowsOnlyWhileTheEffectPlays) {
  ZelPtr<SolarFlareCard> card = Flare();
  BaseMesh* mesh = card->GetEffectMesh();
  ASSERT_NE(mesh, nullptr);
  XMeshInstance* instance = mesh->GetMeshInstance();
  ASSERT_NE(instance, nullptr);
  EXPECT_FALSE(instance->IsVisible());
  EXPECT_EQ(instance->GetPosition()->x, ScaleToDisplayX(240.0f));
  EXPECT_EQ(instance->GetPosition()->y, ScaleToDisplayY(144.0f));
  EXPECT_EQ(instance->GetScale()->z, ScaleToDisplayY(0.6f));
  card->Initialize();  // again: the same mesh
  EXPECT_EQ(card->GetEffectMesh(), mesh);
  card->PlayCard();

  // The first tick only starts the animation. The mesh stays hidden until the fade-in has run, and
  // ten more ticks bring the alpha to 0.04.
  card->ProcessEndOfTurn();
  EXPECT_EQ(mesh->GetCurrentAnimation(), mesh->FindAnimation("Idle"));
  EXPECT_FALSE(instance->IsVisible());
  for (int i = 0; i < 10; ++i) card->ProcessEndOfTurn();
  EXPECT_TRUE(instance->IsVisible());
  EXPECT_NEAR(card->GetEffectAlpha(), 0.04f, 1e-6f);
  Trace(*card, EndStep);
  EXPECT_TRUE(card->IsFinished());
  EXPECT_FALSE(instance->IsVisible());
}

}  // namespace
}  // namespace CardsTest
