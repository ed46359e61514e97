#include "VunksVUD/App/MatchRunner.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Cards/BaseCard.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Screens/Cards/CardDetailScreen.h"
#include "VunksVUD/Screens/Cards/SelectCardsScreen.h"
#include "VunksVUD/Screens/Cards/SelectHandScreen.h"
#include "VunksVUD/Screens/LandscapeScreen.h"
#include "VunksVUD/Screens/Q7_MainMenuScreen.h"
#include "VunksVUD/Screens/Results/Q7_PostRoundScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XInput/DisplayMetrics.h"
#include "XRender/IXRenderManager.h"
#include "XBase/XRandom.h"

// ---- Pad scripts -----------------------------------------------------------------------------

namespace {
constexpr unsigned long long kMaxPointerPixels = 65535;
}  // namespace

bool ParsePadScript(const std::string& text, std::vector<PadScriptStep>& steps, std::string& error) {
  steps.clear();
  size_t at = 0;
  uint32_t lineNumber = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t p = line.find_first_not_of(" \t");
    if (p == std::string::npos || line[p] == '#') continue;
    auto fail = [&](const char* what) {
      error = "line " + std::to_string(lineNumber) + ": " + what + " (\"" + line + "\")";
      steps.clear();
      return false;
    };
    const char* s = line.c_str() + p;
    if (!std::isdigit(static_cast<unsigned char>(*s))) return fail("a tick number must come first");
    errno = 0;
    char* next = nullptr;
    const unsigned long long tick = std::strtoull(s, &next, 10);
    if (errno != 0 || tick > 0xFFFFFFFFull) return fail("the tick is too large");
    if (*next != ' ' && *next != '\t') return fail("the tick and the button word need a blank between them");
    while (*next == ' ' || *next == '\t') ++next;
    const char* word = next;
    if (word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) word += 2;
    if (!std::isxdigit(static_cast<unsigned char>(*word))) return fail("the button word must be hexadecimal");
    errno = 0;
    const unsigned long long buttons = std::strtoull(word, &next, 16);
    if (errno != 0 || buttons > 0xFFFFFFFFull) return fail("the button word has more than 32 bits");
    while (*next == ' ' || *next == '\t') ++next;
    PadScriptStep step{static_cast<uint32_t>(tick), static_cast<uint32_t>(buttons)};
    if (*next != '\0') {
      // The pointer's place: two whole numbers of pixels, nothing after them.
      uint32_t place[2] = {};
      for (uint32_t& v : place) {
        if (!std::isdigit(static_cast<unsigned char>(*next)))
          return fail("only the pointer's x and y (whole pixels) may follow the button word");
        errno = 0;
        const unsigned long long n = std::strtoull(next, &next, 10);
        if (errno != 0 || n > kMaxPointerPixels) return fail("the pointer lies beyond any display");
        v = static_cast<uint32_t>(n);
        while (*next == ' ' || *next == '\t') ++next;
      }
      if (*next != '\0') return fail("nothing may follow the pointer's x and y");
      step.pointer = true;
      step.pointerX = place[0];
      step.pointerY = place[1];
    }
    if (!steps.empty() && tick <= steps.back().tick) return fail("the ticks must rise from line to line");
    steps.push_back(step);
  }
  return true;
}

bool ReadPadScript(const std::string& path, std::vector<PadScriptStep>& steps, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "\"" + path + "\" is not a file";
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxPadScriptBytes) {
    error = "\"" + path + "\" is larger than " + std::to_string(kMaxPadScriptBytes) + " bytes";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    error = "\"" + path + "\" cannot be read";
    return false;
  }
  if (!ParsePadScript(text, steps, error)) {
    error = "\"" + path + "\" " + error;
    return false;
  }
  return true;
}

// ---- The runner ------------------------------------------------------------------------------

