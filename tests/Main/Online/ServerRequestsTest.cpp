// The request channel and the saved account over the scripted connection: the account files
// "guid2" and the legacy "guid" in a scratch save folder, the per-user folder name, the channel's
// way from start to the queued callback with the link it holds, the status words, and the reply
// reader every parser stands on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LinkWithQueue.h"
#include "RequestWorld.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"

namespace {

using namespace RequestTest;

// 36 characters with its hyphens. The ciphering check below cuts exactly 36 bytes out of the saved
// file to compare with it, so a GUID of another length would make that comparison pass whatever
// the file holds.
constexpr const char* kGuid = "0123abcd-4567-89ef-0123-456789abcdef";
constexpr const char* kToken = "0123456789abcdef0123456789abcd";

// ---- Files -------------------------------------------------------------------------------------

std::string ReadBytes(const std::string& path) {
  // A missing file reads as an empty string, just as an empty file does. Where the difference
  // matters the tests ask Exists as well.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Truncating keeps the tail of a longer earlier file from surviving, which matters where the exact
// length decides the outcome. Empty bytes still create the file, as the empty "guid2" case needs.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}
// RC4 XORs a key stream over the bytes in place, so the function works on its own by-value copy
// and leaves the caller's string plain. The length stays the same: 604 bytes in, 604 out.
std::string Enciphered604(std::string bytes) {
  RC4(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), Key(), kKeyBytes);
  return bytes;
}

// A valid account with every field set to something of its own.
ServerAccountRecord FullRecord() {
  ServerAccountRecord r;
  // Whole records are compared byte by byte, so the bytes behind each text's zero and between the
  // fields must have a known value too, not just the fields set below.
  std::memset(&r, 0, sizeof r);
  r.Valid = 1;
  std::strcpy(r.Guid, kGuid);
  std::strcpy(r.Email, "ann@example.org");
  std::strcpy(r.UserName, "ann^the|first");
  std::strcpy(r.Phone, "555-0100");
  std::strcpy(r.Password, kToken);
  std::strcpy(r.ExternalId, "fb-4242");
  r.ResultCode = 7;
  r.Avatar[0] = 3;
  r.Avatar[1] = 0;
  r.Avatar[2] = 250;
  r.MigrationMark = 0;
  r.ExternalType = 1;
  return r;
}
// Takes the record as it lies in memory, zeros included. The explicit length is needed because the
// first zero byte would otherwise end the string.
std::string BytesOf(const ServerAccountRecord& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); }

// ---- The account file table --------------------------------------------------------------------

struct AccountFileCase {
  const char* name;
  // nullopt means that the file does not exist, while an empty string means a file of zero bytes.
  // The two differ afterwards: the empty "guid2" is still there after the load.
  std::optional<std::string> guid2;   // the file's bytes as they lie in the folder
  std::optional<std::string> legacy;  // "guid"
  bool valid;                          // what LoadAccountRecord gives
  std::string email;
  // 2 marks an account taken over from the legacy file. The test also uses this value to choose
  // the cases that get a second load.
  uint8_t migrationMark;
  int32_t externalType;
  bool legacyLeft;   // "guid" still there afterwards
  bool guid2Left;    // "guid2" there afterwards
};

