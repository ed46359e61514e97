// Sets an asynchronous match up as the web service would report it: a current-games entry or a
// start-game reply, as reply texts read by the games parsers as they read the service's; and the
// match object's state scripted that way (ScriptedAsyncGames), with the received turn as the turn
// reader leaves it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"

namespace VunksTest {

// The save counts as loaded while this lives (the match's refreshes wait for it); the flag is
// put back as it was.
class SaveLoadedScope {
 public:
  SaveLoadedScope() : m_Was(CommonGameData::IsSaveLoaded()) { CommonGameData::SetSaveLoaded(true); }
  ~SaveLoadedScope() { CommonGameData::SetSaveLoaded(m_Was); }
  SaveLoadedScope(const SaveLoadedScope&) = delete;
  SaveLoadedScope& operator=(const SaveLoadedScope&) = delete;

 private:
  bool m_Was;
};

struct ScriptedGame {
  int32_t id = 1;
  std::string player1;  // team 0
  std::string player2;  // team 1
  std::string mover;    // the player to move
};

// The 25 fields of one current-games entry.
inline std::string CurrentGameText(const ScriptedGame& g) {
  const std::string zero(1, '\0');
  return std::to_string(g.id) + "^1^1^0^" + g.player1 + "^" + g.player2 + "^3^" + g.mover + "^game^p1^p2^" +
         g.player1 + "^alice" + zero + "bob" + zero + "600^1^2^3^4^5^6^7^8^4^ABCD^";
}

// The current-games list of these games, as the parser fills it.
template <class Games>
inline const CurrentGamesList* ScriptCurrentGameList(const Games& games) {
  std::string reply;
  for (const ScriptedGame& g : games) reply += CurrentGameText(g);
  GamesReplies::CurrentGames(reinterpret_cast<const uint8_t*>(reply.data()), static_cast<int32_t>(reply.size()));
  return &GamesReplies::EditCurrentGames();
}
inline const CurrentGamesList* ScriptCurrentGames(std::initializer_list<ScriptedGame> games) {
  return ScriptCurrentGameList(games);
}
inline const CurrentGamesList* ScriptCurrentGames(const std::vector<ScriptedGame>& games) {
  return ScriptCurrentGameList(games);
}

// The start-game reply naming that game.
inline const StartGameRecord* ScriptStartGame(int32_t gameId) {
  const std::string reply = std::to_string(gameId) + "^0^0^";
  GamesReplies::StartGame(reinterpret_cast<const uint8_t*>(reply.data()), static_cast<int32_t>(reply.size()));
  return &GamesReplies::EditStartGame();
}

// The real match object's state as the web service and the turn reader leave it: a signed-in
// user, the match (its id given here) in the current-games list with the teams' players and the
// player to move, the Vunk in play, and the received record. Made, the match object is
// initialised as the online service manager starts it (active), and team 0 is the user's with
// the user to move; gone, the lists, the account and whatever it made go too.
class ScriptedAsyncGames {
 public:
  static constexpr const char* kUserGuid = "0123abcd-4567-89ab-cdef-0123456789ab";
  static constexpr const char* kOpponentGuid = "fedcba98-7654-3210-fedc-ba9876543210";
  static constexpr int32_t kMatchId = 41;

