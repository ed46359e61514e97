#include "AsyncTurnRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "Landscape/BaseLandscape.h"
#include "LevelStateDiff.h"
#include "MatchChild.h"
#include "SnapshotBlocks.h"
#include "Support/MemorySink.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Online/TurnRequests.h"
#include "VunksVUD/Screens/Online/Q7_AsyncReceiveScreen.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/TurnLogic/ReceivedTurnPopUp.h"
#include "VunksVUD/TurnLogic/TargetMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XBase/LogOutputStreams.h"
#include "XBase/XLog.h"
#include "XBase/XNullStream.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"

namespace AsyncTurns {

namespace {

// The match: its game id on the service, its seed, and the players of its two devices.
constexpr int32_t kMatchId = 41;
// A new match's seed: its low three bits are the variant (none here).
constexpr uint32_t kMatchSeed = 20270096;
constexpr const char* kDeviceGuids[2] = {"11111111-aaaa-4bbb-8ccc-000000000001",
                                         "22222222-aaaa-4bbb-8ccc-000000000002"};
// The land's theme: the second of the theme list (the first is what an unknown name gives).
constexpr uint32_t kThemeIndex = 1;

// The ticks a device's run may take at most.
constexpr uint32_t kRunTickLimit = 30000;
// Ticks the run goes on once its turn was sent and acknowledged.
constexpr uint32_t kTicksAfterSend = 30;

// The placement pads: the random placement (8) clicked, then its confirm (0x80).
constexpr uint32_t kPadRandomPlacement = 0x8, kPadConfirmPlacement = 0x80;
constexpr uint32_t kRandomPlacementTick = 10, kConfirmPlacementTick = 30;
// The clock the random placement draws its spots from, held still while it does, so that the
// match's placements (and so every turn after them) are the same in every run.
uint64_t PlacementClock() { return 4242; }

// Where the pad carries the pointer's place in the level: the upper halves of x and y as reals,
// high bytes at analogue 6 and 7, low at 2 and 3.
void PutPlace(RawPadRecord& pad, float x, float y) {
  const uint32_t bx = std::bit_cast<uint32_t>(x), by = std::bit_cast<uint32_t>(y);
  pad.analogue[6] = static_cast<uint8_t>(bx >> 24);
  pad.analogue[2] = static_cast<uint8_t>(bx >> 16);
  pad.analogue[7] = static_cast<uint8_t>(by >> 24);
  pad.analogue[3] = static_cast<uint8_t>(by >> 16);
}

// Pad 0 as the input translation hands it on: those buttons, analogue at rest, no panel choice.
RawPadRecord* LivePad() {
  RawInputTranslator* input = RawInputTranslator::GetInstance();
  return input ? &input->GetPad(0) : nullptr;
}
void SetPad(uint32_t buttons) {
  RawPadRecord* pad = LivePad();
  if (!pad) return;
  pad->buttons = buttons;
  for (uint8_t& b : pad->analogue) b = 0;
  pad->Byte(18) = 255;
}

std::string Hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", v);
  return text;
}

bool WriteFile(const std::string& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

std::vector<PadScriptStep> Script(const char* name) {
  std::vector<PadScriptStep> steps;
  std::string error;
  EXPECT_TRUE(ReadPadScript(std::string(VUNKS_ASYNC_TURN_PADS) + "/" + name, steps, error)) << error;
  return steps;
}

// What the game's unit and engine logs write while it lives, for the lines of the match's
// desync check.
class LogLines {
 public:
  LogLines() {
    for (uint32_t i = 0; i < 2; ++i) {
      m_Out[i] = ZelGetLogOutputStreams(i == 0 ? kZelLogUnit : kZelLogEngine);
      if (!m_Out[i]) continue;
      m_Out[i]->SetTarget(LogOutputStreams::kTarget0, &m_Sink);
      m_Out[i]->Enable(LogOutputStreams::kAll, LogOutputStreams::kTarget0);
    }
  }
  ~LogLines() {
    for (LogOutputStreams* out : m_Out) {
      if (!out) continue;
      out->SetTarget(LogOutputStreams::kTarget0, GetStaticNullStream());
      out->Enable(LogOutputStreams::kAll, LogOutputStreams::kTarget0);
    }
  }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  // The whole lines written since the last call that hold the word.
  std::vector<std::string> TakeLinesWith(const std::string& word) {
    std::vector<std::string> found;
    size_t end;
    while ((end = m_Sink.text.find('\n', m_Read)) != std::string::npos) {
      const std::string line = m_Sink.text.substr(m_Read, end - m_Read);
      m_Read = end + 1;
      if (line.find(word) != std::string::npos) found.push_back(line);
    }
    return found;
  }

 private:
  LogOutputStreams* m_Out[2] = {};
  VunksTest::MemorySink m_Sink;
  size_t m_Read = 0;
};

// ---- The world's census, for the local turn's action --------------------------------------------

struct Census {
  uint32_t holes = 0, girders = 0;  // entries of the land's change lists by kind
  uint32_t mines = 0, sentryGuns = 0, flames = 0, crates = 0;
};

Census TakeCensus() {
  Census c;
  if (LandscapeMan* lands = LandscapeMan::GetInstance()) {
    const BaseLandscape* land = lands->GetLandscape();
    for (const auto* list : {&land->GetLandscapeChanges(), &land->GetAsyncLandscapeChanges()})
      for (const LandscapeChange& change : *list) {
        if (change.kind == LandscapeChange::kExplosion) ++c.holes;
        if (change.kind == LandscapeChange::kGirder) ++c.girders;
      }
  }
  if (const WeaponMan* weapons = WeaponMan::GetInstance()) {
    for (uint32_t i = 0; i < AsyncLevelState::kMaxMines; ++i)
      if (const Round* mine = weapons->GetMine(i); mine && mine->IsActive()) ++c.mines;
    for (uint32_t i = 0; i < AsyncLevelState::kMaxSentryGuns; ++i)
      if (const SentryGun* gun = weapons->GetSentryGun(i); gun && gun->IsActive()) ++c.sentryGuns;
    for (uint32_t i = 0; i < AsyncLevelState::kMaxFires; ++i)
      if (const Flame* flame = weapons->GetFlame(i); flame && flame->IsBurning()) ++c.flames;
  }
  // The crates a Vunk can take: not the barrels.
  if (const CrateMan* crates = CrateMan::GetInstance())
    for (uint32_t kind = 0; kind < CrateMan::kKinds; ++kind)
      for (uint32_t i = 0; kind != CrateMan::kBarrel && i < CrateMan::kPerKind; ++i)
        if (const Crate* crate = crates->GetCrate(kind, i); crate && crate->IsInUse() && !crate->IsRemoving())
          ++c.crates;
  return c;
}

// Whether the turn did what its plan is for, from the census at its hot seat, the one at its
// end, and the most flames seen burning during it.
bool ActionSeen(Action action, const Census& before, const Census& after, uint32_t mostFlames) {
  switch (action) {
    case Action::kPlacement: return true;
    case Action::kCrater: return after.holes > before.holes;
    case Action::kMine: return after.mines > before.mines;
    case Action::kSentryGun: return after.sentryGuns > before.sentryGuns;
    case Action::kFire: return mostFlames > 0;
    case Action::kGirder: return after.girders > before.girders;
    case Action::kCrate: return after.crates < before.crates;
  }
  return false;
}

// The crate nearest to the Vunk in play that it can take (false when none is in use).
bool NearestCrate(float& x, float& y) {
  const CrateMan* crates = CrateMan::GetInstance();
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* v = vunks ? vunks->GetCurrentVunk() : nullptr;
  if (!crates || !v) return false;
  const XVector3& at = v->GetPosition();
  bool found = false;
  float best = 0.0f;
  for (uint32_t kind = 0; kind < CrateMan::kKinds; ++kind)
    for (uint32_t i = 0; kind != CrateMan::kBarrel && i < CrateMan::kPerKind; ++i) {
      const Crate* crate = crates->GetCrate(kind, i);
      if (!crate || !crate->IsInUse() || crate->IsRemoving()) continue;
      const XVector3& p = crate->GetPosition();
      const float d = std::hypot(p.x - at.x, p.y - at.y);
      if (!found || d < best) {
        found = true;
        best = d;
        x = p.x;
        y = p.y;
      }
    }
  return found;
}

// The place a plan's pointer lines point at (false: none). For a crate: a little above it, the
// Vunk teleported there falling onto it; a place the marker refuses is tried again a little
// higher, attempt by attempt.
constexpr float kAboveVunk = 24.0f, kAboveCrate = 8.0f;
constexpr uint32_t kMarkerAttempts = 6;
bool PlaceOf(Point point, float& x, float& y, uint32_t attempt = 0) {
  switch (point) {
    case Point::kNone: return false;
    case Point::kNearestCrate: {
      const VunkMan* vunks = VunkMan::GetInstance();
      const Vunk* v = vunks ? vunks->GetCurrentVunk() : nullptr;
      if (!v || !NearestCrate(x, y)) return false;
      y += kAboveCrate * static_cast<float>(attempt + 1);
      return true;
    }
    case Point::kAboveVunk: {
      const VunkMan* vunks = VunkMan::GetInstance();
      const Vunk* v = vunks ? vunks->GetCurrentVunk() : nullptr;
      if (!v) return false;
      x = v->GetPosition().x;
      y = v->GetPosition().y + kAboveVunk;
      return true;
    }
  }
  return false;
}

// The target marker's stepping input: the stepping button, the x and y step buttons with their
// signed step bytes, and the confirm button; close enough within kMarkerClose world units.
constexpr uint32_t kSteppingButton = 1u << 25, kStepXButton = 1u << 5, kStepYButton = 1u << 20;
constexpr uint32_t kConfirmButton = 1u << 4;
constexpr uint32_t kStepXByte = 13, kStepYByte = 14;
constexpr float kStepGain = 20.0f, kMarkerClose = 1.0f;
constexpr uint32_t kConfirmWaitTicks = 20, kClicksPerPlace = 2;

// ---- The web service, as the scripted connection answers it ------------------------------------

// One current-games entry of the match: its players, the turn number and the player to move.
std::string MatchEntryText(uint32_t turn, const char* mover) {
  const std::string zero(1, '\0');
  const std::string p1 = kDeviceGuids[0], p2 = kDeviceGuids[1];
  return std::to_string(kMatchId) + "^1^1^0^" + p1 + "^" + p2 + "^" + std::to_string(turn) + "^" + mover +
         "^game^p1^p2^^alice" + zero + "bob" + zero + "600^1^2^3^4^5^6^7^8^4^ABCD^";
}

class Service {
 public:
  explicit Service(const DeviceRun& run) : m_Run(run) {}

  // The scripted connection in place of the program's own (whose settings the program's start
  // has read by now), the device's player signed in, and the match as the service lists it: in
  // a new match only the start-game reply names it; otherwise the list holds it with this
  // device's player to move.
  void Begin() {
    m_Online = std::make_unique<ScriptedOnline::World>(false);
    ServerAccountRecord record{};
    std::snprintf(record.Guid, sizeof record.Guid, "%s", Guid());
    if (ServerMan* server = ServerMan::GetInstance()) ScriptedOnline::SignIn(*server, record);
    ResetGamesRequests();
    ChannelStatusWords& words = EditChannelStatusWords();
    if (m_Run.receivedBlob.empty()) {
      const std::string reply = std::to_string(kMatchId) + "^0^0^";
      GamesReplies::StartGame(reinterpret_cast<const uint8_t*>(reply.data()), static_cast<int32_t>(reply.size()));
      words.startGame = kChannelDone;
    } else {
      const std::string list = ListText();
      GamesReplies::CurrentGames(reinterpret_cast<const uint8_t*>(list.data()), static_cast<int32_t>(list.size()));
      words.currentGames = kChannelDone;
    }
  }

  const char* Guid() const { return kDeviceGuids[m_Run.device - 1]; }
  std::string ListText() const { return MatchEntryText(m_Run.listedTurn, Guid()); }

  // Answers every request that waits, as the web service would.
  void Serve() {
    if (!m_Online) return;
    ScriptedHTTPConnector& connector = m_Online->connector;
    for (int guard = 0; guard < 16 && connector.Pending() > 0; ++guard) {
      const std::vector<PreparedHTTPRequest> attempts = connector.Attempts();
      const size_t oldest = attempts.size() - connector.Pending();
      if (oldest >= attempts.size()) break;
      connector.AnswerOldest(Reply(ScriptedOnline::Decode(attempts[oldest])));
    }
  }

  // The blob of the turn sent (empty until one is), and its turn number.
  const std::string& SentBlob() const { return m_SentBlob; }
  const std::string& SentTurn() const { return m_SentTurn; }
  bool SentAndAcknowledged() const { return !m_SentBlob.empty() && m_Acknowledged; }

 private:
  ScriptedReply Reply(const ScriptedOnline::Request& r) {
    const auto text = [](const std::string& t) { return ScriptedReply::Text(ScriptedOnline::Enciphered(t)); };
    const std::string type = r.Param("type");
    if (r.endpoint == "turnData.php") {
      if (type == "send") {
        m_SentBlob = r.body;
        m_SentTurn = r.Param("turnno");
        return text(std::to_string(kMatchId) + "^");
      }
      if (type == "get") {
        // The raw turn: the game, the blob and a final byte.
        std::string reply = std::to_string(kMatchId) + "^";
        reply.append(m_Run.receivedBlob.begin(), m_Run.receivedBlob.end());
        reply.push_back('\0');
        return ScriptedReply::Text(reply);
      }
      if (r.Param("ack") == "send") m_Acknowledged = true;
      return text("0");
    }
    if (r.endpoint == "getGames.php" && type == "current") return text(ListText());
    if (r.endpoint == "endGame.php") return text("0");
    // Anything else this run does not script: the service does not answer.
    return ScriptedReply::Failure();
  }

  const DeviceRun& m_Run;
  std::unique_ptr<ScriptedOnline::World> m_Online;
  std::string m_SentBlob, m_SentTurn;
  bool m_Acknowledged = false;
};

// ---- The match set up on the device ----------------------------------------------------------------

void TickApp(VunksVUDApp& app) {
  app.AppLogicUpdate(20);
  app.AppRenderPass1(20);
  app.AppRenderPass2(20);
}

// The run of one device in its child.
class Device {
 public:
  Device(const DeviceRun& run, std::string& out) : m_Run(run), m_Out(out), m_Service(run) {}

  void Run() {
    // The program's start makes the player's fresh save, its team's looks drawn: from a seed of
    // the device, so that a device's team (which it puts into the match) is the same every run.
    ZelRandSeed(kMatchSeed + m_Run.device);
    ZelLocalRandSeed(kMatchSeed ^ m_Run.device);
    VunksVUDApp* app = VunksVUDApp::GetInstance();
    GameFlow* flow = GameFlow::GetInstance();
    uint32_t ticks = 0;
    for (; app && ticks < kRunTickLimit && (!flow || flow->GetState() != GameFlow::kStateFrontEnd); ++ticks) {
      TickApp(*app);
      flow = GameFlow::GetInstance();
    }
    if (!app || !flow || !ServerMan::GetInstance() || !TurnBasedMatchHelper::GetInstance()) {
      Line("error the program did not reach its front end");
      return;
    }
    m_Service.Begin();
    // Put back when the run ends: the game installed it at its start.
    IReceivedTurnPopUp* const popUp = IReceivedTurnPopUp::Get();
    if (m_Run.noReceivePopUp) IReceivedTurnPopUp::Install(nullptr);
    struct PutBack {
      IReceivedTurnPopUp* hook;
      ~PutBack() { IReceivedTurnPopUp::Install(hook); }
    } putBack{popUp};
    if (!FetchReceivedTurn(*app)) return;
    if (!SetUpMatch()) return;
    MatchRunner runner({}, [&](const std::string& line) { Line(line); });
    runner.WatchNetworkGame([](uint32_t team) {
      const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
      return helper && helper->IsTeamLocal(team);
    });
    flow->RequestTransition(GameFlow::kRequestGame);
    for (; ticks < kRunTickLimit && !m_Done; ++ticks) {
      TickApp(*app);
      runner.OnLogicUpdate();
      m_Service.Serve();
      Watch();
      AnswerReceivedTurnPopUp();
      // The check's own lines, not any other that holds the word (a folder's name may).
      for (const std::string& line : m_Logs.TakeLinesWith("Async desync ")) Line("desync " + line);
      if (!(app->GetRunFlags() & 0x01)) break;
    }
    if (!m_Done) Line("error the run ended at tick " + std::to_string(ticks) + " in state " + std::to_string(m_State));
    // The match's own check of the turns it replayed.
    if (const uint32_t desyncs = Helper().GetDesyncCount(); desyncs != 0)
      Line("desync count " + std::to_string(desyncs));
    Line(std::string("received check ") + (Helper().GetReceivedRecord().stateCheck.present ? "present" : "absent"));
    ZelSetClockOverride(nullptr);
  }

 private:
  void Line(const std::string& text) { m_Out += text + "\n"; }
  std::string File(const char* name) const { return m_Run.folder + "/" + name; }
  TurnBasedMatchHelper& Helper() { return *TurnBasedMatchHelper::GetInstance(); }

  // The service's turn fetched as the match's opening asks for it, and read into the received
  // record; a new match starts from the record its start-game request leaves.
  bool FetchReceivedTurn(VunksVUDApp& app) {
    AsyncTurnRecord& received = Helper().GetReceivedRecord();
    if (m_Run.receivedBlob.empty()) {
      received.setup = AsyncMatchRecord{};
      std::memset(received.playerGuids, 0, sizeof received.playerGuids);
      received.dataVersion = AsyncTurnRecord::kDataVersion;
      received.setup.seed = kMatchSeed;
      const IThemeList* themes = IThemeList::GetInstance();
      std::snprintf(received.setup.themeName, sizeof received.setup.themeName, "%s",
                    themes ? themes->GetThemeName(kThemeIndex) : "");
      received.gameType = 1;
      return true;
    }
    ServerMan* server = ServerMan::GetInstance();
    if (!server->RequestTurnData(kMatchId, {})) {
      Line("error the turn could not be asked for");
      return false;
    }
    const TurnDataRecord* reply = nullptr;
    for (int i = 0; i < 200 && !GetTurnDataReply(&reply); ++i) {
      TickApp(app);
      m_Service.Serve();
    }
    if (!reply || reply->length <= 0) {
      Line("error the turn was not fetched");
      return false;
    }
    if (!Helper().ReadReceivedTurn()) {
      const char* message = Helper().GetLastReadMessage();
      Line(std::string("error the fetched turn was refused: ") + (message ? message : "no message"));
      return false;
    }
    return true;
  }

  bool SetUpMatch() {
    TurnBasedMatchHelper& helper = Helper();
    helper.SetMatchId(kMatchId);
    helper.SetInAsyncMatch(true);
    AsyncTurnRecord& received = helper.GetReceivedRecord();
    const uint32_t team = m_Run.device - 1;
    // A match started or joined here: the device's player goes into the record, and its team
    // into the local team's block.
    if (!m_Run.resumed) {
      if (received.playerGuids[team][0] == 0)
        std::snprintf(received.playerGuids[team], sizeof received.playerGuids[team], "%s", m_Service.Guid());
      if (!helper.FillLocalTeamBlock()) {
        Line("error the local team's block could not be filled");
        return false;
      }
    }
    CommonGameData* common = CommonGameData::GetInstance();
    if (!common) return false;
    // A match opened again: its land is made from the match's seed when this device keeps no
    // seed file of it, and it is rebuilt from the received level state once it has turns.
    if (m_Run.resumed) SaveData::SetSeedFallback(received.setup.seed);
    common->SetResumeFlag(m_Run.resumed && received.turnsPlayed != 0 ? 1 : 0);
    common->SetupClashvaleGame(AsyncMatchRecord::kMaxTeams, received.setup);
    return true;
  }

  const TurnPlan* Plan() const { return m_Run.plan; }

  // The pop-up that a turn played back opens at the next hand-over, answered as a player would:
  // one press of the back key, its OK.
  void AnswerReceivedTurnPopUp() {
    Q7_AsyncReceiveScreen* open = Q7_AsyncReceiveScreen::GetOpen();
    // Forgotten once closed: the next pop-up may take the same address.
    if (!open) m_ReceiveAnswered = m_ReceiveSeen = nullptr;
    if (!open || open->IsDismissed() || open == m_ReceiveAnswered) return;
    if (open != m_ReceiveSeen) {
      m_ReceiveSeen = open;
      m_ReceiveHeld = 0;
      const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
      Line("popup state " + std::to_string(logic ? logic->GetMainState() : 0) + " turn " +
           std::to_string(logic ? logic->GetTurnNumber() : 0) + (LocalTurn() ? " local" : " remote"));
    }
    if (m_ReceiveHeld++ < m_Run.receiveHoldTicks) return;
    if (FrontendMan* man = FrontendMan::GetInstance()) {
      m_ReceiveAnswered = open;
      man->RequestBack();
    }
  }

  bool LocalTurn() {
    const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
    return helper && helper->IsLocalTeamTurn();
  }

  void Watch() {
    const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
    if (!logic) return;
    const uint32_t state = logic->GetMainState();
    const bool entered = state != m_State;
    m_State = state;
    // The game just built, its land as generated: the received start state applied to it, as
    // the hand-over that opens the match applies it.
    if (m_Run.applyCheck) {
      CheckApply();
      return;
    }
    // The turn logic's states as the run passes them, for the message of a failed check.
    if (entered)
      Line("state " + std::to_string(state) + " turn " + std::to_string(logic->GetTurnNumber()) + " land " +
           Hex(LandCrc()));
    if (m_Sent) {
      if (++m_TicksSinceSend >= kTicksAfterSend) m_Done = true;
      return;
    }
    if (m_Service.SentAndAcknowledged()) {
      m_Sent = true;
      WriteFile(File(kSentBlobFile), m_Service.SentBlob().data(), m_Service.SentBlob().size());
      Line("sent " + m_Service.SentTurn());
      // A placement turn ends in the hand-over once the local team is placed and confirmed.
      if (m_Run.plan && m_Run.plan->action == Action::kPlacement)
        Line(std::string("action placement ") + (m_PlaceTick > kConfirmPlacementTick ? "seen" : "missing"));
      return;
    }
    if (state == BaseTurnLogic::kStateTeleportIn) {
      Place(entered);
      return;
    }
    if (entered && state == BaseTurnLogic::kStateHotSeat) {
      m_TurnLocal = LocalTurn();
      m_TurnPlayed = true;
      if (m_TurnLocal) BeginLocalTurn();
      // Taken at the end of the next tick.
      if (!m_TurnLocal && !m_HotSeatTaken) {
        m_HotSeatTaken = true;
        m_HotSeatBlocks = MatchTest::MapTurnSnapshotBlocks();
        m_HotSeat.Take(DataSnapshot::kTurnGroup);
      }
    }
    if (m_HotSeatTaken && !m_HotSeatKept && m_HotSeat.IsComplete()) KeepHotSeat();
    if (entered && state == BaseTurnLogic::kStateTurnHandingOver) {
      if (m_TurnPlayed) {
        EndTurn();
      } else {
        // The hand-over that opens the match (a received level state applied, or the level
        // recorded), as its entry left the land.
        Line("handover start land " + Hex(LandCrc()));
      }
      return;
    }
    if (m_TurnPlayed && state != BaseTurnLogic::kStateTurnHandingOver) {
      // The world as the hand-over's entry will find it, taken on every tick until then; the
      // land once the turn is ending.
      Helper().CaptureLevelState(*m_LastCapture);
      m_LastLandTaken = state >= BaseTurnLogic::kStateEndingTurn && state <= BaseTurnLogic::kStatePostTurn;
      if (m_LastLandTaken) m_LastLand = LandCrc();
      if (m_TurnLocal) {
        const Census now = TakeCensus();
        if (now.flames > m_MostFlames) m_MostFlames = now.flames;
        FeedPad();
      }
    }
  }

  // The opening placement of the local team: a random placement, then its confirm.
  void Place(bool entered) {
    if (entered) m_PlaceTick = 0;
    if (!LocalTurn()) return;
    const uint32_t t = m_PlaceTick++;
    // The pad set now is the next tick's: the clock is held still for that tick.
    ZelSetClockOverride(t == kRandomPlacementTick ? &PlacementClock : nullptr);
    SetPad(t == kRandomPlacementTick ? kPadRandomPlacement : t == kConfirmPlacementTick ? kPadConfirmPlacement : 0);
  }

  void BeginLocalTurn() {
    m_Before = TakeCensus();
    m_MostFlames = 0;
    m_ScriptTick = 0;
    m_WeaponPressed = false;
    if (!Plan()) {
      // The run was only to replay the received turn: its hand-over came first.
      Line("error a local turn began before the received turn's hand-over");
      m_Done = true;
    }
  }

  void EndTurn() {
    m_TurnPlayed = false;
    const char* file = m_TurnLocal ? kLocalEndFile : kReceivedEndFile;
    WriteFile(File(file), m_LastCapture.get(), sizeof *m_LastCapture);
    const char* whose = m_TurnLocal ? "local" : "received";
    Line(std::string(whose) + " end land " + Hex(m_LastLandTaken ? m_LastLand : LandCrc()));
    if (!m_TurnLocal) Line("received order " + CollisionOrder());
    // As the entry (its record or apply) left it.
    Line(std::string("handover ") + whose + " land " + Hex(LandCrc()));
    if (m_TurnLocal && Plan()) {
      const Census after = TakeCensus();
      Line(std::string("action ") + Plan()->name + " " +
           (ActionSeen(Plan()->action, m_Before, after, m_MostFlames) ? "seen" : "missing"));
      SetPad(0);
    }
    if (!m_TurnLocal && !m_Run.plan) m_Done = true;
  }

  // The received start state applied, and the world captured right after it.
  void CheckApply() {
    m_Done = true;
    TurnBasedMatchHelper& helper = Helper();
    helper.ApplyReceivedLevelState();
    const std::unique_ptr<AsyncLevelState> captured = std::make_unique<AsyncLevelState>();
    helper.CaptureLevelState(*captured);
    const std::unique_ptr<AsyncLevelState> start =
        std::make_unique<AsyncLevelState>(helper.GetReceivedRecord().startState);
    // Each device's placement fields are its own, and the reader's count of the tree's land
    // changes is no part of the world.
    ClearPlacementFields(*captured);
    ClearPlacementFields(*start);
    start->landChangeNodes = captured->landChangeNodes;
    const std::string difference = FirstDifference(*captured, *start);
    Line("applied " + (difference.empty() ? std::string("same") : difference));
    Line("applied land " + Hex(LandCrc()));
  }

  // The received turn's hot-seat snapshot written, and compared with the other run's.
  void KeepHotSeat() {
    m_HotSeatKept = true;
    const std::vector<uint8_t>& tree = m_HotSeat.GetTreeData();
    WriteFile(File(kReceivedHotSeatFile), tree.data(), tree.size());
    if (m_Run.compareHotSeat.empty()) return;
    const std::string other = ReadFile(m_Run.compareHotSeat);
    const std::string where = MatchTest::FirstDifference(std::vector<uint8_t>(other.begin(), other.end()), tree,
                                                         m_HotSeatBlocks, 6);
    Line("hotseat " + (where.empty() ? std::string("same") : where));
  }

  // The owners' slots of the collision records, record by record, the active ones first and
  // the others after a bar.
  static std::string CollisionOrder() {
    const CollisionMan* collisions = CollisionMan::GetInstance();
    if (!collisions) return "none";
    std::string order;
    for (int32_t i = 0; i < collisions->GetRecordCount(); ++i) {
      if (i == collisions->GetLastActiveIndex() + 1) order += "|";
      order += std::to_string(collisions->GetRecord(i)->slot) + ",";
    }
    return order;
  }

  // The CRC-32 of the land's collision mask.
  static uint32_t LandCrc() {
    std::vector<uint8_t> land;
    if (LandscapeMan* lands = LandscapeMan::GetInstance()) lands->GetLandscape()->SaveMaskSnapshot(land, false);
    return DataSnapshot::Crc32(land.data(), land.size());
  }

  void FeedPad() {
    if (!Plan()) return;
    const TurnPlan& plan = *Plan();
    const PadScriptStep* now = nullptr;
    for (const PadScriptStep& step : plan.pads) {
      if (step.tick > m_ScriptTick) break;
      now = &step;
    }
    ++m_ScriptTick;
    SetPad(now ? now->buttons : 0);
    // The weapon chosen on the panel as a click on its cell chooses it, and the choice handed on
    // in the pad as the input translation hands it on.
    if (plan.weapon >= 0 && !m_WeaponPressed)
      if (WeaponsPanelScreen* panel = WeaponsPanelScreen::GetInstance()) {
        panel->OnWeaponPressed(static_cast<uint32_t>(plan.weapon));
        const int32_t choice = panel->TakeChosenWeapon();
        if (RawPadRecord* pad = LivePad(); pad && choice != WeaponsPanelScreen::kNoChoice) {
          pad->Byte(18) = static_cast<uint8_t>(choice);
          m_WeaponPressed = true;
        }
      }
    float x = 0, y = 0;
    if (m_State == BaseTurnLogic::kStateTargeting && PlaceOf(plan.point, x, y, m_MarkerAttempt)) {
      SteerMarker(x, y);
    } else if (now && now->pointer && PlaceOf(plan.point, x, y)) {
      if (RawPadRecord* pad = LivePad()) PutPlace(*pad, x, y);
    }
  }

  // The target marker moved to (x, y) as a player steps it there (its stepping input, the step
  // by how far it still is), and confirmed once it stands there.
  void SteerMarker(float x, float y) {
    RawPadRecord* pad = LivePad();
    const TargetMan* targets = TargetMan::GetInstance();
    if (!pad || !targets) return;
    pad->buttons = 0;
    if (m_MarkerConfirmed) {
      // Still targeting a while after the click: the first click sets the target and the second
      // goes; after two the place was refused, and the next attempt steers a little higher.
      if (++m_TicksSinceConfirm < kConfirmWaitTicks) return;
      if (++m_Clicks >= kClicksPerPlace) {
        if (m_MarkerAttempt + 1 >= kMarkerAttempts) return;
        ++m_MarkerAttempt;
        m_Clicks = 0;
      }
      m_MarkerConfirmed = m_ConfirmHeld = false;
      m_TicksSinceConfirm = 0;
    }
    const XVector3& at = targets->GetTargetPos();
    const float dx = x - at.x, dy = y - at.y;
    if (std::fabs(dx) < kMarkerClose && std::fabs(dy) < kMarkerClose) {
      // Held one tick, let go the next: a click.
      if (m_ConfirmHeld) {
        m_MarkerConfirmed = true;
      } else {
        pad->buttons = kConfirmButton;
        m_ConfirmHeld = true;
      }
      return;
    }
    const auto step = [](float d) {
      return static_cast<uint8_t>(static_cast<int8_t>(std::clamp(d * kStepGain, -127.0f, 127.0f)));
    };
    pad->buttons = kSteppingButton;
    if (std::fabs(dx) >= kMarkerClose) {
      pad->buttons |= kStepXButton;
      pad->analogue[kStepXByte] = step(dx);
    }
    if (std::fabs(dy) >= kMarkerClose) {
      pad->buttons |= kStepYButton;
      pad->analogue[kStepYByte] = step(dy);
    }
  }

  const DeviceRun& m_Run;
  std::string& m_Out;
  LogLines m_Logs;
  Service m_Service;
  bool m_MarkerConfirmed = false, m_ConfirmHeld = false;
  uint32_t m_MarkerAttempt = 0, m_TicksSinceConfirm = 0, m_Clicks = 0;
  uint32_t m_State = 0xFFFFFFFFu;
  bool m_Done = false;
  bool m_Sent = false;
  uint32_t m_TicksSinceSend = 0;
  const Q7_AsyncReceiveScreen* m_ReceiveAnswered = nullptr;  // the pop-up the back key was pressed on
  const Q7_AsyncReceiveScreen* m_ReceiveSeen = nullptr;      // the pop-up open now, once seen
  uint32_t m_ReceiveHeld = 0;                                // the ticks it has been held open
  DataSnapshot m_HotSeat;
  std::vector<MatchTest::SnapshotBlock> m_HotSeatBlocks;
  bool m_HotSeatTaken = false, m_HotSeatKept = false;
  uint32_t m_PlaceTick = 0;
  bool m_TurnPlayed = false;  // a turn's hot seat was entered since the last hand-over
  bool m_TurnLocal = false;
  std::unique_ptr<AsyncLevelState> m_LastCapture = std::make_unique<AsyncLevelState>();
  uint32_t m_LastLand = 0;
  bool m_LastLandTaken = false;
  Census m_Before;
  uint32_t m_MostFlames = 0;
  uint32_t m_ScriptTick = 0;
  bool m_WeaponPressed = false;
};

}  // namespace

std::vector<TurnPlan> MatchPlans() {
  std::vector<TurnPlan> plans;
  plans.push_back({"placement", Action::kPlacement, {}, -1});
  plans.push_back({"placement", Action::kPlacement, {}, -1});
  plans.push_back({"crater", Action::kCrater, Script("Bazooka.txt"), -1});
  plans.push_back({"girder", Action::kGirder, Script("Girder.txt"), kWeaponGirder, Point::kAboveVunk});
  plans.push_back({"mine", Action::kMine, Script("Mine.txt"), kWeaponMine});
  plans.push_back({"sentry-gun", Action::kSentryGun, Script("SentryGun.txt"), kWeaponSentryGun});
  plans.push_back({"fire", Action::kFire, Script("Fire.txt"), kWeaponPetrolBomb});
  plans.push_back({"crate", Action::kCrate, Script("Crate.txt"), kWeaponTeleport, Point::kNearestCrate});
  return plans;
}

DeviceResult RunDevice(const DeviceRun& run) {
  const MatchTest::ChildRun child = MatchTest::RunInChild([&](const std::string& saves, std::string& out) {
    {
      Device device(run, out);
      device.Run();
    }
    DestroyGameApplication();
    // The child's save folder goes with it.
    SaveData::WaitForBackgroundSaves();
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
    SaveManager::SetSaveRoot(nullptr);
  });
  return {child.finished, child.lines};
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace AsyncTurns
