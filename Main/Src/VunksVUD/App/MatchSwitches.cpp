/*
 * Turns command-line arguments into a MatchSwitches record and that record into a series of
 * headless matches. ParseMatchSwitch takes one argument at a time and checks only that argument's
 * own value, so the arguments may come in any order. FinishMatchSwitches has to run after the last
 * of them: it checks the switches against each other, then fills in what depends on several, such
 * as the turn limit and the pad script. MakeProgramMatch expects the finished record and leaves a
 * network match to its own driver. Failures come back as one printable line in error.
 */
#include "VunksVUD/App/MatchSwitches.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"

namespace {

constexpr uint32_t kMaxMatches = 100000;
#if VUNKS_DEVELOPER
// Under the same condition as /NETDESYNC, the one switch that uses it.
constexpr uint32_t kMaxDesyncTurn = 100000;
#endif

// A whole decimal number from lo to hi, nothing after it.
bool ReadNumber(const char* text, uint32_t lo, uint32_t hi, uint32_t& value) {
  // strtoull would skip leading blanks and accept a sign, turning "-1" into a huge number, so the
  // first character must be a digit. This also refuses an empty text.
  if (!text || *text < '0' || *text > '9') return false;
  // strtoull sets errno on overflow but does not clear it on success; a value left by an earlier
  // call would look like a failure here.
  errno = 0;
  char* end = nullptr;
  const unsigned long long n = std::strtoull(text, &end, 10);
  // The range is compared in 64 bits, before the cast: 4294967296 is refused instead of wrapping
  // to 0. "12x" fails because end stops at the x. On failure value keeps what it had.
  if (errno != 0 || *end != '\0' || n < lo || n > hi) return false;
  value = static_cast<uint32_t>(n);
  return true;
}

// A level picture's name: letters, digits, '_' and '-' only, so that it names a file in the
// levels folder and nothing else.
bool IsLevelName(const char* name) {
  if (!name || !*name || std::strlen(name) > 64) return false;
  for (const char* p = name; *p; ++p) {
    const char c = *p;
    // With the dot and both slashes refused, the name cannot step out of the folder that
    // FinishMatchSwitches puts before it. The extension is added there too, so "Forts.png" is
    // refused.
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  }
  return true;
}

// A list of different card names of the card table (no "NoCard"), at most a hand of them,
// separated by commas; false on anything else.
bool ReadCardList(const std::string& list, std::vector<int32_t>& cards) {
  // Starting empty lets a second /CARDS replace the first list instead of adding to it.
  cards.clear();
  size_t at = 0;
  while (true) {
    const size_t comma = list.find(',', at);
    const std::string name = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    const int32_t card = FindCardByName(name.c_str());
    // The size is tested before the card is added, so a full hand is accepted and the first name
    // beyond it fails.
    if (card <= kCardNoCard || cards.size() == CardsMan::kHandSize) return false;
    for (int32_t c : cards)
      if (c == card) return false;
    cards.push_back(card);
    if (comma == std::string::npos) return true;
    // After a trailing comma this equals the list's length, which substr still accepts: it gives
    // an empty name to look up and does not throw.
    at = comma + 1;
  }
}

// The most copies a collection of /CARDMODE lists.
constexpr size_t kMaxCollection = 1000;

// "1", or "2" and optionally the collection's card names (no "NoCard"), one for each copy,
// separated by commas; false on anything else.
bool ReadCardMode(const std::string& text, uint32_t& mode, std::vector<int32_t>& collection) {
  collection.clear();
  const size_t comma = text.find(',');
  // Without a comma, substr(0, npos) is the whole text, so "2" and "2,GaleForce" both read their
  // mode here.
  if (!ReadNumber(text.substr(0, comma).c_str(), 1, 2, mode)) return false;
  if (comma == std::string::npos) return true;
  // Only the mode whose hands are built from a collection may be followed by names;
  // "1,HealthRations" is refused.
  if (mode != kCardsGameType_PlayerCards) return false;
  size_t at = comma + 1;
  while (true) {
    const size_t next = text.find(',', at);
    const std::string name = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    const int32_t card = FindCardByName(name.c_str());
    if (card <= kCardNoCard || collection.size() == kMaxCollection) return false;
    // Unlike in ReadCardList, repeats are kept, since each name stands for one copy:
    // "2,HealthRations,HealthRations,GaleForce" gives three entries.
    collection.push_back(card);
    if (next == std::string::npos) return true;
    at = next + 1;
  }
}

// A name a player types: 1 to max bytes of printable ASCII, so that it shows and travels as it
// stands (no control character, nothing a text or a log line could read as markup).
bool IsNetName(const char* name, size_t max) {
  const size_t n = std::strlen(name);
  if (n == 0 || n > max) return false;
  // Bytes above 0x7F fail whether char is signed (negative, so below 0x20) or unsigned (above
  // 0x7E), which refuses accented letters in UTF-8. Spaces pass.
  for (const char* p = name; *p; ++p)
    if (*p < 0x20 || *p > 0x7E) return false;
  return true;
}

// The value after "/KEY:" when arg is that switch, else null.
const char* ValueOf(const char* arg, const char* key) {
  const size_t n = std::strlen(key);
  // The result points into arg and lives as long as it does. "/PADS:" with nothing after it gives
  // an empty string, not null, so its branch is still taken and can report the missing value. The
  // colon in the key keeps "/NET:" from matching "/NETNAME:".
  return std::strncmp(arg, key, n) == 0 ? arg + n : nullptr;
}

}  // namespace

