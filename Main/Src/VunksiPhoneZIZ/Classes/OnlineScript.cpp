/*
 * Turns a text with one step per line into a list of checked online operations, then runs them one
 * after another from repeated Update calls, printing one result line for each. ParseOnlineScript
 * checks the words and reads the input files before anything runs, so the runner indexes words
 * without checking them again. Update starts the next step through Start, and each step ends in
 * Finish, reached at once, from a callback or from a later Update. m_Next stays one past the
 * running step, while m_Running and m_Waiting decide whether a callback still counts. Detach stops
 * all of this and wipes the words.
 */
#include "VunksiPhoneZIZ/Classes/OnlineScript.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/CloudFileRequests.h"
#include "VunksVUD/Online/FriendsRequests.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/NotificationRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Online/StatsRequests.h"
#include "VunksVUD/Online/TurnRequests.h"
#include "VunksVUD/Screens/Messages/SendMessagePanel.h"
#include "VunksiPhoneZIZ/Classes/InputScript.h"

namespace {

// One row of the script's syntax. least and most bound the words between the name and "expect", so
// a row with 1 and 2, as for userdata, has one required word and one optional word.
struct StepSyntax {
  const char* name;
  OnlineStep::Kind kind;
  size_t least, most;  // words after the name
  const char* usage;
};
// The parser finds a step by this table and OnlineStepName prints from it, so input and output
// share one spelling. The counts are what allows the checks and the start methods to index words
// directly: a word within least is there, one past it needs a size test first. A new step needs
// its row here and also a case where it is started.
constexpr StepSyntax kSteps[] = {
    {"newuser", OnlineStep::kNewUser, 3, 3, "newuser <email> <name> <password>"},
    {"login", OnlineStep::kLogIn, 2, 2, "login <email-or-name> <password>"},
    {"saved", OnlineStep::kSaved, 0, 0, "saved"},
    {"signout", OnlineStep::kSignOut, 0, 0, "signout"},
    {"find", OnlineStep::kFind, 2, 2, "find <kind> <value>"},
    {"userdata", OnlineStep::kUserData, 1, 2, "userdata <kind> [<value>]"},
    {"reset-code", OnlineStep::kResetCode, 1, 1, "reset-code <email>"},
    {"reset", OnlineStep::kReset, 1, 1, "reset <code>"},
    {"cloud-upload", OnlineStep::kCloudUpload, 1, 1, "cloud-upload <file>"},
    {"cloud-download", OnlineStep::kCloudDownload, 1, 1, "cloud-download <file>"},
    {"cloud-sync", OnlineStep::kCloudSync, 0, 0, "cloud-sync"},
    {"wait", OnlineStep::kWait, 1, 1, "wait <updates>"},
    {"stats", OnlineStep::kStats, 1, 1, "stats <guid>"},
    {"board", OnlineStep::kBoard, 2, 2, "board <id> <flags>"},
    {"board-score", OnlineStep::kBoardScore, 2, 2, "board-score <id> <guid>"},
    {"scores", OnlineStep::kScores, 1, 1, "scores <text>"},
    {"score", OnlineStep::kScore, 2, 2, "score <board> <value>"},
    {"achievements", OnlineStep::kAchievements, 0, 1, "achievements [<ids>]"},
    {"badge", OnlineStep::kBadge, 0, 1, "badge [<n>]"},
    {"notifications", OnlineStep::kNotifications, 0, 0, "notifications"},
    {"delete-notification", OnlineStep::kDeleteNotification, 1, 1, "delete-notification <id>"},
    {"message", OnlineStep::kMessage, 2, 2, "message <guid> <text>"},
    {"pending", OnlineStep::kPending, 0, 1, "pending [<type>]"},
    {"friends", OnlineStep::kFriends, 0, 0, "friends"},
    {"blocked", OnlineStep::kBlocked, 0, 0, "blocked"},
    {"friend", OnlineStep::kFriend, 2, 2, "friend add|remove|block|unblock <guid>"},
    {"version", OnlineStep::kVersion, 0, 0, "version"},
    {"nudge", OnlineStep::kNudge, 1, 1, "nudge <game>"},
    {"start-ranked", OnlineStep::kStartRanked, 1, 1, "start-ranked <theme>"},
    {"start-friendly", OnlineStep::kStartFriendly, 1, 2, "start-friendly <theme> [<guid>]"},
    {"confirm", OnlineStep::kConfirm, 1, 1, "confirm <game>"},
    {"games", OnlineStep::kGames, 0, 0, "games"},
    {"previous", OnlineStep::kPrevious, 0, 0, "previous"},
    {"newturn", OnlineStep::kNewTurn, 0, 0, "newturn"},
    {"send-turn", OnlineStep::kSendTurn, 4, 4, "send-turn <game> <file> <winning> <turnno>"},
    {"send-meta", OnlineStep::kSendMeta, 2, 2, "send-meta <game> <file>"},
    {"get-turn", OnlineStep::kGetTurn, 2, 2, "get-turn <game> <file>"},
    {"get-meta", OnlineStep::kGetMeta, 1, 1, "get-meta <game>"},
    {"end", OnlineStep::kEnd, 1, 2, "end <game> [<guid>]"},
    {"complete", OnlineStep::kComplete, 1, 1, "complete <game>"},
    {"retire", OnlineStep::kRetire, 1, 1, "retire <game>"},
    {"results", OnlineStep::kResults, 0, 0, "results"},
    {"signin", OnlineStep::kSignIn, 2, 2, "signin <email-or-name> <password>"},
    {"signin-saved", OnlineStep::kSignInSaved, 0, 0, "signin-saved"},
    {"popup", OnlineStep::kPopup, 0, 0, "popup"},
    {"press", OnlineStep::kPress, 1, 1, "press <n>"},
    {"state", OnlineStep::kState, 0, 0, "state"},
    {"friends-refresh", OnlineStep::kFriendsRefresh, 0, 0, "friends-refresh"},
    {"friend-add", OnlineStep::kFriendAdd, 1, 1, "friend-add <guid>"},
    {"friend-block", OnlineStep::kFriendBlock, 1, 1, "friend-block <guid>"},
    {"panel-send", OnlineStep::kPanelSend, 2, 2, "panel-send <guid> <text>"},
    {"async-ranked", OnlineStep::kAsyncRanked, 1, 2, "async-ranked <pads> [<style>]"},
    {"async-friendly", OnlineStep::kAsyncFriendly, 1, 3, "async-friendly <pads> [<guid>] [<style>]"},
    {"async-open", OnlineStep::kAsyncOpen, 2, 2, "async-open <game> <pads>"},
    {"async-turn", OnlineStep::kAsyncTurn, 1, 1, "async-turn <pads>"},
};

// The leaderboards' boards and filter flags, the badge's room, a message's room in its request.
constexpr int64_t kLastBoard = 10, kAllFilters = 127, kMaxBadge = 9999;
constexpr size_t kMaxMessage = sizeof(PushRequestRecord::message) - 1;
// What the send-message panel's entry takes.
constexpr size_t kMaxPanelMessage = SendMessagePanel::kMostMessageBytes;
// The platform of the version query: this program's.
constexpr int32_t kVersionPlatform = 3;

// The record fields the typed words go into, without their terminators.
constexpr size_t kMaxEmail = sizeof(ServerAccountRecord::Email) - 1;
constexpr size_t kMaxName = sizeof(ServerAccountRecord::UserName) - 1;
constexpr size_t kMaxPassword = sizeof(ServerAccountRecord::Password) - 1;
// A credential, value or code travels in a slot's text.
constexpr size_t kMaxSlotText = 603;
// The themes a game may be started on; the most a send-turn step reads (past the largest turn,
// so that a script can see the client refuse a larger one).
constexpr int64_t kLastTheme = 99;
constexpr size_t kMaxTurnFileBytes = 2u * kMaxTurnBytes;


// The credential kind of find (any allowed) or userdata (all allowed); -1 for another word.
int32_t KindByName(const std::string& word, bool lookUp) {
  if (word == "email") return kCredentialEmail;
  if (word == "name") return kCredentialName;
  if (word == "phone") return kCredentialPhone;
  if (word == "external_id") return kCredentialExternalId;
  // "any" belongs to find alone and "all" to userdata alone. Each step gets -1 for the other's
  // word, and CheckStep then reports the kinds that it does take.
  if (lookUp && word == "any") return kCredentialAny;
  if (!lookUp && word == "all") return kCredentialAll;
  return -1;
}

// Splits at white space and knows no quoting, so no path, password or message in a script can hold
// a blank. Runs of blanks give no empty words, and a blank line gives an empty list.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// "expect result=N code=N": false with why.
bool ParseExpectation(const std::vector<std::string>& words, OnlineStep& step, std::string& why) {
  // A bare "expect" is an error rather than an expectation that holds for every result.
  if (words.empty()) {
    why = "\"expect\" needs result=N or code=N";
    return false;
  }
  for (const std::string& w : words) {
    const size_t eq = w.find('=');
    const std::string key = eq == std::string::npos ? w : w.substr(0, eq);
    int64_t n = 0;
    // The number is what follows the first "=". The bounds also keep it well inside int32_t, which
    // the cast at the end of the loop relies on.
    if (eq == std::string::npos || !ParseScriptNumber(w.substr(eq + 1), -1000000, 1000000, n)) {
      why = "\"" + w + "\" is not result=N or code=N";
      return false;
    }
    // The flag doubles as the duplicate check, so "result=1 result=2" fails at its second word.
    // For an unknown key this refers to expectCode, but the next test returns before the flag is
    // set.
    bool& given = key == "result" ? step.expectResult : step.expectCode;
    if ((key != "result" && key != "code") || given) {
      why = key == "result" || key == "code" ? "\"" + key + "\" is expected twice" : "\"" + key + "\" cannot be expected";
      return false;
    }
    given = true;
    (key == "result" ? step.result : step.code) = static_cast<int32_t>(n);
  }
  return true;
}

// Gives the whole file or fails with why; limit is inclusive. Both the script and the files that
// its steps send come through here while the script is parsed. A file written by an earlier step
// of the same script is therefore not seen: a cloud-upload of a file that a cloud-download before
// it fetches sends the contents from before the run.
bool ReadFileBytes(const std::string& path, size_t limit, std::vector<uint8_t>& out, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  struct stat st {};
  // Opening alone is not enough of a test, since a folder or device may open as a stream. Only for
  // a regular file is st_size the length that the limit is compared with.
  if (!in || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "\"" + path + "\" cannot be read";
    return false;
  }
  if (static_cast<uint64_t>(st.st_size) > limit) {
    why = "\"" + path + "\" is larger than " + std::to_string(limit) + " bytes";
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The size is tested again after reading, because the file may have grown since stat.
  if (in.bad() || out.size() > limit) {
    why = "\"" + path + "\" cannot be read";
    return false;
  }
  return true;
}

// Tests the length and the alphabet, not where the hyphens stand; both letter cases pass.
// CheckAsyncStep also uses it, without a message, to tell an opponent from a style name.
bool IsGuid(const std::string& word) {
  if (word.size() != 36) return false;
  for (const char c : word)
    if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '-') return false;
  return true;
}

// A list of decimal numbers joined by "," (the scores' and achievements' texts), or "-".
bool IsNumberList(const std::string& word) {
  // Only the characters are looked at, not their order. A minus sign passes anywhere, which covers
  // negative numbers as well as the lone "-".
  if (word.empty() || word.size() > kMaxSlotText) return false;
  for (const char c : word)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != ',' && c != '-') return false;
  return true;
}

