// The program's /ONLINE scripts as they are read: every step with its words and expectation,
// and every bad line refused with the file and line named before anything runs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Support/ProgramRun.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/FriendsRequests.h"
#include "VunksiPhoneZIZ/Classes/OnlineScript.h"

namespace {

// Returns the path so that a test can splice it straight into a script line. The temporary stream
// is destroyed at the end of its statement, which flushes and closes the file before the parser
// opens it, and binary mode keeps the bytes unchanged on every platform.
std::string Write(const VunksTest::TempFolder& folder, const std::string& name, const std::string& bytes) {
  const std::string path = folder.File(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Parses one long valid script in a single call and compares the steps, in order, with a table.
// Sharing one script is what lets the test check that line numbers stay right across comments and
// blank lines.
TEST(OnlineScriptTest, EveryStepIsReadWithItsWordsAndItsExpectation) {
  const VunksTest::TempFolder folder("vunks-online-script");
  // The explicit length of 7 is needed because the first byte is zero: built from the bare
  // literal, the string would end there and the file would be empty. The zero and 0xff bytes show
  // that the upload is carried as raw bytes and not as text.
  const std::string save = Write(folder, "save.bin", std::string("\x00\x01save\xff", 7));
  const std::string text = "# alice's first run\n"
                           "newuser alice@example.invalid alice pass-word1 expect result=1 code=0\n"
                           "\n"
                           "  login   alice\tpass-word1   \r\n"
                           "login alice@example.invalid pass-word1 expect code=-2\n"
                           "saved expect result=1\n"
                           "signout\n"
                           "find name alice expect code=0 result=1\n"
                           "find any bob\n"
                           "userdata phone\n"
                           "userdata name carol expect result=1\n"
                           "userdata all\n"
                           "reset-code alice@example.invalid\n"
                           "reset ABCDEFGHJKLMNPQR expect code=-2\n"
                           "cloud-upload " + save + "\n"
                           "cloud-download " + folder.File("down.bin") + "\n"
                           "cloud-sync\n"
                           "wait 30\n";
  std::vector<OnlineStep> steps;
  std::string error;
  ASSERT_TRUE(ParseOnlineScript(text, "s", steps, error)) << error;
  const struct {
    OnlineStep::Kind kind;
    uint32_t line;
    std::vector<std::string> words;
    // For find and userdata this is the credential constant that the kind word selects, so "find
    // name alice" gives kCredentialName while "name" also stays in the words. For wait it is the
    // count itself, 30.
    int32_t number;
    int expectResult, expectCode;  // -100: none
  } expected[] = {
      {OnlineStep::kNewUser, 2, {"alice@example.invalid", "alice", "pass-word1"}, 0, 1, 0},
      {OnlineStep::kLogIn, 4, {"alice", "pass-word1"}, 0, -100, -100},
      {OnlineStep::kLogIn, 5, {"alice@example.invalid", "pass-word1"}, 0, -100, -2},
      {OnlineStep::kSaved, 6, {}, 0, 1, -100},
      {OnlineStep::kSignOut, 7, {}, 0, -100, -100},
      {OnlineStep::kFind, 8, {"name", "alice"}, kCredentialName, 1, 0},
      {OnlineStep::kFind, 9, {"any", "bob"}, kCredentialAny, -100, -100},
      {OnlineStep::kUserData, 10, {"phone"}, kCredentialPhone, -100, -100},
      {OnlineStep::kUserData, 11, {"name", "carol"}, kCredentialName, 1, -100},
      {OnlineStep::kUserData, 12, {"all"}, kCredentialAll, -100, -100},
      {OnlineStep::kResetCode, 13, {"alice@example.invalid"}, 0, -100, -100},
      {OnlineStep::kReset, 14, {"ABCDEFGHJKLMNPQR"}, 0, -100, -2},
      {OnlineStep::kCloudUpload, 15, {save}, 0, -100, -100},
      {OnlineStep::kCloudDownload, 16, {folder.File("down.bin")}, 0, -100, -100},
      {OnlineStep::kCloudSync, 17, {}, 0, -100, -100},
      {OnlineStep::kWait, 18, {"30"}, 30, -100, -100},
  };
  // This must stop the test on a mismatch, because the loop below indexes the table by the number
  // of steps and would run past its end if the parser returned too many.
  ASSERT_EQ(steps.size(), std::size(expected));
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const OnlineStep& s = steps[i];
    const auto& e = expected[i];
    EXPECT_EQ(s.kind, e.kind);
    EXPECT_EQ(s.line, e.line);
    EXPECT_EQ(s.words, e.words);
    // The other kinds take no number in this script, so the 0 in their rows is a filler and is not
    // compared.
    if (s.kind == OnlineStep::kFind || s.kind == OnlineStep::kUserData || s.kind == OnlineStep::kWait) {
      EXPECT_EQ(s.number, e.number);
    }
    // The flag is consulted before the value, which turns an absent expectation into -100. For
    // "saved expect result=1" the result compares as 1 and the code as -100.
    EXPECT_EQ(s.expectResult ? s.result : -100, e.expectResult);
    EXPECT_EQ(s.expectCode ? s.code : -100, e.expectCode);
  }
  // The upload's bytes are read with the script.
  EXPECT_EQ(steps[12].data, std::vector<uint8_t>({0, 1, 's', 'a', 'v', 'e', 0xff}));
}

// Parses each line as a script of its own, so a failing row cannot disturb the next one. Rows with
// and without an optional word sit side by side to fix the default: "badge 5" gives 5 while a bare
// "badge" gives -1, which keeps it distinct from "badge 0". A bare "pending" gives -1 too.
TEST(OnlineScriptTest, ThePlayersWorldStepsAreReadWithTheirNumbers) {
  const std::string guid = "5e0f2a9c-13b4-4d6e-8f70-a1b2c3d4e5f6";
  const struct {
    std::string line;
    OnlineStep::Kind kind;
    // The count leaves out the step's name and the expect clause: "friend unblock", a GUID and
    // "expect result=1" make 2 words, the action and the GUID.
    size_t words;
    // Numbers are stored in the order they are written: "board 4 88" gives number 4 and second 88,
    // and "score 10 -5" gives 10 and -5. For friend steps the number is the request constant
    // chosen by the action word, such as kBlockedRemove for "unblock".
    int32_t number, second;
  } cases[] = {
      {"stats " + guid, OnlineStep::kStats, 1, 0, 0},
      {"board 4 88", OnlineStep::kBoard, 2, 4, 88},
      {"board-score 8 " + guid, OnlineStep::kBoardScore, 2, 8, 0},
      {"scores 0,120,4,35", OnlineStep::kScores, 1, 0, 0},
      {"score 10 -5", OnlineStep::kScore, 2, 10, -5},
      {"achievements 0,3,17", OnlineStep::kAchievements, 1, 0, 0},
      {"achievements", OnlineStep::kAchievements, 0, 0, 0},
      {"badge 5", OnlineStep::kBadge, 1, 5, 0},
      {"badge", OnlineStep::kBadge, 0, -1, 0},
      {"notifications", OnlineStep::kNotifications, 0, 0, 0},
      {"delete-notification 12", OnlineStep::kDeleteNotification, 1, 12, 0},
      {"message " + guid + " Good-game!", OnlineStep::kMessage, 2, 0, 0},
      {"pending", OnlineStep::kPending, 0, -1, 0},
      {"pending 1", OnlineStep::kPending, 1, 1, 0},
      {"friends", OnlineStep::kFriends, 0, 0, 0},
      {"blocked", OnlineStep::kBlocked, 0, 0, 0},
      {"friend add " + guid, OnlineStep::kFriend, 2, kFriendsAdd, 0},
      {"friend remove " + guid, OnlineStep::kFriend, 2, kFriendsRemove, 0},
      {"friend block " + guid, OnlineStep::kFriend, 2, kBlockedAdd, 0},
      {"friend unblock " + guid + " expect result=1", OnlineStep::kFriend, 2, kBlockedRemove, 0},
      {"version", OnlineStep::kVersion, 0, 0, 0},
      {"nudge 77", OnlineStep::kNudge, 1, 77, 0},
      {"signin alice pass-word1", OnlineStep::kSignIn, 2, 0, 0},
      {"signin-saved", OnlineStep::kSignInSaved, 0, 0, 0},
      {"popup", OnlineStep::kPopup, 0, 0, 0},
      {"press 0", OnlineStep::kPress, 1, 0, 0},
      {"press 1 expect code=5", OnlineStep::kPress, 1, 1, 0},
      {"state expect code=11", OnlineStep::kState, 0, 0, 0},
      {"friends-refresh", OnlineStep::kFriendsRefresh, 0, 0, 0},
      {"friend-add " + guid, OnlineStep::kFriendAdd, 1, 0, 0},
      {"friend-block " + guid, OnlineStep::kFriendBlock, 1, 0, 0},
      {"panel-send " + guid + " Hello!", OnlineStep::kPanelSend, 2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<OnlineStep> steps;
    std::string error;
    ASSERT_TRUE(ParseOnlineScript(c.line + "\n", "s", steps, error)) << error;
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, c.kind);
    // The name must round-trip to the word used in the script. When the line has no space, find
    // returns npos and substr takes the whole line, so "popup" needs no special case.
    EXPECT_STREQ(OnlineStepName(c.kind), c.line.substr(0, c.line.find(' ')).c_str());
    EXPECT_EQ(steps[0].words.size(), c.words);
    // The number is not compared for these three kinds, so the 0 in their rows promises nothing
    // about what the parser leaves there.
    if (c.kind != OnlineStep::kStats && c.kind != OnlineStep::kMessage && c.kind != OnlineStep::kScores) {
      EXPECT_EQ(steps[0].number, c.number);
    }
    // Of the kinds in this table, these two are the ones written with a second number; for the
    // rest the column is a filler.
    if (c.kind == OnlineStep::kBoard || c.kind == OnlineStep::kScore) {
      EXPECT_EQ(steps[0].second, c.second);
    }
  }
}

// The games' steps with their numbers, and their files read (or their folders checked) with
// the script; bad words are refused naming the line.
TEST(OnlineScriptTest, TheGamesStepsAreReadWithTheirNumbersAndFiles) {
  const VunksTest::TempFolder folder("vunks-online-games");
  const std::string guid = "5e0f2a9c-13b4-4d6e-8f70-a1b2c3d4e5f6";
  const std::string turn = Write(folder, "turn.bin", std::string("ALL turn", 8));
  // The sizes 336 and 337 sit on either side of the summary limit: the first must be accepted and
  // the second, one byte longer, refused.
  const std::string summary = Write(folder, "summary.bin", std::string(336, 's'));
  const std::string longSummary = Write(folder, "summary337.bin", std::string(337, 's'));
  // This file is not created. A get-turn step names a place to write to, so parsing it asks that
  // the folder exists and not the file.
  const std::string fetched = folder.File("fetched.bin");
  const struct {
    std::string line;
    OnlineStep::Kind kind;
    size_t words;
    int32_t number, second, third;
  } cases[] = {
      {"start-ranked 3", OnlineStep::kStartRanked, 1, 3, 0, 0},
      {"start-friendly 0", OnlineStep::kStartFriendly, 1, 0, 0, 0},
      {"start-friendly 99 " + guid, OnlineStep::kStartFriendly, 2, 99, 0, 0},
      {"confirm 12", OnlineStep::kConfirm, 1, 12, 0, 0},
      {"games", OnlineStep::kGames, 0, 0, 0, 0},
      {"previous", OnlineStep::kPrevious, 0, 0, 0, 0},
      {"newturn", OnlineStep::kNewTurn, 0, 0, 0, 0},
      {"send-turn 12 " + turn + " -1 2", OnlineStep::kSendTurn, 4, 12, -1, 2},
      {"send-meta 12 " + summary, OnlineStep::kSendMeta, 2, 12, 0, 0},
      {"get-turn 12 " + fetched, OnlineStep::kGetTurn, 2, 12, 0, 0},
      {"get-meta 12 expect result=1", OnlineStep::kGetMeta, 1, 12, 0, 0},
      {"end 12", OnlineStep::kEnd, 1, 12, 0, 0},
      {"end 12 " + guid, OnlineStep::kEnd, 2, 12, 0, 0},
      {"complete 12", OnlineStep::kComplete, 1, 12, 0, 0},
      {"retire 12", OnlineStep::kRetire, 1, 12, 0, 0},
      {"results", OnlineStep::kResults, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<OnlineStep> steps;
    std::string error;
    ASSERT_TRUE(ParseOnlineScript(c.line + "\n", "s", steps, error)) << error;
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, c.kind);
    EXPECT_STREQ(OnlineStepName(c.kind), c.line.substr(0, c.line.find(' ')).c_str());
    EXPECT_EQ(steps[0].words.size(), c.words);
    // Unlike the table of the test above, all three numbers are compared for every row, so a
    // number the line does not give must read as 0: "start-friendly 99" followed by a GUID must
    // give 99, 0, 0.
    EXPECT_EQ(steps[0].number, c.number);
    EXPECT_EQ(steps[0].second, c.second);
    EXPECT_EQ(steps[0].third, c.third);
    // The bytes are already in the step when parsing returns, so running the step later does not
    // depend on the file still being there.
    if (c.kind == OnlineStep::kSendTurn) {
      EXPECT_EQ(std::string(steps[0].data.begin(), steps[0].data.end()), "ALL turn");
    }
    if (c.kind == OnlineStep::kSendMeta) {
      EXPECT_EQ(steps[0].data.size(), 336u);
    }
  }
  // Each text is a fragment to be found in the error, so a row pins the reason and the offending
  // word without repeating the whole message. Rows that hold a path can then match on its end,
  // such as "none.bin".
  const struct {
    std::string line, says;
  } bad[] = {
      {"start-ranked 100", "\"100\" is not a theme from 0 to 99"},
      {"start-ranked", "too few words: start-ranked <theme>"},
      {"start-friendly 1 bob", "\"bob\" is not a GUID"},
      {"confirm -1", "is not a game id"},
      {"games 1", "too many words: games"},
      {"send-turn 12 " + turn + " 2 1", "\"2\" is not a winning team from -1 to 1"},
      {"send-turn 12 " + turn + " 0 0", "\"0\" is not a turn number from 1"},
      {"send-turn 12 " + folder.File("none.bin") + " 0 1", "none.bin\" cannot be read"},
      {"send-meta 12 " + longSummary, "is larger than 336 bytes"},
      {"get-turn 12 " + folder.File("no/such/turn.bin"), "is not a file in a folder that exists"},
      {"end 12 alice", "\"alice\" is not a GUID"},
      {"retire game", "is not a game id"},
      {"results now", "too many words: results"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.line);
    std::vector<OnlineStep> steps;
    std::string error;
    EXPECT_FALSE(ParseOnlineScript("saved\n" + c.line + "\n", "script", steps, error));
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test: the error must open with the script's name and the line.
    EXPECT_EQ(error.rfind("script:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(OnlineScriptTest, TheAsynchronousMatchStepsReadTheirPadScriptAndStyleBeforeAnythingRuns) {
  const VunksTest::TempFolder folder("vunks-online-async");
  const std::string guid = "5e0f2a9c-13b4-4d6e-8f70-a1b2c3d4e5f6";
  // The comment line is skipped, leaving five entries. The fourth, "60 10 320 200", is the telling
  // one: its buttons are read as hexadecimal, so "10" becomes 0x10, and its further numbers place
  // the pointer, with X at 320.
  const std::string pads = Write(folder, "pads.txt", "# a turn\n0 0\n5 2\n8 0\n60 10 320 200\n72 0\n");
  // The second line starts with a word where a tick is required, which makes the pad script fail
  // on a line of its own.
  const std::string badPads = Write(folder, "bad.txt", "0 0\nsoon 2\n");
  const struct {
    std::string line;
    OnlineStep::Kind kind;
    // Stays 0 except for async-open, where the game id comes before the pad script: "async-open 41
    // <pads>" gives 41.
    int32_t game;
    // Both are empty when left out. The style is stored as a text key and not as the word typed,
    // and the two can differ: "Beginner" becomes "FEText.Easy". In async-friendly a single word
    // after the pads may be either a GUID or a style, so "Beginner" alone must fill the style and
    // leave the GUID empty.
    std::string guid, style;
  } cases[] = {
      {"async-ranked " + pads, OnlineStep::kAsyncRanked, 0, "", ""},
      {"async-ranked " + pads + " SuddenDeath", OnlineStep::kAsyncRanked, 0, "", "FEText.SuddenDeath"},
      {"async-friendly " + pads, OnlineStep::kAsyncFriendly, 0, "", ""},
      {"async-friendly " + pads + " " + guid, OnlineStep::kAsyncFriendly, 0, guid, ""},
      {"async-friendly " + pads + " Beginner", OnlineStep::kAsyncFriendly, 0, "", "FEText.Easy"},
      {"async-friendly " + pads + " " + guid + " Pro expect result=1", OnlineStep::kAsyncFriendly, 0, guid, "FEText.Pro"},
      {"async-open 41 " + pads, OnlineStep::kAsyncOpen, 41, "", ""},
      {"async-turn " + pads, OnlineStep::kAsyncTurn, 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<OnlineStep> steps;
    std::string error;
    ASSERT_TRUE(ParseOnlineScript(c.line + "\n", "s", steps, error)) << error;
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, c.kind);
    EXPECT_STREQ(OnlineStepName(c.kind), c.line.substr(0, c.line.find(' ')).c_str());
    EXPECT_EQ(steps[0].number, c.game);
    EXPECT_EQ(steps[0].guid, c.guid);
    EXPECT_EQ(steps[0].style, c.style);
    // The pad script as /MATCH's /PADS reads it.
    ASSERT_EQ(steps[0].pads.size(), 5u);
    EXPECT_EQ(steps[0].pads[3].tick, 60u);
    EXPECT_EQ(steps[0].pads[3].buttons, 0x10u);
    EXPECT_TRUE(steps[0].pads[3].pointer);
    EXPECT_EQ(steps[0].pads[3].pointerX, 320u);
  }
  // With two words after the pads of async-friendly, the first has to be the GUID, so "bob Pro" is
  // refused over "bob" and not over the style. The row with the bad pad file carries two line
  // numbers, the script's in the prefix and the pad file's in the text; both happen to be 2.
  const struct {
    std::string line, says;
  } bad[] = {
      {"async-ranked", "too few words: async-ranked <pads> [<style>]"},
      {"async-ranked " + folder.File("none.txt"), "the pad script \"" + folder.File("none.txt") + "\" is not a file"},
      {"async-ranked " + badPads, "bad.txt\" line 2: a tick number must come first"},
      {"async-ranked " + pads + " Marathon", "\"Marathon\" is not a built-in style"},
      {"async-ranked " + pads + " SuddenDeath Pro", "too many words"},
      {"async-friendly " + pads + " bob Pro", "\"bob\" is not a GUID"},
      {"async-friendly " + pads + " " + guid + " Pro extra", "too many words"},
      {"async-open " + pads, "too few words: async-open <game> <pads>"},
      {"async-open -3 " + pads, "\"-3\" is not a game id"},
      {"async-turn", "too few words: async-turn <pads>"},
      {"async-turn " + folder.Path(), "is not a file"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.line);
    std::vector<OnlineStep> steps;
    std::string error;
    EXPECT_FALSE(ParseOnlineScript("saved\n" + c.line + "\n", "script", steps, error));
    EXPECT_EQ(error.rfind("script:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(OnlineScriptTest, ABadLineIsRefusedNamingItsLineAndWhy) {
  const VunksTest::TempFolder folder("vunks-online-bad");
  // One byte over the cloud save limit for the refusal below; the next file has exactly the limit
  // and must be accepted at the end of the test.
  const std::string big = Write(folder, "big.bin", std::string(kMaxCloudSaveBytes + 1, 'x'));
  const std::string exact = Write(folder, "exact.bin", std::string(kMaxCloudSaveBytes, 'x'));
  // The length rows go just past their limits where they can: a name of 125 bytes against 124, a
  // password of 32 against 31, a message of 255 against 254. The panel's message has a lower limit
  // than the plain one, so 160 bytes are enough there. The address is 250 letters plus the 16 of
  // "@example.invalid", 266 against 255.
  const struct {
    std::string line, says;
  } cases[] = {
      {"fly away", "\"fly\" is not a step"},
      {"newuser alice@example.invalid alice", "too few words: newuser <email> <name> <password>"},
      {"newuser alice@example.invalid alice pw extra", "too many words: newuser <email> <name> <password>"},
      {"newuser alice alice pass-word1", "the e-mail address holds no \"@\""},
      {"newuser " + std::string(250, 'a') + "@example.invalid a pass-word1", "the e-mail address is longer than 255"},
      {"newuser a@b " + std::string(125, 'n') + " pass-word1", "the user name is longer than 124 bytes"},
      {"login alice " + std::string(32, 'p'), "the password is longer than 31 bytes"},
      {"saved now", "too many words: saved"},
      {"find guid 1234", "\"guid\" is not a kind (email, name, phone, external_id or any)"},
      {"userdata any", "\"any\" is not a kind (email, name, phone, external_id or all)"},
      {"userdata all everything", "\"userdata all\" only reads: it takes no value"},
      {"wait 0", "\"0\" is not a number of updates from 1 to 1000000"},
      {"wait 1000001", "is not a number of updates"},
      {"wait soon", "is not a number of updates"},
      {"saved expect", "\"expect\" needs result=N or code=N"},
      {"saved expect result=one", "\"result=one\" is not result=N or code=N"},
      {"saved expect result=1 result=2", "\"result\" is expected twice"},
      {"saved expect guid=1", "\"guid\" cannot be expected"},
      {"saved expect code", "\"code\" is not result=N or code=N"},
      {"cloud-upload " + big, "is larger than 131072 bytes"},
      {"cloud-upload " + folder.File("none.bin"), "none.bin\" cannot be read"},
      {"cloud-upload " + folder.Path(), "cannot be read"},
      {"cloud-download " + folder.File("no/such/down.bin"), "is not a file in a folder that exists"},
      {"cloud-download " + folder.Path() + "/", "is not a file in a folder that exists"},
      {"signout\x01", "the line holds a control character"},
      {"stats alice", "\"alice\" is not a GUID"},
      {"stats 5e0f2a9c-13b4-4d6e-8f70-a1b2c3d4e5fz", "is not a GUID"},
      {"board 11 8", "\"11\" is not a board from 0 to 10"},
      {"board 0 128", "is not a set of filter flags from 0 to 127"},
      {"board 0", "too few words: board <id> <flags>"},
      {"scores 0,1;rm", "is not a list of numbers joined by \",\""},
      {"achievements 1 2", "too many words: achievements [<ids>]"},
      {"badge 10000", "is not a badge count from 0 to 9999"},
      {"delete-notification -1", "is not a notification id"},
      {"message 5e0f2a9c-13b4-4d6e-8f70-a1b2c3d4e5f6 " + std::string(255, 'm'), "the message is longer than 254 bytes"},
      {"friend befriend 5e0f2a9c-13b4-4d6e-8f70-a1b2c3d4e5f6", "\"befriend\" is not add, remove, block or unblock"},
      {"friend add bob", "\"bob\" is not a GUID"},
      {"nudge game", "is not a game id"},
      {"signin alice", "too few words: signin <email-or-name> <password>"},
      {"signin alice " + std::string(32, 'p'), "the password is longer than 31 bytes"},
      {"press 2", "\"2\" is not a button from 0 to 1"},
      {"press", "too few words: press <n>"},
      {"popup now", "too many words: popup"},
      {"friend-add bob", "\"bob\" is not a GUID"},
      {"friend-block", "too few words: friend-block <guid>"},
      {"panel-send 5e0f2a9c-13b4-4d6e-8f70-a1b2c3d4e5f6 " + std::string(160, 'm'), "the message is longer than 159 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<OnlineStep> steps;
    std::string error;
    // The bad line stands third, behind a comment and a good step, so the comment must be counted
    // to reach "script:3:". The valid signout after it shows that later good lines do not rescue
    // the script.
    EXPECT_FALSE(ParseOnlineScript("# first\nsaved\n" + c.line + "\nsignout\n", "script", steps, error));
    EXPECT_EQ(error.rfind("script:3: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::vector<OnlineStep> steps;
  std::string error;
  EXPECT_TRUE(ParseOnlineScript("cloud-upload " + exact + "\n", "script", steps, error)) << error;
  // A script of comments and blank lines is an error and not an empty success. No single line is
  // to blame, so the message carries the script's name without a line number.
  EXPECT_FALSE(ParseOnlineScript("# nothing\n\n", "script", steps, error));
  EXPECT_EQ(error, "script: holds no step");
}

// Checks the size limit at its exact edge, and that errors about the file itself quote its path
// instead of naming a line.
TEST(OnlineScriptTest, TheFileIsReadToSixtyFourKibibytes) {
  const VunksTest::TempFolder folder("vunks-online-file");
  std::string text = "saved\n";
  // The size is taken before the append, so 6 bytes of "saved" and its newline plus 65530 newlines
  // make exactly 65536. The filler is blank lines, which yield no steps, hence the single step
  // expected below.
  text += std::string(kMaxOnlineScriptBytes - text.size(), '\n');
  const std::string fits = Write(folder, "fits.online", text);
  // One more newline changes nothing in the script's meaning, so the refusal can come from the
  // size alone.
  const std::string over = Write(folder, "over.online", text + "\n");
  std::vector<OnlineStep> steps;
  std::string error;
  EXPECT_TRUE(ReadOnlineScript(fits, steps, error)) << error;
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_FALSE(ReadOnlineScript(over, steps, error));
  EXPECT_EQ(error, "\"" + over + "\" is larger than 65536 bytes");
  EXPECT_FALSE(ReadOnlineScript(folder.File("none.online"), steps, error));
  EXPECT_EQ(error, "\"" + folder.File("none.online") + "\" cannot be read");
}

// The program refuses a bad script before the game starts, with exit code 1, and an empty
// switch or one beside /MATCH as a bad switch.
TEST(OnlineScriptTest, TheProgramRefusesABadScriptBeforeAnythingRuns) {
  const VunksTest::TempFolder folder("vunks-online-refused");
  const std::string bad = Write(folder, "bad.online", "saved\nlogin alice\n");
  const std::string good = Write(folder, "good.online", "saved\n");
  const struct {
    std::vector<std::string> args;
    // A script that cannot be read or parsed ends with 1, and a switch that is empty, conflicting
    // or cannot be honoured ends with 2.
    int code;
    std::string says;
  } cases[] = {
      {{"/ONLINE:" + bad}, 1, "vunks: /ONLINE: " + bad + ":2: too few words: login <email-or-name> <password>"},
      {{"/ONLINE:" + folder.File("none.online")}, 1, "none.online\" cannot be read"},
      {{"/ONLINE:"}, 2, "/ONLINE needs a script file: /ONLINE:file"},
      {{"/ONLINE:" + good, "/MATCH"}, 2, "/ONLINE runs no /MATCH"},
      // The received turn's pop-up would wait for its shot for good where nothing is drawn.
      {{"/RECEIVESHOT:"}, 2, "/RECEIVESHOT needs a picture file: /RECEIVESHOT:file"},
      {{"/RECEIVESHOT:" + folder.File("popup.bmp")}, 2, "/RECEIVESHOT needs /ONLINE in a window"},
      {{"/ONLINE:" + good, "/HEADLESS", "/RECEIVESHOT:" + folder.File("popup.bmp")}, 2,
       "/RECEIVESHOT needs /ONLINE in a window"},
      {{"/ONLINE:" + good, "/RECEIVESHOT:" + folder.File("popup.bmp")}, 2,
       "/RECEIVESHOT needs a window, and none could be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    // The empty display variables keep a window from being opened, which the last case depends on,
    // even on a machine with a desktop. The home and XDG folders point into the temporary folder,
    // so what the program looks up through them does not come from the user's own.
    ShellTest::ProgramRun run(c.args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"HOME", folder.Path()},
                                       {"XDG_DATA_HOME", folder.Path()}, {"XDG_STATE_HOME", folder.Path()}});
    EXPECT_EQ(run.Finish(), c.code) << run.GetOutput();
    EXPECT_NE(run.GetOutput().find(c.says), std::string::npos) << run.GetOutput();
    // This log line would show that the game had begun to run. The exit code alone would not tell
    // a refusal up front from a failure after the start.
    EXPECT_EQ(run.GetOutput().find("Logic update started"), std::string::npos) << "refused before anything runs";
  }
}

}  // namespace