bool MatchSetUp::IsComputerOnly() const {
  for (uint32_t i = 0; i < teams && i < kMaxTeams; ++i)
    if (control[i] == 0) return false;
  return true;
}

namespace {

// The local generator's seed is the game's mixed with this, so that the two streams differ.
constexpr uint32_t kLocalSeedMix = 0x5EED10CAu;

// The cosmetic generator's seed for a screen a card match left to the player builds is the
// game's mixed with this (and the team in play and the turn).
constexpr uint32_t kScreenSeedMix = 0x5C12EE75u;

// The runner whose card match seeds the screens it builds (one at a time).
const MatchRunner* s_ScreenSeedRunner = nullptr;

CommonGameData* Common() { return CommonGameData::GetInstance(); }

bool IsTurnState(uint32_t state) {
  return state >= BaseTurnLogic::kStatePreTurn && state <= BaseTurnLogic::kStateTurnHandingOver;
}

// A pointer's place across a display side of `size` pixels as the input translation writes it
// into the pad: -127 at one edge, 127 at the other.
uint8_t PointerByte(uint32_t pixels, float size) {
  const float x = size > 0.0f ? std::clamp(static_cast<float>(pixels) / size, 0.0f, 1.0f) : 0.5f;
  return static_cast<uint8_t>(static_cast<int8_t>(static_cast<int32_t>((x - 0.5f) * 2.0f * 127.0f)));
}

// Pad 0 as the input translation hands it on at the start of every tick (to every human game
// player through PlayerMan::InputPad): the scripted buttons, analogue values at rest but for
// a scripted pointer, and no weapon chosen on the panel. Without the translation, straight to
// the player manager.
void SetPad0(uint32_t buttons, const PadScriptStep* step = nullptr) {
  RawPadRecord pad;
  const auto place = [&] {
    if (!step || !step->pointer) return;
    pad.Byte(5) = PointerByte(step->pointerX, GetDisplayWidth());
    pad.Byte(6) = PointerByte(step->pointerY, GetDisplayHeight());
  };
  if (RawInputTranslator* input = RawInputTranslator::GetInstance()) {
    RawPadRecord& live = input->GetPad(0);
    pad = live;
    pad.buttons = buttons;
    for (uint8_t& b : pad.analogue) b = 0;
    place();
    pad.Byte(18) = 255;
    live = pad;
    return;
  }
  pad.buttons = buttons;
  place();
  pad.Byte(18) = 255;
  pad.inputKind = RawPadRecord::kInputLocalHuman;
  if (PlayerMan* players = PlayerMan::GetInstance()) players->InputPad(0, pad);
}

}  // namespace

MatchRunner::MatchRunner(const MatchSetUp& setUp, LineSink sink)
    : m_SetUp(setUp), m_Sink(std::move(sink)), m_HeadlessCullSort(GetHeadlessCullSort()) {
  SetHeadlessCullSort(false);
}
MatchRunner::~MatchRunner() {
  if (s_ScreenSeedRunner == this) {
    FrontendMan::SetScreenBuildObserver(nullptr);
    s_ScreenSeedRunner = nullptr;
  }
  SetHeadlessCullSort(m_HeadlessCullSort);
  SaveData::WaitForBackgroundSaves();
  if (m_OwnedSaveFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(m_OwnedSaveFolder, ignored);
  SaveManager::SetSaveRoot(nullptr);
}

bool MatchRunner::UseSaveFolder(const std::string& folder) {
  SaveData::WaitForBackgroundSaves();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) return false;
  SaveManager::SetSaveRoot(folder.c_str());
  SaveFileSystem::SetScratchFolder(folder);
  return true;
}

std::string MatchRunner::DefaultSaveFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  return (base / ("vunks-match-" + std::to_string(getpid()))).string();
}

void MatchRunner::Print(const std::string& line) {
  m_Lines.push_back(line);
  if (m_Sink) m_Sink(line);
}