// Each case lays out the two files, loads, and then checks the record handed out as well as which
// files remain. A wrong length by a single byte either way must give no account and leave the file
// where it was.
TEST(AccountFile, TheSavedAccountLoadsOnlyFromARecordOfExactly604Bytes) {
  const ServerAccountRecord full = FullRecord();
  ServerAccountRecord socialOnly = FullRecord();
  // The file says 0 but the loaded record must say 1, so the load itself fills in the type when an
  // external id is present.
  socialOnly.ExternalType = 0;  // an external id with no type: the social network's
  ServerAccountRecord unterminated = FullRecord();
  // Fills the field to its last byte, so no zero ends the text. The load must give back 255
  // letters, the last byte having become the zero, instead of running on into the next field.
  std::memset(unterminated.Email, 'e', sizeof unterminated.Email);
  const std::string fullBytes = BytesOf(full);
  const std::vector<AccountFileCase> cases = {
      {"no file: no account", std::nullopt, std::nullopt, false, "", 0, 0, false, false},
      {"a guid2 of 604 bytes", Enciphered604(fullBytes), std::nullopt, true, "ann@example.org", 0, 1, false, true},
      {"a guid2 of 603 bytes is no account", Enciphered604(fullBytes).substr(0, 603), std::nullopt, false, "", 0, 0,
       false, true},
      {"a guid2 of 605 bytes is no account", Enciphered604(fullBytes) + "x", std::nullopt, false, "", 0, 0, false,
       true},
      {"an empty guid2 is no account", std::string(), std::nullopt, false, "", 0, 0, false, true},
      {"an external id without a type is the social network's", Enciphered604(BytesOf(socialOnly)), std::nullopt,
       true, "ann@example.org", 0, 1, false, true},
      {"a text without its zero is cut within its field", Enciphered604(BytesOf(unterminated)), std::nullopt, true,
       std::string(255, 'e'), 0, 1, false, true},
      {"a legacy guid of 604 bytes is carried over", std::nullopt, fullBytes, true, "ann@example.org", 2, 1, false,
       true},
      {"a legacy guid of 603 bytes is left alone", std::nullopt, fullBytes.substr(0, 603), false, "", 0, 0, true,
       false},
      {"a legacy guid beside a guid2 never overwrites it", Enciphered604(BytesOf(socialOnly)), BytesOf(unterminated),
       true, "ann@example.org", 0, 1, true, true},
  };
  for (const AccountFileCase& c : cases) {
    WithRequests([&](World& w) {
      // Both files are removed first, so that a case starts with exactly the files it names.
      const std::string guid2 = w.saveFolder + "/guid2", legacy = w.saveFolder + "/guid";
      ::unlink(guid2.c_str());
      ::unlink(legacy.c_str());
      if (c.guid2) WriteBytes(guid2, *c.guid2);
      if (c.legacy) WriteBytes(legacy, *c.legacy);
      LoadAccountRecord();
      // Left unset on purpose of the checks below: GetAccountRecord must fill it even when it
      // returns false, because the fields are compared in both outcomes.
      ServerAccountRecord got;
      EXPECT_EQ(GetAccountRecord(got), c.valid) << c.name;
      EXPECT_EQ(got.Email, c.email) << c.name;
      EXPECT_EQ(got.MigrationMark, c.migrationMark) << c.name;
      EXPECT_EQ(got.ExternalType, c.externalType) << c.name;
      if (!c.valid) {
        EXPECT_EQ(got.ResultCode, kNoAccountResult) << c.name;
        // Compares by length, not up to the first zero, so bytes of a rejected file left anywhere
        // in this range would show.
        EXPECT_EQ(BytesOf(got).substr(0, 592), std::string(592, '\0')) << c.name << ": nothing half-read";
      } else {
        EXPECT_STREQ(got.Guid, kGuid) << c.name;
        EXPECT_STREQ(got.UserName, "ann^the|first") << c.name;
        EXPECT_STREQ(got.Phone, "555-0100") << c.name;
        EXPECT_STREQ(got.Password, kToken) << c.name;
        EXPECT_STREQ(got.ExternalId, "fb-4242") << c.name;
        EXPECT_EQ(got.ResultCode, 7) << c.name;
        EXPECT_EQ(got.Avatar[0], 3) << c.name;
        EXPECT_EQ(got.Avatar[2], 250) << c.name;
      }
      EXPECT_EQ(Exists(legacy), c.legacyLeft) << c.name;
      EXPECT_EQ(Exists(guid2), c.guid2Left) << c.name;
      // The carry-over moves the account: the legacy file is gone and "guid2" has been written in
      // its place.
      if (c.migrationMark == 2) {
        // Carried over once: the second load reads "guid2", as enciphered as any.
        EXPECT_EQ(w.SavedAccountBytes().size(), 604u) << c.name;
        // Valid takes the first byte and the GUID follows from offset 1. Had the legacy bytes been
        // copied over plain, these 36 characters would equal kGuid.
        EXPECT_NE(ReadBytes(guid2).substr(1, 36), std::string(kGuid)) << c.name << ": enciphered";
        // With the legacy file gone, this load can draw on "guid2" alone, so the mark of 2 must
        // have been saved with the record.
        LoadAccountRecord();
        EXPECT_EQ(GetAccountRecord(got), true) << c.name;
        EXPECT_EQ(got.MigrationMark, 2) << c.name;
        EXPECT_STREQ(got.Email, "ann@example.org") << c.name;
      }
    });
  }
}

