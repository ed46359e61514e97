// The account and user requests over the scripted connection: what each request sends (method,
// endpoint, parameters in order, nothing secret in a URL), how each reply lands in the account
// record or the pool slot, and what the saved account file holds afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RequestWorld.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"

namespace {

using namespace RequestTest;
using Names = std::vector<std::string>;
using Pool = OnlineRequestHandler;

// The text is 36 characters in groups of 8, 4, 4, 4 and 12, the form the sign-in reply must carry.
// The malformed cases below derive from it by one character too many or one letter out of range.
// kOtherGuid differs from it in the first eight characters alone, so a request that confused the
// signed-in user with the user asked about would still fail an exact comparison.
constexpr const char* kGuid = "0123abcd-4567-89ef-0123-456789abcdef";
constexpr const char* kOtherGuid = "ffffeeee-4567-89ef-0123-456789abcdef";
// A text distinctive enough that finding it in the saved bytes can mean just one thing: the typed
// password was stored.
constexpr const char* kTypedPassword = "typed-secret-77";
// Stands in the Password field of a signed-in record. The sign-in reply delivers it as its last
// field, and it must outlast later changes of the user's details.
constexpr const char* kToken = "0123456789abcdef0123456789abcd";

// The record is value-initialised, so Guid, Phone, ExternalId and Valid stay zero unless a test
// fills them. Copying at most size - 1 bytes leaves the last byte zero, which keeps an overlong
// argument terminated. ResultCode starts at kNoAccountResult, so a 0 found there later must have
// been put there by a reply.
ServerAccountRecord Record(const char* email, const char* name, const char* password, uint8_t a1 = 0, uint8_t a2 = 0,
                           uint8_t a3 = 0) {
  ServerAccountRecord record{};
  std::strncpy(record.Email, email, sizeof record.Email - 1);
  std::strncpy(record.UserName, name, sizeof record.UserName - 1);
  std::strncpy(record.Password, password, sizeof record.Password - 1);
  record.Avatar[0] = a1;
  record.Avatar[1] = a2;
  record.Avatar[2] = a3;
  record.ResultCode = kNoAccountResult;
  return record;
}

// The channel's account signed in with kGuid, as a sign-in would leave it.
void SignedIn() {
  // Writes straight into the live account, with no request and no save. Tests rely on that: after
  // this call the saved account is still empty, so bytes found there come from the request under
  // test. Valid, Guid and ResultCode must follow the assignment, because the record it copies in
  // has them unset.
  ServerAccountRecord& account = GetChannelAccount();
  account = Record("me@example.org", "me", kToken, 1, 2, 3);
  account.Valid = 1;
  std::strcpy(account.Guid, kGuid);
  account.ResultCode = 0;
}

// The fields are code, GUID, e-mail and name, then phone, three avatars and token. The name ends
// in a zero byte instead of a separator, which is what lets a name such as a^b|c come through
// whole. The zero is added as a char because a zero inside the literal would end the C string
// there and lose the phone and all after it.
std::string SignInReply(const std::string& email, const std::string& name) {
  return std::string("0^") + kGuid + "^" + email + "^" + name + '\0' + "555-1234^4^5^6^" + kToken + "^";
}

// ---- What the requests send --------------------------------------------------------------------

struct SendCase {
  // One request and what must go out for it. The names are the complete list in order, while the
  // values are a sample, so a case can leave out a value that another case covers.
  const char* name;
  std::function<void()> start;
  const char* verb;
  const char* path;
  Names names;
  std::map<std::string, std::string> values;
};

TEST(AccountRequests, EveryRequestSendsItsParametersInOrderWithCredentialsOnlyInFormPosts) {
  // The new user and the sign-in run on an account without a GUID and send it empty, where the
  // others call SignedIn first. A new user sends just the avatars that are not 0: 0, 7, 0 gives
  // avatar2=7 alone. For user data, a null or empty value turns the request into a read, so kind 9
  // with "v" sends op set and with "" sends op get.
  const std::vector<SendCase> cases = {
      {"a new user with one avatar",
       [] { StartNewUser(Record("new@example.org", "newbie", kTypedPassword, 0, 7, 0), nullptr); },
       "POST", "/duzuz3/initUser.php",
       {"guid", "version", "app_version", "op", "avatar2", "email", "username", "phonenum", "password", "external_id"},
       {{"guid", ""}, {"version", "0"}, {"app_version", "50332648"}, {"op", "NewUser"}, {"avatar2", "7"},
        {"email", "new@example.org"}, {"username", "newbie"}, {"password", kTypedPassword}}},
      {"a sign-in without avatars sends no avatar parameter",
       [] { StartLogIn(Record("me@example.org", "", kTypedPassword), nullptr); },
       "POST", "/duzuz3/initUser.php",
       {"guid", "version", "app_version", "op", "email", "username", "phonenum", "password", "external_id"},
       {{"op", "LogIn"}, {"email", "me@example.org"}, {"password", kTypedPassword}}},
      {"a look-up by e-mail",
       [] { SignedIn(); FindUserGuid(kCredentialEmail, "you@example.org", nullptr); },
       "POST", "/duzuz3/GetUser.php", {"op", "CredentialsType", "CredentialsValue", "guid"},
       {{"op", "get_guid"}, {"CredentialsType", "email"}, {"CredentialsValue", "you@example.org"}, {"guid", kGuid}}},
      {"a look-up by name", [] { SignedIn(); FindUserGuid(kCredentialName, "you", nullptr); },
       "GET", "/duzuz3/GetUser.php", {"op", "CredentialsType", "CredentialsValue", "guid"},
       {{"CredentialsType", "name"}, {"CredentialsValue", "you"}}},
      {"a look-up by any", [] { SignedIn(); FindUserGuidByAny("you", nullptr); },
       "POST", "/duzuz3/GetUser.php", {"op", "CredentialsType", "CredentialsValue", "guid"},
       {{"CredentialsType", "any"}}},
      {"an avatar", [] { SignedIn(); RequestUserAvatar(kOtherGuid, nullptr); },
       "GET", "/duzuz3/GetUser.php", {"op", "guid"}, {{"op", "get_avatar"}, {"guid", kOtherGuid}}},
      {"set an e-mail", [] { SignedIn(); RequestUserData(kCredentialEmail, "new@example.org", nullptr); },
       "POST", "/duzuz3/GetUser.php", {"DataValue", "op", "DataName", "guid"},
       {{"DataValue", "new@example.org"}, {"op", "set"}, {"DataName", "email"}, {"guid", kGuid}}},
      {"set a name", [] { SignedIn(); RequestUserData(kCredentialName, "newname", nullptr); },
       "GET", "/duzuz3/GetUser.php", {"DataValue", "op", "DataName", "guid"}, {{"DataName", "name"}}},
      {"set a detail of another kind", [] { SignedIn(); RequestUserData(9, "v", nullptr); },
       "GET", "/duzuz3/GetUser.php", {"DataValue", "op", "guid"}, {{"op", "set"}}},
      {"get the phone", [] { SignedIn(); RequestUserData(kCredentialPhone, nullptr, nullptr); },
       "GET", "/duzuz3/GetUser.php", {"op", "DataName", "guid"}, {{"op", "get"}, {"DataName", "phone"}}},
      {"get all", [] { SignedIn(); RequestUserData(kCredentialAll, nullptr, nullptr); },
       "GET", "/duzuz3/GetUser.php", {"op", "guid"}, {{"op", "get_all"}}},
      {"get a detail of another kind", [] { SignedIn(); RequestUserData(9, "", nullptr); },
       "GET", "/duzuz3/GetUser.php", {"op", "guid"}, {{"op", "get"}}},
      {"set_all with a new password sends the current one",
       [] {
         SignedIn();
         // Unlike a new user, set_all also sends an avatar that is 0, so 0, 0, 9 goes out as three
         // parameters. The current password travels as oldpwd because a new one is given; the next
         // case passes the same current password with an empty new one and expects no oldpwd at
         // all.
         RequestUserData(Record("me@example.org", "me", "brand-new-pw", 0, 0, 9), "current-pw", nullptr);
       },
       "POST", "/duzuz3/GetUser.php",
       {"email", "name", "phone", "pwd", "oldpwd", "avatar1", "avatar2", "avatar3", "op", "guid"},
       {{"pwd", "brand-new-pw"}, {"oldpwd", "current-pw"}, {"avatar1", "0"}, {"avatar2", "0"}, {"avatar3", "9"},
        {"op", "set_all"}, {"guid", kGuid}}},
      {"set_all without a new password sends it empty and no current one",
       [] { SignedIn(); RequestUserData(Record("me@example.org", "me", "", 1, 2, 3), "current-pw", nullptr); },
       "POST", "/duzuz3/GetUser.php", {"email", "name", "phone", "pwd", "avatar1", "avatar2", "avatar3", "op", "guid"},
       {{"pwd", ""}, {"avatar1", "1"}}},
      {"the confirmation code", [] { SignedIn(); RequestPasswordReset(0, "me@example.org", nullptr); },
       "POST", "/duzuz3/initUser.php", {"op", "email", "guid", "version", "lang"},
       {{"op", "ConfCode"}, {"email", "me@example.org"}, {"guid", kGuid}, {"version", "0"}, {"lang", "English"}}},
      {"the reset", [] { SignedIn(); RequestPasswordReset(1, "ABCDEFGHJKLMNPQR", nullptr); },
       "POST", "/duzuz3/initUser.php", {"op", "ConfCode", "guid", "version", "lang"},
       {{"op", "ResetPwd"}, {"ConfCode", "ABCDEFGHJKLMNPQR"}}},
      {"the game check", [] { SignedIn(); StartCheckGames(); },
       "GET", "/duzuz3/checkGames.php", {"guid"}, {{"guid", kGuid}}},
  };
  // Each case runs in a WithRequests of its own, so the attempt count below is that of the one
  // request the case starts.
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      // The reply is a code of 0 and an empty field. Its meaning does not matter here, but the
      // request needs an answer ready before the update that sends it.
      w.connector.SetDefault(ScriptedReply::Text(Enciphered("0^")));
      c.start();
      // Starting a request fills a slot; the update is what sends it.
      w.Update();
      // This must stop the case on failure, since Last() below needs a request to have gone out.
      ASSERT_EQ(w.connector.AttemptCount(), 1u);
      const SentRequest sent = w.Last();
      EXPECT_EQ(sent.verb, c.verb);
      EXPECT_EQ(sent.path, c.path);
      EXPECT_TRUE(sent.enciphered);
      // Comparing whole lists catches a parameter that is missing, extra or out of place, which
      // the look-ups by name on the next line would not.
      EXPECT_EQ(sent.Names(), c.names);
      for (const auto& [name, value] : c.values) EXPECT_EQ(sent.Value(name), value) << name;
      // A form POST carries nothing in its URL.
      if (sent.verb == "POST") {
        EXPECT_FALSE(sent.queryInUrl) << sent.url;
      }
    });
  }
}