void MatchRunner::Finish(Outcome outcome, const std::string& line) {
  if (m_Outcome != kRunning) return;
  m_Outcome = outcome;
  if (m_ScriptRunning) SetPad0(0);
  m_ScriptRunning = false;
  if (!line.empty()) Print(line);
}

void MatchRunner::GiveUp() { Finish(kNone, m_ResultsPhase == kNoResults ? "result none" : "results not left"); }

void MatchRunner::RestoreTurnLater(uint32_t keep, uint32_t at) {
  m_KeepTurn = keep;
  m_RestoreAt = at;
}

void MatchRunner::StartMatch() {
  CommonGameData* common = Common();
  GameFlow* flow = GameFlow::GetInstance();
  if (!common || !flow) return;
  // The set-up's own draws (themes, saved teams) come from the game's seed too, so that the
  // same set-up builds the same game; and the local generator's (the Vunks' random names, the
  // backdrop's choices) from it as well, so that it shows the same names every run.
  ZelRandSeed(m_SetUp.seed);
  ZelLocalRandSeed(m_SetUp.seed ^ kLocalSeedMix);
  // The run's save is a fresh one of its own, whose teams were made with draws from before the
  // seed: the match's teams are all made from the seed instead.
  if (SaveGameData* save = common->ReadSaveGameData())
    ZelRemoveMFCtr(save, DataFieldOffset(save, &save->m_Team), 0, save->m_Team.GetCount());
  common->LoadGameOptions();
  common->CreateGameData();
  if (m_SetUp.tutorial != 0) {
    SetUpTutorial();
    flow->RequestTransition(GameFlow::kRequestGame);
    m_Requested = true;
    return;
  }
  if (m_SetUp.mission != 0) {
    SetUpMission();
    flow->RequestTransition(GameFlow::kRequestGame);
    m_Requested = true;
    return;
  }
  common->SelectBuiltInScheme(m_SetUp.scheme.c_str());
  common->SetupTeams(m_SetUp.teams, 0, 0);
  GameData* game = common->GetGameData();
  if (!game) return;
  uint32_t members = 0;
  for (uint32_t i = 0; i < game->m_Team.GetCount(); ++i) {
    TeamData* team = DataElement<TeamData>(game->m_Team, i);
    if (!team) continue;
    team->SetControl(i < MatchSetUp::kMaxTeams ? m_SetUp.control[i] : 0);
    team->SetNumVunks(m_SetUp.vunks);
    // The set-up's teams are all made as the one human team; each takes a built-in team's name
    // of its own, so that the bars and pictures tell them apart.
    if (i < CommonGameData::kNumNamedTeams) {
      XString key;
      key.Format(CommonGameData::kTeamNameKeyFormat, static_cast<int>(i));
      team->SetTeamNameId(key);
      team->SetTeamName(TextMan::Localise(key.c_str()));
    }
    members += m_SetUp.vunks;
  }
  game->SetNumVunks(members);
  game->SetRandomSeed(m_SetUp.seed);
  game->SetRandLandSeed(m_SetUp.landSeed);
  if (LandRefData* land = game->GetLandRef()) {
    land->SetLandscapeSeed(m_SetUp.landSeed);
    // The set-up's teams made an elected land; the run keeps the seed it was given.
    land->SetLandscapeType(m_SetUp.shapeLand ? kLandRefType_ElectRand : kLandRefType_FixedRand);
  }
  // A card match's hands are given at each human turn (PlayListedCards).
  if (!m_SetUp.cards.empty()) game->SetCardsGameType(kCardsGameType_PlayerCards);
  if (m_SetUp.cardMode != 0) SetUpPlayerCards(*game);
  // Back from the results, the front end opens on the main menu, as after a quick game.
  if (m_SetUp.showResults) game->SetUIScreen(kMainMenu);
  // The game logic turns an override into a level-picture land; none leaves it generated.
  common->SetLandscapeFileOverride(m_SetUp.level.c_str());
  flow->RequestTransition(GameFlow::kRequestGame);
  m_Requested = true;
}

