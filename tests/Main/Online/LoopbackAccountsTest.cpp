// The account, user and cloud-file requests against the loopback web service: vunks-webservice
// on 127.0.0.1 on a free port (a fresh in-memory database, certificates made at test time, a
// small password-hash count), the client over the real libcurl connection. Replies are waited
// for with a bounded guard; the server's clock and mailbox are read through its control
// listener.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackClient.h"
#include "RequestWorld.h"
#include "ServiceFixture.h"
#include "Support/LogCapture.h"
#include "Support/LoopbackWebService.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Data/CloudSaveBlob.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/CloudFileRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerMan.h"
#include "XBase/XLog.h"

namespace {

using namespace RequestTest;
using Pool = OnlineRequestHandler;

// The fixtures: an account whose cloud saving is off.
constexpr const char* kFixtures =
    R"({"accounts": [{"guid": 1, "name": "Dee", "email": "dee@example.org", "password": "dee-password",
                      "cloudSaving": false}]})";

// A client against a service of its own with these fixtures.
void WithLoopback(const std::function<void(LoopbackService&, const std::string& saveFolder)>& body,
                  std::initializer_list<void (*)()> more = {}) {
  // The qualifier picks the RequestTest function of the same name, which takes the whole set-up. A
  // test lists in more the extra functions it needs, as the first cloud file test does with
  // RegisterSaveServiceClasses.
  RequestTest::WithLoopback(LoopbackSetUp{kFixtures, ""}, body, more);
}

// The text after label in a mail body, to the line's end.
std::string MailValue(const std::string& body, const std::string& label) {
  // The first occurrence counts. A missing label gives an empty string, so callers that check the
  // size of the result also notice a mail of the wrong kind.
  const size_t at = body.find(label);
  if (at == std::string::npos) return {};
  const size_t start = at + label.size();
  // For "Confirmation code: ABCD" and a line break, start is 19 past the label's position and the
  // count is 4. When the last line has no line break, find gives npos; the count is then huge and
  // substr stops at the end of the body.
  return body.substr(start, body.find('\n', start) - start);
}

// Exactly 30 hexadecimal digits, in either case. The sign-in tests use it to tell a token from a
// typed password, since both travel in the Password field.
bool IsHexToken(const char* text) {
  if (std::strlen(text) != 30) return false;
  // The cast matters: isxdigit is undefined for a negative value, which a plain char above 127 can
  // be.
  for (const char* p = text; *p; ++p)
    if (!std::isxdigit(static_cast<unsigned char>(*p))) return false;
  return true;
}

// ---- Signing up and in -------------------------------------------------------------------------