TEST(AccountRequests, ASignInSendsTheCoinsOfTheSaveGameOnlyWhenThereIsOne) {
  // Without the game's save data there is no balance to report.
  WithRequests([](World& w) {
    StartLogIn(Record("me@example.org", "", kTypedPassword), nullptr);
    w.Update();
    EXPECT_FALSE(w.Last().Has("coins"));
  });
  WithRequests(
      [](World& w) {
        SaveData::RegisterContainerClasses();
        // Declared in the body so that it outlives both requests made below.
        CommonGameData data;
        data.ResetSaveData();
        ASSERT_NE(data.ReadSaveGameData(), nullptr);
        data.ReadSaveGameData()->SetCoins(4321);
        // A refusal ends the sign-in with nobody signed in, which leaves the slot ready for the
        // new user started further down.
        w.connector.SetDefault(ScriptedReply::Text(Enciphered("-3^")));
        StartLogIn(Record("me@example.org", "", kTypedPassword), nullptr);
        w.Update();
        const SentRequest sent = w.Last();
        EXPECT_EQ(sent.Value("coins"), "4321");
        // Index 4 puts the coins right behind guid, version, app_version and op, ahead of the
        // avatars and credentials.
        EXPECT_EQ(sent.Names()[4], "coins");
        // A new account reports none.
        w.Update(5);
        // The new user takes the same slot as the sign-in before it. Without the five updates that
        // let the first one finish, this start would be turned down and return false.
        ASSERT_TRUE(StartNewUser(Record("new@example.org", "new", kTypedPassword), nullptr));
        w.Update();
        EXPECT_EQ(w.Last().Value("op"), "NewUser");
        EXPECT_FALSE(w.Last().Has("coins"));
      },
      {&RegisterDataClasses});
}

