/*
 * Runs a whole match inside a forked child process and steps it frame by frame on a counted clock,
 * so equal input gives equal output. RunInChild carries the child's lines back to the parent as
 * text, with end markers that tell a finished run from a broken one. Inside the child, Road starts
 * the shell and the match runner, and each Step pumps a frame, advances the clock and updates the
 * runner. Keys and clicks go into SDL's queue and take effect only through the Steps that follow
 * them.
 */
#include "CardMatchRoad.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "Support/ForkedRun.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksiPhoneZIZ/Classes/InputScript.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"

namespace CardRoad {

namespace {

// The game's clock: 20 ms a frame, so that nothing the run does depends on the wall clock.
std::atomic<uint64_t> g_ClockMs{1000};
uint64_t FramesClock() { return g_ClockMs.load(); }

constexpr uint32_t kSeed = 7;

MatchSetUp TwoHumanTeams() {
  MatchSetUp setUp;
  setUp.teams = 2;
  setUp.control[0] = setUp.control[1] = 0;
  setUp.vunks = 1;
  setUp.seed = kSeed;
  setUp.landSeed = 3;
  return setUp;
}

}  // namespace

ChildRun RunInChild(const std::function<void(std::vector<std::string>& lines)>& body) {
  // The child writes to its own copy of memory, so the body's vector reaches the parent only as
  // text in out.
  const VunksTest::ForkedRun forked = VunksTest::RunForked([&](std::string& out) {
    std::vector<std::string> lines;
    body(lines);
    for (const std::string& line : lines) out += line + "\n";
    // The child's failed checks were printed by it; the parent learns of them from this line.
    if (::testing::Test::HasFailure()) out += "failed\n";
    out += "end\n";
    return 0;
  });
  EXPECT_TRUE(forked.exitedZero) << "the child process failed";
  ChildRun run;
  run.lines = forked.lines;
  // Markers come off in the reverse of the order they were written: "end" last, "failed" before
  // it. Without "end" the child stopped early and finished stays false.
  if (!run.lines.empty() && run.lines.back() == "end") {
    run.finished = true;
    run.lines.pop_back();
  }
  if (!run.lines.empty() && run.lines.back() == "failed") {
    run.failed = true;
    run.lines.pop_back();
  }
  return run;
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  // rfind from position 0 can match only at the start of the line. The trailing space in "turn 2 "
  // keeps "turn 20" out.
  for (const std::string& l : lines)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

Road::Road(uint32_t cardMode, std::initializer_list<uint32_t> collection, std::vector<std::string>& lines)
    : m_Lines(lines), m_CardMode(cardMode), m_Collection(collection) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  g_ClockMs = 1000;
  // Set before the shell starts, so that start-up already reads the counted clock.
  ZelSetClockOverride(&FramesClock);
  m_Shell = std::make_unique<ShellTest::InProcessShell>(false);
  // The runner writes through this into the caller's vector, which must therefore outlive the
  // Road.
  m_Runner = std::make_unique<MatchRunner>(TwoHumanTeams(), [this](const std::string& line) { m_Lines.push_back(line); });
}

Road::~Road() {
  // Left to the members' own destruction, the runner would go before the shell. The clock override
  // is lifted after both.
  m_Shell.reset();
  m_Runner.reset();
  ZelSetClockOverride(nullptr);
}

void Road::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    m_Shell->Frame();
    g_ClockMs.fetch_add(20);
    m_Shell->WithLogic([this] {
      // Updated before the check below, so a request made in this very update is caught in the
      // same frame.
      m_Runner->OnLogicUpdate();
      if (m_SetUp || !m_Runner->HasRequestedGame()) return;
      // The match was just asked for: its card mode, and the save's collection (the fixture
      // of this road), before the game is built on the next update.
      m_SetUp = true;
      CommonGameData* data = CommonGameData::GetInstance();
      GameData* game = data ? data->GetGameData() : nullptr;
      if (!game) return;
      game->SetCardsGameType(static_cast<CardsGameType>(m_CardMode));
      for (uint32_t card = 0; card < kNumCardIds; ++card)
        while (data->GetDeckCardCount(card) > 0) data->UseDeckCard(card);
      for (uint32_t card : m_Collection) data->AddCardToDeck(card);
      // The random hand's deal and every other presentation draw from here on the same in
      // every run.
      ZelLocalRandSeed(kSeed);
    });
  }
}

bool Road::StepUntil(const std::function<bool()>& pred, int limit) {
  // pred is tested before each frame, so a condition that already holds costs none. A limit of 50
  // allows 50 frames, or 1000 ms of game time.
  for (int i = 0; i < limit; ++i) {
    bool done = false;
    m_Shell->WithLogic([&] { done = pred(); });
    if (done) return true;
    Step();
  }
  return false;
}

void Road::KeyDown(SDL_Scancode code, int frames) { PushKey(SDL_KEYDOWN, code, frames); }

void Road::KeyUp(SDL_Scancode code, int frames) { PushKey(SDL_KEYUP, code, frames); }

void Road::PushKey(uint32_t type, SDL_Scancode code, int frames) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  if (SDL_PushEvent(&e) < 0) ADD_FAILURE() << "the key could not be queued";
  Step(frames);
}

void Road::Key(SDL_Scancode code, int frames) {
  KeyDown(code, frames);
  KeyUp(code, frames);
}

bool Road::Click(const std::function<BaseWindow*()>& find, int frames) {
  bool found = false;
  InputScriptPlayer::Pointer pointer;
  float x = 0, y = 0;
  m_Shell->WithLogic([&] {
    BaseWindow* window = find();
    if (!window) return;
    // The window's edges about the display's centre, y up, and the point between them.
    const XVector3 at = window->GetAbsolutePosition();
    const XVector2f size = window->GetSize();
    const float left = at.x - size.x / 2, right = at.x + size.x / 2;
    const float bottom = at.y - size.y / 2, top = at.y + size.y / 2;
    x = (left + right) / 2;
    y = (bottom + top) / 2;
    pointer = InputScriptPlayer::MousePointer();
    found = true;
  });
  if (!found || !pointer.shown) return false;
  InputScriptEvent move;
  move.kind = InputScriptEvent::kMoveTo;
  // Moves the origin from the display's centre to its edge: with a width of 800, x = -100 gives
  // 300.
  move.x = static_cast<int32_t>(pointer.width / 2 + x);
  move.y = static_cast<int32_t>(pointer.height / 2 + y);
  // No motion when the cursor stands there already.
  if (SDL_Event e; InputScriptPlayer::MakeEvent(move, pointer, e)) {
    if (SDL_PushEvent(&e) < 0) return false;
    Step(frames);
  }
  // Press and release each get their own frames: 6 at the default, 9 when the pointer had to move
  // first.
  for (const uint32_t type : {uint32_t{SDL_MOUSEBUTTONDOWN}, uint32_t{SDL_MOUSEBUTTONUP}}) {
    SDL_Event b{};
    b.type = type;
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    b.button.clicks = 1;
    if (SDL_PushEvent(&b) < 0) return false;
    Step(frames);
  }
  return true;
}

}  // namespace CardRoad
