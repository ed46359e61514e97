/*
 * Builds the computer player's test world on top of the creature world and drives it by hand.
 * SetUp places the two Vunks, then makes the managers, the turn logic and the computer player in
 * that order, and resets the planners. After that a case loads weights, nodes or a stack and
 * advances time through Tick, which moves the shared clock before any update sees it.
 */
#include "AIFixture.h"

#include "VunksVUD/AI/AIPadPresses.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/ParserMan.h"

namespace AITest {

CaseTurnLogic::CaseTurnLogic() { SetAllAmmo(-1); }

// The team is ignored, so both teams draw on one table; an id outside it has no ammunition.
int32_t CaseTurnLogic::GetAmmo(uint32_t, uint32_t weapon) { return weapon < kNumWeaponIds ? m_Ammo[weapon] : 0; }

void CaseTurnLogic::SetAmmo(int32_t weapon, int32_t count) {
  if (IsWeaponId(weapon)) m_Ammo[weapon] = count;
}

void CaseTurnLogic::SetAllAmmo(int32_t count) {
  for (int32_t& a : m_Ammo) a = count;
}

void AIWorld::SetUp() {
  VunkWorld::SetUp();
  // The creature manager's own set-up: the set-up's two creatures, and the phantom the
  // planner's simulations fly from.
  vunks->Initialize();
  floor = Floor(200);
  me = vunks->GetVunk(0);
  enemy = vunks->GetVunk(1);
  // A fatal assertion returns from SetUp at once, so TearDown may find the later members still
  // null.
  ASSERT_TRUE(me && enemy);
  me->SetPosition(true, 100.0f, floor + 0.5f);
  enemy->SetPosition(true, 300.0f, floor + 0.5f);
  for (Vunk* v : {me, enemy}) {
    v->SetInPlay(true);
    v->SetState(Vunk::kStateIdle);
    v->m_Health = 100;
  }
  DataElement<TeamData>(game->m_Team, 0)->SetControl(1);
  vunks->SetCurrentVunk(0);
  activities = VunkTest::New<ActivityMan>(CLSID_ActivityMan);
  activities->Initialize();
  players = VunkTest::New<PlayerMan>(CLSID_PlayerMan);
  players->Initialize();
  const uint32_t ids[2] = {0, 1}, kinds[2] = {Player::kInputComputer, Player::kInputLocal};
  players->SetUpGamePlayers(2, ids, kinds);
  AddWeapons();
  SetTime(now);
  logic = ZelPtr<CaseTurnLogic>(static_cast<CaseTurnLogic*>(
      static_cast<IXSerializable*>(ZelFactory<CaseTurnLogic>(BaseTurnLogic::StaticClass()))));
  logic->SetMainState(BaseTurnLogic::kStateInTurn);
  ai = VunkTest::New<AIMan>(CLSID_AIMan);
  ai->Initialize();
  shots = ShotMan::GetInstance();
  // The planners are reached through GetInstance and not made by the fixture, so what an earlier
  // case left in them is cleared here.
  shots->ResetBestShot();
  shots->LoadWeights();
  positions = AIPositionMan::GetInstance();
  positions->LoadWeights();
  positions->Reset(me->GetPosition().x, me->GetPosition().y);
  AStarMan::GetInstance()->Reset();
  AIRopeMan::GetInstance().Reset();
  AIPadPresses::ClearAll();
}

void AIWorld::TearDown() {
  ai.Reset();
  logic.Reset();
  // The test for null covers a SetUp that stopped early. The player manager's child tasks are
  // ended while the fixture still holds it.
  if (players) tasks->KillChildren(players.Get());
  players.Reset();
  activities.Reset();
  AIPadPresses::ClearAll();
  VunkWorld::TearDown();
}

TickRecord AIWorld::Tick() {
  now += 20;
  SetTime(now);
  ai->LogicUpdate(now);
  if (tickVunks)
    for (Vunk* v : {me, enemy}) v->LogicUpdate(now);
  return {ai->GetCurrentCommand(), ai->GetPad().buttons};
}

std::vector<TickRecord> AIWorld::RunPlan(uint32_t max) {
  std::vector<TickRecord> ticks;
  // The limit keeps a plan that never empties its stack from hanging the test; a result of max
  // ticks can mean that it was cut off.
  for (uint32_t i = 0; i < max && !ai->GetStack().IsEmpty(); ++i) ticks.push_back(Tick());
  return ticks;
}

void AIWorld::SetNodes(const XVector3& root, std::initializer_list<NodeSpec> nodes) {
  positions->Reset(root.x, root.y);
  // The assertion leaves only this helper, so the case itself goes on with the nodes added so far.
  for (const NodeSpec& n : nodes) ASSERT_TRUE(positions->AddNode(n.parent, n.move, 0, n.x, n.y)) << n.x;
}

void AIWorld::LoadCharacters(const std::vector<std::pair<uint32_t, std::string>>& characterFiles) {
  // One slot for each file the parser knows; those not named stay empty, so their characters fall
  // back to the defaults.
  std::vector<std::string> files(ParserMan::kNumFiles);
  for (const auto& [c, text] : characterFiles) files[ParserMan::FindFileIndex(AICharacters::GetFileName(c))] = text;
  const std::string packed = ParserMan::BuildPackedData(files);
  ASSERT_EQ(parser->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()),
                                         static_cast<uint32_t>(packed.size())),
            0);
  // The readers keep their own tables, so new packed data shows only after both have loaded again.
  shots->LoadWeights();
  positions->LoadWeights();
}

std::vector<int32_t> AIWorld::Stack() const {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < ai->GetStack().Count(); ++i) out.push_back(ai->GetStack().GetEntry(i));
  return out;
}

void AIWorld::SetStack(const std::vector<int32_t>& entries) {
  // One tick on a code of no group first, so that the plan's top command is entered.
  ai->GetStack().Clear();
  ai->GetStack().Push(0x8000, "case");
  Tick();
  ai->GetStack().Clear();
  // Pushed in the given order, so the last entry is the top and the first command to run.
  for (int32_t e : entries) ai->GetStack().Push(e, "case");
}

}  // namespace AITest