TEST(AccountRequests, TheAppVersionIsTheBundleVersionTimesAThousandOrTheFlag) {
  // The flag 0x3000000 is 50331648. Version 1.0 gives 1000, and the two joined give 50332648, the
  // app_version expected in the table of requests above.
  EXPECT_EQ(MakeAppVersionNumber("1.0"), 50332648);
  EXPECT_EQ(MakeAppVersionNumber("1.5"), 1500 | 0x3000000);
  EXPECT_EQ(MakeAppVersionNumber("2.31"), 2310 | 0x3000000);
  // Text without a usable version counts as 0, so empty, null and negative input all leave the
  // bare flag.
  EXPECT_EQ(MakeAppVersionNumber(""), 0x3000000);
  EXPECT_EQ(MakeAppVersionNumber(nullptr), 0x3000000);
  EXPECT_EQ(MakeAppVersionNumber("-4"), 0x3000000);
  // The product is capped at 16777215, which is 0xFFFFFF, the 24 bits below the flag. A huge
  // version therefore fills those bits and cannot spill into the flag's own.
  EXPECT_EQ(MakeAppVersionNumber("1e30"), 16777215 | 0x3000000);
}

// ---- The sign-in reply -------------------------------------------------------------------------

struct SignInCase {
  // One reply and the account it must leave. The phone also steers the password check: a valid
  // case with an empty phone had its reply end early, so no token is expected in it.
  const char* name;
  std::string reply;  // "" : an empty reply
  bool valid;
  int32_t resultCode;
  std::string guid, email, userName, phone;
  uint8_t avatars[3];
  bool saved;
};