TEST(LoopbackAccounts, NewUserThenLogInStoreTheAccountAndEveryRefusalReachesResultCode) {
  WithLoopback([&](LoopbackService& service, const std::string& saveFolder) {
    // With true SignIn registers a new account, with false it signs in to an existing one. The
    // record made here is the reference for the rest of the test: its GUID, token and details are
    // compared with what later sign-ins return.
    const ServerAccountRecord made =
        SignIn(true, Record("alice@example.org", "alice", "alice-password", 1, 0, 3, "555-0100"));
    ASSERT_EQ(made.Valid, 1) << made.ResultCode;
    EXPECT_EQ(made.ResultCode, 0);
    EXPECT_EQ(std::strlen(made.Guid), kAccountGuidLength);
    EXPECT_STREQ(made.Email, "alice@example.org");
    EXPECT_STREQ(made.UserName, "alice");
    EXPECT_STREQ(made.Phone, "555-0100");
    EXPECT_EQ(made.Avatar[0], 1);
    EXPECT_EQ(made.Avatar[1], 0);
    EXPECT_EQ(made.Avatar[2], 3);
    // After a sign-in the Password field no longer holds what was typed but the token the service
    // issued.
    EXPECT_TRUE(IsHexToken(made.Password)) << made.Password;
    // The saved file, deciphered, holds the token and never the typed password.
    std::string saved = SavedAccountBytesIn(saveFolder);
    // The size is asserted first because the memcmp below reads kAccountRecordBytes from the saved
    // text. That comparison covers the whole record, including the bytes behind each string's
    // terminator.
    ASSERT_EQ(saved.size(), kAccountRecordBytes);
    EXPECT_EQ(saved.find("alice-password"), std::string::npos);
    EXPECT_EQ(std::memcmp(saved.data(), &made, kAccountRecordBytes), 0);

    // By e-mail, by name, and with the saved token alone.
    for (const ServerAccountRecord& login :
         {Record("alice@example.org", "", "alice-password"), Record("", "alice", "alice-password"),
          Record("alice@example.org", "", made.Password)}) {
      // The third login sends the token from the sign-up, after two further sign-ins have issued
      // tokens of their own. It must still be accepted, so a later sign-in may not revoke an
      // earlier token.
      const ServerAccountRecord in = SignIn(false, login);
      ASSERT_EQ(in.Valid, 1) << in.ResultCode;
      EXPECT_STREQ(in.Guid, made.Guid);
      EXPECT_STREQ(in.Phone, "555-0100");
      EXPECT_EQ(in.Avatar[2], 3);
      EXPECT_TRUE(IsHexToken(in.Password));
      // The file is read again after each sign-in, because each one could save the record anew,
      // and with the typed password in it.
      saved = SavedAccountBytesIn(saveFolder);
      EXPECT_EQ(saved.find("alice-password"), std::string::npos);
    }

    // One refused request: newUser chooses between registering and signing in, and code is the
    // ResultCode expected for it.
    struct Refusal {
      const char* name;
      bool newUser;
      ServerAccountRecord record;
      int32_t code;
    };
    // The rows build on alice's account from above. The third reuses her address with a free name
    // and gets -3, the fourth reuses her name with a free address and gets -5, so each row has one
    // reason to be refused.
    const std::vector<Refusal> refusals = {
        {"no such user", false, Record("nobody@example.org", "", "whatever-pw"), -1},
        {"a wrong password", false, Record("alice@example.org", "", "wrong-password"), -2},
        {"the e-mail is registered", true, Record("alice@example.org", "alice2", "another-pw"), -3},
        {"the user name is taken", true, Record("other@example.org", "alice", "another-pw"), -5},
        {"a comma in a user name", true, Record("comma@example.org", "al,ice", "another-pw"), -6},
    };
    for (const Refusal& r : refusals) {
      SCOPED_TRACE(r.name);
      const ServerAccountRecord out = SignIn(r.newUser, r.record);
      EXPECT_EQ(out.Valid, 0);
      EXPECT_EQ(out.ResultCode, r.code);
      // The request before the first refusal signed alice in, so an empty GUID also shows that a
      // refusal leaves no earlier account behind in the record.
      EXPECT_EQ(out.Guid[0], 0);
    }
    // The server is stopped before its output is searched, so that the search covers all it
    // printed up to its exit.
    EXPECT_EQ(service.Server().Stop(), 0);
    EXPECT_EQ(service.Server().Output().find("alice-password"), std::string::npos);
  });
}

// ---- The user's details --------------------------------------------------------------------------

