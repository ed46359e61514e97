#include "WebService/GamesEndpoints.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>

#include "WebService/EndpointSupport.h"

namespace WebService {

namespace {

using namespace Support;

constexpr int64_t kMaxId = int64_t{1} << 53;
// A change of a game that another request changed meanwhile is made again from the new state,
// at most this often.
constexpr int kSaveAttempts = 8;
constexpr uint32_t kTurnMagic = 0x204C4C41;  // "ALL " read as a little-endian u32
constexpr size_t kTurnSizeOffset = 12;

int SeatOf(const GameRow& game, int64_t account) {
  if (game.players[0] == account) return 0;
  if (game.players[1] == account && account != 0) return 1;
  return -1;
}

bool IsOpen(const GameRow& game) { return game.state == GameState::kWaiting || game.state == GameState::kRunning; }

std::string GuidOf(EndpointContext& context, int64_t account) {
  AccountRow row;
  return account != 0 && context.storage.FindAccountById(account, row) == StoreStatus::kOk ? row.guid : std::string();
}

// A notification of the change of a game, written with the game.
void Notify(EndpointContext& context, GameWrites& writes, int64_t owner, const char* key, const std::string& args,
            int64_t game) {
  if (owner == 0) return;
  NotificationRow row;
  row.owner = owner;
  row.type = 1;
  row.key = key;
  row.args = args;
  row.gameId = game;
  row.seconds = context.nowMs / 1000;
  writes.notifications.push_back(std::move(row));
}

std::string NameArgs(const AccountRow& account) { return "name," + ReplyName(account.name); }

// The game's result reaches both players: a type 2 pending entry numbered with the game, and
// their statistics counters (not for a game that never found its second player: nobody played).
// They are written with the game that records the result, so the result is paid exactly when
// the game reads as ended, once. The counters go in the order of the accounts, so that two
// results of the same two players written at once never wait for each other's rows.
void DeliverResult(const GameRow& game, GameWrites& writes) {
  for (size_t seat = 0; seat < 2; ++seat) {
    const int64_t account = game.players[seat];
    if (account == 0) continue;
    PendingDataRow entry;
    entry.type = kGameResultEntryType;
    entry.text = "GameResult";
    entry.number = game.id;
    writes.pendingData.emplace_back(account, entry);
    if (game.players[1] == 0) continue;
    PlayerStatistics delta;
    delta.turns = seat == 0 ? (game.turns + 1) / 2 : game.turns / 2;
    if (game.type == GameType::kFriendly)
      delta.friendly = 1;
    else if (game.winner < 0)
      delta.drawn = 1;
    else if (game.winner == static_cast<int>(seat))
      delta.won = 1;
    else
      delta.lost = 1;
    writes.statistics.emplace_back(account, delta);
  }
  std::sort(writes.statistics.begin(), writes.statistics.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
}

int64_t LastActionMs(const GameRow& game) {
  return std::max({game.startedMs, game.lastMoveMs[0], game.lastMoveMs[1]});
}

// Ends the games whose player to move let the deadline pass: the waiting player wins; a game
// that never found its second player ends empty. A game whose result is recorded keeps it.
void ExpireGames(EndpointContext& context, std::vector<GameRow>& games) {
  for (GameRow& game : games) {
    if (game.state == GameState::kFinished || context.nowMs - LastActionMs(game) < kGameDeadlineMs) continue;
    const bool empty = game.players[1] == 0;
    const bool recorded = !IsOpen(game);
    if (!recorded) game.winner = empty || game.toMove < 0 ? -1 : 1 - game.toMove;
    game.state = GameState::kFinished;
    game.endedMs = context.nowMs;
    game.toMove = -1;
    GameWrites writes;
    if (!recorded) {
      if (empty) {
        Notify(context, writes, game.players[0], "Notify.GameTimeoutEmpty", std::string(), game.id);
      } else if (game.winner >= 0) {
        Notify(context, writes, game.players[static_cast<size_t>(game.winner)], "Notify.GameTimeoutWin", std::string(),
               game.id);
        Notify(context, writes, game.players[static_cast<size_t>(1 - game.winner)], "Notify.GameTimeoutLose",
               std::string(), game.id);
      }
      DeliverResult(game, writes);
    }
    // A game another request changed meanwhile (or one not saved) is looked at again on the next
    // request: nothing of it was written.
    context.storage.SaveGame(game, nullptr, &writes);
  }
}

void ExpireGamesOf(EndpointContext& context, int64_t account) {
  std::vector<GameRow> games;
  if (context.storage.ListGames(account, false, kMaxGames * 4, games) == StoreStatus::kOk) ExpireGames(context, games);
}

// "checkGames.php": every game past its deadline, a bounded batch at a time.
EndpointReply CheckGames(const DecodedRequest&, EndpointContext& context) {
  constexpr int kBatch = 256;
  for (int round = 0; round < 64; ++round) {
    std::vector<GameRow> games;
    if (context.storage.ListStaleGames(context.nowMs - kGameDeadlineMs, kBatch, games) != StoreStatus::kOk)
      return StoreFailed();
    ExpireGames(context, games);
    if (games.size() < static_cast<size_t>(kBatch)) break;
  }
  return Enciphered("0");
}

// The asker's own account (after ending its games past their deadline), or 403.
bool Asker(const DecodedRequest& request, EndpointContext& context, AccountRow& account) {
  if (!FindOwnAccount(request, context, account)) return false;
  ExpireGamesOf(context, account.id);
  return true;
}

bool VersionOk(const DecodedRequest& request) { return Param(request, "version") == kGamesDataVersion; }

// ---- startGame.php

std::string StartReply(int64_t id, int flag) { return std::to_string(id) + "^0^" + std::to_string(flag); }

int64_t ReadTheme(const DecodedRequest& request) {
  int64_t theme = 0;
  return ParseDecimal(Param(request, "theme"), 2147483647, theme) ? theme : 0;
}

GameRow NewGame(EndpointContext& context, GameType type, int64_t theme, int64_t player1) {
  GameRow game;
  game.type = type;
  game.theme = theme;
  game.state = GameState::kWaiting;
  game.players = {player1, 0};
  game.toMove = 0;
  game.startedMs = context.nowMs;
  return game;
}

size_t CountOpenGames(EndpointContext& context, int64_t account) {
  std::vector<GameRow> games;
  context.storage.ListGames(account, false, kMaxGames + 1, games);
  return games.size();
}

// Whether the game's first turn is in: only then has a second player a turn to take up.
bool FirstTurnIn(const GameRow& game) { return game.turns >= 1; }

// A game of the type that a start request paired the asker into as player 2 and in which the
// asker has not moved yet (the oldest of them), so that a repeated request takes it up again
// instead of pairing another. A friendly game counts only once its second player has taken it up
// (an invitation not yet confirmed is not one).
std::optional<int64_t> PairedUnmovedGame(EndpointContext& context, int64_t account, GameType type) {
  std::vector<GameRow> games;
  if (context.storage.ListGames(account, false, kMaxGames + 1, games) != StoreStatus::kOk) return std::nullopt;
  std::optional<int64_t> found;
  for (const GameRow& game : games)
    if (game.type == type && game.state == GameState::kRunning && SeatOf(game, account) == 1 && FirstTurnIn(game) &&
        game.lastMoveMs[1] == 0 && game.confirmed && (!found || game.id < *found))
      found = game.id;
  return found;
}

// "conf_game": the asker, player 2 of the friendly game, takes it up once its first turn is in
// (the asker is then to move); before it there is no turn to take up.
EndpointReply ConfirmGame(const DecodedRequest& request, EndpointContext& context, const AccountRow& asker) {
  int64_t id = 0;
  for (int attempt = 0; attempt < kSaveAttempts && ParseDecimal(Param(request, "gameid"), kMaxId, id); ++attempt) {
    GameRow game;
    if (context.storage.FindGame(id, game) != StoreStatus::kOk || game.type != GameType::kFriendly ||
        SeatOf(game, asker.id) != 1 || game.state != GameState::kRunning || !FirstTurnIn(game))
      break;
    if (game.confirmed) return Enciphered(StartReply(id, 1));
    game.confirmed = true;
    const StoreStatus saved = context.storage.SaveGame(game, nullptr, nullptr);
    if (saved == StoreStatus::kOk) return Enciphered(StartReply(id, 1));
    if (saved != StoreStatus::kConflict) return StoreFailed();
  }
  return Enciphered("-1^0^0");
}

// A ranked or "any opponent" friendly start: the asker joins the oldest game of the type waiting
// for a second player whose first turn is in, of someone else (neither blocking the other), as
// player 2; else a new game of the type waits.
EndpointReply PairOrWait(EndpointContext& context, const AccountRow& asker, GameType type, int64_t theme) {
  std::vector<GameRow> waiting;
  if (context.storage.ListWaitingGames(type, asker.id, kMaxGames, waiting) != StoreStatus::kOk) return StoreFailed();
  for (GameRow& game : waiting) {
    if (context.storage.IsBlocked(game.players[0], asker.id) || context.storage.IsBlocked(asker.id, game.players[0]))
      continue;
    game.players[1] = asker.id;
    game.state = GameState::kRunning;
    game.confirmed = true;
    // Another asker may have taken the game meanwhile: then the next one.
    if (context.storage.SaveGame(game, nullptr, nullptr) == StoreStatus::kOk) return Enciphered(StartReply(game.id, 1));
  }
  GameRow game = NewGame(context, type, theme, asker.id);
  if (context.storage.CreateGame(game) != StoreStatus::kOk) return StoreFailed();
  return Enciphered(StartReply(game.id, 0));
}

EndpointReply StartGame(const DecodedRequest& request, EndpointContext& context) {
  AccountRow asker;
  if (!Asker(request, context, asker)) return Forbidden();
  if (!VersionOk(request)) return Enciphered("-1^0^0");
  const std::string& type = Param(request, "type");
  if (type == "conf_game") return ConfirmGame(request, context, asker);
  if (type != "ranked" && type != "friendly") return Enciphered("-1^0^0");
  const std::string* opponentGuid = type == "friendly" ? request.Find("p2") : nullptr;
  const GameType gameType = type == "ranked" ? GameType::kRanked : GameType::kFriendly;
  // A repeated request of a player 2 who has not moved in the game it paired: that game again,
  // and nothing new (this comes before the limit, as it starts nothing).
  if (!opponentGuid)
    if (const std::optional<int64_t> paired = PairedUnmovedGame(context, asker.id, gameType))
      return Enciphered(StartReply(*paired, 1));
  if (CountOpenGames(context, asker.id) >= static_cast<size_t>(kMaxGames)) return Enciphered("-2^0^0");
  const int64_t theme = ReadTheme(request);
  if (!opponentGuid) return PairOrWait(context, asker, gameType, theme);
  GameRow game = NewGame(context, GameType::kFriendly, theme, asker.id);
  AccountRow opponent;
  if (Param(request, "p1") != asker.guid ||
      context.storage.FindAccount(AccountKey::kGuid, *opponentGuid, opponent) != StoreStatus::kOk ||
      opponent.id == asker.id || context.storage.IsBlocked(opponent.id, asker.id) ||
      context.storage.IsBlocked(asker.id, opponent.id))
    return Enciphered("-1^0^0");
  game.players[1] = opponent.id;
  game.state = GameState::kRunning;
  if (context.storage.CreateGame(game) != StoreStatus::kOk) return StoreFailed();
  // The invitation names the new game's number, known only once it is made.
  GameWrites writes;
  Notify(context, writes, opponent.id, "Notify.NewFriendlyGame", NameArgs(asker), game.id);
  for (NotificationRow& row : writes.notifications) context.storage.AddNotification(row);
  return Enciphered(StartReply(game.id, 0));
}

// ---- getGames.php

std::string Day(int64_t ms) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d UTC", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return text;
}

// "0" only for a player who has not moved: the game reads a text beginning with '0' so, and a
// move of the last second is a move all the same.
std::string SecondsSince(int64_t nowMs, int64_t ms) {
  return ms == 0 ? "0" : std::to_string(std::max<int64_t>(1, (nowMs - ms) / 1000));
}

std::string Block(const std::string& summary) {
  return std::to_string(summary.size()) + "^" + summary + "^";
}

std::string Avatars(const AccountRow& account) {
  std::string text;
  for (const int a : account.avatars) text += std::to_string(a) + "^";
  return text;
}

EndpointReply GetGames(const DecodedRequest& request, EndpointContext& context) {
  AccountRow asker;
  if (!Asker(request, context, asker)) return Forbidden();
  const std::string& type = Param(request, "type");
  const bool previous = type == "previous";
  if (!VersionOk(request) || (!previous && type != "current") || (previous && Param(request, "revision") != "2"))
    return Enciphered("-1^");
  std::vector<GameRow> games;
  if (context.storage.ListGames(asker.id, previous, kMaxGames, games) != StoreStatus::kOk) return StoreFailed();
  std::string reply;
  for (const GameRow& game : games) {
    std::array<AccountRow, 2> players;
    for (size_t seat = 0; seat < 2; ++seat)
      if (game.players[seat] != 0) context.storage.FindAccountById(game.players[seat], players[seat]);
    const auto guid = [&](int seat) { return seat < 0 ? std::string() : players[static_cast<size_t>(seat)].guid; };
    if (previous) {
      const size_t other = SeatOf(game, asker.id) == 0 ? 1 : 0;
      reply += std::to_string(game.id) + "^" + std::to_string(static_cast<int>(game.type)) + "^" +
               std::to_string(game.turns) + "^" + std::to_string(game.endedMs / 1000) + "^" + guid(game.winner) + "^" +
               players[other].guid + "^" + ReplyName(players[other].name) + '\0' + Avatars(players[other]) + "0^" +
               Block(game.summary);
      continue;
    }
    const int64_t deadline = std::max<int64_t>(0, (LastActionMs(game) + kGameDeadlineMs - context.nowMs) / 1000);
    std::string nudges;
    for (size_t seat = 0; seat < 2; ++seat)
      nudges += std::to_string(std::max<int64_t>(0, (game.nudgeAfterMs[seat] - context.nowMs + 999) / 1000)) + "^";
    reply += std::to_string(game.id) + "^" + std::to_string(static_cast<int>(game.type)) + "^" +
             (game.state == GameState::kFinalTurn ? "0" : "1") + "^0^" + players[0].guid + "^" + players[1].guid +
             "^" + std::to_string(game.turns) + "^" + guid(game.toMove) + "^" + Day(game.startedMs) + "^" +
             SecondsSince(context.nowMs, game.lastMoveMs[0]) + "^" + SecondsSince(context.nowMs, game.lastMoveMs[1]) +
             "^" + guid(game.leading) + "^" + ReplyName(players[0].name) + '\0' + ReplyName(players[1].name) + '\0' +
             std::to_string(deadline) + "^" + Avatars(players[0]) + Avatars(players[1]) + nudges + Block(game.summary);
  }
  return Enciphered(reply);
}

// ---- turnData.php

// Whether body is a turn as the game writes it: at most kMaxTurnBytes, beginning "ALL ", with
// its total size at offset 12.
bool IsTurn(const std::string& body) {
  if (body.size() < kTurnSizeOffset + 4 || body.size() > kMaxTurnBytes) return false;
  const auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(body[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(body[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(body[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(body[at + 3])) << 24;
  };
  return u32(0) == kTurnMagic && u32(kTurnSizeOffset) == body.size();
}

EndpointReply SendTurn(const DecodedRequest& request, EndpointContext& context, const AccountRow& asker, int64_t id) {
  int64_t number = 0;
  if (!VersionOk(request) || request.method != kMethodData || !IsTurn(request.rawBody) ||
      !ParseDecimal(Param(request, "turnno"), kMaxId, number))
    return Enciphered("0^");
  const std::string& winning = Param(request, "winning");
  const int leading = winning == "0" ? 0 : winning == "1" ? 1 : -1;
  for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
    GameRow game;
    if (context.storage.FindGame(id, game) != StoreStatus::kOk) return Enciphered("0^");
    const int seat = SeatOf(game, asker.id);
    if (seat < 0) return Enciphered("0^");
    if (number == game.turns && number > 0) {
      // A retry of the last accepted turn: the same bytes from the one who sent it.
      GameTurn last;
      const bool same = context.storage.FindTurn(id, last) == StoreStatus::kOk && last.number == number &&
                        last.data == request.rawBody && game.toMove == 1 - seat;
      return Enciphered(same ? std::to_string(id) + "^" : "0^");
    }
    // In the final turn, the player to move may still send the one turn that shows the end.
    const bool finalTurn = game.state == GameState::kFinalTurn && game.turns == game.resultTurns;
    if (!(IsOpen(game) || finalTurn) || game.toMove != seat || number != game.turns + 1) return Enciphered("0^");
    game.turns = number;
    game.lastMoveMs[static_cast<size_t>(seat)] = context.nowMs;
    game.leading = leading;
    // While the game waits for its second player, the turn is kept and that player moves next.
    game.toMove = 1 - seat;
    const GameTurn turn{number, request.rawBody};
    GameWrites writes;
    Notify(context, writes, game.players[static_cast<size_t>(1 - seat)], "Notify.NewTurn", NameArgs(asker), id);
    const StoreStatus saved = context.storage.SaveGame(game, &turn, &writes);
    if (saved == StoreStatus::kConflict) continue;
    if (saved != StoreStatus::kOk) return StoreFailed();
    return Enciphered(std::to_string(id) + "^");
  }
  return Enciphered("0^");
}

std::string MetaReply(EndpointContext& context, const GameRow& game) {
  std::array<AccountRow, 2> players;
  for (size_t seat = 0; seat < 2; ++seat)
    if (game.players[seat] != 0) context.storage.FindAccountById(game.players[seat], players[seat]);
  std::string reply = "0^" + std::to_string(static_cast<int>(game.type)) + "^" + std::to_string(game.turns) + "^" +
                      players[0].guid + "^" + ReplyName(players[0].name);
  reply += '\0';
  reply += std::to_string(game.winner + 1) + "^" + players[1].guid + "^" + ReplyName(players[1].name);
  reply += '\0';
  return reply + std::to_string(game.summary.size()) + "^" + game.summary;
}

EndpointReply TurnData(const DecodedRequest& request, EndpointContext& context) {
  AccountRow asker;
  if (!Asker(request, context, asker)) return Forbidden();
  const std::string& ack = Param(request, "ack");
  if (ack == "send") return Enciphered(VersionOk(request) ? "0" : "-1");
  if (ack == "get") return Enciphered("0");
  const std::string& type = Param(request, "type");
  int64_t id = 0;
  const bool known = ParseDecimal(Param(request, "game"), kMaxId, id);
  GameRow game;
  const bool plays = known && context.storage.FindGame(id, game) == StoreStatus::kOk && SeatOf(game, asker.id) >= 0;
  if (type == "send") return plays ? SendTurn(request, context, asker, id) : Enciphered("0^");
  if (type == "get") {
    GameTurn turn;
    if (!plays || context.storage.FindTurn(id, turn) != StoreStatus::kOk || turn.number == 0)
      return {"-1^\n", false};
    return {std::to_string(id) + "^" + turn.data + "\n", false};
  }
  if (type == "send_meta") {
    if (!plays || request.method != kMethodData || request.rawBody.size() != kSummaryBytes) return Enciphered("-1");
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
      if (attempt > 0 && context.storage.FindGame(id, game) != StoreStatus::kOk) return StoreFailed();
      game.summary = request.rawBody;
      const StoreStatus saved = context.storage.SaveGame(game, nullptr, nullptr);
      if (saved == StoreStatus::kOk) return Enciphered("0");
      if (saved != StoreStatus::kConflict) return StoreFailed();
    }
    return StoreFailed();
  }
  if (type == "get_meta") {
    if (!plays) return Enciphered("-1^");
    // The reply is a game's result: a game still being played has none yet, and its meta read as
    // one would count it as a draw.
    if (IsOpen(game)) return Enciphered("-2^");
    return Enciphered(MetaReply(context, game));
  }
  return Enciphered("-1");
}

// ---- endGame.php

EndpointReply EndGame(const DecodedRequest& request, EndpointContext& context) {
  AccountRow asker;
  if (!Asker(request, context, asker)) return Forbidden();
  int64_t id = 0;
  if (!ParseDecimal(Param(request, "game"), kMaxId, id)) return Enciphered("-1");
  const bool complete = Param(request, "complete") == "1";
  const bool retire = Param(request, "retire") == "1";
  const std::string* winnerGuid = request.Find("winner");
  for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
    GameRow game;
    if (context.storage.FindGame(id, game) != StoreStatus::kOk) return Enciphered("-1");
    const int seat = SeatOf(game, asker.id);
    if (seat < 0) return Enciphered("-1");
    bool deliver = false;
    bool retired = false;
    if (retire) {
      if (game.state == GameState::kFinished) return Enciphered("0");
      if (IsOpen(game)) {
        game.winner = game.players[static_cast<size_t>(1 - seat)] != 0 ? 1 - seat : -1;
        deliver = retired = true;
      }
      game.state = GameState::kFinished;
      game.endedMs = context.nowMs;
      game.toMove = -1;
    } else if (complete) {
      // The final turn is the one of the player to move when the result was recorded (player 1
      // moves first, so after an even count of turns); that player completes the game, having
      // sent a last turn or not.
      if (game.state != GameState::kFinalTurn || seat != static_cast<int>(game.resultTurns % 2))
        return Enciphered("0");
      game.state = GameState::kFinished;
      game.endedMs = context.nowMs;
      game.toMove = -1;
    } else {
      if (!IsOpen(game) || game.players[1] == 0) return Enciphered("0");
      int winner = -1;
      if (winnerGuid) {
        for (int s = 0; s < 2; ++s)
          if (!winnerGuid->empty() && GuidOf(context, game.players[static_cast<size_t>(s)]) == *winnerGuid) winner = s;
        if (winner < 0) return Enciphered("-1");
      }
      game.winner = winner;
      game.state = GameState::kFinalTurn;
      game.resultTurns = game.turns;
      deliver = true;
    }
    GameWrites writes;
    if (retired)
      Notify(context, writes, game.players[static_cast<size_t>(1 - seat)], "Notify.PlayerRetired", NameArgs(asker), id);
    if (deliver) DeliverResult(game, writes);
    const StoreStatus saved = context.storage.SaveGame(game, nullptr, &writes);
    if (saved == StoreStatus::kConflict) continue;
    if (saved != StoreStatus::kOk) return StoreFailed();
    return Enciphered("0");
  }
  return StoreFailed();
}

// ---- nudge.php

EndpointReply Nudge(const DecodedRequest& request, EndpointContext& context) {
  AccountRow asker;
  if (!Asker(request, context, asker)) return Forbidden();
  int64_t id = 0;
  if (!ParseDecimal(Param(request, "game"), kMaxId, id)) return Enciphered("-1^0");
  for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
    GameRow game;
    if (context.storage.FindGame(id, game) != StoreStatus::kOk) return Enciphered("-1^0");
    const int seat = SeatOf(game, asker.id);
    const int other = 1 - seat;
    if (seat < 0 || !IsOpen(game) || game.toMove != other || game.players[static_cast<size_t>(other)] == 0)
      return Enciphered("-1^0");
    int64_t& after = game.nudgeAfterMs[static_cast<size_t>(other)];
    if (context.nowMs < after) return Enciphered("-2^" + std::to_string((after - context.nowMs + 999) / 1000));
    after = context.nowMs + kNudgeIntervalSeconds * 1000;
    GameWrites writes;
    Notify(context, writes, game.players[static_cast<size_t>(other)], "Notify.NudgePlayer", NameArgs(asker), id);
    const StoreStatus saved = context.storage.SaveGame(game, nullptr, &writes);
    if (saved == StoreStatus::kConflict) continue;
    if (saved != StoreStatus::kOk) return StoreFailed();
    return Enciphered("0^" + std::to_string(kNudgeIntervalSeconds));
  }
  return StoreFailed();
}

}  // namespace

void AddGamesEndpoints(WebServiceCore& core) {
  core.AddEndpoint({"startGame.php", {}, StartGame});
  core.AddEndpoint({"getGames.php", {}, GetGames});
  core.AddEndpoint({"turnData.php", {}, TurnData});
  core.AddEndpoint({"endGame.php", {}, EndGame});
  core.AddEndpoint({"nudge.php", {}, Nudge});
  core.AddEndpoint({"checkGames.php", {}, CheckGames});
}

}  // namespace WebService