TEST(AccountFile, TheSavedFileIs604BytesOfTheRecordUnderTheRequestKeyReadableByItsOwnerAlone) {
  WithRequests([](World& w) {
    GetChannelAccount() = FullRecord();
    ASSERT_TRUE(SaveAccountRecord());
    const std::string path = w.saveFolder + "/guid2";
    const std::string onDisk = ReadBytes(path);
    // The length is asserted before the contents, so a short or missing file stops the test here
    // with a clear message.
    ASSERT_EQ(onDisk.size(), 604u);
    // RC4 with a fresh key schedule over the 604 bytes, nothing else.
    EXPECT_EQ(onDisk, Enciphered604(BytesOf(FullRecord())));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits that stat puts in the same number. 0600 leaves reading and
    // writing to the owner and nothing to group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The record in memory stays plain, and saving twice gives the same bytes.
    EXPECT_STREQ(GetChannelAccount().Email, "ann@example.org");
    // Enciphering the record in place would show here: RC4 with the same key stream undoes itself,
    // so a second save would write the plain bytes and differ from the first file.
    ASSERT_TRUE(SaveAccountRecord());
    EXPECT_EQ(ReadBytes(path), onDisk);
  });
}

TEST(AccountFile, ClearingTheAccountKeepsTheNamesAndWipesTheTokenFromMemoryAndFile) {
  WithRequests([](World& w) {
    GetChannelAccount() = FullRecord();
    ASSERT_TRUE(SaveAccountRecord());
    ClearAccountRecord();
    // Runs the same checks on both copies, the record in memory and the one saved, since clearing
    // must reach the two alike.
    for (const std::string& bytes : {BytesOf(GetChannelAccount()), w.SavedAccountBytes()}) {
      ASSERT_EQ(bytes.size(), 604u);
      ServerAccountRecord r;
      std::memcpy(&r, bytes.data(), sizeof r);
      EXPECT_EQ(r.Valid, 0);
      EXPECT_EQ(r.Guid[0], '\0');
      EXPECT_EQ(r.ResultCode, kNoAccountResult);
      // Looks at the whole array. Zeroing just the first character would make the text read as
      // empty and yet leave the other 29 characters of the token behind it.
      EXPECT_EQ(std::string(r.Password, sizeof r.Password), std::string(sizeof r.Password, '\0'));
      EXPECT_STREQ(r.Email, "ann@example.org");
      EXPECT_STREQ(r.UserName, "ann^the|first");
      // Searches the complete record, in case the token lies somewhere other than in its own
      // field.
      EXPECT_EQ(bytes.find(kToken), std::string::npos);
    }
    EXPECT_FALSE(IsUserGuid(kGuid));
    // The cleared GUID is itself an empty string, so a bare text comparison would match here.
    // Without a valid account the answer must be no for an empty GUID too.
    EXPECT_FALSE(IsUserGuid(""));
  });
}