TEST(LoopbackAccounts, SetAllChangesThePasswordOnlyWithTheCurrentOneAndAnEmptyPwdKeepsIt) {
  WithLoopback([&](LoopbackService& service, const std::string&) {
    ASSERT_EQ(SignIn(true, Record("bob@example.org", "bob", "bob-password-1")).Valid, 1);
    // Sends all details at once with the name and e-mail unchanged. Each group of calls passes
    // another avatar (5, 6, 7), which serves as a marker: if a refused call had stored part of its
    // details, avatar 6 would turn up later.
    auto setAll = [](const char* newPassword, const char* current, uint8_t avatar) {
      ServerAccountRecord details = Record("bob@example.org", "bob", newPassword, avatar, 0, 0);
      return Pooled([&](const ZelPtr<FrontEndCallback>& cb) { return RequestUserData(details, current, cb); });
    };
    // A real sign-in, so it also replaces the channel's account with what the service has stored.
    // The avatar checks after it therefore see the server's value and not one the client merely
    // kept.
    auto canSignIn = [](const char* password) {
      return SignIn(false, Record("bob@example.org", "", password)).Valid == 1;
    };
    // An avatar change without a password keeps the password.
    PooledAnswer answer = setAll("", "", 5);
    EXPECT_EQ(answer.code, 0);
    // This is the client's own record, updated by the reply. The same check after the sign-in
    // below proves the server's copy.
    EXPECT_EQ(GetChannelAccount().Avatar[0], 5);
    EXPECT_TRUE(canSignIn("bob-password-1"));
    EXPECT_EQ(GetChannelAccount().Avatar[0], 5);
    // A new password with a wrong or no current one changes nothing.
    EXPECT_EQ(setAll("bob-password-2", "not-the-password", 6).code, -2);
    // Leaving the current password out is answered with the same -2 as giving a wrong one.
    EXPECT_EQ(setAll("bob-password-2", "", 6).code, -2);
    EXPECT_TRUE(canSignIn("bob-password-1"));
    EXPECT_EQ(GetChannelAccount().Avatar[0], 5);
    // With the current one it changes, and the next sign-in needs the new one.
    EXPECT_EQ(setAll("bob-password-2", "bob-password-1", 7).code, 0);
    EXPECT_FALSE(canSignIn("bob-password-1"));
    EXPECT_EQ(GetChannelAccount().ResultCode, -2);
    // This sign-in is needed for more than its result: the refused one before it left the channel
    // without a valid account, and the requests below act for the account held there.
    EXPECT_TRUE(canSignIn("bob-password-2"));
    EXPECT_EQ(GetChannelAccount().Avatar[0], 7);

    // The details one by one, and the look-ups.
    EXPECT_EQ(Pooled([](const ZelPtr<FrontEndCallback>& cb) { return RequestUserData(kCredentialName, "bo,b", cb); })
                  .code,
              -6);
    // A value given with the credential is stored, and the reply echoes it into both the answer's
    // text and the channel's account.
    answer = Pooled([](const ZelPtr<FrontEndCallback>& cb) { return RequestUserData(kCredentialPhone, "555-0199", cb); });
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.text, "555-0199");
    EXPECT_STREQ(GetChannelAccount().Phone, "555-0199");
    // A null value turns the same request into a query, so the text is the number stored just
    // before.
    answer = Pooled([](const ZelPtr<FrontEndCallback>& cb) { return RequestUserData(kCredentialPhone, nullptr, cb); });
    EXPECT_EQ(answer.text, "555-0199");
    const std::string guid = GetChannelAccount().Guid;
    // The GUID must come out the same whether the user is looked up by e-mail or by a name whose
    // kind is not stated.
    answer = Pooled([](const ZelPtr<FrontEndCallback>& cb) { return FindUserGuid(kCredentialEmail, "bob@example.org", cb); });
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.text, guid);
    answer = Pooled([](const ZelPtr<FrontEndCallback>& cb) { return FindUserGuidByAny("bob", cb); });
    EXPECT_EQ(answer.text, guid);
    answer = Pooled([](const ZelPtr<FrontEndCallback>& cb) { return FindUserGuid(kCredentialName, "nobody", cb); });
    EXPECT_EQ(answer.code, -1);
    EXPECT_EQ(answer.text, "");
    answer = Pooled([&](const ZelPtr<FrontEndCallback>& cb) { return RequestUserAvatar(guid.c_str(), cb); });
    // The avatar arrives as a number in value. The code stays kNoAccountResult although avatar 7
    // was found, so it does not tell whether this look-up worked.
    EXPECT_EQ(answer.code, kNoAccountResult);
    EXPECT_EQ(answer.value, 7.0f);
    EXPECT_EQ(service.Server().Stop(), 0);
    for (const char* secret : {"bob-password-1", "bob-password-2", "not-the-password"})
      EXPECT_EQ(service.Server().Output().find(secret), std::string::npos) << secret;
  });
}

