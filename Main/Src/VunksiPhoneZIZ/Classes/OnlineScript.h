// The program's /ONLINE script: steps against the web service, run one after the other once the
// front end is up, through the online service manager's own requests (the sign-in slot, the
// pool's one-shot slots, the queued cloud-save operations and the cloud sync), headless and in a
// window alike. With /ONLINECONFIG it is how instances of the game meet one web service.
//
// One step a line; "#" starts a comment line, blank lines are skipped. Words are separated by
// blanks; no word holds a blank.
//
//   newuser <email> <name> <password>   registers a new account and signs in to it
//   login <email-or-name> <password>    signs in (an argument holding "@" is the e-mail)
//   saved                               signs in with the saved account (its token)
//   signout                             signs out (the token is wiped, the e-mail and name kept)
//   find <kind> <value>                 looks up a user's GUID; kind email, name, phone,
//                                       external_id or any
//   userdata <kind> [<value>]           reads (no value) or sets the signed-in user's detail;
//                                       kind email, name, phone, external_id, or all (read only)
//   reset-code <email>                  asks for a confirmation code for a password reset
//   reset <code>                        resets the password with that code
//   cloud-upload <file>                 stores the file's bytes (at most 131,072) as the cloud
//                                       save; the file is read when the script is checked
//   cloud-download <file>               fetches the cloud save into the file (its folder must
//                                       exist)
//   cloud-sync                          runs the cloud sync of the save files, without a panel
//                                       (a conflict it must ask the player about waits for the
//                                       answer: a player in a window, or /INPUT)
//   wait <updates>                      lets that many logic updates pass (1 to 1,000,000)
//
// The player's world (a <guid> is a GUID of 36 hexadecimal digits and "-"):
//   stats <guid>                        a player's statistics: "name <n> counters <c1,...,c5>"
//   board <id> <flags>                  a leaderboard (board 0 to 10, filter flags 0 to 127):
//                                       "rows <r> entries <n> incomplete <0|1>", then each
//                                       entry "<position>,<name>,<score>"
//   board-score <id> <guid>             a player's score on a board: "value <v>"
//   scores <text>                       submits scores "board,score,board,score..."
//   score <board> <value>               submits one score
//   achievements [<ids>]                reports achievements "0,3,17", or without ids reads
//                                       them: "flags <ids earned>" ("-" for none)
//   badge [<n>]                         sets the badge count (0 to 9999), or reads it: "badge <n>"
//   notifications                       the notification list: "entries <n>", then each entry
//                                       "<kind>,<flag>,<id>,<game>,<guid>,<name>,<text hash>"
//                                       (the sender's GUID and name or "-"; the text as its
//                                       FNV-1a hash in 8 hexadecimal digits, never itself)
//   delete-notification <id>            deletes a notification: "entries <n>" left in the list
//   message <guid> <text>               sends a player a message (at most 159 bytes)
//   pending [<type>]                    the pending data (and its acknowledgement):
//                                       "entries <n>", then each "<id>,<type>,<number>,<text>"
//   friends, blocked                    the friends or blocked list: "users <n>", then each
//                                       user "<guid>,<name>"
//   friend add|remove|block|unblock <guid>  changes the lists: "friends <n> blocked <m>"
//   version                             the latest version: "version <text>"
//   nudge <game>                        nudges the opponent of a game: "value <v>"
//
// The asynchronous games (a <game> is a game id; a <theme> a number from 0 to 99):
//   start-ranked <theme>                starts a ranked game, or joins one that waits:
//   start-friendly <theme> [<guid>]     a friendly game with that player, or one that waits
//   confirm <game>                      confirms a friendly game the user was asked to play;
//                                       the three print "game <id> second <n> flag <0|1>", the
//                                       code is the game id
//   games                               the current games: "entries <n> newturn <0|1>", then
//                                       each "<id>,<type>,<final>,<turns>,<player 1 GUID>,
//                                       <player 2 GUID>,<to move>,<leading>,<name 1>,<name 2>,
//                                       <summary hash>" (an empty field "-", a summary of zeros
//                                       "-", else the FNV-1a hash of its 336 bytes)
//   previous                            the finished games: "entries <n>", then each
//                                       "<id>,<type>,<turns>,<winner>,<opponent>,<name>"
//   newturn                             the new-turn flag: "newturn <0|1>" (no request)
//   send-turn <game> <file> <winning> <turnno>  sends the file as the game's turn: a turn
//                                       blob ("ALL ", its size at offset 12 equal to the file's,
//                                       at most 1,048,576 bytes; another is not sent, result 2);
//                                       winning -1 to 1: "bytes <n>"
//   send-meta <game> <file>             sends the file (at most 336 bytes) as the game's summary
//   get-turn <game> <file>              fetches the opponent's turn into the file:
//                                       "game <n> bytes <n> hash <h>"
//   get-meta <game>                     fetches the game's meta data, whose result the game
//                                       applies once: "friendly <f> turns <t> winner <w> guids
//                                       <1>,<2> summary <hash>", the code the meta code (a
//                                       game without a recorded result fails: result 2)
//   end <game> [<guid>]                 records the result: that player won, or a draw
//   complete <game>                     completes the game after its final turn
//   retire <game>                       retires from the game (its meta data follows)
//   results                             what the games' results gave: "coins <balance>", then
//                                       each saved team with online games "<team>:ranked=
//                                       <played>/<won>/<killed>/<lost>:friendly=...:total=..."
//                                       (no request)
// Signing in as a player does, and what follows it on the screen:
//   signin <email-or-name> <password>   signs in through the whole chain (the request, the cloud
//                                       sync, the game check and the pending data); ends in the
//                                       signed-in state or failed, or once a server message
//                                       waits: "state <s> messages <n>" (and "guid <GUID>")
//   signin-saved                        the same with the saved account
//   popup                               waits for a server message on screen that no popup step
//                                       has printed yet (at most 3,000 updates): "type <t> text
//                                       <text> buttons <b1>[,<b2>]" (a text that names an e-mail
//                                       address as its FNV-1a hash)
//   press <n>                           presses button n (0 or 1) of the message on screen
//   state                               the login state: "state <s>", the code the state
//   friends-refresh                     the friends service's refresh: "friends <n> blocked <m>"
//   friend-add <guid>, friend-block <guid>  the friends service's change and its refresh:
//                                       "friends <n> blocked <m> friend <0|1> blocked <0|1>"
//   panel-send <guid> <text>            what the send-message panel's Send does (the message,
//                                       and a friend request for a player not yet a friend):
//                                       "friend-request <0|1>"
//
// Asynchronous matches played as a player plays them, headless (a <pads> file is a pad script
// in the form /MATCH's /PADS reads, checked when the script is; a <style> a built-in game style
// by its scheme file's name without ".sch", for example SuddenDeath; the default style without
// one):
//   async-ranked <pads> [<style>]       asks for a ranked match, as the games screen does: a new
//                                       one, or the one that waits for a second player
//   async-friendly <pads> [<guid>] [<style>]  a friendly match with that player, or any player
//   async-open <game> <pads>            opens a game of the current-games list, as a press on it
//                                       does (starting, accepting, joining or playing on)
//   async-turn <pads>                   opens the first listed game in which the user is to move
//                                       or has a final turn to see (none is a failed step)
//   Each then lets the game run as the player would: the opponent's turn replayed, the opening
//   placement played with the random placement and its confirm, the local turn with pad 0 from
//   the pad script (from the tick after the turn's HotSeat was entered), the turn sent at the
//   hand-over, the sending pop-up, the result pop-up and the results screen answered; the step
//   ends once the front end is back. Its lines, before the step's own:
//     "online <n> match <game> new|joined|resumed turn <t>" (t: the turn the user plays next)
//     "online <n> turn <T> start state <crc> land <crc>" at every turn's HotSeat, and
//     "online <n> turn <T> end state <crc> land <crc>" at the hand-over that ends it: the values
//       of the match's check that both devices play the same game (T the turn logic's turn)
//     "online <n> sent turn <t> result <r>" (r the send's result: 1 sent)
//     "online <n> desync <what>" when the check of a replayed turn differs
//     "online <n> winner <guid>" or "online <n> draw" once the match has a result
//   The step's own line adds "ring <dropped> <most>": the operations the service manager's ring
//   dropped during the step, and the most it held at once. A refused turn, a failed send, a
//   desync or a match that does not start fails the step (result 2); its code is the game id.
//   A new match is asked for without cards (no script chooses a hand).
//
// Names and texts are printed with blanks, commas, "%", control and non-ASCII bytes as %XX.
//
// Any step may end with an expectation: "expect" and one or both of "result=N" and "code=N"
// (for example "login alice secret123 expect result=1 code=-2"; no other word of a step may be
// "expect"). A step's result is its
// request's result (1 success, 2 refused or failed, 3 the request itself failed), its code the
// server's code (the account's result code for the sign-ins, the slot's reply code for the
// pooled requests, the cloud record's status for the cloud steps; -99 when there is none).
//
// A sign-in that the service accepts leaves the manager in the signed-in login state (11), as
// the chain after the sign-in screens does; signout leaves state 0.
//
// The program prints one line per step, "online <n> <step> result <r> code <c>", followed by
// the GUID for a successful sign-in or look-up ("guid <GUID>"), the byte count for the cloud
// and user-data steps ("bytes <n>"), and, when the expectation failed, what was expected. No line
// holds a password, a token, a code or an e-mail address. Last comes "online done: <k> of <n>
// steps as expected"; the program then stops, with exit code 0 when every expectation held and
// 1 otherwise. The file is read to at most 64 KiB and every line checked before anything runs.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "VunksVUD/App/MatchRunner.h"