TEST(AccountRequests, ASignInReplyIsASignInOnlyWithAWellFormedGuidAndEveryFieldIsCutToItsRecordField) {
  // Longer than the 255 characters the record's e-mail keeps. Reading must still go on behind the
  // full 300, or the name and phone would come out of the e-mail's tail.
  const std::string longEmail(300, 'e');
  // The GUID alone decides whether a reply signs in. A reply that stops after the e-mail is still
  // a sign-in with the later fields empty, while a code of 0 with a short, long or non-hexadecimal
  // GUID is none, although its ResultCode reads 0. Callers therefore cannot take ResultCode 0 as
  // proof. A reply that signs nobody in keeps the typed e-mail, and an empty one leaves
  // kNoAccountResult.
  const std::vector<SignInCase> cases = {
      {"a whole reply", SignInReply("me@example.org", "me"), true, 0, kGuid, "me@example.org", "me", "555-1234",
       {4, 5, 6}, true},
      {"a user name holding separators is read to its zero byte", SignInReply("me@example.org", "a^b|c"), true, 0,
       kGuid, "me@example.org", "a^b|c", "555-1234", {4, 5, 6}, true},
      {"a 300-byte e-mail is cut to 255 and the next fields still read", SignInReply(longEmail, "me"), true, 0, kGuid,
       longEmail.substr(0, 255), "me", "555-1234", {4, 5, 6}, true},
      {"a reply ending after the e-mail", std::string("0^") + kGuid + "^me@example.org", true, 0, kGuid,
       "me@example.org", "", "", {0, 0, 0}, true},
      {"no such user", "-1", false, -1, "", "typed@example.org", "", "", {0, 0, 0}, false},
      {"a wrong password", "-2^", false, -2, "", "typed@example.org", "", "", {0, 0, 0}, false},
      {"the e-mail is registered", "-3^", false, -3, "", "typed@example.org", "", "", {0, 0, 0}, false},
      {"the user name is taken", "-5^", false, -5, "", "typed@example.org", "", "", {0, 0, 0}, false},
      {"only a code of 0 signs nobody in", "0", false, 0, "", "typed@example.org", "", "", {0, 0, 0}, false},
      {"a code and an empty GUID", "0^", false, 0, "", "typed@example.org", "", "", {0, 0, 0}, false},
      {"a code and a short GUID", "0^0123abcd-4567^x@y.z^n", false, 0, "", "typed@example.org", "", "", {0, 0, 0},
       false},
      {"a GUID of 37 characters", std::string("0^") + kGuid + "0^x@y.z^n", false, 0, "", "typed@example.org", "", "",
       {0, 0, 0}, false},
      {"a GUID with another character", "0^0123abcd-4567-89ef-0123-456789abcdeg^x", false, 0, "",
       "typed@example.org", "", "", {0, 0, 0}, false},
      {"an empty reply", "", false, kNoAccountResult, "", "typed@example.org", "", "", {0, 0, 0}, false},
  };
  for (const SignInCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      Counter done;
      ASSERT_TRUE(StartLogIn(Record("typed@example.org", "", kTypedPassword), done.Callback()));
      w.UntilCallback();
      EXPECT_EQ(done.runs, 1);
      // The slot reports success for refusals and empty replies too: it says that a reply arrived,
      // and whether the user is signed in must be read from the account record.
      EXPECT_EQ(g_pOnlineRequestHandler->GetResult(GetSignInSlot()), Pool::kResultSucceeded);
      ServerAccountRecord account{};
      // The return value is the record's validity. The copy is filled even when it returns false,
      // which is how the refusal code and the typed e-mail can be checked below.
      EXPECT_EQ(GetAccountRecord(account), c.valid);
      EXPECT_EQ(account.ResultCode, c.resultCode);
      EXPECT_EQ(std::string(account.Guid), c.guid);
      EXPECT_EQ(std::string(account.Email), c.email);
      EXPECT_EQ(std::string(account.UserName), c.userName);
      EXPECT_EQ(std::string(account.Phone), c.phone);
      EXPECT_EQ(account.Avatar[0], c.avatars[0]);
      EXPECT_EQ(account.Avatar[1], c.avatars[1]);
      EXPECT_EQ(account.Avatar[2], c.avatars[2]);
      // The record never holds the typed password; a signed-in one holds the token.
      EXPECT_EQ(std::string(account.Password), c.valid && !c.phone.empty() ? kToken : "");
      const std::string saved = w.SavedAccountBytes();
      // A reply that does not sign in must leave nothing on disk.
      EXPECT_EQ(!saved.empty(), c.saved);
      if (c.saved) {
        ASSERT_EQ(saved.size(), kAccountRecordBytes);
        // The saved account is the record's bytes as they stand, so one comparison covers every
        // field, the unused tails of the text fields included.
        EXPECT_EQ(std::memcmp(saved.data(), &account, kAccountRecordBytes), 0);
        // A std::string search runs on past zero bytes, so it would also find the password behind
        // the end of a shorter text.
        EXPECT_EQ(saved.find(kTypedPassword), std::string::npos);
      }
    });
  }
}

