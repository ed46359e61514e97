/*
 * Sets up and tears down a small two-team match for the turn tests and gives them ways to drive
 * and observe it. SetUp builds the world and its managers first and the turn logic last; each Tick
 * then moves the shared clock before updating the logic and the water. Random draws and sounds
 * accumulate in lists that the tests read back, while turn state is read and altered through
 * snapshot blocks.
 */
#include "MatchFixture.h"

#include "VunksVUD/TurnLogic/TargetMan.h"
#include <cmath>
#include <cstring>

#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"
#include "VunksVUD/Weapons/SheepRound.h"

namespace MatchTest {

namespace {
// Shared by the whole file because the observer is a plain function without an object. Only one
// DrawLog should live at a time: a second empties the list, and the end of either stops the
// recording.
std::vector<DrawLog::Draw> g_Draws;
void Observe(const char* tag, uint32_t value) { g_Draws.push_back({tag ? tag : "", value}); }

// The cursor moves past every new entry, matching or not, so each kind of sound needs its own
// cursor. "Speech/1/Hello" with prefix "Speech/" gives "Hello".
std::vector<std::string> Taken(const std::vector<std::string>& made, size_t& taken, const std::string& prefix) {
  std::vector<std::string> out;
  for (size_t i = taken; i < made.size(); ++i)
    if (made[i].rfind(prefix, 0) == 0) out.push_back(made[i].substr(made[i].rfind('/') + 1));
  taken = made.size();
  return out;
}
}  // namespace

DrawLog::DrawLog() {
  g_Draws.clear();
  ZelSetRandTagObserver(&Observe);
}
DrawLog::~DrawLog() { ZelSetRandTagObserver(nullptr); }
const std::vector<DrawLog::Draw>& DrawLog::Draws() const { return g_Draws; }
std::vector<uint32_t> DrawLog::Values(const std::string& tag) const {
  std::vector<uint32_t> v;
  for (const Draw& d : g_Draws)
    if (d.tag == tag) v.push_back(d.value);
  return v;
}

void ScriptDraws(const std::vector<float>& floats) {
  ASSERT_LE(floats.size(), 4u);
  XRandom::State_t s = *ZelRandGetState();
  s.bank = static_cast<int16_t>(floats.size());
  s.repeat = 100;
  // Filled backwards, as the bank is used from its highest entry down. For {0.25, 0.5}, data[1]
  // becomes 0x400000 and is drawn first, then data[0], 0x800000. The mask clears the lowest bit,
  // so 1.0 gives 0xFFFFFE.
  for (size_t i = 0; i < floats.size(); ++i)
    s.data[floats.size() - 1 - i] = static_cast<uint32_t>(std::lround(floats[i] * 16777215.0f)) & 0xFFFFFEu;
  ZelRandSetState(&s);
}

ArmedTurnLogic::ArmedTurnLogic() {
  for (auto& team : m_Ammo)
    for (int32_t& count : team) count = -1;
}

int32_t ArmedTurnLogic::GetAmmo(uint32_t team, uint32_t weapon) {
  // A team or weapon out of range counts as having no ammunition.
  return team < 4 && weapon < kNumWeaponIds ? m_Ammo[team][weapon] : 0;
}

void ArmedTurnLogic::SetWeaponAvailable(int32_t weapon, bool on) {
  if (weapon < 0 || weapon >= static_cast<int32_t>(kNumWeaponIds)) return;
  for (auto& team : m_Ammo) team[weapon] = on ? -1 : 0;
}

std::vector<uint8_t> BlockOf(TaskObject& task) { return WorldTest::Snapshot(task); }

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  // Lowest byte first: 4, 3, 2, 1 gives 0x01020304. All four bytes from the offset must lie inside
  // the block.
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}