struct OnlineStep {
  enum Kind {
    kNewUser,
    kLogIn,
    kSaved,
    kSignOut,
    kFind,
    kUserData,
    kResetCode,
    kReset,
    kCloudUpload,
    kCloudDownload,
    kCloudSync,
    kWait,
    kStats,
    kBoard,
    kBoardScore,
    kScores,
    kScore,
    kAchievements,
    kBadge,
    kNotifications,
    kDeleteNotification,
    kMessage,
    kPending,
    kFriends,
    kBlocked,
    kFriend,
    kVersion,
    kNudge,
    kStartRanked,
    kStartFriendly,
    kConfirm,
    kGames,
    kPrevious,
    kNewTurn,
    kSendTurn,
    kSendMeta,
    kGetTurn,
    kGetMeta,
    kEnd,
    kComplete,
    kRetire,
    kResults,
    kSignIn,
    kSignInSaved,
    kPopup,
    kPress,
    kState,
    kFriendsRefresh,
    kFriendAdd,
    kFriendBlock,
    kPanelSend,
    kAsyncRanked,
    kAsyncFriendly,
    kAsyncOpen,
    kAsyncTurn,
  };
  Kind kind = kSaved;
  uint32_t line = 0;
  // The step's words after its name (e-mail, name, password, credential, value, code, file).
  std::vector<std::string> words;
  // find and userdata: the credential kind (CredentialKind); wait: the updates; board and
  // board-score: the board; score: the board; badge: the count (-1 reads it); pending: the type
  // (-1 every type); friend: the change (FriendsOperation); delete-notification: the id; nudge:
  // the game; the games' steps: the theme or the game.
  int32_t number = 0;
  // board: the filter flags; score: the score; send-turn: the winning team.
  int32_t second = 0;
  // send-turn: the turn number.
  int32_t third = 0;
  // cloud-upload, send-turn and send-meta: the file's bytes.
  std::vector<uint8_t> data;
  // The asynchronous match steps: the local turn's pad script, the style's name key ("" the
  // default style) and the opponent's GUID ("" any player).
  std::vector<PadScriptStep> pads;
  std::string style;
  std::string guid;
  bool expectResult = false;
  int32_t result = 0;
  bool expectCode = false;
  int32_t code = 0;
};