TEST(AccountRequests, TheSignInSlotIsReservedOnceAndTakesOneSignInAtATime) {
  WithRequests([](World& w) {
    const int32_t signIn = GetSignInSlot(), gameCheck = GetGameCheckSlot();
    ASSERT_GE(signIn, 0);
    ASSERT_GE(gameCheck, 0);
    EXPECT_NE(signIn, gameCheck);
    // A second initialisation must keep the slots already reserved instead of taking two more from
    // the pool.
    InitAccountRequests();
    EXPECT_EQ(GetSignInSlot(), signIn);
    EXPECT_EQ(GetGameCheckSlot(), gameCheck);
    // With its reply held back the first sign-in cannot finish, so its slot stays taken for the
    // whole test.
    w.connector.SetDefault(ScriptedReply::Withheld());
    EXPECT_TRUE(StartNewUser(Record("a@example.org", "a", kTypedPassword), nullptr));
    // A second sign-in while the first has not gone out changes nothing of it.
    EXPECT_FALSE(StartLogIn(Record("b@example.org", "b", "other-password"), nullptr));
    EXPECT_STREQ(GetChannelAccount().Email, "a@example.org");
    w.Update();
    EXPECT_EQ(w.connector.AttemptCount(), 1u);
    // The typed password went out and is held nowhere but the request.
    EXPECT_EQ(w.Last().Value("password"), kTypedPassword);
    EXPECT_EQ(w.Last().Value("email"), "a@example.org");
    EXPECT_STREQ(GetChannelAccount().Password, "");
  });
}