TEST(AccountFile, TheLoadLogNamesNoEmail) {
  WithRequests([](World& w) {
    GetChannelAccount() = FullRecord();
    ASSERT_TRUE(SaveAccountRecord());
    // The capture has to exist before the load, whose lines are the ones examined.
    VunksTest::LogCapture log;
    LoadAccountRecord();
    // Proves first that the load found the account and that its log was caught. On an empty log
    // the next check would pass without meaning anything.
    EXPECT_NE(log.Text().find("Using current saved details"), std::string::npos) << log.Text();
    EXPECT_EQ(log.Text().find("ann@example.org"), std::string::npos) << log.Text();
    (void)w;
  });
}

// ---- The per-user folder name ------------------------------------------------------------------

TEST(UserFolderName, EachGuidCharacterMovesOnByOneOrBecomesZeroAndNoAccountGivesZeroBytes) {
  WithRequests([](World&) {
    // A reference, not a copy: the changes made to it below are what MakeUserFolderName works
    // from.
    ServerAccountRecord& account = GetChannelAccount();
    account = FullRecord();
    // Places 3 to 6 hold 2, 3, 9 and "-"; the rest covers the edges of the rule.
    std::strcpy(account.Guid, "ab239-yz/@Z`:{0000-0000-0000-000000A");
    ASSERT_EQ(std::strlen(account.Guid), 36u);
    char name[kUserFolderNameBytes];
    // Filled with a character other than zero, so that the zeros found later must have been
    // written by the call.
    std::memset(name, 'x', sizeof name);
    MakeUserFolderName(name, sizeof name);
    // The name starts at the GUID's third character: "2" gives "3" and "3" gives "4", while "9"
    // would move on to ":" and "-" to ".", neither a letter or digit, so both become "0".
    EXPECT_EQ(std::string(name, 4), "3400");
    // "y" becomes "z", "z" (122) is above 121, "/" (47) moves on, "@" too, "Z" (90) and "`" (96)
    // and ":" (58) and "{" (123).
    EXPECT_EQ(std::string(name, 12), "3400z00A0a00");
    EXPECT_EQ(name[36], '\0');
    EXPECT_EQ(std::strlen(name), 36u);
    // The name wraps round the GUID: its last two characters are the GUID's first two.
    EXPECT_EQ(name[34], 'b');
    EXPECT_EQ(name[35], 'c');

    // The GUID stays in place and just the flag goes, which shows that Valid decides, not an empty
    // GUID.
    account.Valid = 0;
    std::memset(name, 'x', sizeof name);
    MakeUserFolderName(name, sizeof name);
    // Every byte of the buffer is checked, not merely the first, so the call must clear the buffer
    // to its end.
    EXPECT_EQ(std::string(name, sizeof name), std::string(sizeof name, '\0'));
  });
}

// ---- The channel and the link ------------------------------------------------------------------

// Starts a channel request of type and sends it; the reply is the connector's next.
void Start(int32_t type, Counter* counter) {
  // Without a counter the request is begun with a null callback pointer, not with the address of
  // an empty one.
  ZelPtr<FrontEndCallback> callback = counter ? counter->Callback() : ZelPtr<FrontEndCallback>();
  DDHTTPRequest* request =
      BeginChannelRequest(type, "/duzuz3/echo.php", kMethodGet, false, false, counter ? std::addressof(callback) : nullptr);
  // A fatal assertion in a helper returns from the helper alone; the calling test goes on with its
  // next line.
  ASSERT_NE(request, nullptr);
  // Parameters go in between begin and send, while the request is still being put together.
  request->AddProperty("q", 1);
  SendChannelRequest();
}

// Pumps until the channel is done (bounded; each pump passes any retry's wait).
void UntilDone(World& w) {
  // The bound turns a channel that never finishes into a failed assertion instead of a test that
  // hangs. A channel already done is not pumped at all, so call this after Start.
  for (int i = 0; i < 40 && GetChannelState() != kChannelDone; ++i) w.Update();
  ASSERT_EQ(GetChannelState(), kChannelDone);
}