  explicit ScriptedAsyncGames(TurnBasedMatchHelper& match, int32_t matchId = kMatchId) : m_Match(match) {
    m_SavedAccount = GetChannelAccount();
    m_SavedWords = GetChannelStatusWords();
    if (!ServerMan::GetInstance()) {
      // Made alone: no second match from an installed factory.
      const IAsyncMatch::Factory factory = IAsyncMatch::GetFactory();
      IAsyncMatch::SetFactory(nullptr);
      ZelIUnknown* made = ZelFactory<ServerMan>(ServerMan::StaticClass());
      IAsyncMatch::SetFactory(factory);
      if (made) m_Server = static_cast<ServerMan*>(static_cast<IXSerializable*>(made));
    }
    ServerAccountRecord& account = GetChannelAccount();
    account.Valid = 1;
    std::snprintf(account.Guid, sizeof account.Guid, "%s", kUserGuid);
    m_Match.Initialize();
    m_Match.SetMatchId(matchId);
    Publish();
  }
  ~ScriptedAsyncGames() {
    m_Match.SetInAsyncMatch(false);
    ResetGamesRequests();
    GetChannelAccount() = m_SavedAccount;
    EditChannelStatusWords() = m_SavedWords;
    if (m_OwnVunkMan) m_OwnVunkMan.Reset();
    m_Vunk.Reset();
    m_Server.Reset();
  }
  ScriptedAsyncGames(const ScriptedAsyncGames&) = delete;
  ScriptedAsyncGames& operator=(const ScriptedAsyncGames&) = delete;

  // The signed-in user's folder name, as the match folders name it, and the match's folder below
  // the save folder.
  static std::string UserFolder() {
    char name[37] = {};
    MakeUserFolderName(name, sizeof name);
    return name;
  }
  std::string MatchFolder() const {
    return std::string("AsyncSnapshots/") + UserFolder() + "/" + std::to_string(m_Match.GetMatchId());
  }
  // An asynchronous match is being played.
  void SetMatchRunning(bool on) { m_Match.SetInAsyncMatch(on); }
  // Bit 0: team 0 (player 1) is the user's; bit 1: team 1 (player 2).
  void SetLocalTeams(uint32_t mask) {
    m_LocalTeams = mask;
    Publish();
  }
  // 1 the user is to move, 2 the opponent; 0 the match is not found (no list, no reply).
  void SetTurnOwner(int32_t owner) {
    m_TurnOwner = owner;
    Publish();
  }
  // The Vunk in play is of that team (a Vunk of this helper's own when none is in play).
  void SetTeamInPlay(uint32_t team) { VunkInPlay()->SetTeam(team); }
  // The Vunk in play is on a team of the user (or of the opponent): the team of the Vunk in play
  // becomes the user's or the opponent's.
  void SetLocalTeamTurn(bool local) {
    const uint32_t team = std::min<uint32_t>(VunkInPlay()->GetTeam(), 1);
    const uint32_t bit = 1u << team;
    m_LocalTeams = local ? (m_LocalTeams | bit) : (m_LocalTeams & ~bit);
    Publish();
  }
  // The team name of a received block, cut to its field.
  void SetPlayerName(uint32_t team, const char* name) {
    if (team >= AsyncMatchRecord::kMaxTeams) return;
    char* field = m_Match.GetReceivedRecord().setup.teamBlocks[team].teamName;
    constexpr size_t kField = sizeof(AsyncTeamBlock::teamName);
    std::memset(field, 0, kField);
    std::strncpy(field, name ? name : "", kField - 1);
  }
  // The received record's game type and data version.
  void SetFriendlyMatch(bool on) { m_Match.GetReceivedRecord().gameType = on ? 1 : 0; }
  void SetMatchDataVersion(uint32_t version) { m_Match.GetReceivedRecord().dataVersion = version; }
  // A received turn of these pad entries (the rest of the buffer cleared, as the reader leaves
  // it), read and waiting for its check.
  void SetReceivedPads(const std::vector<tNetDataGramPadState>& entries) {
    AsyncTurnRecord& record = m_Match.GetReceivedRecord();
    std::fill(std::begin(record.padBuffer), std::end(record.padBuffer), tNetDataGramPadState());
    const size_t n = std::min<size_t>(entries.size(), AsyncTurnRecord::kMaxPads);
    std::copy_n(entries.begin(), n, record.padBuffer);
    record.padCount = static_cast<uint32_t>(n);
    m_Match.BeginReceivedTurn();
  }
  // A received turn's cards: up to three plays (card, team, phase, 64-byte block), up to three
  // cards taken out of play, and the hands chosen; read and waiting for its check.
  struct Play {
    int32_t card;
    uint32_t team;
    int32_t phase;
    std::vector<int8_t> block;
  };
  struct Removal {
    int32_t card;
    uint32_t team;
  };
  struct Hand {
    uint32_t team;
    std::vector<int32_t> cards;
  };
  void SetReceivedTurnCards(const std::vector<Play>& plays, const std::vector<Removal>& removals,
                            const std::vector<Hand>& hands) {
    AsyncTurnRecord& record = m_Match.GetReceivedRecord();
    for (uint32_t i = 0; i < AsyncTurnRecord::kCardPlays; ++i) {
      record.cardPlays[i] = {-1, 0, 0};
      record.cardPlayValues[i] = {-1, 0};
      std::memset(record.cardPlayData[i], 0, AsyncTurnRecord::kCardDataBytes);
    }
    for (size_t i = 0; i < plays.size() && i < AsyncTurnRecord::kCardPlays; ++i) {
      record.cardPlays[i] = {plays[i].card, plays[i].team, plays[i].phase};
      std::copy_n(plays[i].block.begin(), std::min<size_t>(plays[i].block.size(), AsyncTurnRecord::kCardDataBytes),
                  record.cardPlayData[i]);
    }
    for (size_t i = 0; i < removals.size() && i < AsyncTurnRecord::kCardPlays; ++i)
      record.cardPlayValues[i] = {removals[i].card, removals[i].team};
    for (uint32_t t = 0; t < AsyncTurnRecord::kTeams; ++t) {
      record.hasHand[t] = 0;
      std::fill_n(record.hands[t], AsyncTurnRecord::kHandSize, -1);
    }
    for (const Hand& h : hands) {
      if (h.team >= AsyncTurnRecord::kTeams) continue;
      record.hasHand[h.team] = 1;
      std::copy_n(h.cards.begin(), std::min<size_t>(h.cards.size(), AsyncTurnRecord::kHandSize), record.hands[h.team]);
    }
    m_Match.BeginReceivedTurn();
  }