// Names and texts from the service, printed as one word: blanks, ",", "%", control and
// non-ASCII bytes as %XX.
std::string Printable(const char* text, size_t size) {
  std::string out;
  // Stops at the first zero byte or at size, whichever comes first, so a fixed field that is
  // filled to its end without a terminator is not read past its last byte.
  for (size_t i = 0; i < size && text[i]; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c <= 0x20 || c >= 0x7F || c == ',' || c == '%') {
      // Room for "%", two digits and the terminator. Since c is unsigned, a byte such as 0xE9
      // prints as %E9 and not as a sign-extended number that would not fit. A name "Al B" comes
      // out as "Al%20B".
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  // An empty text still prints something, so the fields of a comma-joined entry keep their places.
  return out.empty() ? "-" : out;
}

// A message's text is never printed: its FNV-1a hash stands for it, so a script's reader can
// still tell which text arrived.
std::string TextHash(const char* text, size_t size) {
  // The multiplication is meant to wrap at 32 bits, which unsigned arithmetic guarantees. An empty
  // text gives the starting value, printed as 811c9dc5, and not the "-" that Printable and
  // BytesHash use.
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size && text[i]; ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 16777619u;
  char hex[12];
  std::snprintf(hex, sizeof hex, "%08" PRIx32, h);
  return hex;
}

// Wraps IsGuid so that it can stand in the checks' && chains: why is written only on failure, so
// the first link that fails supplies the message.
bool IsGuidWord(const std::string& word, std::string& why) {
  if (IsGuid(word)) return true;
  why = "\"" + word + "\" is not a GUID (36 hexadecimal digits and \"-\")";
  return false;
}

// low and high must themselves fit int32_t, as the cast after the check depends on it. On failure
// out is left alone and why reads like: "12" is not a board from 0 to 10.
bool Number(const std::string& word, int64_t low, int64_t high, const char* what, int32_t& out, std::string& why) {
  int64_t n = 0;
  if (!ParseScriptNumber(word, low, high, n)) {
    why = "\"" + word + "\" is not " + what + " from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
  }
  out = static_cast<int32_t>(n);
  return true;
}

// A file to be written: a name in a folder that exists.
bool IsFileInFolder(const std::string& path, std::string& why) {
  const size_t slash = path.rfind('/');
  // Without a slash the folder is ".", "/a" gives "/", and "out/a.bin" gives "out".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat st {};
  // The first test catches a path that ends in "/". Without a slash, npos + 1 wraps to 0, which
  // equals the size only for an empty path. The file itself is not opened here; that happens when
  // its contents have arrived.
  if (slash + 1 == path.size() || stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    why = "\"" + path + "\" is not a file in a folder that exists";
    return false;
  }
  return true;
}

// Zero passes as a game id, and the upper bound is the most that the step's number can hold.
bool GameNumber(const std::string& word, int32_t& out, std::string& why) {
  return Number(word, 0, INT32_MAX, "a game id", out, why);
}

// A pad script the step plays its local turns with, read and checked now.
bool ReadPads(const std::string& path, OnlineStep& step, std::string& why) {
  std::string error;
  if (ReadPadScript(path, step.pads, error)) return true;
  why = "the pad script " + error;
  return false;
}

// A built-in style by its scheme file's name, kept as the name key the match record names it by.
bool ReadStyle(const std::string& word, OnlineStep& step, std::string& why) {
  const char* key = CommonGameData::BuiltInSchemeNameKey(word.c_str());
  if (!key) {
    why = "\"" + word + "\" is not a built-in style (a scheme file's name without \".sch\", as SuddenDeath)";
    return false;
  }
  step.style = key;
  return true;
}

// The asynchronous match steps' checks of their words.
bool CheckAsyncStep(OnlineStep& step, std::string& why) {
  const std::vector<std::string>& w = step.words;
  switch (step.kind) {
    case OnlineStep::kAsyncRanked:
      return ReadPads(w[0], step, why) && (w.size() < 2 || ReadStyle(w[1], step, why));
    case OnlineStep::kAsyncFriendly: {
      if (!ReadPads(w[0], step, why)) return false;
      size_t next = 1;
      // The opponent, when the second word is a GUID; then the style.
      if (w.size() > next && (IsGuid(w[next]) || w.size() == 3)) {
        if (!IsGuidWord(w[next], why)) return false;
        step.guid = w[next++];
      }
      // next is 2 after a GUID and 1 without one, so this reads whichever word is left, if there
      // is one.
      return w.size() <= next || ReadStyle(w[next], step, why);
    }
    case OnlineStep::kAsyncOpen:
      return GameNumber(w[0], step.number, why) && ReadPads(w[1], step, why);
    case OnlineStep::kAsyncTurn:
      return ReadPads(w[0], step, why);
    // The end of the checks that begin in CheckStep and pass through CheckGameStep. Kinds without
    // a case in the three, such as saved or friends, have no words to check and pass here.
    default:
      return true;
  }
}

// The games' steps' checks of their words.
bool CheckGameStep(OnlineStep& step, std::string& why) {
  const std::vector<std::string>& w = step.words;
  switch (step.kind) {
    case OnlineStep::kStartRanked:
      return Number(w[0], 0, kLastTheme, "a theme", step.number, why);
    case OnlineStep::kStartFriendly:
      // The theme goes into number, but the opponent stays in words, where StartGameStep reads it.
      // The size test must come before w[1] is touched, as that word is optional.
      return Number(w[0], 0, kLastTheme, "a theme", step.number, why) && (w.size() < 2 || IsGuidWord(w[1], why));
    case OnlineStep::kConfirm:
    case OnlineStep::kGetMeta:
    case OnlineStep::kComplete:
    case OnlineStep::kRetire:
      return GameNumber(w[0], step.number, why);
    case OnlineStep::kEnd:
      return GameNumber(w[0], step.number, why) && (w.size() < 2 || IsGuidWord(w[1], why));
    case OnlineStep::kSendTurn:
      // The words end up in number (the game), data (the file's bytes), second (the winning team)
      // and third (the turn number). The blob's header is not looked at here: TurnBlobFault does
      // that when the step starts, so a script with a bad blob still parses and only that step
      // fails.
      return GameNumber(w[0], step.number, why) && ReadFileBytes(w[1], kMaxTurnFileBytes, step.data, why) &&
             Number(w[2], -1, 1, "a winning team", step.second, why) &&
             Number(w[3], 1, INT32_MAX, "a turn number", step.third, why);
    case OnlineStep::kSendMeta:
      // A file shorter than kMetaSummaryBytes passes too, and its own length goes along with it to
      // SendTurnMeta.
      return GameNumber(w[0], step.number, why) && ReadFileBytes(w[1], kMetaSummaryBytes, step.data, why);
    case OnlineStep::kGetTurn:
      return GameNumber(w[0], step.number, why) && IsFileInFolder(w[1], why);
    default:
      return CheckAsyncStep(step, why);
  }
}

// The step's own checks of its words; false with why.
bool CheckStep(OnlineStep& step, std::string& why) {
  const std::vector<std::string>& w = step.words;
  // Returns true when the word fails, the reverse of the other checks, which is why its callers
  // negate it. Their && chains then stop at the first word that is too long, and why names that
  // one.
  auto tooLong = [&why](const char* what, const std::string& word, size_t most) {
    if (word.size() <= most) return false;
    why = std::string("the ") + what + " is longer than " + std::to_string(most) + " bytes";
    return true;
  };
  switch (step.kind) {
    case OnlineStep::kNewUser:
      if (w[0].find('@') == std::string::npos) {
        why = "the e-mail address holds no \"@\"";
        return false;
      }
      return !tooLong("e-mail address", w[0], kMaxEmail) && !tooLong("user name", w[1], kMaxName) &&
             !tooLong("password", w[2], kMaxPassword);
    case OnlineStep::kLogIn:
    case OnlineStep::kSignIn:
      // An "@" decides whether the word is an address or a user name, and so which limit holds.
      // Start picks the record's field for login by the same test, so the two have to stay alike:
      // otherwise a word could be measured against one field and cut to fit the other.
      return !tooLong("e-mail address or user name", w[0], w[0].find('@') == std::string::npos ? kMaxName : kMaxEmail) &&
             !tooLong("password", w[1], kMaxPassword);
    case OnlineStep::kFind:
    case OnlineStep::kUserData: {
      const bool lookUp = step.kind == OnlineStep::kFind;
      step.number = KindByName(w[0], lookUp);
      if (step.number < 0) {
        why = "\"" + w[0] + "\" is not a kind (" +
              (lookUp ? "email, name, phone, external_id or any" : "email, name, phone, external_id or all") + ")";
        return false;
      }
      if (!lookUp && step.number == kCredentialAll && w.size() > 1) {
        why = "\"userdata all\" only reads: it takes no value";
        return false;
      }
      // A userdata step with its kind alone has no value to measure, so the size test guards w[1].
      // An address keeps the limit of the account record's field, while other values may fill a
      // slot's text.
      return w.size() < 2 || !tooLong("value", w[1], step.number == kCredentialEmail ? kMaxEmail : kMaxSlotText);
    }
    case OnlineStep::kResetCode:
      return !tooLong("e-mail address", w[0], kMaxEmail);
    case OnlineStep::kReset:
      return !tooLong("code", w[0], kMaxSlotText);
    case OnlineStep::kCloudUpload:
      return ReadFileBytes(w[0], kMaxCloudSaveBytes, step.data, why);
    case OnlineStep::kCloudDownload:
      return IsFileInFolder(w[0], why);
    case OnlineStep::kWait: {
      int64_t n = 0;
      // A wait ends in an Update after the one that started it, so the smallest wait is 1; a 0
      // would behave the same as 1.
      if (!ParseScriptNumber(w[0], 1, kMaxOnlineWaitUpdates, n)) {
        why = "\"" + w[0] + "\" is not a number of updates from 1 to " + std::to_string(kMaxOnlineWaitUpdates);
        return false;
      }
      step.number = static_cast<int32_t>(n);
      return true;
    }
    case OnlineStep::kStats:
      return IsGuidWord(w[0], why);
    case OnlineStep::kBoard:
    case OnlineStep::kBoardScore:
    case OnlineStep::kScore: {
      // The three steps share their first word. The second goes into second for board and score,
      // but stays in words for board-score, whose GUID Start reads from there.
      if (!Number(w[0], 0, kLastBoard, "a board", step.number, why)) return false;
      if (step.kind == OnlineStep::kBoard) return Number(w[1], 0, kAllFilters, "a set of filter flags", step.second, why);
      if (step.kind == OnlineStep::kScore) return Number(w[1], INT32_MIN, INT32_MAX, "a score", step.second, why);
      return IsGuidWord(w[1], why);
    }
    case OnlineStep::kScores:
    case OnlineStep::kAchievements:
      // By its row in kSteps, scores always has its word. Only achievements may come without one,
      // and Start takes that as a request for all of them instead of a report.
      if (!w.empty() && !IsNumberList(w[0])) {
        why = "\"" + w[0] + "\" is not a list of numbers joined by \",\"";
        return false;
      }
      return true;
    case OnlineStep::kBadge:
      // Below zero means that the badge is only read. StartBadge sends a new count for 0 and up,
      // so "badge 0" sets the count to zero while "badge" alone asks for it.
      step.number = -1;
      return w.empty() || Number(w[0], 0, kMaxBadge, "a badge count", step.number, why);
    case OnlineStep::kDeleteNotification:
      return Number(w[0], 0, INT32_MAX, "a notification id", step.number, why);
    case OnlineStep::kMessage:
      return IsGuidWord(w[0], why) && !tooLong("message", w[1], kMaxMessage);
    case OnlineStep::kPanelSend:
      return IsGuidWord(w[0], why) && !tooLong("message", w[1], kMaxPanelMessage);
    case OnlineStep::kPress:
      return Number(w[0], 0, 1, "a button", step.number, why);
    case OnlineStep::kFriendAdd:
    case OnlineStep::kFriendBlock:
      return IsGuidWord(w[0], why);
    case OnlineStep::kPending:
      // Stands for a step without a type. A typed "-1" gives the same number, and either way it is
      // handed to RequestPendingData as it is.
      step.number = -1;
      return w.empty() || Number(w[0], -1, INT32_MAX, "an item type", step.number, why);
    case OnlineStep::kFriend: {
      // The typed word becomes an operation number, which Start compares again to choose between
      // AddFriend, RemoveFriend, BlockUser and UnblockUser. The -1 set below marks a word that
      // matches none of the four.
      const struct {
        const char* word;
        int32_t operation;
      } changes[] = {{"add", kFriendsAdd}, {"remove", kFriendsRemove}, {"block", kBlockedAdd}, {"unblock", kBlockedRemove}};
      step.number = -1;
      for (const auto& c : changes)
        if (w[0] == c.word) step.number = c.operation;
      if (step.number < 0) {
        why = "\"" + w[0] + "\" is not add, remove, block or unblock";
        return false;
      }
      return IsGuidWord(w[1], why);
    }
    case OnlineStep::kNudge:
      return Number(w[0], 0, INT32_MAX, "a game id", step.number, why);
    default:
      return CheckGameStep(step, why);
  }
}

// A tab is allowed because Words treats it as a blank, and bytes from 0x80 up pass, so UTF-8 text
// can be typed. A zero byte is refused, which keeps the later c_str() uses of a word from cutting
// it short.
bool HasControlCharacters(const std::string& line) {
  for (const char c : line)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) return true;
  return false;
}