TEST(RequestChannel, ASuccessHoldsTheLinkUntilTheFrontEndHasRunItsServermanCallback) {
  WithRequests([](World& w) {
    LinkWithQueue link;
    EXPECT_TRUE(IsLinkFree());
    Counter counter;
    w.connector.Queue(ScriptedReply::Text("0^ok^"));
    Start(kRequestCompleteGame, &counter);
    // The link is taken as soon as the request is sent, before the first pump.
    EXPECT_FALSE(IsLinkFree()) << "a request in flight";
    EXPECT_EQ(GetLastRequestResult(), kChannelRunning);
    UntilDone(w);
    EXPECT_EQ(GetLastRequestResult(), kChannelSucceeded);
    ASSERT_EQ(FrontEnd::Queue().size(), 1u);
    EXPECT_STREQ(FrontEnd::Queue()[0]->GetSenderName().c_str(), "Serverman");
    EXPECT_EQ(FrontEnd::Queue()[0]->GetSenderId(), -1);
    EXPECT_FALSE(IsLinkFree()) << "the reply's callback has not run";
    // Another pump of the channel does not release the link while the callback waits in the queue;
    // running the front end does.
    w.Update();
    EXPECT_FALSE(IsLinkFree());
    FrontEnd::Run();
    EXPECT_EQ(counter.runs, 1);
    EXPECT_TRUE(IsLinkFree());
  });
}

TEST(RequestChannel, AFailuresCallbackHasNoSenderAndDoesNotHoldTheLink) {
  struct Case {
    const char* name;
    bool refused;  // refused before anything was sent, else every attempt fails
    int32_t result;
  };
  const std::vector<Case> cases = {
      {"every attempt fails", false, kChannelHttpFailed},
      {"refused before it was sent", true, kChannelRefused},
  };
  for (const Case& c : cases) {
    WithRequests([&](World& w) {
      LinkWithQueue link;
      Counter counter;
      if (c.refused) {
        ZelPtr<FrontEndCallback> callback = counter.Callback();
        // No reply is scripted and no request begun, yet the outcome takes the usual way: state
        // done, a result, and one queued callback.
        RefuseChannelRequest(kRequestStartGame, std::addressof(callback));
      } else {
        // Nothing was queued on the connector, so each attempt fails and UntilDone pumps through
        // the retries to the final result.
        Start(kRequestCompleteGame, &counter);
      }
      UntilDone(w);
      EXPECT_EQ(GetLastRequestResult(), c.result) << c.name;
      ASSERT_EQ(FrontEnd::Queue().size(), 1u) << c.name;
      EXPECT_STREQ(FrontEnd::Queue()[0]->GetSenderName().c_str(), "") << c.name;
      // Checked while the callback is still in the queue. After a success the link would be held
      // at this very point.
      EXPECT_TRUE(IsLinkFree()) << c.name << ": a failure's callback does not hold the link";
      FrontEnd::Run();
      EXPECT_EQ(counter.runs, 1) << c.name;
    });
  }
}

TEST(RequestChannel, ASuccessWhileTheFrontEndIsDownKeepsItsCallbackPending) {
  WithRequests([](World& w) {
    LinkWithQueue link;
    Counter counter;
    w.connector.Queue(ScriptedReply::Text("0"));
    Start(kRequestCompleteGame, &counter);
    // Goes down after the send and before any pump, so the reply arrives when its callback cannot
    // be queued.
    FrontEnd::Running() = false;
    UntilDone(w);
    EXPECT_EQ(GetLastRequestResult(), kChannelSucceeded);
    EXPECT_TRUE(FrontEnd::Queue().empty()) << "nothing queued while the front end is down";
    EXPECT_FALSE(IsLinkFree());
    FrontEnd::Running() = true;
    // Nothing is pumped between the two checks: the front end's running flag alone changes the
    // answer, though the callback is still undelivered.
    EXPECT_TRUE(IsLinkFree());
    // Still held by the channel: the receiver's removal lets it go unrun.
    RemoveRequestCallbacksFor(&counter);
    w.connector.Queue(ScriptedReply::Text("0"));
    // This request brings no callback, so anything found in the queue afterwards could only be the
    // removed one from the first request.
    Start(kRequestCompleteGame, nullptr);
    UntilDone(w);
    EXPECT_TRUE(FrontEnd::Queue().empty());
    EXPECT_EQ(counter.runs, 0);
  });
}