void MatchRunner::SetUpTutorial() {
  CommonGameData* common = Common();
  common->SelectBuiltInScheme(m_SetUp.scheme.c_str());
  common->SetupTeams(1, 0, 0);
  GameData* game = common->GetGameData();
  // Held: the tutorial's set-up replaces the game set-up that holds the team.
  ZelPtr<TeamData> player(game ? DataElement<TeamData>(game->m_Team, 0) : nullptr);
  common->SetupTutorialGame(player.Get(), m_SetUp.tutorial - 1);
  common->SetLandscapeFileOverride("");
}

void MatchRunner::SetUpMission() {
  CommonGameData* common = Common();
  common->SelectBuiltInScheme(m_SetUp.scheme.c_str());
  common->SetupTeams(1, 0, 0);
  GameData* game = common->GetGameData();
  // Held: the mission's set-up replaces the game set-up that holds the team.
  ZelPtr<TeamData> player(game ? DataElement<TeamData>(game->m_Team, 0) : nullptr);
  common->SetupCampaignGame(player.Get(), m_SetUp.mission - 1, false);
  // The mission's set-up seeds the generator from the clock, as a player's start does; the
  // run's game is the seed's, so that every run plays the same mission.
  ZelRandSeed(m_SetUp.seed);
  if (GameData* mission = common->GetGameData()) mission->SetRandomSeed(m_SetUp.seed);
  common->SetLandscapeFileOverride("");
}

void MatchRunner::SetUpPlayerCards(GameData& game) {
  game.SetCardsGameType(static_cast<CardsGameType>(m_SetUp.cardMode));
  CommonGameData* common = Common();
  if (common && !m_SetUp.collection.empty()) {
    for (uint32_t card = 0; card < CommonGameData::kNumDeckCards; ++card)
      while (common->GetDeckCardCount(card) > 0) common->UseDeckCard(card);
    for (int32_t card : m_SetUp.collection) common->AddCardToDeck(static_cast<uint32_t>(card));
  }
  // How many presentation draws the match makes before a screen is built depends on when its
  // pictures and sounds finish loading: each screen it builds draws from a seed of its own.
  s_ScreenSeedRunner = this;
  FrontendMan::SetScreenBuildObserver(&MatchRunner::OnScreenBuilt);
}

void MatchRunner::OnScreenBuilt(const char*) {
  if (s_ScreenSeedRunner) s_ScreenSeedRunner->SeedBuiltScreen();
}

void MatchRunner::SeedBuiltScreen() const {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const TeamLogic* teams = TeamLogic::GetInstance();
  const uint32_t turn = logic ? logic->GetTurnNumber() : 0;
  const uint32_t team = teams ? teams->GetCurrentTeam() : 0;
  ZelLocalRandSeed((m_SetUp.seed ^ kScreenSeedMix) + team * 0x9E3779B9u + turn * 0x85EBCA6Bu);
}

void MatchRunner::WatchNetworkGame(std::function<bool(uint32_t team)> playsTeam) {
  m_PlaysTeam = std::move(playsTeam);
  m_Requested = true;
}

bool MatchRunner::IsHumanTeam(uint32_t team) const {
  if (m_PlaysTeam) return m_PlaysTeam(team);
  const CommonGameData* common = Common();
  const GameData* game = common ? common->GetGameData() : nullptr;
  if (const TeamData* data = game && team < game->m_Team.GetCount() ? DataElement<TeamData>(game->m_Team, team) : nullptr)
    return data->GetControl() == 0;
  return team < MatchSetUp::kMaxTeams && m_SetUp.control[team] == 0;
}