using Callback = GenericCallback::ZeroParam<OnlineScriptRunner>;

std::string Bytes(size_t n) { return " bytes " + std::to_string(n); }

// The FNV-1a hash of bytes in 8 hexadecimal digits; "-" for bytes that are all zero.
std::string BytesHash(const uint8_t* bytes, size_t size) {
  // The test also holds for an empty range, so a size of 0 gives "-" as well.
  if (std::all_of(bytes, bytes + size, [](uint8_t b) { return b == 0; })) return "-";
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 16777619u;
  char hex[12];
  std::snprintf(hex, sizeof hex, "%08" PRIx32, h);
  return hex;
}

// A turn blob the client sends: "ALL ", then its size at offset 12 equal to the bytes' count, at
// most the largest turn. Why not, else empty.
std::string TurnBlobFault(const std::vector<uint8_t>& bytes) {
  // Sixteen bytes cover the tag and the size field at offsets 12 to 15, so neither this comparison
  // nor the copy below reads past the end of a short file.
  if (bytes.size() < 16 || std::memcmp(bytes.data(), "ALL ", 4) != 0) return "it does not begin with a turn header";
  uint32_t size = 0;
  // Copied in the machine's own byte order, and by memcpy, as the vector's bytes are no uint32_t
  // object that could be read through a pointer.
  std::memcpy(&size, bytes.data() + 12, sizeof size);
  if (size != bytes.size()) return "its header's size is not its length";
  if (bytes.size() > static_cast<size_t>(kMaxTurnBytes)) return "it is larger than the largest turn";
  return std::string();
}