TEST(RequestChannel, EachRequestTypeUpdatesOnlyItsOwnStatusWords) {
  // Flattens the words into a fixed order, which the index lists and the result places 5 and 9
  // below depend on. A word added in the middle shifts them all.
  auto all = [](const ChannelStatusWords& s) {
    return std::vector<int32_t>{s.currentGames,   s.previousGames, s.playerStats,  s.startGame,      s.turnDataState,
                                s.turnDataResult, s.notifications, s.metaData,     s.cloudFileState, s.cloudFileResult};
  };
  // Indexes into all(): which words a type writes.
  const std::vector<std::pair<int32_t, std::vector<size_t>>> cases = {
      {kRequestCurrentGames, {0}},    {kRequestPreviousGames, {1}}, {kRequestPlayerStats, {2}},
      {kRequestStartGame, {3, 4, 5}}, {kRequestAckSentTurn, {4, 5}}, {kRequestNotifications, {6}},
      {kRequestGetMeta, {7}},         {kRequestCompleteGame, {}},
  };
  for (const auto& [type, own] : cases) {
    WithRequests([&](World& w) {
      // A request of another type first, so that its words are not zero.
      w.connector.Queue(ScriptedReply::Text("0"));
      // The first request must be of another type than the one under test. For kRequestPlayerStats
      // it is kRequestCurrentGames, so word 0 already holds kChannelDone and must still hold it at
      // the end.
      Start(kRequestCurrentGames == type ? kRequestPlayerStats : kRequestCurrentGames, nullptr);
      UntilDone(w);
      const std::vector<int32_t> before = all(GetChannelStatusWords());
      w.connector.Queue(ScriptedReply::Text("0"));
      Start(type, nullptr);
      // Taken before any pump, so it catches the values that the start itself writes.
      const std::vector<int32_t> started = all(GetChannelStatusWords());
      UntilDone(w);
      const std::vector<int32_t> after = all(GetChannelStatusWords());
      for (size_t i = 0; i < before.size(); ++i) {
        const bool mine = std::find(own.begin(), own.end(), i) != own.end();
        // State words go from kChannelSent to kChannelDone, result words from kChannelRunning to
        // kChannelSucceeded, so the two kinds need different expected values.
        const bool isResult = i == 5 || i == 9;
        if (!mine) {
          EXPECT_EQ(after[i], before[i]) << "type " << type << " word " << i;
        } else {
          EXPECT_EQ(started[i], isResult ? int32_t{kChannelRunning} : int32_t{kChannelSent}) << "type " << type << " word " << i;
          EXPECT_EQ(after[i], isResult ? int32_t{kChannelSucceeded} : int32_t{kChannelDone}) << "type " << type << " word " << i;
        }
      }
    });
  }
}

// A reply handler that notes what it saw and may start a follow-up.
struct HandlerLog {
  // Handlers are installed as plain functions and have no object to write to, hence the static
  // lists. They collect across the process, and the test compares them whole, so the handlers
  // belong to that one test.
  static std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
  }
  static std::vector<int32_t>& States() {
    static std::vector<int32_t> states;
    return states;
  }
  static void Note(const uint8_t* text, int32_t length) {
    // A null text is noted as "(none)", which keeps it apart from a text of length zero. Otherwise
    // the length, not a closing zero, bounds the copy.
    Seen().push_back(text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length)) : "(none)");
    States().push_back(GetChannelState());
  }
  static void NoteAndFollowUp(const uint8_t* text, int32_t length) {
    // Noted before the follow-up begins, because beginning a request changes the channel state
    // that Note records.
    Note(text, length);
    // The acknowledgement, without a callback of its own: the caller's waits for it.
    if (BeginChannelRequest(kRequestAckPendingData, "/duzuz3/ack.php", kMethodGet, false, false, nullptr))
      SendChannelRequest();
  }
};

