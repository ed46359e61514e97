/*
 * Builds a two-team match around the real turn logic and drives it one tick at a time. SetUp makes
 * the land, the Vunks and the managers; Start then fixes the game's kind and controls and hangs
 * replay, players and turn logic below the root, so a case calls Start before Tick, State or Sub.
 * Tick carries the match forward and RunTo repeats it. TearDown takes the tree apart and clears
 * the static hooks and flags that would otherwise reach the next case.
 */
#include "TurnLogicFixture.h"

#include "VunksVUD/TurnLogic/TargetMan.h"
#include <cstdio>

#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Online/GoldenDonkeyTimer.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"

namespace TurnLogicTest {

void TurnLogicWorld::SetUp() {
  VunkWorld::SetUp();
  // The application's projection of the markers: world units as screen points.
  TargetMan::SetProjectionHook([](const float* world, float* screen) {
    screen[0] = world[0];
    screen[1] = world[1];
    screen[2] = 0.0f;
    return true;
  });
  // A failure here leaves SetUp at once; gtest then skips the case but still runs TearDown, which
  // therefore tests its handles before using them.
  ASSERT_TRUE(saves.IsMade());
  SaveManager::SetSaveRoot(saves.Path().c_str());
  floor = Floor(200);
  first = Make(VunkTest::kSoldier, 0, 100.0f, floor + 0.5f);
  second = Make(VunkTest::kHeavy, 1, 300.0f, floor + 0.5f);
  for (Vunk* v : {first, second}) {
    v->SetState(Vunk::kStateIdle);
    v->SetSpeechBank(1);
    v->m_Health = 100;
  }
  activities = VunkTest::New<ActivityMan>(CLSID_ActivityMan);
  activities->Initialize();
  water.SetWaterLevel(-100.0f);
  water.SetTargetLevel(-100.0f);
  players = VunkTest::New<PlayerMan>(CLSID_PlayerMan);
  players->Initialize();
  replay = VunkTest::New<ReplayMan>(CLSID_ReplayMan);
  AddWeapons();
  scheme->SetHotSeatTime(1.0f);
  scheme->SetTurnTime(2.0f);
  scheme->SetRetreatTime(1.0f);
  scheme->SetRoundTime(10.0f);
  scheme->SetHealthPerVunk(100);
  game->SetRandomSeed(77);
  IShapeLand::Install(&shapes);
  ScriptedCardChoice::Reset();
}

void TurnLogicWorld::Start(LogicType type, CardsGameType cardsType, uint32_t control0, uint32_t control1) {
  game->SetLogicType(type);
  game->SetCardsGameType(cardsType);
  const uint32_t controls[2] = {control0, control1};
  uint32_t ids[2] = {0, 1}, kinds[2] = {};
  for (uint32_t i = 0; i < 2; ++i) {
    TeamData* t = DataElement<TeamData>(game->m_Team, i);
    t->SetControl(controls[i]);
    t->SetAlliedGroup(0);  // each team a side of its own
    t->SetVunksHealth(100);
    t->SetPlayerID(i);
    // Control 0 gives kind 0 and any other control gives kind 2: Start(type, cards, 1, 0) passes
    // kinds {2, 0}.
    kinds[i] = controls[i] ? 2 : 0;
  }
  players->SetUpGamePlayers(2, ids, kinds);
  // Without a card game nothing is assigned here, so a manager from an earlier Start in the same
  // case stays unless the case resets cards itself.
  if (cardsType != kCardsGameType_None) {
    cards = std::make_unique<TestCardsMan>();
    cards->Initialize();
  }
  logic = ZelPtr<OpenTurnLogic>(static_cast<OpenTurnLogic*>(
      static_cast<IXSerializable*>(ZelFactory<OpenTurnLogic>(TurnLogic::StaticClass()))));
  root = ZelPtr<InputRoot>(
      static_cast<InputRoot*>(static_cast<IXSerializable*>(ZelFactory<InputRoot>(BaseManager::StaticClass()))));
  tasks->SetRootTask(root.Get());
  // Replay goes in ahead of players and logic to keep its place as the root's first child.
  tasks->AddChild(root.Get(), replay.Get());
  replay->Initialize();
  tasks->AddChild(root.Get(), players.Get());
  tasks->AddChild(root.Get(), logic.Get());
  logic->Initialize();
  logic->PostInitialize();
}

void TurnLogicWorld::TearDown() {
  TargetMan::SetProjectionHook(nullptr);
  // Children are killed while the handle still holds their parent; the handles are reset only
  // after the whole tree is gone.
  if (logic) tasks->KillChildren(logic.Get());
  if (root) tasks->KillChildren(root.Get());
  tasks->KillTree();
  root.Reset();
  logic.Reset();
  if (players) tasks->KillChildren(players.Get());
  players.Reset();
  if (replay) tasks->KillChildren(replay.Get());
  replay.Reset();
  activities.Reset();
  cards.reset();
  net.reset();
  TeamLogic::SetNetworkIdHook(nullptr);
  ScriptedCardChoice::Reset();
  IShapeLand::Install(nullptr);
  SetTimeSince1970Source(nullptr);
  GoldenDonkeyTimer::GetInstance()->ClearFetched();
  TurnLogic::s_AsyncTurnToSend = TurnLogic::s_AsyncMatchFinished = false;
  SaveManager::SetSaveRoot(nullptr);
  VunkWorld::TearDown();
}

void TurnLogicWorld::Tick() {
  tasks->LogicUpdate(0);
  // These two stand outside the tree and are updated by hand. A further Vunk made by a case gets
  // no update from this loop.
  for (Vunk* v : {first, second}) v->LogicUpdate(tasks->GetGameTime());
  water.LogicUpdate(tasks->GetGameTime());
}

// The state is looked at only between ticks: already standing in it costs no tick, and a state
// entered and left within one tick is missed.
bool TurnLogicWorld::RunTo(uint32_t state, uint32_t max) {
  for (uint32_t i = 0; i < max && State() != state; ++i) Tick();
  if (State() != state)
    std::printf("RunTo %u: stands in %u/%u, damage step %u, %u activities\n", state, State(), Sub(),
                logic->GetDamageStep(), activities->GetActivityCount());
  return State() == state;
}

void TurnLogicWorld::Pad(uint32_t buttons) {
  RawPadRecord sample;
  sample.buttons = buttons;
  sample.analogue[17] = 255;
  sample.inputKind = PadSource::kInputLocal;
  players->InputPad(0, sample);
}

void TurnLogicWorld::Click(uint32_t buttons) {
  Pad(buttons);
  Tick();
  Pad(0);
  Tick();
}

void TurnLogicWorld::Kill(Vunk* v) {
  v->m_Health = 0;
  v->SetInPlay(false);
}

// Static because the network hook is a lambda without captures and cannot reach the fixture
// object.
uint8_t TurnLogicWorld::s_TeamPlayers[2] = {tNetPlayer::kNoId, tNetPlayer::kNoId};

void TurnLogicWorld::StartNetwork() {
  net = std::make_unique<NetGameTest::NetGame>(std::vector<std::string>{"Ann", "Bob"});
  ASSERT_TRUE(net->Open());
  ASSERT_TRUE(net->PublishGameSetup(*game));
  // Team 0 is Ann's, of this machine; team 1 Bob's.
  s_TeamPlayers[0] = net->IdOf("Ann");
  s_TeamPlayers[1] = net->IdOf("Bob");
  TeamLogic::SetNetworkIdHook([](uint32_t team, uint32_t* id) {
    // Only teams 0 and 1 have an id; for team 2 the hook returns false and leaves *id untouched.
    if (team >= 2) return false;
    *id = s_TeamPlayers[team];
    return true;
  });
}

}  // namespace TurnLogicTest