// The four counts keep a fixed order: games played, games won, killed, lost. A rank with 12, 7, 30
// and 18 prints as ":ranked=12/7/30/18", and a missing one as ":ranked=-".
std::string RankText(const char* what, const RankData* rank) {
  std::string out = std::string(":") + what + "=";
  if (!rank) return out + "-";
  return out + std::to_string(rank->GetGamesPlayed()) + "/" + std::to_string(rank->GetGamesWon()) + "/" +
         std::to_string(rank->GetVunksKilled()) + "/" + std::to_string(rank->GetVunksLost());
}

// memcpy puts no demand on alignment, so a field may start at any offset of a reply block. The
// caller must make sure that four bytes are there.
int32_t ReadI32(const uint8_t* bytes) {
  int32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace

// The reverse of the parser's lookup, used for the printed lines. A kind without a row gives "?",
// so the caller's printf gets a string in any case.
const char* OnlineStepName(OnlineStep::Kind kind) {
  for (const StepSyntax& s : kSteps)
    if (s.kind == kind) return s.name;
  return "?";
}

// Stops at the first faulty line and reports it as "where:7: why", with blank and comment lines
// counted in the number. steps is emptied at the start, and on failure it keeps the steps before
// the faulty line, so the return value and not the list's size tells whether the script may run.
bool ParseOnlineScript(const std::string& text, const std::string& where, std::vector<OnlineStep>& steps,
                       std::string& error) {
  steps.clear();
  std::istringstream in(text);
  std::string line;
  for (uint32_t number = 1; std::getline(in, line); ++number) {
    // Has to come before the control character test, which would refuse the "\r" of a line that
    // ends in CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto fail = [&](const std::string& why) {
      error = where + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    if (HasControlCharacters(line)) return fail("the line holds a control character");
    std::vector<std::string> words = Words(line);
    // A "#" makes a comment only at the start of a line's first word. Further along it belongs to
    // an ordinary word and counts towards the step's words.
    if (words.empty() || words[0][0] == '#') continue;
    const StepSyntax* syntax = nullptr;
    // Names match in full and by case. As no name occurs twice in the table, the loop needs no
    // early exit.
    for (const StepSyntax& s : kSteps)
      if (words[0] == s.name) syntax = &s;
    if (!syntax) return fail("\"" + words[0] + "\" is not a step");
    OnlineStep step;
    step.kind = syntax->kind;
    step.line = number;
    // Becomes the index just past the step's own words. "score 3 500 expect result=1" stops at 3,
    // since most is 2 there, and words[3] is "expect". Because the loop also stops on that word,
    // "expect" itself can never be an argument of a step.
    size_t end = 1;
    while (end < words.size() && end - 1 < syntax->most && words[end] != "expect") ++end;
    step.words.assign(words.begin() + 1, words.begin() + static_cast<std::ptrdiff_t>(end));
    // The loop ran into most with a word left over: "wait 5 6" stops at index 2, on the "6".
    if (end < words.size() && words[end] != "expect") return fail(std::string("too many words: ") + syntax->usage);
    if (step.words.size() < syntax->least) return fail(std::string("too few words: ") + syntax->usage);
    std::string why;
    // What follows "expect" belongs to it up to the end of the line. A line that ends in "expect"
    // passes an empty list, which ParseExpectation refuses.
    if (end < words.size() &&
        !ParseExpectation(std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(end) + 1, words.end()),
                          step, why))
      return fail(why);
    // Runs last because the checks also fill number, second, third and data from the words, and
    // rely on the word counts tested above.
    if (!CheckStep(step, why)) return fail(why);
    steps.push_back(std::move(step));
  }
  // A text of nothing but blank lines and comments is an error, not a script that succeeds by
  // doing nothing.
  if (steps.empty()) {
    error = where + ": holds no step";
    return false;
  }
  return true;
}

std::string OnlinePrintable(const char* text, size_t size) { return Printable(text, size); }
std::string OnlineTextHash(const char* text, size_t size) { return TextHash(text, size); }

bool ReadOnlineScript(const std::string& path, std::vector<OnlineStep>& steps, std::string& error) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadFileBytes(path, kMaxOnlineScriptBytes, bytes, why)) {
    error = why;
    return false;
  }
  // The path serves as the place in parse errors, so they read as path, line and reason.
  return ParseOnlineScript(std::string(bytes.begin(), bytes.end()), path, steps, error);
}

// ---- The runner ----------------------------------------------------------------------------

OnlineScriptRunner::OnlineScriptRunner(std::vector<OnlineStep> steps) : m_Steps(std::move(steps)) {}

OnlineScriptRunner::~OnlineScriptRunner() { Detach(); }

// Takes the runner out of service for good: afterwards Update and the callbacks return at once.
// The callbacks registered for this object are taken back from both managers before it goes away.
// A second call does nothing, so the destructor may follow an explicit Detach.
void OnlineScriptRunner::Detach() {
  if (m_Detached) return;
  m_Detached = true;
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->RemoveCallbacksFor(this);
  // Goes over all steps, run or not, since a password or a reset code may stand in the words of
  // either. The steps can't be run after this, which the m_Detached test in Update ensures.
  for (OnlineStep& step : m_Steps)
    for (std::string& word : step.words) ServerMan::Wipe(word.data(), word.size());
}

// Does at most one thing for each call: it looks after the running step or starts the next one.
// The call that ends a step never starts its successor, so consecutive steps are at least one
// update apart.
void OnlineScriptRunner::Update() {
  if (m_Detached) return;
  if (m_Running) {
    // m_Next was moved on when this step was started, so the running step is the one before it.
    const OnlineStep& step = m_Steps[m_Next - 1];
    if (IsChainStep(step.kind)) {
      UpdateChainStep(step);
      return;
    }
    if (IsAsyncStep(step.kind)) {
      UpdateAsyncStep(step);
      return;
    }
    // The badge request has not gone out yet; StartBadge looks at the link again on each update
    // until it is free.
    if (m_BadgeWaiting) StartBadge(step);
    if (m_Polling) {
      const ServerMan* server = ServerMan::GetInstance();
      // An empty queue alone is not the end, as the last operation may have left it and still
      // occupy the link. Without a server there is nothing to wait for, so the step is finished
      // then too.
      if (!server || (server->GetQueuedCount() == 0 && IsLinkFree())) FinishGameOperation(step);
      return;
    }
    // Counts the updates after the one that started the step: "wait 3" ends in the third Update
    // after its start, with result 1 and code 0.
    if (step.kind == OnlineStep::kWait && --m_WaitLeft <= 0) Finish(1, 0, std::string());
    if (step.kind == OnlineStep::kCloudSync && m_SyncDone) {
      const CloudFileMan* sync = CloudFileMan::GetInstance();
      ServerMan* server = ServerMan::GetInstance();
      Finish(static_cast<int32_t>(sync ? sync->GetResult() : CloudFileMan::kResultNotStarted),
             server ? server->GetCloudSaveReply().status : kNoAccountResult, std::string());
    }
    return;
  }
  // The script is through. The last Finish has printed the summary, so further calls do nothing.
  if (m_Next >= m_Steps.size()) return;
  ServerMan* server = ServerMan::GetInstance();
  if (server && !server->IsSavedAccountLoaded()) {
    // What the title screen does at its start, should the script begin before it has.
    server->SetAccountVersion(0);
    server->LoadSavedAccount();
  }
  // Both the index and m_Running are set before Start, because a step may end inside it. Finish
  // looks up m_Steps[m_Next - 1] and clears m_Running; set only afterwards, the flag would mark an
  // ended step as running and the script would stand still.
  const OnlineStep& step = m_Steps[m_Next++];
  m_Running = true;
  // Start uses the instance without a test, so this has to come first. The script still goes on:
  // each step begun without a manager reports offline in its turn.
  if (!server) {
    Finish(OnlineRequestHandler::kResultOffline, kNoAccountResult, " (no online service manager)");
    return;
  }
  Start(step);
}