constexpr size_t kMaxOnlineScriptBytes = 64u << 10;
// The most a cloud save may hold (what the web service stores).
constexpr size_t kMaxCloudSaveBytes = 131072;
constexpr int32_t kMaxOnlineWaitUpdates = 1000000;

// The most updates popup and press wait for a message to come on screen.
constexpr int32_t kMaxPopupWaitUpdates = 3000;
// The most updates an asynchronous match step runs before it is given up (about 55 minutes of
// the game's time).
constexpr int32_t kMaxAsyncStepUpdates = 166000;

struct AsyncStepPlay;
// Frees a play (OnlineAsyncScript.cpp, where it is whole).
struct AsyncStepPlayDeleter {
  void operator()(AsyncStepPlay* play) const;
};

// The step's name as a script writes it.
const char* OnlineStepName(OnlineStep::Kind kind);

// The steps of a script's text, in order; false with "<where>:<line>: why" in error. The files
// of cloud-upload are read here, and the folders of cloud-download checked.
bool ParseOnlineScript(const std::string& text, const std::string& where, std::vector<OnlineStep>& steps,
                       std::string& error);
// The same from a file of at most kMaxOnlineScriptBytes.
bool ReadOnlineScript(const std::string& path, std::vector<OnlineStep>& steps, std::string& error);
// The text of size bytes (or to its zero) with blanks, commas, "%", control and non-ASCII bytes
// as %XX; "-" for an empty one.
std::string OnlinePrintable(const char* text, size_t size);
// A text's FNV-1a hash in 8 hexadecimal digits.
std::string OnlineTextHash(const char* text, size_t size);