// Another user's GUID is anyone's to look up; without that account's token it opens nothing.
TEST(LoopbackAccounts, RequestsWithAnotherUsersGuidChangeAndRevealNothingWithoutThatAccountsToken) {
  WithLoopback([&](LoopbackService&, const std::string&) {
    // The order matters: vic registers first, so mal is the one signed in afterwards and the
    // channel holds mal's token.
    ASSERT_EQ(SignIn(true, Record("vic@example.org", "vic", "vic-password")).Valid, 1);
    ASSERT_EQ(SignIn(true, Record("mal@example.org", "mal", "mal-password")).Valid, 1);
    const PooledAnswer found =
        Pooled([](const ZelPtr<FrontEndCallback>& cb) { return FindUserGuid(kCredentialName, "vic", cb); });
    ASSERT_EQ(found.code, 0);
    // A copy is taken because the loop overwrites the Password field it comes from.
    const std::string malToken = GetChannelAccount().Password;
    for (const std::string& token : {std::string(), malToken}) {
      SCOPED_TRACE(token.empty() ? "no token" : "the asker's own token");
      ServerAccountRecord& account = GetChannelAccount();
      // Copies just the characters of the GUID. The terminator stays in place, as the GUID
      // overwritten has the same length.
      std::memcpy(account.Guid, found.text.c_str(), kAccountGuidLength);
      // The field is cleared whole first, so that the pass with an empty token sends none of the
      // old one and a copied token ends in zero bytes.
      std::memset(account.Password, 0, sizeof account.Password);
      std::memcpy(account.Password, token.data(), token.size());
      PooledAnswer answer = Pooled(
          [](const ZelPtr<FrontEndCallback>& cb) { return RequestUserData(kCredentialEmail, "mal2@example.org", cb); });
      EXPECT_EQ(answer.code, -2);
      answer = Pooled([](const ZelPtr<FrontEndCallback>& cb) { return RequestUserData(kCredentialAll, nullptr, cb); });
      EXPECT_EQ(answer.code, -2);
      EXPECT_EQ(answer.text, "");
      // Static storage lets the lambda below use the array without a capture.
      static const uint8_t blob[] = {'m', 'a', 'l'};
      // The result 1 says that the exchange itself completed. The refusal is found in the reply's
      // resultCode, so both have to be checked.
      EXPECT_EQ(Channel([](const ZelPtr<FrontEndCallback>& cb) { SendCloudSave(blob, sizeof blob, cb); }), 1);
      const CloudFileReply* reply = nullptr;
      ASSERT_TRUE(GetCloudFileReply(&reply));
      EXPECT_EQ(reply->resultCode, -2);
      // The refused change of address must not be written into the local record either. The GUID
      // and token there differ because the test put them in itself.
      EXPECT_STREQ(GetChannelAccount().Email, "mal@example.org") << "the client's record is untouched too";
    }
    // The owner finds everything as it was: the address, and no cloud save.
    ASSERT_EQ(SignIn(false, Record("", "vic", "vic-password")).Valid, 1);
    EXPECT_STREQ(GetChannelAccount().Email, "vic@example.org");
    const PooledAnswer all =
        Pooled([](const ZelPtr<FrontEndCallback>& cb) { return RequestUserData(kCredentialAll, nullptr, cb); });
    EXPECT_EQ(all.code, 0);
    // The details come joined by carets, and an empty field keeps its place: the phone vic never
    // gave lies between the two adjacent carets.
    EXPECT_EQ(all.text, "vic@example.org^vic^^0^0^0");
    EXPECT_EQ(Channel([](const ZelPtr<FrontEndCallback>& cb) { RequestCloudSaveVersion(cb); }), 1);
    const CloudFileReply* reply = nullptr;
    ASSERT_TRUE(GetCloudFileReply(&reply));
    // Here -1 means that there is no save, so the three bytes sent under vic's GUID were not
    // stored.
    EXPECT_EQ(reply->resultCode, -1);
  });
}

// ---- Password reset --------------------------------------------------------------------------------

PooledAnswer AskCode(const char* email) {
  // Step 0 of the reset asks for a code to be mailed to the address.
  return Pooled([&](const ZelPtr<FrontEndCallback>& cb) { return RequestPasswordReset(0, email, cb); });
}
// Step 1 redeems a code. It passes no address; the request is tied to the GUID in the channel's
// account, which the test below swaps to act as another device.
PooledAnswer Reset(const std::string& code) {
  return Pooled([&](const ZelPtr<FrontEndCallback>& cb) { return RequestPasswordReset(1, code.c_str(), cb); });
}