void OnlineScriptRunner::Start(const OnlineStep& step) {
  ServerMan& server = *ServerMan::GetInstance();
  const std::vector<std::string>& w = step.words;
  // Set before any request is made, so that the callbacks' guards already let this step's answer
  // through. A negative m_Slot says that the step holds no request slot.
  m_Waiting = true;
  m_Slot = -1;
  if (IsChainStep(step.kind)) {
    StartChainStep(step);
    return;
  }
  if (IsAsyncStep(step.kind)) {
    StartAsyncStep(step);
    return;
  }
  switch (step.kind) {
    case OnlineStep::kNewUser:
    case OnlineStep::kLogIn:
    case OnlineStep::kSaved: {
      ServerAccountRecord record;
      // Clearing the whole record leaves the unused fields empty and also supplies the password's
      // terminator. The copy below writes only the typed bytes, and kMaxPassword leaves at least
      // one zero byte after them.
      std::memset(&record, 0, sizeof record);
      if (step.kind == OnlineStep::kSaved) {
        ::GetAccountRecord(record);
      } else {
        // newuser begins with an address, which CheckStep has made sure of, and puts the name in
        // its own field below. For login the "@" decides which single field is filled.
        const bool byEmail = step.kind == OnlineStep::kNewUser || w[0].find('@') != std::string::npos;
        std::snprintf(byEmail ? record.Email : record.UserName, byEmail ? sizeof record.Email : sizeof record.UserName,
                      "%s", w[0].c_str());
        if (step.kind == OnlineStep::kNewUser) std::snprintf(record.UserName, sizeof record.UserName, "%s", w[1].c_str());
        // The last word of both steps: the third of newuser, the second of login.
        const std::string& password = w.back();
        std::memcpy(record.Password, password.data(), password.size());
        record.ResultCode = kNoAccountResult;
      }
      const ZelPtr<FrontEndCallback> done = Callback::Make(&OnlineScriptRunner::OnSignInDone, this);
      // The saved step takes the log-in path as well, with the record that GetAccountRecord filled
      // instead of typed words.
      const bool started =
          step.kind == OnlineStep::kNewUser ? server.StartNewUser(record, done) : server.StartLogIn(record, done);
      // This stack copy is wiped whether or not the sign-in started. The typed words stay in
      // m_Steps until Detach.
      ServerMan::Wipe(record.Password, sizeof record.Password);
      if (!started) Finish(OnlineRequestHandler::kResultFailed, kNoAccountResult, " (the sign-in could not start)");
      return;
    }
    case OnlineStep::kSignOut: {
      server.SignOut();
      // Signing out has no callback here, so the step ends at once. Its code is what the channel's
      // record holds after the call.
      Finish(OnlineRequestHandler::kResultSucceeded, GetChannelAccount().ResultCode, std::string());
      return;
    }
    case OnlineStep::kFind:
    case OnlineStep::kUserData:
    case OnlineStep::kResetCode:
    case OnlineStep::kReset: {
      const ZelPtr<FrontEndCallback> done = Callback::Make(&OnlineScriptRunner::OnSlotDone, this);
      if (step.kind == OnlineStep::kFind)
        m_Slot = step.number == kCredentialAny ? server.FindUserGuidAny(w[1].c_str(), done)
                                               : server.FindUserGuid(w[1].c_str(), step.number, done);
      else if (step.kind == OnlineStep::kUserData)
        m_Slot = server.RequestUserData(step.number, w.size() > 1 ? w[1].c_str() : nullptr, done);
      else if (step.kind == OnlineStep::kResetCode)
        m_Slot = server.RequestConfirmationCode(w[0].c_str(), done);
      else
        m_Slot = server.ResetPassword(w[0].c_str(), done);
      // A negative slot means that no request was taken, so waiting for OnSlotDone would never
      // end.
      if (m_Slot < 0) Finish(OnlineRequestHandler::kResultFailed, kNoAccountResult, " (the request pool is full)");
      return;
    }
    case OnlineStep::kCloudUpload:
    case OnlineStep::kCloudDownload: {
      // An operation of the ring waits for a valid account: without one it would never go out.
      if (!GetChannelAccount().Valid) {
        Finish(OnlineRequestHandler::kResultFailed, kNoAccountResult, " (not signed in)");
        return;
      }
      const ZelPtr<FrontEndCallback> done = Callback::Make(&OnlineScriptRunner::OnCloudDone, this);
      bool taken;
      if (step.kind == OnlineStep::kCloudUpload) {
        // The operation gets a pointer, so the bytes go into a member that outlives this call and
        // not into a local. The count that OnCloudDone prints for an upload is this buffer's size.
        m_Buffer = step.data;
        taken = server.SendCloudSave(m_Buffer.data(), static_cast<int32_t>(m_Buffer.size()), done);
      } else {
        // Sized for the largest save before its address is handed over, because the reply is
        // written into it later. It must not be resized until OnCloudDone has stored the bytes, as
        // that could move the storage.
        m_Buffer.assign(kMaxCloudSaveBytes, 0);
        taken = server.RequestCloudSave(m_Buffer.data(), static_cast<int32_t>(m_Buffer.size()), done);
      }
      // A dropped operation's callback runs all the same; it finds the step ended.
      if (!taken) Finish(OnlineRequestHandler::kResultFailed, kNoAccountResult, " (the operation was dropped)");
      return;
    }
    case OnlineStep::kCloudSync: {
      CloudFileMan* sync = CloudFileMan::GetInstance();
      if (!sync) {
        Finish(CloudFileMan::kResultNotStarted, kNoAccountResult, " (no cloud sync)");
        return;
      }
      // Cleared before the call and not after it, so an answer that comes while Sync is still
      // running is not lost.
      m_SyncDone = false;
      // The answer is taken at the next update, outside the sync's own call.
      sync->Sync([this](const char*, int32_t) { m_SyncDone = true; }, false);
      return;
    }
    case OnlineStep::kWait:
      m_WaitLeft = step.number;
      return;
    case OnlineStep::kStats:
    case OnlineStep::kBoard:
    case OnlineStep::kScores:
    case OnlineStep::kScore:
    case OnlineStep::kNotifications:
    case OnlineStep::kPending: {
      // Operations of the ring: a dropped one's callback runs all the same, and ends the step.
      const ZelPtr<FrontEndCallback> done = Callback::Make(&OnlineScriptRunner::OnChannelDone, this);
      bool taken;
      if (step.kind == OnlineStep::kStats)
        taken = server.RequestPlayerStats(w[0].c_str(), done);
      else if (step.kind == OnlineStep::kBoard)
        taken = server.RequestLeaderboard(step.number, static_cast<uint32_t>(step.second), done);
      else if (step.kind == OnlineStep::kScores)
        taken = server.SubmitScores(w[0].c_str(), done);
      else if (step.kind == OnlineStep::kScore)
        taken = server.SubmitScore(step.number, step.second, done);
      else if (step.kind == OnlineStep::kNotifications)
        taken = server.RequestNotifications(done);
      else
        taken = server.RequestPendingData(done, step.number);
      // OnChannelDone looks at this flag first and reports a dropped operation, instead of reading
      // a reply that this step never asked for.
      m_Dropped = !taken;
      return;
    }
    case OnlineStep::kBadge:
      StartBadge(step);
      return;
    case OnlineStep::kStartRanked:
    case OnlineStep::kStartFriendly:
    case OnlineStep::kConfirm:
    case OnlineStep::kGames:
    case OnlineStep::kPrevious:
    case OnlineStep::kNewTurn:
    case OnlineStep::kSendTurn:
    case OnlineStep::kSendMeta:
    case OnlineStep::kGetTurn:
    case OnlineStep::kGetMeta:
    case OnlineStep::kEnd:
    case OnlineStep::kComplete:
    case OnlineStep::kRetire:
    case OnlineStep::kResults:
      StartGameStep(step);
      return;
    case OnlineStep::kBoardScore:
    case OnlineStep::kAchievements:
    case OnlineStep::kDeleteNotification:
    case OnlineStep::kMessage:
    case OnlineStep::kFriends:
    case OnlineStep::kBlocked:
    case OnlineStep::kFriend:
    case OnlineStep::kVersion:
    case OnlineStep::kNudge: {
      const ZelPtr<FrontEndCallback> done = Callback::Make(&OnlineScriptRunner::OnSlotDone, this);
      switch (step.kind) {
        case OnlineStep::kBoardScore: m_Slot = server.RequestLeaderboardScore(step.number, w[1].c_str(), done); break;
        case OnlineStep::kAchievements:
          // Without a list this asks for all achievements, and OnSlotDone prints their flags. With
          // one it reports the listed ones and prints no flags.
          m_Slot = w.empty() ? RequestAllAchievements(done) : ReportAchievements(w[0].c_str(), done);
          break;
        case OnlineStep::kDeleteNotification: m_Slot = server.DeleteNotification(step.number, done); break;
        case OnlineStep::kMessage: m_Slot = server.SendPlayerMessage(w[0].c_str(), w[1].c_str(), done); break;
        case OnlineStep::kFriends: m_Slot = RequestFriendList(done); break;
        case OnlineStep::kBlocked: m_Slot = RequestBlockedList(done); break;
        case OnlineStep::kFriend:
          // CheckStep let only the four known operations through, so the last branch can mean
          // nothing but unblock.
          m_Slot = step.number == kFriendsAdd      ? AddFriend(w[1].c_str(), done)
                   : step.number == kFriendsRemove ? RemoveFriend(w[1].c_str(), done)
                   : step.number == kBlockedAdd    ? BlockUser(w[1].c_str(), done)
                                                   : UnblockUser(w[1].c_str(), done);
          break;
        case OnlineStep::kVersion: m_Slot = server.RequestLatestVersion(kVersionPlatform, done); break;
        default: m_Slot = server.NudgePlayer(step.number, done); break;
      }
      if (m_Slot < 0) Finish(OnlineRequestHandler::kResultFailed, kNoAccountResult, " (the request pool is full)");
      return;
    }
    default:
      return;  // the sign-in and friends steps, started above
  }
}