TEST(AccountRequests, TheGameCheckIsNotSentWithoutAGuidAndEndsWithResultTwo) {
  WithRequests([](World& w) {
    // The start returns true although the account has no GUID: it tells that the slot was taken.
    // The lack shows later, as a failed result with nothing sent.
    ASSERT_TRUE(StartCheckGames());
    for (int i = 0; i < 5; ++i) w.Update();
    EXPECT_EQ(w.connector.AttemptCount(), 0u);
    EXPECT_EQ(g_pOnlineRequestHandler->GetResult(GetGameCheckSlot()), Pool::kResultFailed);
    // The slot stays reserved for the next check.
    SignedIn();
    // The text follows no reply format and the check still succeeds, so the slot's result does not
    // depend on what the reply says.
    w.connector.Queue(ScriptedReply::Text(Enciphered("anything")));
    ASSERT_TRUE(StartCheckGames());
    for (int i = 0; i < 5; ++i) w.Update();
    EXPECT_EQ(w.connector.AttemptCount(), 1u);
    EXPECT_EQ(g_pOnlineRequestHandler->GetResult(GetGameCheckSlot()), Pool::kResultSucceeded);
  });
}

// ---- The one-shot replies ----------------------------------------------------------------------

struct SlotCase {
  // One reply to a one-shot request, and the code, text and value its slot must show when the
  // callback runs. The start returns the slot's index.
  const char* name;
  std::function<int32_t(const ZelPtr<FrontEndCallback>&)> start;
  std::string reply;
  int32_t replyCode;
  std::string text;
  float value;
};

TEST(AccountRequests, EachOneShotReplyLeavesItsCodeTextAndValueInTheSlot) {
  auto find = [](const ZelPtr<FrontEndCallback>& cb) { return FindUserGuid(kCredentialName, "you", cb); };
  auto avatar = [](const ZelPtr<FrontEndCallback>& cb) { return RequestUserAvatar(kOtherGuid, cb); };
  auto getName = [](const ZelPtr<FrontEndCallback>& cb) { return RequestUserData(kCredentialName, nullptr, cb); };
  auto code = [](const ZelPtr<FrontEndCallback>& cb) { return RequestPasswordReset(0, "me@example.org", cb); };
  auto reset = [](const ZelPtr<FrontEndCallback>& cb) { return RequestPasswordReset(1, "ABCDEFGHJKLMNPQR", cb); };
  // Each kind of request reads its reply in its own way. A found GUID needs no closing separator,
  // but user data does: 0^abc^ gives abc, while 0^x gives no text. An avatar lands in the value
  // and leaves the code at kNoAccountResult, so callers cannot judge it by the code. Refused user
  // data repeats its code in the value, -6 as -6.0. The value 197121 is below 2^24, so a float
  // holds it exactly and EXPECT_EQ is fair.
  const std::vector<SlotCase> cases = {
      {"a GUID found", find, std::string("0^") + kOtherGuid, 0, kOtherGuid, 1.0f},
      {"nobody found", find, "-1^", -1, "", 1.0f},
      {"blocked", find, "-2^", -2, "", 1.0f},
      {"a look-up's empty reply", find, "", kNoAccountResult, "", 1.0f},
      {"an avatar: the value, the code stays -99", avatar, "0^197121", kNoAccountResult, "", 197121.0f},
      {"no avatar: the value stays", avatar, "-1^5", kNoAccountResult, "", 0.0f},
      {"user data of code 0, a separator and one byte: no text", getName, "0^x", 0, "", 0.0f},
      {"user data of code 0 with a closed field", getName, "0^abc^", 0, "abc", 0.0f},
      {"user data refused", getName, "-6^abc^", -6, "", -6.0f},
      {"user data's empty reply", getName, "", kNoAccountResult, "", 1.0f},
      {"a code sent: the masked address", code, "0^m***@example.org^", 0, "m***@example.org", 0.0f},
      {"a malformed address", code, "-1^", -1, "", 0.0f},
      {"a reset", reset, "0", 0, "", 1.0f},
      {"a wrong code", reset, "-2", -2, "", 1.0f},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedIn();
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      Pool& pool = *g_pOnlineRequestHandler;
      int32_t seenCode = 0;
      std::string seenText;
      // No case expects -1, so a callback that never read the slot would fail on the value even
      // where code 0 and an empty text are expected.
      float seenValue = -1.0f;
      int32_t slot = -1;
      // Reads the slot from inside the callback, the moment at which a real caller would. The
      // lambda captures the slot by reference because its index is not known until the start
      // returns, after the reader has been built.
      struct Reader {
        std::function<void()> read;
        void Done() { read(); }
      } reader{[&] {
        seenCode = pool.GetReplyCode(slot);
        seenText = pool.GetText(slot);
        seenValue = pool.GetValue(slot);
      }};
      slot = c.start(GenericCallback::ZeroParam<Reader>::Make(&Reader::Done, &reader));
      ASSERT_GE(slot, 0);
      // The callback points at the reader on this stack frame, so it has to run before the body
      // returns.
      w.UntilCallback();
      EXPECT_EQ(seenCode, c.replyCode);
      EXPECT_EQ(seenText, c.text);
      EXPECT_EQ(seenValue, c.value);
    });
  }
}