TEST(LoopbackAccounts, TheResetStepsWorkAgainstTheMailboxOnceForTheDeviceThatAskedAndWithinThirtyMinutes) {
  // Every password and code the test uses or reads from a mail is added here as it becomes known,
  // and at the end both the client's and the server's log are searched for all of them.
  std::vector<std::string> secrets = {"carol-password"};
  WithLoopback([&](LoopbackService& service, const std::string&) {
    VunksTest::LogCapture clientLog;
    // A marker line. Checks that a text is absent would also pass on a capture that recorded
    // nothing, so the marker must be found before they count.
    ZelLogText(kZelLogUnit, kZelLogWarning, "the reset case begins\n");
    const ServerAccountRecord carol = SignIn(true, Record("carol@example.org", "carol", "carol-password"));
    ASSERT_EQ(carol.Valid, 1);
    // An unknown address answers as a known one does, and nothing is mailed.
    PooledAnswer answer = AskCode("nobody@example.org");
    // The code and the form of the text match those for a registered address: the first letter,
    // three asterisks and the domain. The caller cannot tell from them whether an account exists;
    // only the empty mailbox shows the difference.
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.text, "n***@example.org");
    EXPECT_TRUE(service.MailBodies().empty());
    answer = AskCode("not-an-address");
    EXPECT_EQ(answer.code, -1);
    EXPECT_EQ(answer.text, "");
    answer = AskCode("carol@example.org");
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.text, "c***@example.org");
    std::vector<std::string> mail = service.MailBodies();
    ASSERT_EQ(mail.size(), 1u);
    const std::string code = MailValue(mail[0], "Confirmation code: ");
    ASSERT_EQ(code.size(), 16u) << mail[0];
    secrets.push_back(code);

    // Another device's "guid" cannot use it.
    ServerAccountRecord& account = GetChannelAccount();
    // Makes the request look as if it came from a device with another GUID. The refusal must not
    // use up the code, since the same code has to work once carol's GUID is back.
    std::memcpy(account.Guid, "99999999-9999-9999-9999-999999999999", kAccountGuidLength);
    EXPECT_EQ(Reset(code).code, -2);
    std::memcpy(account.Guid, carol.Guid, kAccountGuidLength);
    // Once, for the device that asked: a new password is mailed and the tokens are revoked.
    EXPECT_EQ(Reset(code).code, 0);
    EXPECT_EQ(Reset(code).code, -2);
    mail = service.MailBodies();
    ASSERT_EQ(mail.size(), 2u);
    const std::string password = MailValue(mail[1], "New password: ");
    ASSERT_EQ(password.size(), 12u) << mail[1];
    secrets.push_back(password);
    // carol.Password is the token from the sign-up, which would sign her in if the reset had not
    // revoked it.
    EXPECT_EQ(SignIn(false, Record("carol@example.org", "", carol.Password)).ResultCode, -2);
    ASSERT_EQ(SignIn(false, Record("carol@example.org", "", password.c_str())).Valid, 1);

    // Not after thirty minutes of the server's clock.
    EXPECT_EQ(AskCode("carol@example.org").code, 0);
    mail = service.MailBodies();
    ASSERT_EQ(mail.size(), 3u);
    const std::string late = MailValue(mail[2], "Confirmation code: ");
    secrets.push_back(late);
    // 30 * 60 * 1000 + 1000 is 1,801,000 ms, one second past the limit. This code has not been
    // tried before, so its age is the one reason left for the refusal.
    service.AdvanceClockMs(30 * 60 * 1000 + 1000);
    EXPECT_EQ(Reset(late).code, -2);
    // The client's log names no address, code or password either.
    ASSERT_NE(clientLog.Text().find("the reset case begins"), std::string::npos) << "the capture took nothing";
    for (const std::string& secret : secrets) EXPECT_EQ(clientLog.Text().find(secret), std::string::npos) << secret;
    // The address is searched for separately, as it is not in the list of secrets.
    EXPECT_EQ(clientLog.Text().find("carol@example.org"), std::string::npos);
    EXPECT_EQ(service.Server().Stop(), 0);
    const std::string log = service.Server().Output();
    for (const std::string& secret : secrets) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    EXPECT_EQ(log.find("carol@example.org"), std::string::npos);
  });
}