void MatchRunner::PlayListedCards(bool turnEntered, uint32_t team) {
  CardsMan* cards = CardsMan::GetInstance();
  if (!cards || !IsHumanTeam(team)) return;
  // The hand the hand screens would have given, at the turn's HotSeat entry, before the choice.
  if (turnEntered) {
    int32_t hand[CardsMan::kHandSize];
    for (size_t i = 0; i < CardsMan::kHandSize; ++i) hand[i] = i < m_SetUp.cards.size() ? m_SetUp.cards[i] : -1;
    cards->SetHand(team, hand);
    m_NextListedCard = 0;
  }
  // Each listed card not played yet is chosen once a turn, in order; then the choice closes.
  SelectCardsScreen* screen = SelectCardsScreen::GetOpen();
  if (!screen || !screen->IsActive()) return;
  while (m_NextListedCard < m_SetUp.cards.size()) {
    const int32_t card = m_SetUp.cards[m_NextListedCard++];
    const BaseCard* object = cards->GetCard(static_cast<uint32_t>(card), team);
    if (object && !object->IsPlayed()) {
      // As the player picks it: the card pressed, then the detail panel's play.
      screen->OnCardPressed(card);
      screen->OnPlayCard();
      return;
    }
  }
  screen->OnDismiss();
}

void MatchRunner::OnLogicUpdate() {
  // The game's own logic ticks in the update just run: one, except in a replay's slow motion,
  // where the application updates more often than the game ticks (at times none ticks).
  const uint32_t clock = TaskMan::CurrentTickClock();
  m_TickedNow = m_TickClockRead && clock >= m_TickClock ? (clock - m_TickClock) / kGameTickMs : 1;
  m_TickClock = clock;
  m_TickClockRead = true;
  if (m_Outcome != kRunning) return;
  GameFlow* flow = GameFlow::GetInstance();
  if (!flow) return;
  if (!m_Requested) {
    if (flow->GetState() == GameFlow::kStateFrontEnd) StartMatch();
    return;
  }
  if (m_ResultsPhase != kNoResults) {
    WatchResults();
    return;
  }
  if (flow->GetState() == GameFlow::kStateInGame) {
    m_InGame = true;
    if (Q7_LandscapeScreen* screen = Q7_LandscapeScreen::GetInstance()) {
      // Nobody shapes the runner's land: an editable one (a forts game) is taken as built.
      if (!m_SetUp.shapeLand && screen->GetState() == Q7_LandscapeScreen::kStateEditing) screen->OnAccept();
      // A land offered for shaping waits for the player: its ticks count as the match's, so a
      // picture can be taken of the screen.
      if (m_SetUp.shapeLand && !TurnLogic::GetInstance()) ++m_GameTicks;
    }
    Watch();
    if (m_TickObserver && m_Outcome == kRunning) m_TickObserver();
    return;
  }
  // The game is gone (the results ended it) after its round was over, or without one.
  if (m_InGame) Finish(m_RoundOver ? (m_Winner >= 0 ? kWinner : kDraw) : kNone, m_RoundOver ? m_Result : "result none");
}

void MatchRunner::ForgetRound() {
  m_ResultsPhase = kNoResults;
  m_RoundOver = false;
  m_Result.clear();
  m_Winner = -1;
  m_LastState = 0xFFFFFFFFu;
  m_LastTurn = 0;
  m_ScriptRunning = false;
  m_AwaitingRestart = true;
}