TEST(RequestChannel, AnEmptyReplyReachesItsHandlerAsStateThreeAndAFollowUpKeepsTheCallbackBack) {
  WithRequests([](World& w) {
    LinkWithQueue link;
    SetChannelReplyHandler(kRequestCompleteGame, &HandlerLog::Note);
    SetChannelReplyHandler(kRequestPendingData, &HandlerLog::NoteAndFollowUp);
    SetChannelReplyHandler(kRequestAckPendingData, &HandlerLog::Note);

    w.connector.Queue(ScriptedReply::Text(""));
    Start(kRequestCompleteGame, nullptr);
    UntilDone(w);
    EXPECT_EQ(GetLastRequestResult(), kChannelSucceeded) << "an empty reply is no failure of the channel";

    Counter counter;
    // Replies are used in the order queued: the first answers the pending data request, the second
    // the acknowledgement that its handler sends.
    w.connector.Queue(ScriptedReply::Text("0^1^"));
    w.connector.Queue(ScriptedReply::Text("0"));
    Start(kRequestPendingData, &counter);
    // One pump brings the first reply to its handler, which starts the follow-up at once, so the
    // channel already shows the new type.
    w.Update();
    EXPECT_EQ(GetChannelRequestType(), kRequestAckPendingData);
    EXPECT_TRUE(FrontEnd::Queue().empty()) << "the follow-up runs first";
    UntilDone(w);
    // The follow-up had no callback of its own, so the single entry is the caller's, queued once
    // both requests were through.
    ASSERT_EQ(FrontEnd::Queue().size(), 1u);
    EXPECT_STREQ(FrontEnd::Queue()[0]->GetSenderName().c_str(), "Serverman");
    FrontEnd::Run();
    EXPECT_EQ(counter.runs, 1);
    EXPECT_EQ(HandlerLog::Seen(), (std::vector<std::string>{"(none)", "0^1^", "0"}));
    // The empty reply is told to its handler as kChannelFailed although the channel's result was a
    // success. A handler must look at the state, not at the result.
    EXPECT_EQ(HandlerLog::States(), (std::vector<int32_t>{kChannelFailed, kChannelReceived, kChannelReceived}));
  });
}

// ---- The reply reader ----------------------------------------------------------------------------

TEST(ReplyReader, FieldsEndAtEitherSeparatorAndAreCutToTheirBuffers) {
  struct Case {
    std::string text;
    int32_t size;
    const char* field;
    int32_t next;
  };
  // The offset returned is the one just behind the separator, or 0 when there is none. For
  // "abcdef^" with 3 bytes, "ab" and a zero are kept, but the offset is 7: the cut part is
  // skipped, not left for the next field.
  const std::vector<Case> cases = {
      {"abc^def", 16, "abc", 4}, {"ab|c", 16, "ab", 3},   {"abc", 16, "abc", 0}, {"", 16, "", 0},
      {"^x", 16, "", 1},         {"abcdef^", 3, "ab", 7}, {"abcdef", 1, "", 0},
  };
  for (const Case& c : cases) {
    char out[32];
    // The largest size in the table is 16, so the byte behind the given size still lies inside
    // this array and can be checked.
    std::memset(out, '#', sizeof out);
    const int32_t next = ReadReplyField(reinterpret_cast<const uint8_t*>(c.text.data()),
                                        static_cast<int32_t>(c.text.size()), out, c.size);
    EXPECT_EQ(next, c.next) << c.text;
    EXPECT_STREQ(out, c.field) << c.text;
    EXPECT_EQ(out[c.size], '#') << c.text << ": nothing written past the buffer";
  }
  char untouched = '#';
  // With a size of 0 not even the closing zero may be written, yet the field is still passed over:
  // offset 2 is just behind "a^".
  EXPECT_EQ(ReadReplyField(reinterpret_cast<const uint8_t*>("a^"), 2, &untouched, 0), 2);
  EXPECT_EQ(untouched, '#');
  // A null text counts as empty whatever the length says. The one byte of buffer gets the closing
  // zero.
  EXPECT_EQ(ReadReplyField(nullptr, 5, &untouched, 1), 0);
  EXPECT_EQ(untouched, '\0');
}