void OnlineScriptRunner::StartBadge(const OnlineStep& step) {
  // The badge's requests go on the channel at once: they wait here for the link, as the ring's
  // operations wait there.
  m_BadgeWaiting = !IsLinkFree();
  // Nothing has been sent yet, so OnChannelDone ignores any callback while the flag is set, and
  // Update calls this method again until the link is free.
  if (m_BadgeWaiting) return;
  const ZelPtr<FrontEndCallback> done = Callback::Make(&OnlineScriptRunner::OnChannelDone, this);
  if (step.number >= 0)
    SendSetBadgeCount(step.number, done);
  else
    SendGetBadgeCount(done);
}

// A games step ends in one of three ways: through OnChannelDone for calls that take a callback,
// right here for newturn and results, which send nothing, or through polling in Update for
// operations that are given no callback.
void OnlineScriptRunner::StartGameStep(const OnlineStep& step) {
  ServerMan& server = *ServerMan::GetInstance();
  const std::vector<std::string>& w = step.words;
  const ZelPtr<FrontEndCallback> done = Callback::Make(&OnlineScriptRunner::OnChannelDone, this);
  // The ring's operations wait for a valid account: without one they would never go out.
  const bool ring = step.kind != OnlineStep::kStartRanked && step.kind != OnlineStep::kStartFriendly &&
                    step.kind != OnlineStep::kConfirm && step.kind != OnlineStep::kNewTurn &&
                    step.kind != OnlineStep::kResults;
  if (ring && !GetChannelAccount().Valid) {
    Finish(OnlineRequestHandler::kResultFailed, kNoAccountResult, " (not signed in)");
    return;
  }
  bool taken = true;
  switch (step.kind) {
    case OnlineStep::kStartRanked:
      server.StartRankedGame(step.number, done);
      return;
    case OnlineStep::kStartFriendly:
      server.StartFriendlyGame(step.number, w.size() > 1 ? w[1].c_str() : "", done);
      return;
    case OnlineStep::kConfirm:
      server.ConfirmGame(step.number, done);
      return;
    case OnlineStep::kGames:
      taken = server.RequestCurrentGames(done);
      break;
    case OnlineStep::kPrevious:
      taken = server.RequestPreviousGames(done);
      break;
    case OnlineStep::kGetTurn:
      taken = server.RequestTurnData(step.number, done);
      break;
    case OnlineStep::kNewTurn:
      // Answers from the games list already held. The flag is also the code, so a script can test
      // it with "expect code=1". A games step should come earlier in the script if a fresh list is
      // wanted.
      Finish(OnlineRequestHandler::kResultSucceeded, HasNewTurnInGamesList() ? 1 : 0,
             std::string(" newturn ") + (HasNewTurnInGamesList() ? "1" : "0"));
      return;
    case OnlineStep::kResults: {
      const CommonGameData* common = CommonGameData::GetInstance();
      const SaveGameData* save = common ? common->ReadSaveGameData() : nullptr;
      if (!save) {
        Finish(OnlineRequestHandler::kResultFailed, kNoAccountResult, " (no save game)");
        return;
      }
      std::string extra = " coins " + std::to_string(common->GetCoins());
      for (uint32_t i = 0; i < save->m_Team.GetCount(); ++i) {
        const TeamData* team = DataElement<TeamData>(save->m_Team, i);
        if (!team) continue;
        const RankData* ranked = team->GetNetworkRank();
        const RankData* friendly = team->GetNetworkFriendlyRank();
        // A missing rank counts as no games played, so a team without any online game is left out
        // of the line.
        if ((!ranked || ranked->GetGamesPlayed() == 0) && (!friendly || friendly->GetGamesPlayed() == 0)) continue;
        const XString& id = team->GetTeamNameId();
        // One blank-separated entry for each team, for example "
        // Red%20Team:ranked=3/2/9/4:friendly=-:total=3/2/9/4". Printable keeps a name with blanks
        // in one piece.
        extra += " " + Printable(id.c_str(), id.GetLength()) + RankText("ranked", ranked) +
                 RankText("friendly", friendly) + RankText("total", team->GetTotalMatchRank());
      }
      Finish(OnlineRequestHandler::kResultSucceeded, 0, extra);
      return;
    }
    default: {
      // Operations without a callback of the script's: the step ends once the ring is empty
      // and the link free.
      m_Polling = true;
      // Holds the bytes in a member, as the operation may go out after this call has returned.
      // FinishGameOperation reports the size and then empties it.
      m_Buffer = step.data;
      switch (step.kind) {
        case OnlineStep::kSendTurn: {
          const std::string fault = TurnBlobFault(m_Buffer);
          if (!fault.empty()) {
            // Left set, the flag would outlive this step: Update would take the next step for a
            // polled operation and end it as soon as the link is free.
            m_Polling = false;
            m_Buffer.clear();
            Finish(OnlineRequestHandler::kResultFailed, kNoAccountResult, " (not sent: " + fault + ")");
            return;
          }
          // The call is given no byte count. That is why TurnBlobFault insists that the size in
          // the header equals the buffer's length.
          taken = server.SendTurnData(step.number, m_Buffer.data(), step.second, step.third);
          break;
        }
        case OnlineStep::kSendMeta:
          taken = server.SendTurnMeta(step.number, m_Buffer.data(), static_cast<int32_t>(m_Buffer.size()));
          break;
        case OnlineStep::kGetMeta: taken = server.RequestGameMeta(step.number); break;
        case OnlineStep::kEnd: taken = server.EndGame(step.number, w.size() > 1 ? w[1].c_str() : ""); break;
        case OnlineStep::kComplete: taken = server.CompleteGame(step.number); break;
        // retire is the only kind that gets here. A new polled step without a case of its own
        // above would be sent as a retire.
        default: taken = server.RetireFromGame(step.number); break;
      }
      if (!taken) {
        m_Polling = false;
        m_Buffer.clear();
        Finish(OnlineRequestHandler::kResultFailed, kNoAccountResult, " (the operation was not sent)");
      }
      return;
    }
  }
  // Reached by games, previous and get-turn, whose callback runs even for a dropped operation and
  // ends the step in OnChannelDone.
  m_Dropped = !taken;
}