// Runs a parsed script on the logic thread: Update after every logic update once the front end
// is up starts the next step when the one before has ended, and prints each step's line.
class OnlineScriptRunner {
 public:
  explicit OnlineScriptRunner(std::vector<OnlineStep> steps);
  ~OnlineScriptRunner();
  OnlineScriptRunner(const OnlineScriptRunner&) = delete;
  OnlineScriptRunner& operator=(const OnlineScriptRunner&) = delete;

  void Update();
  bool IsDone() const { return m_Next >= m_Steps.size() && !m_Running; }
  // 0 when every step's expectation held, else 1.
  int ExitCode() const { return m_Failed == 0 ? 0 : 1; }
  // The line of a script stopped before its end (the program's updates ran out): the step that
  // was running or next, counted from 1.
  size_t CurrentStep() const { return m_Next + (m_Running ? 0 : 1); }
  // Lets go of every callback the requests still hold for the runner.
  void Detach();

  // The frame of the first received turn's pop-up of an asynchronous step (the program's
  // /RECEIVESHOT): with it wanted, the pop-up's answer waits while it settles, then the shot is
  // due (the frame drawn next is saved, on the render thread), and once taken it is answered.
  void WantReceiveShot() { m_ReceiveShotWanted = true; }
  bool IsReceiveShotDue() const { return m_ReceiveShotDue.load(); }
  void ReceiveShotTaken() {
    m_ReceiveShotWanted = false;
    m_ReceiveShotDue.store(false);
  }

  // The requests' callbacks.
  void OnSignInDone();
  void OnSlotDone();
  void OnCloudDone();
  void OnChannelDone();
  void OnFriendsDone();
  void OnMessageSent();
  void OnAsyncGamesListed();

 private:
  void Start(const OnlineStep& step);
  // Ends the running step: its line, the expectation checked.
  void Finish(int32_t result, int32_t code, const std::string& extra);
  void FinishSignIn();
  // A step of the request channel started once the link is free (the badge's requests take
  // none of their own wait).
  void StartBadge(const OnlineStep& step);
  // The games' steps: their start, and the end of those whose operations take no callback
  // (once the ring is empty and the link free).
  void StartGameStep(const OnlineStep& step);
  void FinishGameOperation(const OnlineStep& step);
  std::string GameReplyText(const OnlineStep& step, int32_t& result, int32_t& code);
  // The sign-in and friends steps (OnlineChainScript.cpp): their start, and their watch at every
  // update while they run.
  static bool IsChainStep(OnlineStep::Kind kind);
  void StartChainStep(const OnlineStep& step);
  void UpdateChainStep(const OnlineStep& step);
  // The asynchronous match steps (OnlineAsyncScript.cpp): their start, and their watch of the
  // request, the game and its pop-ups at every update while they run.
  static bool IsAsyncStep(OnlineStep::Kind kind);
  void StartAsyncStep(const OnlineStep& step);
  void UpdateAsyncStep(const OnlineStep& step);
  // Prints one of the running step's own lines: "online <n> <text>".
  void PrintStepLine(const std::string& text) const;

  std::vector<OnlineStep> m_Steps;
  size_t m_Next = 0;
  bool m_Running = false;
  bool m_Waiting = false;  // a request of the running step has not answered yet
  bool m_Detached = false;
  int32_t m_Slot = -1;
  int32_t m_WaitLeft = 0;
  bool m_SyncDone = false;
  bool m_BadgeWaiting = false;  // a badge step waits for the link
  bool m_Dropped = false;       // the ring dropped the running step's operation
  bool m_Polling = false;       // the running step's operations take no callback
  int32_t m_ChainWait = 0;        // the updates popup and press have waited
  bool m_FriendsDone = false;     // the friends service queued the step's callback
  bool m_MessageSent = false;     // panel-send's message answered
  bool m_FriendRequested = false; // panel-send asked for a friend request
  std::vector<uint8_t> m_Buffer;  // cloud-download's and cloud-upload's bytes while they run
  std::unique_ptr<AsyncStepPlay, AsyncStepPlayDeleter> m_Async;  // the asynchronous match step's play while it runs
  size_t m_Failed = 0;
  std::atomic<bool> m_ReceiveShotWanted{false};
  std::atomic<bool> m_ReceiveShotDue{false};
  uint32_t m_ReceiveShotWait = 0;  // the updates the held pop-up has settled for
};