// ---- User data: what the account takes, and what is wiped ------------------------------------

TEST(AccountRequests, ASetAllSlotHoldsNoPasswordOnceBuiltAndItsSuccessTakesTheDetailsButNoPassword) {
  WithRequests([](World& w) {
    SignedIn();
    w.connector.Queue(ScriptedReply::Text(Enciphered("0^")));
    Counter done;
    ServerAccountRecord changed = Record("changed@example.org", "changed", "brand-new-pw", 7, 8, 9);
    // Record leaves these two fields empty. Filled by hand, they show that success takes the phone
    // and passes over the external id.
    std::strcpy(changed.Phone, "999");
    std::strcpy(changed.ExternalId, "ext");
    const int32_t slot = RequestUserData(changed, "current-pw", done.Callback());
    ASSERT_GE(slot, 0);
    w.Update();
    ASSERT_EQ(w.connector.AttemptCount(), 1u);
    const char* text = g_pOnlineRequestHandler->GetText(slot);
    // Every byte is checked, because a comparison as text would stop at the first zero and miss a
    // password lying behind it. The wipe happens as the request is built, yet the details must
    // still reach the account when the reply comes.
    for (int32_t i = 0; i < Pool::kTextSize; ++i) ASSERT_EQ(text[i], 0) << "byte " << i;
    w.UntilCallback();
    EXPECT_EQ(done.runs, 1);
    const ServerAccountRecord& account = GetChannelAccount();
    EXPECT_STREQ(account.Email, "changed@example.org");
    EXPECT_STREQ(account.UserName, "changed");
    EXPECT_STREQ(account.Phone, "999");
    EXPECT_EQ(account.Avatar[0], 7);
    EXPECT_EQ(account.Avatar[2], 9);
    // The token and the external id stay.
    EXPECT_STREQ(account.Password, kToken);
    EXPECT_STREQ(account.ExternalId, "");
    const std::string saved = w.SavedAccountBytes();
    ASSERT_EQ(saved.size(), kAccountRecordBytes);
    EXPECT_EQ(saved.find("brand-new-pw"), std::string::npos);
    EXPECT_EQ(saved.find("current-pw"), std::string::npos);
  });
}