TEST(ReplyReader, NumbersReadAsAtolAndACodeWithoutSeparatorIsReadAgain) {
  struct Case {
    std::string text;
    int32_t value;
    bool separated;
  };
  // Leading blanks and a sign are accepted, and reading stops at the first character that is no
  // digit: "  7abc|" gives 7. A number too big for 32 bits stops at the limit, so 99999999999
  // becomes 2147483647.
  const std::vector<Case> cases = {
      {"-12^x", -12, true},   {"  7abc|", 7, true},     {"x^", 0, true},           {"+5", 5, false},
      {"", 0, false},         {"99999999999^", INT32_MAX, true}, {"-99999999999", INT32_MIN, false},
  };
  for (const Case& c : cases) {
    ReplyReader reader(reinterpret_cast<const uint8_t*>(c.text.data()), static_cast<int32_t>(c.text.size()));
    // Starts as the opposite of what is expected, so the check fails if Number leaves the flag
    // unwritten.
    bool separated = !c.separated;
    EXPECT_EQ(reader.Number(&separated), c.value) << c.text;
    EXPECT_EQ(separated, c.separated) << c.text;
  }
  EXPECT_EQ(ReplyNumber("-3"), -3);
  EXPECT_EQ(ReplyNumber(nullptr), 0);

  // A pooled reply of a bare code: the code, then the next field reads the same text again.
  const std::string bare = "5";
  ReplyReader reader(reinterpret_cast<const uint8_t*>(bare.data()), 1);
  EXPECT_EQ(reader.Number(), 5);
  char field[8];
  // Without a separator the reader did not move past the code, so Field finds "5" again, and
  // returns false because no separator ends it this time either.
  EXPECT_FALSE(reader.Field(field, sizeof field));
  EXPECT_STREQ(field, "5");
}

TEST(ReplyReader, AFreeTextRunsToItsZeroByteSeparatorsAndAll) {
  // The zero byte is added as a character of its own: inside the literal it would end the string
  // early, and written before "555" it would be read as part of an octal escape.
  const std::string reply = std::string("0^GUID^a^b|c") + '\0' + "555^" + "tail";
  ReplyReader reader(reinterpret_cast<const uint8_t*>(reply.data()), static_cast<int32_t>(reply.size()));
  char text[64];
  EXPECT_EQ(reader.Number(), 0);
  ASSERT_TRUE(reader.Field(text, sizeof text));
  EXPECT_STREQ(text, "GUID");
  // The separators inside the text do not end it; the zero byte does, and it is consumed, so the
  // next field starts at "555".
  ASSERT_TRUE(reader.FreeText(text, sizeof text));
  EXPECT_STREQ(text, "a^b|c");
  ASSERT_TRUE(reader.Field(text, sizeof text));
  EXPECT_STREQ(text, "555");
  // The last text has no zero byte: it ends with the reply, cut to the buffer.
  char small[3];
  // False reports that no zero byte was found. Unlike a field without a separator, the text is
  // still used up: "ta" fits the three bytes, but all of "tail" is passed and nothing remains.
  EXPECT_FALSE(reader.FreeText(small, sizeof small));
  EXPECT_STREQ(small, "ta");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.Remaining(), 0);
}

}  // namespace