// Called by Update once the queue is empty and the link free. No callback tells how the operation
// went, so the step is judged by what the channel was left with: the last result, the last request
// type and the meta reply.
void OnlineScriptRunner::FinishGameOperation(const OnlineStep& step) {
  m_Polling = false;
  int32_t result = GetLastRequestResult();
  int32_t code = kNoAccountResult;
  std::string extra;
  switch (step.kind) {
    case OnlineStep::kSendTurn:
      // Turn requests keep a result of their own, which replaces the general one read above.
      result = GetTurnRequestResult();
      extra = Bytes(m_Buffer.size());
      break;
    case OnlineStep::kSendMeta:
      // The summary goes only after a turn request that did not fail.
      if (GetChannelRequestType() != kRequestSendMeta) {
        result = OnlineRequestHandler::kResultFailed;
        extra = " (not sent after a failed turn request)";
      }
      extra = Bytes(m_Buffer.size()) + extra;
      break;
    case OnlineStep::kGetMeta: {
      const uint8_t* block = nullptr;
      // After a failed request, or without a reply, the code stays kNoAccountResult and the line
      // shows no fields, so old contents of the block are not printed as an answer.
      if (!GetTurnMetaReply(&block) || !block || result != kChannelSucceeded) break;
      // The numbers and GUIDs lie at fixed offsets of the block. The hash at the end covers only
      // its first kMetaSummaryBytes, so it does not change with the fields behind them.
      code = ReadI32(block + kMetaCodeOffset);
      extra = " friendly " + std::to_string(ReadI32(block + kMetaFriendlyOffset)) + " turns " +
              std::to_string(ReadI32(block + kMetaTurnsOffset)) + " winner " +
              std::to_string(ReadI32(block + kMetaWinnerOffset)) + " guids " +
              Printable(reinterpret_cast<const char*>(block + kMetaPlayer1GuidOffset), kMetaGuidBytes) + "," +
              Printable(reinterpret_cast<const char*>(block + kMetaPlayer2GuidOffset), kMetaGuidBytes) + " summary " +
              BytesHash(block, kMetaSummaryBytes);
      break;
    }
    default:
      break;
  }
  // Emptied only here, because the cases above still report its size.
  m_Buffer.clear();
  Finish(result, code, extra);
}

// The line of a games step whose callback ran: the result and code as they stand, and what the
// reply's record holds.
std::string OnlineScriptRunner::GameReplyText(const OnlineStep& step, int32_t& result, int32_t& code) {
  // result and code come in as the caller has them and are changed only by a case that has
  // something better. When a reply is missing, the break leaves both alone and the line gets no
  // extra text.
  const ServerMan& server = *ServerMan::GetInstance();
  auto text = [](const char* field, size_t size) { return Printable(field, size); };
  std::string extra;
  switch (step.kind) {
    case OnlineStep::kStartRanked:
    case OnlineStep::kStartFriendly:
    case OnlineStep::kConfirm: {
      const StartGameRecord* r = nullptr;
      if (!server.GetStartedGame(&r) || !r) break;
      // The game's id doubles as the code, so a script can expect a certain game.
      code = r->gameId;
      extra = " game " + std::to_string(r->gameId) + " second " + std::to_string(r->secondNumber) + " flag " +
              std::to_string(r->flag);
      break;
    }
    case OnlineStep::kGames: {
      const CurrentGamesList* list = nullptr;
      if (!server.GetCurrentGames(&list) || !list) break;
      code = 0;
      // A negative count lists nothing and one above the limit is cut to it, which keeps the loop
      // within kMaxListedGames. The number printed as entries is the cut one.
      const int32_t n = std::clamp(list->count, 0, kMaxListedGames);
      extra = " entries " + std::to_string(n) + " newturn " + (HasNewTurnInGamesList() ? "1" : "0");
      for (int32_t i = 0; i < n; ++i) {
        const CurrentGameEntry& e = list->entries[i];
        // Commas separate the fields and blanks the entries. Printable turns both into %XX inside
        // a name, so a reader can split the line again. The game's block appears only as a hash.
        extra += " " + std::to_string(e.gameId) + "," + std::to_string(e.numberA) + "," + std::to_string(e.numberB) +
                 "," + std::to_string(e.numberD) + "," + text(e.player1Guid, sizeof e.player1Guid) + "," +
                 text(e.player2Guid, sizeof e.player2Guid) + "," + text(e.turnGuid, sizeof e.turnGuid) + "," +
                 text(e.furtherGuid, sizeof e.furtherGuid) + "," + text(e.player1Name, sizeof e.player1Name) + "," +
                 text(e.player2Name, sizeof e.player2Name) + "," + BytesHash(e.block, sizeof e.block);
      }
      break;
    }
    case OnlineStep::kPrevious: {
      const PreviousGamesList* list = nullptr;
      if (!server.GetPreviousGames(&list) || !list) break;
      code = 0;
      const int32_t n = std::clamp(list->count, 0, kMaxListedGames);
      extra = " entries " + std::to_string(n);
      for (int32_t i = 0; i < n; ++i) {
        const PreviousGameEntry& e = list->entries[i];
        extra += " " + std::to_string(e.gameId) + "," + std::to_string(e.numberA) + "," + std::to_string(e.turns) +
                 "," + text(e.player1Guid, sizeof e.player1Guid) + "," + text(e.player2Guid, sizeof e.player2Guid) +
                 "," + text(e.userName, sizeof e.userName);
      }
      break;
    }
    case OnlineStep::kGetTurn: {
      // Overwrites the caller's result with the turn request's own, the one that decides whether a
      // file is written.
      result = GetTurnRequestResult();
      const TurnDataRecord* r = nullptr;
      if (result != kChannelSucceeded || !server.GetTurnData(&r) || !r) break;
      const size_t bytes = static_cast<size_t>(std::clamp(r->length, 0, kMaxTurnBytes));
      // Opened only after a successful reply, as opening empties the file: a failed get-turn
      // leaves an earlier file as it was.
      std::ofstream out(step.words[1], std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(r->buffer), static_cast<std::streamsize>(bytes));
      // Closing flushes the stream, so the test of out below covers a failed open, a failed write
      // and a full disk alike.
      out.close();
      extra = " game " + std::to_string(r->gameNumber) + Bytes(bytes) + " hash " + BytesHash(r->buffer, bytes);
      if (!out) {
        result = kChannelRefused;
        extra += " (the file could not be written)";
      }
      break;
    }
    default:
      break;
  }
  return extra;
}

void OnlineScriptRunner::OnSignInDone() {
  // A callback may come when its step has already been ended, and the flags that Finish clears
  // make it a no-op then. The other callbacks begin with the same guard.
  if (!m_Running || !m_Waiting || m_Detached) return;
  ServerMan& server = *ServerMan::GetInstance();
  // The sign-in fills the channel's record; the manager's copy takes it, as the sign-in screens
  // have it do.
  // A sign-in that took ends in the signed-in state, as the chain after the sign-in screens
  // leaves it.
  if (server.TakeChannelAccount()) server.SetLoginState(ServerMan::kLoginStateSignedIn);
  const ServerAccountRecord& record = GetChannelAccount();
  const int32_t result = server.GetRequestResult(GetSignInSlot());
  // The GUID is added only for a valid record; after a refused sign-in the line holds just the
  // result and code.
  Finish(result, record.ResultCode, record.Valid ? std::string(" guid ") + record.Guid : std::string());
}

void OnlineScriptRunner::OnSlotDone() {
  if (!m_Running || !m_Waiting || m_Detached || m_Slot < 0) return;
  const ServerMan& server = *ServerMan::GetInstance();
  const OnlineStep& step = m_Steps[m_Next - 1];
  // Result, code and text are all read through the slot before Finish, which sets m_Slot back to
  // -1.
  const int32_t result = server.GetRequestResult(m_Slot);
  const int32_t code = server.GetRequestReplyCode(m_Slot);
  const char* text = server.GetRequestReplyText(m_Slot);
  std::string extra;
  // The GUID is the only reply text shown: the others may hold an address or a detail.
  if (step.kind == OnlineStep::kFind && code >= 0 && text && text[0]) extra = std::string(" guid ") + text;
  // Only the length is shown, zero when the reply has no text.
  if (step.kind == OnlineStep::kUserData) extra = Bytes(text ? std::strlen(text) : 0);
  char number[48];
  switch (step.kind) {
    case OnlineStep::kBoardScore:
    case OnlineStep::kNudge:
      // Nine significant digits are enough to tell any two different float values apart.
      std::snprintf(number, sizeof number, " value %.9g", static_cast<double>(server.GetRequestFloat(m_Slot)));
      extra = number;
      break;
    case OnlineStep::kAchievements: {
      const uint8_t* flags = nullptr;
      // Flags are printed only for the step without a list, the one that asked for all
      // achievements.
      if (!step.words.empty() || !server.GetAchievementsReply(&flags) || !flags) break;
      std::string earned;
      // Lists the indexes of the flags that are set: with the first and fourth set the line ends
      // in " flags 0,3", and with none in " flags -".
      for (int32_t i = 0; i < kAchievementCount; ++i)
        if (flags[i]) earned += (earned.empty() ? "" : ",") + std::to_string(i);
      extra = " flags " + (earned.empty() ? std::string("-") : earned);
      break;
    }
    case OnlineStep::kDeleteNotification: {
      const NotificationList* list = nullptr;
      // The count comes from the notification list as it stands when the deletion has been
      // answered; "-" says that there is no list.
      extra = server.GetNotificationsReply(&list) && list ? " entries " + std::to_string(list->count) : " entries -";
      break;
    }
    case OnlineStep::kFriends:
    case OnlineStep::kBlocked: {
      const UserList& users = step.kind == OnlineStep::kFriends ? GetFriendsList() : GetBlockedList();
      extra = " users " + std::to_string(users.GetCount());
      for (uint32_t i = 0; i < users.GetCount(); ++i) {
        const UserListEntry* u = users.GetAt(i);
        // One entry for each user, the GUID and the name joined by a comma. Both are fixed fields,
        // so their sizes go along to bound the read.
        extra.append(" ").append(Printable(u->guid, sizeof u->guid)).append(",").append(Printable(u->name, sizeof u->name));
      }
      break;
    }
    case OnlineStep::kFriend:
      extra = " friends " + std::to_string(GetFriendsList().GetCount()) + " blocked " +
              std::to_string(GetBlockedList().GetCount());
      break;
    case OnlineStep::kVersion:
      extra = std::string(" version ") + Printable(text ? text : "", text ? std::strlen(text) : 0);
      break;
    default:
      break;
  }
  Finish(result, code, extra);
}