void MatchRunner::WatchResults() {
  // The results screen's ticks count as the match's, so that a picture can be taken of it.
  ++m_GameTicks;
  GameFlow* flow = GameFlow::GetInstance();
  const Outcome decided = m_Winner >= 0 ? kWinner : kDraw;
  switch (m_ResultsPhase) {
    case kResultsShown:
      switch (Q7_PostRoundScreen::TakeLastExit()) {
        case Q7_PostRoundScreen::kExitQuit:
          Print("results left by quit");
          m_ResultsPhase = kLeftByQuit;
          break;
        case Q7_PostRoundScreen::kExitRetry:
          Print("results left by retry");
          ForgetRound();
          break;
        case Q7_PostRoundScreen::kExitNextMission:
          Print("results left by next mission");
          m_ResultsPhase = kLeftByNextMission;
          m_LeftInGame = false;
          break;
        case Q7_PostRoundScreen::kExitNone: break;
      }
      return;
    case kLeftByQuit: {
      // Done once the front end stands on its main menu.
      const FrontendMan* frontEnd = FrontendMan::GetInstance();
      BaseScreen* screen = frontEnd ? frontEnd->GetCurrentScreen() : nullptr;
      if (flow && flow->GetState() == GameFlow::kStateFrontEnd && dynamic_cast<Q7_MainMenuScreen*>(screen))
        Finish(decided, "");
      return;
    }
    case kLeftByNextMission:
      // Done once the game has been left and the next mission's game is under way.
      if (flow && flow->GetState() != GameFlow::kStateInGame) m_LeftInGame = true;
      if (flow && m_LeftInGame && flow->GetState() == GameFlow::kStateInGame) Finish(decided, "");
      return;
    case kNoResults: return;
  }
}

namespace {

// Marks the bytes of the turn group's blocks that the machines of a network game do not share
// (the blocks of tasks outside the network group), walking the tree in the snapshot's order.
void MarkUnshared(TaskObject* task, std::vector<bool>& unshared, uint32_t& offset) {
  if (task->GetSnapshotMask() & kSnapshotGroupTurn) {
    const uint32_t size = task->GetDataSize();
    if (!(task->GetSnapshotMask() & kSnapshotGroupNetwork))
      for (uint32_t i = offset; i < offset + size && i < unshared.size(); ++i) unshared[i] = true;
    offset += size;
  }
  for (TaskObject* child = task->GetFirstChild(); child; child = child->GetNextSibling())
    MarkUnshared(child, unshared, offset);
}

// The checksum of the turn-start snapshot over what every machine of a network game holds
// alike: the game players' samples, for one, are this machine's own (a pad here, the turn's
// datagrams there) and stay out, as the resynchroniser leaves them out of what it compares.
uint32_t SharedCrc(const DataSnapshot& snapshot) {
  const std::vector<uint8_t>& tree = snapshot.GetTreeData();
  std::vector<bool> unshared(tree.size(), false);
  for (const SnapshotSpan& span : snapshot.GetViewOnlySpans())
    for (uint32_t i = span.offset; i < span.offset + span.size && i < unshared.size(); ++i) unshared[i] = true;
  uint32_t offset = kSnapshotHeaderSize;
  if (const TaskMan* tasks = TaskMan::GetInstance(); tasks && tasks->GetRoot())
    MarkUnshared(tasks->GetRoot(), unshared, offset);
  // The tree as it stands no longer maps the snapshot: the whole of it, then.
  if (offset != tree.size()) return snapshot.GetMatchCrc();
  std::vector<uint8_t> shared;
  shared.reserve(tree.size());
  for (size_t i = 0; i < tree.size(); ++i)
    if (!unshared[i]) shared.push_back(tree[i]);
  return DataSnapshot::Crc32(shared.data(), shared.size());
}

}  // namespace

void MatchRunner::PrintTurn(uint32_t turn, const DataSnapshot& snapshot) {
  const TeamLogic* teams = TeamLogic::GetInstance();
  const std::vector<uint8_t>& land = snapshot.GetLandData();
  char line[96];
  std::snprintf(line, sizeof line, "turn %u team %u snap %08x land %08x", turn, teams ? teams->GetCurrentTeam() : 0,
                m_PlaysTeam ? SharedCrc(snapshot) : snapshot.GetMatchCrc(), DataSnapshot::Crc32(land.data(), land.size()));
  Print(line);
}