 private:
  // The match's list entry (none for turn owner 0), as the current-games parser reads it.
  void Publish() {
    ResetGamesRequests();
    ChannelStatusWords& words = EditChannelStatusWords();
    words.currentGames = words.startGame = 0;
    if (m_TurnOwner == 0) return;
    ScriptedGame game;
    game.id = m_Match.GetMatchId();
    game.player1 = (m_LocalTeams & 1u) ? kUserGuid : kOpponentGuid;
    game.player2 = (m_LocalTeams & 2u) ? kUserGuid : kOpponentGuid;
    game.mover = m_TurnOwner == 1 ? kUserGuid : kOpponentGuid;
    ScriptCurrentGames({game});
    words.currentGames = kChannelDone;
  }
  Vunk* VunkInPlay() {
    VunkMan* vunks = VunkMan::GetInstance();
    if (vunks && vunks->GetCurrentVunk()) return vunks->GetCurrentVunk();
    if (!vunks) {
      m_OwnVunkMan = static_cast<VunkMan*>(static_cast<IXSerializable*>(ZelFactory<VunkMan>(VunkMan::StaticClass())));
      vunks = m_OwnVunkMan.Get();
    }
    m_Vunk = static_cast<Vunk*>(static_cast<IXSerializable*>(ZelFactory<Vunk>(Vunk::StaticClass())));
    m_Vunk->SetTeam(1);
    vunks->AddVunk(m_Vunk.Get());
    for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i)
      if (vunks->GetVunk(i) == m_Vunk.Get()) vunks->SetCurrentVunk(static_cast<int32_t>(i));
    return m_Vunk.Get();
  }

  TurnBasedMatchHelper& m_Match;
  ServerAccountRecord m_SavedAccount;
  ChannelStatusWords m_SavedWords;
  ZelPtr<ServerMan> m_Server;
  ZelPtr<VunkMan> m_OwnVunkMan;
  ZelPtr<Vunk> m_Vunk;
  uint32_t m_LocalTeams = 1;
  int32_t m_TurnOwner = 1;
};

}  // namespace VunksTest