MatchSwitchResult ParseMatchSwitch(const char* arg, MatchSwitches& s, std::string& error) {
  if (!arg) return MatchSwitchResult::kNotMatchSwitch;
  auto bad = [&](const std::string& what) {
    error = "vunks: " + what + ", not \"" + arg + "\"";
    return MatchSwitchResult::kBad;
  };
  const char* v = nullptr;
  if (std::strcmp(arg, "/MATCH") == 0) {
    s.match = true;
    return MatchSwitchResult::kTaken;
  }
  if ((v = ValueOf(arg, "/TEAMS:"))) {
    if (!ReadNumber(v, 2, MatchSetUp::kMaxTeams, s.setUp.teams)) return bad("/TEAMS needs 2 to 4 teams");
    s.setUpGiven = true;
  } else if ((v = ValueOf(arg, "/CPU:"))) {
    uint32_t n = 0;
    std::string list(v);
    size_t at = 0;
    while (true) {
      const size_t comma = list.find(',', at);
      const std::string item = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
      uint32_t control = 0;
      // Tested before the item is stored, so a value too many never reaches control.
      if (n == MatchSetUp::kMaxTeams) return bad("/CPU takes at most 4 values");
      if (!ReadNumber(item.c_str(), 0, 5, control))
        return bad("/CPU needs a list of Control values 0-5 (0 a human team), separated by commas");
      // "/CPU:0,3" sets control[0] to 0 and control[1] to 3, and cpuCount becomes 2. Whether that
      // fits the number of teams is left to FinishMatchSwitches, as /TEAMS may still follow.
      s.setUp.control[n++] = control;
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
    s.cpuGiven = true;
    s.cpuCount = n;
    s.setUpGiven = true;
  } else if ((v = ValueOf(arg, "/VUNKS:"))) {
    if (!ReadNumber(v, 1, 4, s.setUp.vunks)) return bad("/VUNKS needs 1 to 4 Vunks a team");
    s.setUpGiven = true;
  } else if ((v = ValueOf(arg, "/SCHEME:"))) {
    if (!CommonGameData::IsBuiltInSchemeName(v))
      return bad("/SCHEME needs a built-in scheme (Beginner, Intermediate, Pro, BnG, CloseQuarters, GunShow, "
                 "DeathFromAbove, Lightside, Darkside, SuddenDeath, CrateShower, Forts, Forts_Pro)");
    s.setUp.scheme = v;
    s.setUpGiven = true;
  } else if ((v = ValueOf(arg, "/LANDSEED:"))) {
    if (!ReadNumber(v, 0, 0xFFFFFFFFu, s.setUp.landSeed)) return bad("/LANDSEED needs a whole number");
    // Any value, 0 included, is a valid land seed, so a flag tells that one was given.
    // MakeProgramMatch also passes it on to have the land seed step from match to match.
    s.landSeedGiven = true;
    s.setUpGiven = true;
  } else if ((v = ValueOf(arg, "/LEVEL:"))) {
    if (!IsLevelName(v)) return bad("/LEVEL needs a level picture's name (letters, digits, '_' and '-')");
    s.setUp.level = v;
    s.levelGiven = true;
    s.setUpGiven = true;
  } else if ((v = ValueOf(arg, "/CARDS:"))) {
    if (!ReadCardList(v, s.setUp.cards))
      return bad("/CARDS needs 1 to 10 different card names of the card table (as FastWalk,LowGravity), "
                 "separated by commas");
    s.setUpGiven = true;
  } else if ((v = ValueOf(arg, "/CARDMODE:"))) {
    if (!ReadCardMode(v, s.setUp.cardMode, s.setUp.collection))
      return bad("/CARDMODE needs card mode 1 (random hands) or 2 (hands built from the collection), 2 optionally "
                 "followed by the collection's card names of the card table, one for each copy (as "
                 "2,HealthRations,HealthRations,GaleForce), separated by commas");
    s.setUpGiven = true;
  } else if ((v = ValueOf(arg, "/CARDDETAIL:"))) {
    const char* comma = std::strchr(v, ',');
    // For "280,HealthRations" this is "280". Without a comma it stays empty, which ReadNumber
    // refuses.
    const std::string tick = comma ? std::string(v, comma) : std::string();
    const int32_t card = comma ? FindCardByName(comma + 1) : kCardNoCard;
    if (!ReadNumber(tick.c_str(), 1, 0xFFFFFFFFu, s.setUp.cardDetailTick) || card <= kCardNoCard)
      return bad("/CARDDETAIL needs a game tick from 1 and a card name of the card table (as 280,HealthRations)");
    s.setUp.cardDetailCard = card;
  } else if ((v = ValueOf(arg, "/TUTORIAL:"))) {
    if (!ReadNumber(v, 1, CommonGameData::kNumTutorials, s.setUp.tutorial))
      return bad("/TUTORIAL needs a tutorial 1 to 3");
  } else if ((v = ValueOf(arg, "/MISSION:"))) {
    if (!ReadNumber(v, 1, CommonGameData::kNumChallenges, s.setUp.mission))
      return bad("/MISSION needs a campaign mission 1 to " + std::to_string(CommonGameData::kNumChallenges));
  } else if (std::strcmp(arg, "/SHAPELAND") == 0) {
    s.setUp.shapeLand = true;
  } else if (std::strcmp(arg, "/RESULTS") == 0) {
    s.setUp.showResults = true;
    // Counts as part of the set-up, so the checks for /TUTORIAL, /MISSION and /NET:join refuse it
    // as well.
    s.setUpGiven = true;
  } else if ((v = ValueOf(arg, "/SEED:"))) {
    // Does not set setUpGiven: a tutorial or mission may be given a seed. CheckNetSwitches
    // therefore looks at a joiner's seed separately.
    if (!ReadNumber(v, 0, 0xFFFFFFFFu, s.setUp.seed)) return bad("/SEED needs a whole number");
  } else if ((v = ValueOf(arg, "/TURNS:"))) {
    if (!ReadNumber(v, 0, 0xFFFFFFFFu, s.setUp.turns)) return bad("/TURNS needs a whole number of turns");
    s.turnsGiven = true;
  } else if ((v = ValueOf(arg, "/MATCHES:"))) {
    if (!ReadNumber(v, 1, kMaxMatches, s.matches)) return bad("/MATCHES needs 1 to 100000 matches");
  } else if ((v = ValueOf(arg, "/NET:"))) {
    if (std::strcmp(v, "host") == 0)
      s.net.role = NetSwitches::kHost;
    else if (std::strcmp(v, "join") == 0)
      s.net.role = NetSwitches::kJoin;
    else
      return bad("/NET needs host or join");
    // The network switches return here, before described is set; FinishMatchSwitches would
    // otherwise take them for switches that describe a match.
    return MatchSwitchResult::kTaken;
  } else if ((v = ValueOf(arg, "/NETNAME:"))) {
    if (!IsNetName(v, NetSwitches::kMaxPlayerName))
      return bad("/NETNAME needs the player's name, 1 to 31 printable characters");
    s.net.name = v;
    s.net.nameGiven = true;
    return MatchSwitchResult::kTaken;
  } else if ((v = ValueOf(arg, "/NETGAME:"))) {
    if (!IsNetName(v, NetSwitches::kMaxGameName)) return bad("/NETGAME needs the game's name, 1 to 31 printable characters");
    s.net.game = v;
    s.net.gameGiven = true;
    return MatchSwitchResult::kTaken;
#if VUNKS_DEVELOPER
  } else if ((v = ValueOf(arg, "/NETDESYNC:"))) {
    // The network driver acts at the end of the turn before the given one, so 2 is the lowest: it
    // acts as turn 1 ends.
    if (!ReadNumber(v, 2, kMaxDesyncTurn, s.net.desyncTurn)) return bad("/NETDESYNC needs a turn from 2");
    return MatchSwitchResult::kTaken;
#endif
  } else if ((v = ValueOf(arg, "/PADS:"))) {
    if (!*v) return bad("/PADS needs a pad script file");
    s.padsFile = v;
  } else {
    return MatchSwitchResult::kNotMatchSwitch;
  }
  s.described = true;
  return MatchSwitchResult::kTaken;
}

namespace {

// What a network match leaves out, and who describes it.
bool CheckNetSwitches(const MatchSwitches& s, std::string& error) {
  const NetSwitches& n = s.net;
  if (n.role == NetSwitches::kNone) {
    if (n.nameGiven || n.gameGiven || n.desyncTurn != 0) {
      error = "vunks: /NETNAME, /NETGAME and /NETDESYNC need /NET";
      return false;
    }
    return true;
  }
  if (n.role == NetSwitches::kJoin && n.gameGiven) {
    error = "vunks: /NETGAME names the hosted game: not with /NET:join (it joins the first game listed)";
    return false;
  }
  const MatchSetUp& u = s.setUp;
  if (n.role == NetSwitches::kJoin && (s.setUpGiven || s.cpuGiven || u.seed != MatchSetUp().seed)) {
    error = "vunks: the host describes a network match: /NET:join takes /PADS and /TURNS only";
    return false;
  }
  if (s.matches > 1 || u.tutorial != 0 || u.mission != 0 || u.showResults || u.cardMode != 0 || u.cardDetailCard != 0 ||
      u.shapeLand || s.cpuGiven) {
    error = "vunks: a network match is one match of human teams: not with /MATCHES, /TUTORIAL, /MISSION, /RESULTS, "
            "/CARDMODE, /CARDDETAIL, /SHAPELAND or /CPU";
    return false;
  }
  return true;
}

}  // namespace

bool FinishMatchSwitches(MatchSwitches& s, const std::string& dataFolder, std::string& error) {
  if (!CheckNetSwitches(s, error)) return false;
  // A network role stands in for /MATCH, so the host's match switches pass the next test and go
  // through the same checks below.
  if (s.net.role != NetSwitches::kNone) s.match = true;
  if (!s.match) {
    if (s.described) {
      error = "vunks: /TEAMS, /CPU, /VUNKS, /SCHEME, /LANDSEED, /LEVEL, /SHAPELAND, /CARDS, /CARDMODE, /TUTORIAL, "
              "/MISSION, /SEED, /TURNS, /PADS, /MATCHES, /RESULTS and /CARDDETAIL need /MATCH or /NET";
      return false;
    }
    return true;
  }
  if (s.setUp.tutorial != 0 && s.setUpGiven) {
    error = "vunks: /TUTORIAL brings its own teams, scheme and land: not with /TEAMS, /CPU, /VUNKS, /SCHEME, "
            "/LANDSEED, /LEVEL, /CARDS or /CARDMODE";
    return false;
  }
  if (s.setUp.mission != 0 && (s.setUpGiven || s.setUp.tutorial != 0)) {
    error = "vunks: /MISSION brings its own teams, scheme and land: not with /TEAMS, /CPU, /VUNKS, /SCHEME, "
            "/LANDSEED, /LEVEL, /CARDS, /CARDMODE, /RESULTS or /TUTORIAL";
    return false;
  }
  if (s.setUp.cardMode != 0 && !s.padsFile.empty()) {
    error = "vunks: /PADS plays pad 0 from its script over the player's keys, /CARDMODE leaves the card screens "
            "to them: not both";
    return false;
  }
  if (s.setUp.cardMode != 0 && !s.setUp.cards.empty()) {
    error = "vunks: /CARDS plays the listed cards itself, /CARDMODE leaves the hands and cards to the player: "
            "not both";
    return false;
  }
  if (s.setUp.showResults && s.matches > 1) {
    error = "vunks: /RESULTS waits on the results of one match: not with /MATCHES above 1";
    return false;
  }
  // Fewer values than teams are accepted; only a surplus is an error.
  if (s.cpuGiven && s.cpuCount > s.setUp.teams) {
    error = "vunks: /CPU gives " + std::to_string(s.cpuCount) + " values for " + std::to_string(s.setUp.teams) +
            " teams";
    return false;
  }
  // Decided here because it depends on the final teams and controls. An explicit /TURNS is kept,
  // even /TURNS:0.
  if (!s.turnsGiven && s.setUp.IsComputerOnly()) s.setUp.turns = MatchSetUp::kComputerTurnLimit;
  if (s.landSeedGiven && s.levelGiven) {
    error = "vunks: /LANDSEED and /LEVEL cannot both be given";
    return false;
  }
  if (s.levelGiven) {
    std::error_code ec;
    const std::filesystem::path picture =
        std::filesystem::path(dataFolder) / "Contents/Resources/Levels" / (s.setUp.level + ".png");
    // With the error code passed in, a path that cannot be examined counts as a missing picture
    // instead of throwing.
    if (!std::filesystem::is_regular_file(picture, ec)) {
      error = "vunks: /LEVEL:" + s.setUp.level + ": there is no level picture " + picture.string();
      return false;
    }
  }
  // ReadPadScript puts its reason in error, and the next line sets the switch's name before it.
  // Coming last, the script is read only once the other checks have passed.
  if (!s.padsFile.empty() && !ReadPadScript(s.padsFile, s.setUp.pads, error)) {
    error = "vunks: /PADS: " + error;
    return false;
  }
  return true;
}

std::unique_ptr<MatchSeries> MakeProgramMatch(const MatchSwitches& s, std::string& error) {
  // Null is also the normal answer without /MATCH or with /NET, so an empty error is what tells
  // the caller that nothing failed.
  error.clear();
  if (!s.match || s.net.role != NetSwitches::kNone) return nullptr;
  const std::string folder = MatchRunner::DefaultSaveFolder();
  // The series empties the folder only before the matches after the first, so it has to be
  // prepared here for match 1.
  if (!MatchRunner::UseSaveFolder(folder)) {
    error = "vunks: the match's save folder \"" + folder + "\" cannot be made";
    return nullptr;
  }
  auto series = std::make_unique<MatchSeries>(
      s.setUp, s.matches, s.landSeedGiven,
      [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        // Standard output is usually buffered in blocks when it goes to a pipe or file; flushing
        // lets a reader see each line as its match ends.
        std::fflush(stdout);
      },
      folder);
  series->RemoveSaveFolderAtEnd();
  return series;
}