void MatchRunner::Watch() {
  // A tutorial's turn logic is no match's: it has no turn-start snapshots to print.
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  if (!logic) return;
  TurnLogic* match = TurnLogic::GetInstance();
  const uint32_t state = logic->GetMainState();
  const uint32_t turn = logic->GetTurnNumber();
  // After a retry the finished match stands until the game logic has rebuilt it.
  if (m_AwaitingRestart) {
    if (state == BaseTurnLogic::kStateRoundOver || state == BaseTurnLogic::kStateMatchOver) return;
    m_AwaitingRestart = false;
  }
  const bool entered = state != m_LastState;
  if (entered && m_Observer) m_Observer(state, turn);
  m_LastState = state;

  if (state == BaseTurnLogic::kStateRoundOver || state == BaseTurnLogic::kStateMatchOver) {
    if (!m_RoundOver) {
      m_RoundOver = true;
      const TeamLogic* teams = TeamLogic::GetInstance();
      m_LivingGroups = teams ? teams->GetLivingGroups() : 0;
      m_Winner = teams && teams->GetLivingGroups() > 0 ? teams->GetWinningTeam() : -1;
      m_Result = m_Winner >= 0 ? "result winner " + std::to_string(m_Winner) : std::string("result draw");
      if (m_ScriptRunning) SetPad0(0);
      m_ScriptRunning = false;
    }
    if (state != BaseTurnLogic::kStateMatchOver) return;
    if (!m_SetUp.showResults) {
      Finish(m_Winner >= 0 ? kWinner : kDraw, m_Result);
      return;
    }
    // The results screen is up: the run goes on until it is left.
    Print(m_Result);
    m_ResultsPhase = kResultsShown;
    return;
  }

  // A network match stops once the turn after its last has begun: the machines reach it
  // together, held at its start until every one of them has ended the last turn, so no
  // machine is still inside that turn when the others stop.
  if (m_PlaysTeam && m_SetUp.turns != 0 && turn > m_SetUp.turns) {
    Finish(kStopped, "result stopped after " + std::to_string(m_SetUp.turns) + " turns");
    return;
  }

  // The turn-start snapshot is taken on the PreTurn entry and complete at the end of that tick.
  const DataSnapshot* start = match ? &match->GetTurnStartSnapshot() : nullptr;
  // Counted in the game's ticks, not the application's updates: how many updates a slow-motion
  // replay takes follows how the application's clock lies against the game's tick schedule,
  // which earlier replays of the program (an earlier match of the run) have moved.
  m_GameTicks += m_TickedNow;
  if (m_SetUp.cardDetailCard > 0 && m_TickedNow != 0 && m_GameTicks == m_SetUp.cardDetailTick) {
    const TeamLogic* teams = TeamLogic::GetInstance();
    CardDetailScreen::ScreenStackPush(m_SetUp.cardDetailCard, teams ? teams->GetCurrentTeam() : 0, false);
  }
  if (start && IsTurnState(state) && turn != m_LastTurn && start->IsComplete()) {
    m_LastTurn = turn;
    m_TurnStartTick = m_GameTicks;
    PrintTurn(turn, *start);
    if (m_KeepTurn != 0 && turn == m_KeepTurn && !m_Kept) {
      m_Kept = std::make_unique<DataSnapshot>();
      m_Kept->CopyFrom(*start);
    }
    if (m_Kept && !m_Restored && turn == m_RestoreAt) {
      m_Restored = true;
      m_Kept->Restore(DataSnapshot::kTurnGroup);
      // The restored game stands in the kept turn's PreTurn: its line is not printed again.
      m_LastTurn = m_KeepTurn;
      m_ScriptRunning = false;
      SetPad0(0);
      return;
    }
  }

  const bool computerOnly = m_SetUp.IsComputerOnly();
  if (!m_PlaysTeam && m_SetUp.turns != 0 && turn >= m_SetUp.turns &&
      (state == BaseTurnLogic::kStatePostTurn || state == BaseTurnLogic::kStateTurnHandingOver)) {
    Finish(computerOnly ? kStalled : kStopped, "result stopped after " + std::to_string(m_SetUp.turns) + " turns");
    return;
  }
  if (m_LastTurn != 0) {
    const uint32_t turnTicks = m_GameTicks - m_TurnStartTick;
    if (turnTicks > m_LongestTurnTicks) m_LongestTurnTicks = turnTicks;
    if (computerOnly && turnTicks * 20ull > MatchSetUp::kStalledTurnMs) {
      Finish(kStalled, "result stalled in turn " + std::to_string(m_LastTurn));
      return;
    }
  }

  const TeamLogic* teams = TeamLogic::GetInstance();
  const uint32_t team = teams ? teams->GetCurrentTeam() : 0;
  const bool turnEntered = entered && state == BaseTurnLogic::kStateHotSeat;
  // A card match's hand comes from the set-up (PlayListedCards): the hand screen is accepted as it is.
  if (!m_SetUp.cards.empty() && state == BaseTurnLogic::kStateSelectHand)
    if (auto* screen = dynamic_cast<SelectHandScreen*>(HandScreen::GetSelectHand()))
      if (!screen->IsHandReady()) screen->Accept();
  if (!m_SetUp.cards.empty()) PlayListedCards(turnEntered, team);
  // A card game's human turn starts only on the ready click, its hot seat never timing out; with
  // no pad script to give it, the run clicks once the turn's card choice is over.
  if (!m_SetUp.cards.empty() && m_SetUp.pads.empty())
    ClickReady(state == BaseTurnLogic::kStateHotSeat && IsHumanTeam(team) && !CardChoice::GetInstance() &&
               !SelectCardsScreen::GetOpen());
  // Every human turn replays the script from its HotSeat entry.
  if (turnEntered && !m_SetUp.pads.empty()) {
    m_ScriptRunning = IsHumanTeam(team);
    m_ScriptTick = 0;
  } else if (m_ScriptRunning && (!IsTurnState(state) || state >= BaseTurnLogic::kStatePostTurn ||
                                 state == BaseTurnLogic::kStatePreTurn)) {
    m_ScriptRunning = false;
    SetPad0(0);
  }
  // A card match's script waits while the turn's card choice is open.
  if (m_ScriptRunning && CardChoice::GetInstance())
    SetPad0(0);
  else if (m_ScriptRunning)
    FeedPad();
}