TEST(AccountRequests, ASetAllNeverBuiltLeavesNoPasswordInThePoolOnceTheNextRequestStarts) {
  WithRequests([](World& w) {
    SignedIn();
    // Offline: the slot ends without its request ever being built.
    ScriptedReachability offline;
    offline.Report(false);
    Counter done;
    ASSERT_GE(RequestUserData(Record("me@example.org", "me", "brand-new-pw"), "current-pw", done.Callback()), 0);
    // The callback comes even though nothing was sent, so a caller waiting on it is not left
    // hanging while offline.
    w.UntilCallback();
    EXPECT_EQ(done.runs, 1);
    EXPECT_EQ(w.connector.AttemptCount(), 0u);
    // A sign-in that never went out either: its password is not sent later by anything.
    ASSERT_TRUE(StartLogIn(Record("me@example.org", "", kTypedPassword), done.Callback()));
    w.UntilCallback();
    EXPECT_EQ(done.runs, 2);
    // This start is part of the check: passwords of requests that were never built have to be gone
    // once another request begins, and the pool is searched after that.
    ASSERT_GE(FindUserGuid(kCredentialName, "you", nullptr), 0);
    for (int32_t slot = 0; slot < Pool::kSlotCount; ++slot) {
      // The length is given so that the whole buffer is searched, zero bytes included. All slots
      // are looked at, since the new request need not sit where the set_all did.
      const std::string text(g_pOnlineRequestHandler->GetText(slot), Pool::kTextSize);
      EXPECT_EQ(text.find("brand-new-pw"), std::string::npos) << "slot " << slot;
    }
  });
}

// One detail to set and the account afterwards. A null value makes the request a read.
struct UserDataCase {
  const char* name;
  int32_t kind;
  const char* value;
  std::string reply;
  std::string email, userName, phone, externalId;
  bool saved;
};

TEST(AccountRequests, ASetDetailTakesTheSentValueIntoTheAccountOnlyWhenTheServerAgrees) {
  // Must outlive the table, which keeps a plain pointer to its characters.
  const std::string longName(200, 'n');
  // The account takes the value that was sent, not the one in the reply: a bare 0^ is enough to
  // store the name. Each value is cut to its field, so 200 letters become 124 and a phone of 20
  // digits becomes 15. A refusal or a read leaves the account as SignedIn made it.
  const std::vector<UserDataCase> cases = {
      {"an e-mail", kCredentialEmail, "new@example.org", "0^new@example.org^", "new@example.org", "me", "", "", true},
      {"a name", kCredentialName, "renamed", "0^renamed^", "me@example.org", "renamed", "", "", true},
      {"a long name is cut to 124", kCredentialName, longName.c_str(), "0^", "me@example.org", longName.substr(0, 124),
       "", "", true},
      {"a phone", kCredentialPhone, "12345678901234567890", "0^", "me@example.org", "me", "123456789012345", "", true},
      {"an external id", kCredentialExternalId, "ext-1", "0^", "me@example.org", "me", "", "ext-1", true},
      {"refused", kCredentialName, "taken", "-5^", "me@example.org", "me", "", "", false},
      {"a read takes nothing", kCredentialName, nullptr, "0^someone^", "me@example.org", "me", "", "", false},
  };
  for (const UserDataCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedIn();
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      Counter done;
      ASSERT_GE(RequestUserData(c.kind, c.value, done.Callback()), 0);
      w.UntilCallback();
      const ServerAccountRecord& account = GetChannelAccount();
      EXPECT_EQ(std::string(account.Email), c.email);
      EXPECT_EQ(std::string(account.UserName), c.userName);
      EXPECT_EQ(std::string(account.Phone), c.phone);
      EXPECT_EQ(std::string(account.ExternalId), c.externalId);
      // A save happens exactly when the account changed, so neither the refusal nor the read
      // writes anything.
      EXPECT_EQ(!w.SavedAccountBytes().empty(), c.saved);
    });
  }
}

TEST(AccountRequests, AFullPoolSendsNothingAndAnswersMinusOne) {
  WithRequests([](World& w) {
    SignedIn();
    // Replies held back keep every started request in its slot, which is what lets the loop below
    // fill the pool and end on a negative answer.
    w.connector.SetDefault(ScriptedReply::Withheld());
    int32_t made = 0;
    while (FindUserGuid(kCredentialName, "you", nullptr) >= 0) ++made;
    // Two slots belong to the account.
    EXPECT_EQ(made, Pool::kSlotCount - 2);
    // Requests of the other kinds get the same answer instead of pushing out a slot in use, so
    // callers must check for a negative index.
    EXPECT_EQ(RequestUserData(Record("a@example.org", "a", "pw-pw-pw-pw"), "old", nullptr), -1);
    EXPECT_EQ(RequestPasswordReset(0, "a@example.org", nullptr), -1);
    EXPECT_EQ(RequestUserAvatar(kOtherGuid, nullptr), -1);
  });
}

}  // namespace