TEST(LoopbackAccounts, ASixthCodeWithinTheHourMailsNothingAndFiveWrongCodesLockTheDeviceForThirtyMinutes) {
  WithLoopback([&](LoopbackService& service, const std::string&) {
    ASSERT_EQ(SignIn(true, Record("dan@example.org", "dan", "dan-password")).Valid, 1);
    // All six requests get the same answer, although the sixth sends no mail; the limit shows only
    // in the mailbox, which holds five.
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      const PooledAnswer answer = AskCode("dan@example.org");
      EXPECT_EQ(answer.code, 0);
      EXPECT_EQ(answer.text, "d***@example.org");
    }
    std::vector<std::string> mail = service.MailBodies();
    ASSERT_EQ(mail.size(), 5u);
    // The newest code replaced the earlier ones.
    const std::string code = MailValue(mail.back(), "Confirmation code: ");
    // Fifteen letters and a digit give 16 characters, the length of a real code, so these attempts
    // fail for their content and not their size.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Reset("WRONGWRONGWRONG" + std::to_string(i)).code, -2);
    // The code is the newest and still fresh, yet it gets the same -2 as a wrong one: after five
    // failures the device is locked.
    EXPECT_EQ(Reset(code).code, -2);
    // An hour on, the device may try again and the address may have codes again: a new one works.
    service.AdvanceClockMs(60 * 60 * 1000 + 1000);
    // The clock has moved 3,601,000 ms, which outlasts both the 30-minute lock and the hour
    // counted for mails. Half an hour would have freed the device but not the address.
    EXPECT_EQ(AskCode("dan@example.org").code, 0);
    mail = service.MailBodies();
    ASSERT_EQ(mail.size(), 6u);
    EXPECT_EQ(Reset(MailValue(mail.back(), "Confirmation code: ")).code, 0);
  });
}

// ---- Cloud files ---------------------------------------------------------------------------------