void MatchRunner::ClickReady(bool waiting) {
  // The ready button (1) down one tick and up the next, again while the turn still waits.
  constexpr uint32_t kReadyButton = 0x2;
  if (waiting) {
    m_ReadyPressed = !m_ReadyPressed;
    SetPad0(m_ReadyPressed ? kReadyButton : 0);
  } else if (m_ReadyPressed) {
    m_ReadyPressed = false;
    SetPad0(0);
  }
}

void MatchRunner::FeedPad() {
  // The step in force at this script tick: the last change at or before it.
  const PadScriptStep* now = nullptr;
  for (const PadScriptStep& step : m_SetUp.pads) {
    if (step.tick > m_ScriptTick) break;
    now = &step;
  }
  SetPad0(now ? now->buttons : 0, now);
  m_ScriptTick += m_PlaysTeam ? m_TickedNow : 1;
}

void RunMatchTicks(MatchRunner& runner, uint32_t maxTicks) {
  VunksVUDApp* app = VunksVUDApp::GetInstance();
  for (uint32_t tick = 0; app && tick < maxTicks && !runner.IsOver(); ++tick) {
    app->AppLogicUpdate(20);
    const uint32_t every = runner.GetSetUp().renderEvery;
    if (every != 0 && (tick + 1) % every == 0) {
      app->AppRenderPass1(20);
      app->AppRenderPass2(20);
    }
    runner.OnLogicUpdate();
    if (!(app->GetRunFlags() & 0x01)) break;
  }
  if (!runner.IsOver()) runner.GiveUp();
}