float F32At(const std::vector<uint8_t>& b, size_t at) {
  const uint32_t bits = U32At(b, at);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

void MatchWorld::SetUp() {
  VunkWorld::SetUp();
  // The application's projection of the markers: world units as screen points.
  TargetMan::SetProjectionHook([](const float* world, float* screen) {
    screen[0] = world[0];
    screen[1] = world[1];
    screen[2] = 0.0f;
    return true;
  });
  floor = Floor(200);
  first = Make(VunkTest::kSoldier, 0, 100.0f, floor + 0.5f);
  second = Make(VunkTest::kHeavy, 1, 300.0f, floor + 0.5f);
  for (Vunk* v : {first, second}) {
    v->SetState(Vunk::kStateIdle);
    v->SetSpeechBank(1);
    v->m_Health = 100;
  }
  activities = MakeTask<ActivityMan>(CLSID_ActivityMan);
  activities->Initialize();
  crates = MakeTask<CrateMan>(CLSID_CrateMan);
  water.SetWaterLevel(-100.0f);
  // The target equals the level, so ticking the water gives it no difference to close.
  water.SetTargetLevel(-100.0f);
  players = MakeTask<PlayerMan>(CLSID_PlayerMan);
  players->Initialize();
  // As the set-up binds them: game player i has id i and plays team i; both are humans here.
  const uint32_t ids[2] = {0, 1}, kinds[2] = {0, 0};
  players->SetUpGamePlayers(2, ids, kinds);
  AddWeapons();
  SetScheme(5.0f, 45.0f, 3.0f);
  // The clock is set before the logic is initialised, so its first tick comes at 1020.
  SetTime(now);
  // Made as the class factory makes a turn logic, of the subclass.
  logic = ZelPtr<ArmedTurnLogic>(static_cast<ArmedTurnLogic*>(
      static_cast<IXSerializable*>(ZelFactory<ArmedTurnLogic>(BaseTurnLogic::StaticClass()))));
  logic->Initialize();
  logic->PostInitialize();
  TakeSounds();
}

void MatchWorld::TearDown() {
  TargetMan::SetProjectionHook(nullptr);
  // Children go before their owner is released. The null checks matter because TearDown also runs
  // after a SetUp that failed part way.
  if (logic) tasks->KillChildren(logic.Get());
  logic.Reset();
  if (players) tasks->KillChildren(players.Get());
  players.Reset();
  if (crates) tasks->KillChildren(crates.Get());
  crates.Reset();
  activities.Reset();
  WeaponsPanelScreen::Close();
  VunkWorld::TearDown();
}

void MatchWorld::SetScheme(float hotSeat, float turn, float retreat) {
  scheme->SetHotSeatTime(hotSeat);
  scheme->SetTurnTime(turn);
  scheme->SetRetreatTime(retreat);
}

void MatchWorld::SetBlockWord(size_t at, uint32_t value) {
  std::vector<uint8_t> b = BlockOf(*logic);
  // Same byte order as U32At, so a word written here reads back unchanged.
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
  ASSERT_EQ(logic->RestoreFrom(b.data()), BaseTurnLogic::kDataSize);
}

void MatchWorld::Pad(uint32_t buttons, uint8_t choice) {
  RawPadRecord sample;
  sample.buttons = buttons;
  sample.analogue[17] = choice;
  sample.inputKind = PadSource::kInputLocal;
  // InputPad writes a player's id into the sample, hence the local variable.
  players->InputPad(0, sample);
}

void MatchWorld::Tick() {
  now += 20;
  SetTime(now);
  logic->LogicUpdate(now);
  water.LogicUpdate(now);
}

void MatchWorld::PlayToInTurn() {
  Ticks(6);
  ASSERT_EQ(logic->GetMainState(), BaseTurnLogic::kStateInTurn);
}

uint32_t MatchWorld::WeaponInputFlags() {
  const SheepRound* sheep = static_cast<const SheepRound*>(weapons->GetPoolEntity(WeaponMan::kSheep));
  // All ones marks a missing sheep round, distinct from a pass with no flags.
  return sheep ? sheep->GetLastInputFlags() : 0xFFFFFFFFu;
}

std::vector<std::string> MatchWorld::Said() { return Taken(audio.made, m_SaidTaken, "Speech/"); }
std::vector<std::string> MatchWorld::MiscSounds() { return Taken(audio.made, m_MiscTaken, "Misc/"); }

}  // namespace MatchTest