// A channel request started by start, awaited; the channel's result.
TEST(LoopbackCloudFiles, TheSaveGoesUpAndComesBackByteForByteCutToTheCapacityAndTheDeletionClearsSyncinfo) {
  WithLoopback(
      [&](LoopbackService&, const std::string& saveFolder) {
        ASSERT_EQ(SignIn(true, Record("erin@example.org", "erin", "erin-password")).Valid, 1);
        std::vector<uint8_t> blob(5000);
        // The cast keeps the low byte: i = 0 gives 7 and i = 8 gives 1055 ^ 1 = 1054, so 30. The
        // product alone would repeat every 256 bytes; with i >> 3 mixed in, byte 256 is 39 instead
        // of 7, so a block stored in the wrong place shows up.
        for (size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<uint8_t>((i * 131 + 7) ^ (i >> 3));
        // These three bytes are awkward for anything handled as text: the caret separates fields
        // in the details reply and a zero ends a C string. They come back intact only if the save
        // travels as counted bytes.
        blob[10] = '^';
        blob[11] = 0;
        blob[12] = '|';
        EXPECT_EQ(Channel([&](const ZelPtr<FrontEndCallback>& cb) {
                    SendCloudSave(blob.data(), static_cast<int32_t>(blob.size()), cb);
                  }),
                  1);
        const CloudFileReply* reply = nullptr;
        ASSERT_TRUE(GetCloudSaveGameReply(&reply));
        EXPECT_EQ(reply->resultCode, 0);
        // Kept to compare with the version that the download and the version query report, since
        // neither of them may change it.
        const int32_t version = reply->numberA;
        EXPECT_GT(version, 0);

        // The buffer is larger than the save, so the length of 5000 has to come from the reply and
        // not from the capacity.
        std::vector<uint8_t> buffer(8192, 0xAA);
        EXPECT_EQ(Channel([&](const ZelPtr<FrontEndCallback>& cb) {
                    RequestCloudSaveGame(buffer.data(), static_cast<int32_t>(buffer.size()), cb);
                  }),
                  1);
        ASSERT_TRUE(GetCloudSaveGameReply(&reply));
        EXPECT_EQ(reply->length, static_cast<int32_t>(blob.size()));
        EXPECT_EQ(reply->numberA, version);
        EXPECT_TRUE(std::equal(blob.begin(), blob.end(), buffer.begin()));
        // Cut to a smaller capacity; nothing beyond it is touched.
        std::vector<uint8_t> small(116, 0xAA);
        // The buffer has 116 bytes but the request is told 100, which leaves 16 marked ones
        // behind. Byte 100 of the save is 0x3F, so writing even one byte too many would replace
        // the 0xAA checked below.
        EXPECT_EQ(Channel([&](const ZelPtr<FrontEndCallback>& cb) { RequestCloudSaveGame(small.data(), 100, cb); }), 1);
        ASSERT_TRUE(GetCloudSaveGameReply(&reply));
        // The length counts the bytes delivered, not the 5000 the stored save has.
        EXPECT_EQ(reply->length, 100);
        EXPECT_TRUE(std::equal(blob.begin(), blob.begin() + 100, small.begin()));
        EXPECT_EQ(small[100], 0xAA);
        // The version alone.
        EXPECT_EQ(Channel([](const ZelPtr<FrontEndCallback>& cb) { RequestCloudSaveVersion(cb); }), 1);
        ASSERT_TRUE(GetCloudSaveGameReply(&reply));
        EXPECT_EQ(reply->numberA, version);
        EXPECT_EQ(reply->length, 0);
        // Another file: the record is there, but it is not the save's.
        EXPECT_EQ(Channel([&](const ZelPtr<FrontEndCallback>& cb) {
                    RequestCloudFile("notes", buffer.data(), static_cast<int32_t>(buffer.size()), cb);
                  }),
                  1);
        // With a null pointer both getters just say whether they have a reply. The save's own
        // getter refuses the reply for "notes", so another file's content cannot be taken for the
        // save.
        EXPECT_FALSE(GetCloudSaveGameReply(nullptr));
        EXPECT_TRUE(GetCloudFileReply(nullptr));

        // The deletion resets the sync record.
        CloudSaveBlob::SyncRecord record;
        // Both fields are given values other than zero, so that the zeros read afterwards can only
        // come from the deletion.
        record.serverVersion = static_cast<uint32_t>(version);
        record.contentHash = 1234;
        ASSERT_TRUE(CloudSaveBlob::WriteSyncRecord(saveFolder, record, ""));
        // The object is held while the deletion runs and until the sync record has been read
        // again.
        ZelPtr<CloudFileMan> cloud = CreateService<CloudFileMan>(CLSID_CloudFileMan);
        ASSERT_TRUE(cloud);
        const PooledAnswer deleted = Pooled([](const ZelPtr<FrontEndCallback>& cb) { return DeleteCloudSave(cb); });
        EXPECT_EQ(deleted.result, Pool::kResultSucceeded);
        const CloudSaveBlob::SyncRecord after = CloudSaveBlob::ReadSyncRecord(saveFolder);
        EXPECT_EQ(after.serverVersion, 0u);
        EXPECT_EQ(after.contentHash, 0u);
        cloud.Reset();
        // Asks the service itself, as the cleared sync record speaks for the client's side alone.
        // The -1 is the answer an account without a save gets.
        EXPECT_EQ(Channel([](const ZelPtr<FrontEndCallback>& cb) { RequestCloudSaveVersion(cb); }), 1);
        ASSERT_TRUE(GetCloudFileReply(&reply));
        EXPECT_EQ(reply->resultCode, -1);
      },
      {&RegisterSaveServiceClasses});
}

TEST(LoopbackCloudFiles, AnAccountWhoseCloudSavingIsDisabledGetsStatusMinus999) {
  WithLoopback([&](LoopbackService&, const std::string&) {
    // dee comes from the fixtures, where cloudSaving is false, so this signs in to an existing
    // account instead of registering one.
    ASSERT_EQ(SignIn(false, Record("dee@example.org", "", "dee-password")).Valid, 1);
    ServerMan server;
    // Counts finished callbacks. Each Await below is given the count from before its request, 0
    // and then 1, so the first callback cannot be mistaken for the second.
    int runs = 0;
    server.RequestCloudSaveInfo([&] { ++runs; });
    ASSERT_TRUE(Await(runs, 0));
    // The request counts as succeeded even though cloud saving is off; the refusal is in the
    // reply's status, and a caller has to look at both.
    EXPECT_EQ(server.GetLastRequestResult(), ICloudSaveServer::kRequestSucceeded);
    EXPECT_EQ(server.GetCloudSaveReply().status, CloudSaveReply::kStatusDisabled);
    static const uint8_t blob[] = {1, 2, 3};
    server.UploadCloudSave(blob, sizeof blob, [&] { ++runs; });
    ASSERT_TRUE(Await(runs, 1));
    EXPECT_EQ(server.GetCloudSaveReply().status, CloudSaveReply::kStatusDisabled);
  });
}

}  // namespace