void OnlineScriptRunner::OnChannelDone() {
  if (!m_Running || !m_Waiting || m_Detached || m_BadgeWaiting) return;
  const ServerMan& server = *ServerMan::GetInstance();
  const OnlineStep& step = m_Steps[m_Next - 1];
  if (m_Dropped) {
    // Cleared at once, so that the flag does not fall on a later step's answer.
    m_Dropped = false;
    Finish(OnlineRequestHandler::kResultFailed, kNoAccountResult, " (the operation was dropped)");
    return;
  }
  // The general result, which get-turn replaces inside GameReplyText. The code stays
  // kNoAccountResult unless a reply turns up, so a script can tell a missing reply from an
  // answered one.
  int32_t result = GetLastRequestResult();
  int32_t code = kNoAccountResult;
  std::string extra;
  switch (step.kind) {
    case OnlineStep::kStartRanked:
    case OnlineStep::kStartFriendly:
    case OnlineStep::kConfirm:
    case OnlineStep::kGames:
    case OnlineStep::kPrevious:
    case OnlineStep::kGetTurn:
      extra = GameReplyText(step, result, code);
      break;
    case OnlineStep::kStats: {
      const PlayerStatsReply* r = nullptr;
      if (!server.GetPlayerStatsReply(&r) || !r) break;
      code = r->resultCode;
      extra = " name " + Printable(r->name, sizeof r->name) + " counters ";
      for (int i = 0; i < 5; ++i) extra += (i ? "," : "") + std::to_string(r->counters[i]);
      break;
    }
    case OnlineStep::kBoard: {
      const LeaderboardReply* r = nullptr;
      if (!server.GetLeaderboardReply(&r) || !r) break;
      code = r->resultCode;
      // The reply's own count is not used as it comes: it is held between 0 and the most entries a
      // reply has, before it bounds the loop.
      const int32_t n = std::clamp(r->entryCount, 0, LeaderboardReply::kMaxEntries);
      extra = " rows " + std::to_string(r->secondNumber) + " entries " + std::to_string(n) + " incomplete " +
              std::to_string(r->incomplete ? 1 : 0);
      for (int32_t i = 0; i < n; ++i) {
        const LeaderboardEntry& e = r->entries[i];
        extra += " " + std::to_string(e.position) + "," + Printable(e.name, sizeof e.name) + "," + std::to_string(e.score);
      }
      break;
    }
    case OnlineStep::kBadge:
      // The badge number is the code itself, so after "badge 5" a script can check it with "expect
      // code=5".
      code = GetBadgeNumber();
      extra = " badge " + std::to_string(code);
      break;
    case OnlineStep::kNotifications: {
      const NotificationList* list = nullptr;
      if (!server.GetNotificationsReply(&list) || !list) break;
      // A notification list brings no code of its own, so 0 stands for a list that is there.
      // pending does the same, as do games and previous in GameReplyText.
      code = 0;
      const int32_t n = std::clamp(list->count, 0, NotificationList::kMaxEntries);
      extra = " entries " + std::to_string(n);
      for (int32_t i = 0; i < n; ++i) {
        const NotificationEntry& e = list->entries[i];
        // The message text goes out as a hash only, while the other fields are printed as they
        // are, apart from the %XX forms.
        extra += " " + std::to_string(e.kind) + "," + std::to_string(e.flag) + "," + std::to_string(e.id) + "," +
                 std::to_string(e.numberA) + "," + Printable(e.playerGuid, sizeof e.playerGuid) + "," +
                 Printable(e.rest, sizeof e.rest) + "," + TextHash(e.text, sizeof e.text);
      }
      break;
    }
    case OnlineStep::kPending: {
      const PendingDataList* list = nullptr;
      if (!GetPendingDataReply(&list) || !list) break;
      code = 0;
      const int32_t n = std::clamp(list->count, 0, PendingDataList::kMaxEntries);
      extra = " entries " + std::to_string(n);
      for (int32_t i = 0; i < n; ++i) {
        const PendingDataEntry& e = list->entries[i];
        extra += " " + std::to_string(e.id) + "," + std::to_string(e.itemType) + "," + std::to_string(e.number) + "," +
                 Printable(e.text, sizeof e.text);
      }
      break;
    }
    default:
      break;
  }
  Finish(result, code, extra);
}

void OnlineScriptRunner::OnCloudDone() {
  if (!m_Running || !m_Waiting || m_Detached) return;
  const OnlineStep& step = m_Steps[m_Next - 1];
  // Cloud operations report through a status word of their own, not through the last request's
  // result that the other ring operations use.
  int32_t result = GetChannelStatusWords().cloudFileResult;
  const CloudFileReply* reply = nullptr;
  const bool got = GetCloudFileReply(&reply) && reply;
  const int32_t code = got ? reply->resultCode : kNoAccountResult;
  // An upload reports the bytes handed over, even when it failed. A download reports 0 unless the
  // branch below is taken.
  size_t bytes = step.kind == OnlineStep::kCloudUpload ? m_Buffer.size() : 0;
  std::string note;
  // The request must have succeeded, a reply must be there and its code must be 0. Only then is
  // the file opened, which would empty an existing one.
  if (step.kind == OnlineStep::kCloudDownload && got && result == kChannelSucceeded && code == 0) {
    bytes = static_cast<size_t>(reply->length > 0 ? reply->length : 0);
    std::ofstream out(step.words[0], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(m_Buffer.data()), static_cast<std::streamsize>(bytes));
    out.close();
    if (!out) {
      result = kChannelRefused;
      note = " (the file could not be written)";
    }
  }
  // Must follow both uses of the buffer above: the size for an upload, the contents for a
  // download.
  m_Buffer.clear();
  Finish(result, code, Bytes(bytes) + note);
}

// The one place where a step ends. It compares the outcome with what the script expected, prints
// the line and frees the runner for the next step; m_Next stays as it is, since Update moves it.
void OnlineScriptRunner::Finish(int32_t result, int32_t code, const std::string& extra) {
  const OnlineStep& step = m_Steps[m_Next - 1];
  // From here on a late callback of this step finds the flags down and does nothing, and the next
  // Update starts the following step.
  m_Running = false;
  m_Waiting = false;
  m_Slot = -1;
  // An expectation that was not given always holds, so a step without "expect" counts as expected
  // even when its request failed.
  const bool resultHeld = !step.expectResult || step.result == result;
  const bool codeHeld = !step.expectCode || step.code == code;
  std::string expected;
  if (!resultHeld || !codeHeld) {
    ++m_Failed;
    expected = " expected";
    // Each expectation that was given is shown, also one that held. A third step "wait 5 expect
    // result=2" prints "online 3 wait result 1 code 0 expected result 2".
    if (step.expectResult) expected += " result " + std::to_string(step.result);
    if (step.expectCode) expected += " code " + std::to_string(step.code);
  }
  // m_Next was raised before the step began, so it is the step's number counted from 1. This
  // counts steps and not lines, so it differs from the line number in parse errors when there are
  // blank or comment lines.
  std::printf("online %zu %s result %d code %d%s%s\n", m_Next, OnlineStepName(step.kind), result, code,
              extra.c_str(), expected.c_str());
  // True only for the last step, so the summary appears once. With five steps and one missed
  // expectation it reads "online done: 4 of 5 steps as expected".
  if (m_Next >= m_Steps.size())
    std::printf("online done: %zu of %zu steps as expected\n", m_Steps.size() - m_Failed, m_Steps.size());
  // Output to a pipe or file is buffered in blocks; flushing after each step lets a reader follow
  // along and keeps the lines if the program ends abruptly.
  std::fflush(stdout);
}
