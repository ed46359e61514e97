// The account endpoints in process: sign-up checks and codes, sign-in by e-mail or name with a
// password or a token, the live-token rule, the password reset with its codes, limits and
// lockout, the user look-ups and details, and what never reaches a log, the request list or
// the database.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Support/TempFolder.h"
#include "WebService/AccountEndpoints.h"
#include "WebService/WebPasswords.h"
#include "WebServiceTestKit.h"

namespace {

using namespace WebService;
using WebServiceTest::Params;
using WebServiceTest::Service;

constexpr int64_t kMinuteMs = 60 * 1000;
// Built from a count and a character, because the literal "\0" would convert to an empty string.
// Sign-in replies hold this byte between the name and the phone number.
const std::string kZero(1, '\0');

// What a successful sign-in answered: the GUID and the token, read from their places.
struct SignedIn {
  std::string guid;
  std::string token;
};

// The GUID and token of a sign-in reply, when it has the shape "0^GUID^..." NUL "...^TOKEN^".
bool ReadSignIn(const std::string& reply, SignedIn& out) {
  // The shortest accepted reply is 70 bytes: "0^", 36 of GUID, "^", 30 of token, "^". The token is
  // counted from the end, because the fields between vary in length: in a reply of 70 bytes it
  // starts at 39 and the last "^" is at 69. The length check also keeps the subtraction below from
  // wrapping. On false, out is left as it was.
  if (reply.rfind("0^", 0) != 0 || reply.size() < 2 + 36 + 1 + 30 + 1 || reply.back() != '^') return false;
  out.guid = reply.substr(2, 36);
  out.token = reply.substr(reply.size() - 31, 30);
  return true;
}

// Accepts the 36-character form with dashes at 8, 13, 18 and 23 and lower-case hexadecimal digits
// elsewhere; an upper-case GUID is refused.
bool IsGuidText(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : std::string_view("0123456789abcdef").find(text[i]) == std::string_view::npos)
      return false;
  }
  return true;
}

// The service under test together with the requests a client would send it. The helpers return the
// reply text, so a test can compare whole answers, and share the one store, mailbox and clock of
// the service. Since the clock stands still, a code's age or a lockout's length is exactly what a
// test has added with AdvanceClock.
struct Accounts : Service {
  explicit Accounts(const std::string& path = ":memory:") : Service(true, path) {
    // The server's clock stands still unless a test moves it.
    core->SetClockSource([] { return int64_t{1700000000000}; });
  }
  std::string NewUser(const std::string& email, const std::string& name, const std::string& password,
                      Params extra = {}) {
    // The complete sign-up form, with empty text for the fields a test does not care about.
    Params params = {{"guid", ""},     {"version", "3"},    {"app_version", "50332648"}, {"op", "NewUser"},
                     {"email", email}, {"username", name}, {"phonenum", ""},          {"password", password},
                     {"external_id", ""}};
    // An extra field replaces the one of the same name in its place, and is appended when the form
    // has none. With {"phonenum", "5551234"} the empty phone number is overwritten, while
    // {"avatar1", "3"} is added at the end. This keeps a field from being sent twice.
    for (auto& [n, v] : extra) {
      bool replaced = false;
      for (auto& p : params)
        if (p.first == n) p.second = v, replaced = true;
      if (!replaced) params.push_back({n, v});
    }
    return Call("initUser.php", params);
  }
  // For tests where the sign-up is only preparation. A refusal is recorded as a failure, but the
  // test goes on with an empty GUID and token.
  SignedIn Register(const std::string& email, const std::string& name, const std::string& password,
                    Params extra = {}) {
    SignedIn s;
    EXPECT_TRUE(ReadSignIn(NewUser(email, name, password, std::move(extra)), s)) << email;
    return s;
  }
  // The secret travels in the "password" field whether it is a password or a token, so the server
  // has to tell them apart.
  std::string LogIn(const std::string& email, const std::string& name, const std::string& secret,
                    Params extra = {}) {
    Params params = {{"guid", ""}, {"version", "3"}, {"app_version", "50332648"}, {"op", "LogIn"}};
    // Unlike NewUser, the extra fields are inserted ahead of the e-mail and not merged: an extra
    // that repeats a name of the form would be sent twice.
    params.insert(params.end(), extra.begin(), extra.end());
    params.insert(params.end(), {{"email", email}, {"username", name}, {"phonenum", ""}, {"password", secret},
                                 {"external_id", ""}});
    return Call("initUser.php", params);
  }
  // The device goes out in the "guid" field, where other requests carry the account's GUID. The
  // code is bound to this text, so Reset must be called with the same one.
  std::string AskCode(const std::string& email, const std::string& device) {
    return Call("initUser.php",
                {{"op", "ConfCode"}, {"email", email}, {"guid", device}, {"version", "3"}, {"lang", "English"}});
  }
  std::string Reset(const std::string& code, const std::string& device) {
    return Call("initUser.php",
                {{"op", "ResetPwd"}, {"ConfCode", code}, {"guid", device}, {"version", "3"}, {"lang", "English"}});
  }
  std::string User(const Params& params) { return Call("GetUser.php", params); }
  // Returned by value, so a test holds a snapshot: mail sent later shows up only in a new call.
  std::vector<Mail> Mailbox() { return core->GetOutbox().Contents(); }
  // The text after "label: " on the first line of the newest mail.
  std::string LastMailed(const std::string& label) {
    const std::vector<Mail> mail = Mailbox();
    // Without mail, or without the label in it, the result is empty. The tests compare the length
    // with 16 or 12 first, so a missing mail fails there and not in a later step.
    if (mail.empty()) return std::string();
    const std::string& body = mail.back().body;
    const size_t at = body.find(label + ": ");
    if (at == std::string::npos) return std::string();
    // Two more for the colon and the space: for "New password: " at 0 the label has 12 characters
    // and the text starts at 14. When no line end follows, the count becomes huge and substr cuts
    // it at the end of the body.
    const size_t start = at + label.size() + 2;
    return body.substr(start, body.find('\n', start) - start);
  }
};

WEB_SERVICE_BACKEND_SUITE(AccountEndpointsTest);

TEST_P(AccountEndpointsTest, NewUserAnswersTheAccountWithAFreshGuidAndTokenOrTheCodeOfTheRefusedField) {
  Accounts service;
  const std::string reply = service.NewUser("alice@example.com", "alice", "password1",
                                            {{"phonenum", "5551234"}, {"avatar1", "3"}, {"avatar3", "7"}});
  SignedIn alice;
  ASSERT_TRUE(ReadSignIn(reply, alice)) << reply;
  EXPECT_TRUE(IsGuidText(alice.guid)) << alice.guid;
  EXPECT_EQ(alice.token.find_first_not_of("0123456789abcdef"), std::string::npos) << alice.token;
  // The whole reply, byte for byte. The phone number comes after the NUL byte, and avatar2, which
  // was not sent, is answered as 0.
  EXPECT_EQ(reply, "0^" + alice.guid + "^alice@example.com^alice" + kZero + "5551234^3^0^7^" + alice.token + "^");
  // A second account must not get the first one's GUID.
  EXPECT_NE(service.Register("bob@example.com", "bob", "password2").guid, alice.guid);

  // One byte over the limit; the name of 124 bytes further down is accepted.
  const std::string longName(125, 'n');
  const std::string longEmail = std::string(244, 'e') + "@example.com";  // 256 bytes
  // -6^ refuses a field for its form, -3^ an e-mail already registered and -5^ a user name already
  // taken. Where both e-mail and name are taken the e-mail's code is answered, which the row with
  // alice's address and bob's name pins down.
  const struct {
    const char* label;
    std::string email, name, password;
    Params extra;
    const char* reply;
  } cases[] = {
      {"e-mail without @", "alice.example.com", "carol", "password1", {}, "-6^"},
      {"e-mail of 256 bytes", longEmail, "carol", "password1", {}, "-6^"},
      {"e-mail with nothing before @", "@example.com", "carol", "password1", {}, "-6^"},
      {"e-mail with nothing after @", "carol@", "carol", "password1", {}, "-6^"},
      {"e-mail with a control character", "car\nol@example.com", "carol", "password1", {}, "-6^"},
      {"user name with DEL", "carol@example.com", "ca\x7frol", "password1", {}, "-6^"},
      {"empty user name", "carol@example.com", "", "password1", {}, "-6^"},
      {"user name of 125 bytes", "carol@example.com", longName, "password1", {}, "-6^"},
      {"user name with ^", "carol@example.com", "ca^rol", "password1", {}, "-6^"},
      {"user name with |", "carol@example.com", "ca|rol", "password1", {}, "-6^"},
      {"user name with a comma", "carol@example.com", "carol,bob", "password1", {}, "-6^"},
      {"user name with a control character", "carol@example.com", "ca\trol", "password1", {}, "-6^"},
      {"password of 7 characters", "carol@example.com", "carol", "passwor", {}, "-6^"},
      {"avatar over 255", "carol@example.com", "carol", "password1", {{"avatar2", "256"}}, "-6^"},
      {"phone of 16 bytes", "carol@example.com", "carol", "password1", {{"phonenum", "1234567890123456"}}, "-6^"},
      {"registered e-mail, other case", "ALICE@example.com", "carol", "password1", {}, "-3^"},
      {"registered e-mail before a taken name", "alice@example.com", "bob", "password1", {}, "-3^"},
      {"taken user name, other case", "carol@example.com", "Alice", "password1", {}, "-5^"},
  };
  // All rows run against one service, and most send the name carol. A row accepted by mistake
  // would register that name, and later rows would answer differently too; the count of accounts
  // at the end would also be off.
  for (const auto& c : cases) EXPECT_EQ(service.NewUser(c.email, c.name, c.password, c.extra), c.reply) << c.label;
  // Eight characters are enough; an e-mail of 255 bytes and a user name of 124 fit.
  EXPECT_TRUE(ReadSignIn(service.NewUser(std::string(243, 'e') + "@example.com", "erin", "password"), alice));
  // Eight characters of two bytes each are eight characters.
  EXPECT_TRUE(ReadSignIn(service.NewUser("dora@example.com", std::string(124, 'd'), "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"), alice));
  // Alice, bob, erin and the account with 124 times d as its name: the refused sign-ups have left
  // nothing in the store.
  EXPECT_EQ(service.storage->Counts().accounts, 4);
}

TEST_P(AccountEndpointsTest, LogInFindsTheAccountByEMailElseByNameAndTakesThePasswordOrALiveToken) {
  Accounts service;
  const SignedIn alice = service.Register("alice@example.com", "alice", "password1",
                                          {{"phonenum", "555"}, {"avatar2", "9"}, {"external_id", "ext-7"}});
  // The token in the expected text is taken from the reply itself, since it is new each time. The
  // GUID and the fields must be those of the sign-up, and the token must differ from the
  // sign-up's, so a sign-in that handed back the old token fails.
  const auto expected = [&](const std::string& reply) {
    SignedIn s;
    if (!ReadSignIn(reply, s)) return false;
    return reply == "0^" + alice.guid + "^alice@example.com^alice" + kZero + "555^0^9^0^" + s.token + "^" &&
           s.token != alice.token;
  };
  // -2^ means that the account was found but the secret was wrong, -1^ that neither the e-mail nor
  // the name led to an account. An unknown e-mail does not end the search: the row with a known
  // name beside it succeeds.
  const struct {
    const char* label;
    std::string email, name, secret;
    bool succeeds;
    const char* reply;
  } cases[] = {
      {"e-mail and password", "alice@example.com", "", "password1", true, ""},
      {"e-mail of other case", "Alice@Example.com", "", "password1", true, ""},
      {"name and password", "", "alice", "password1", true, ""},
      {"unknown e-mail, known name", "nobody@example.com", "alice", "password1", true, ""},
      {"e-mail and the sign-up token", "alice@example.com", "", alice.token, true, ""},
      {"wrong password", "alice@example.com", "", "password2", false, "-2^"},
      {"empty password", "alice@example.com", "", "", false, "-2^"},
      {"a token-like text that is no token", "", "alice", std::string(30, 'a'), false, "-2^"},
      {"unknown e-mail", "nobody@example.com", "", "password1", false, "-1^"},
      {"unknown name", "", "nobody", "password1", false, "-1^"},
      {"nothing", "", "", "password1", false, "-1^"},
  };
  // The order of the rows matters, because each accepted sign-in adds a token and an account keeps
  // eight. The sign-up's token is used as the fifth row, when four sign-ins have made five tokens
  // in all; placed after eight sign-ins it would be refused.
  for (const auto& c : cases) {
    const std::string reply = service.LogIn(c.email, c.name, c.secret);
    if (c.succeeds)
      EXPECT_TRUE(expected(reply)) << c.label << ": " << reply;
    else
      EXPECT_EQ(reply, c.reply) << c.label;
  }
  // An external id alone signs nobody in, with or without the account's e-mail.
  EXPECT_EQ(service.LogIn("", "", "", {{"external_id", "ext-7"}}), "-1^");
  // With the e-mail the account is found, so the empty password is what fails and the code changes
  // from -1^ to -2^.
  EXPECT_EQ(service.LogIn("alice@example.com", "", "", {{"external_id", "ext-7"}}), "-2^");
  // "coins" stores the reported balance; a malformed one is ignored.
  EXPECT_TRUE(expected(service.LogIn("alice@example.com", "", "password1", {{"coins", "1234"}})));
  // The malformed balance does not spoil the sign-in, and the 1234 stored before must survive it.
  EXPECT_TRUE(expected(service.LogIn("alice@example.com", "", "password1", {{"coins", "12x"}})));
  AccountRow row;
  // Read straight from the store, because no reply of the sign-in shows the balance or the
  // password record.
  ASSERT_EQ(service.storage->FindAccount(AccountKey::kGuid, alice.guid, row), StoreStatus::kOk);
  EXPECT_EQ(row.coins, 1234);
  EXPECT_EQ(row.passwordRecord.rfind("pbkdf2-sha256$16$", 0), 0u) << "the test's iteration count";
  EXPECT_EQ(row.passwordRecord.find("password1"), std::string::npos);
}

TEST_P(AccountEndpointsTest, AnAccountKeepsItsEightNewestTokensAndTheOldestIsDropped) {
  Accounts service;
  std::vector<std::string> tokens = {service.Register("alice@example.com", "alice", "password1").token};
  // The sign-up's token is tokens[0], and the nine sign-ins add tokens[1] to tokens[9], so the
  // index gives the order in which they were made.
  for (int i = 0; i < 9; ++i) {
    SignedIn s;
    ASSERT_TRUE(ReadSignIn(service.LogIn("alice@example.com", "", "password1"), s));
    tokens.push_back(s.token);
  }
  // Ten made, the eight newest live: the first two are gone.
  EXPECT_EQ(service.LogIn("", "alice", tokens[0]), "-2^");
  EXPECT_EQ(service.LogIn("", "alice", tokens[1]), "-2^");
  SignedIn s;
  EXPECT_TRUE(ReadSignIn(service.LogIn("", "alice", tokens[9]), s)) << "the newest";
  // That sign-in made an eleventh token, which dropped the third.
  EXPECT_EQ(service.LogIn("", "alice", tokens[2]), "-2^");
  // A refused sign-in makes no token, so tokens[3] is now the oldest of the eight. It still signs
  // in, and by doing so makes a twelfth token that pushes it out.
  EXPECT_TRUE(ReadSignIn(service.LogIn("", "alice", tokens[3]), s));
  // Another account's token proves nothing here.
  const SignedIn bob = service.Register("bob@example.com", "bob", "password2");
  EXPECT_EQ(service.LogIn("", "alice", bob.token), "-2^");
}

TEST_P(AccountEndpointsTest, ThePasswordResetFollowsItsRulesForCodesAddressesDevicesAndTime) {
  Accounts service;
  const SignedIn alice = service.Register("alice@example.com", "alice", "password1");
  const std::string device = "device-of-alice";
  // Tells whether a secret still signs in, as a password or as a token. A success is a real
  // sign-in and adds a token to the account.
  const auto live = [&](const std::string& secret) {
    SignedIn s;
    return ReadSignIn(service.LogIn("alice@example.com", "", secret), s);
  };

  // A known address and a well-formed unknown one get the same answer; only the known one mails.
  EXPECT_EQ(service.AskCode("anne@example.com", device), "0^a***@example.com");
  EXPECT_TRUE(service.Mailbox().empty());
  // Anne and alice share their first letter and domain, so the masked answers are the same text,
  // and the mailbox is the one place where the two requests differ.
  EXPECT_EQ(service.AskCode("alice@example.com", device), "0^a***@example.com");
  ASSERT_EQ(service.Mailbox().size(), 1u);
  EXPECT_EQ(service.Mailbox()[0].to, "alice@example.com");
  const std::string first = service.LastMailed("Confirmation code");
  ASSERT_EQ(first.size(), 16u) << service.Mailbox()[0].body;
  EXPECT_EQ(first.find_first_not_of(kCodeAlphabet), std::string::npos) << first;
  // An address that is not well formed gets -1^ instead of the masked answer; this depends on its
  // form alone and so tells nothing about accounts.
  for (const char* malformed : {"", "alice", "@example.com", "alice@", "a@b@example.com"})
    EXPECT_EQ(service.AskCode(malformed, device), "-1^") << malformed;
  EXPECT_EQ(service.AskCode(std::string(244, 'e') + "@example.com", device), "-1^") << "256 bytes";
  // None of the refused addresses has led to a mail.
  EXPECT_EQ(service.Mailbox().size(), 1u);

  // A newer code replaces the first; the code works only with the device that asked, once.
  EXPECT_EQ(service.AskCode("Alice@example.com", device), "0^A***@example.com");
  // The request spelled the address with a capital A. The mask repeats that spelling, while the
  // account is still found and mailed.
  const std::string second = service.LastMailed("Confirmation code");
  ASSERT_EQ(second.size(), 16u);
  EXPECT_NE(second, first);
  // At most three refusals fall on this device in the whole test, below the five that lock a
  // device out, so each -2 here has the reason its line names.
  EXPECT_EQ(service.Reset(first, device), "-2") << "replaced";
  // The try from the wrong device is refused but does not use the code up: the next line succeeds
  // with the same code.
  EXPECT_EQ(service.Reset(second, "another-device"), "-2");
  EXPECT_EQ(service.Reset(second, device), "0");
  // Two mails with codes and one with the new password, which is why the last is at index 2.
  ASSERT_EQ(service.Mailbox().size(), 3u);
  EXPECT_EQ(service.Mailbox()[2].to, "alice@example.com");
  const std::string mailed = service.LastMailed("New password");
  ASSERT_EQ(mailed.size(), 12u) << service.Mailbox()[2].body;
  EXPECT_EQ(service.Reset(second, device), "-2") << "used up";
  // The new password works, the old one and every token are gone.
  EXPECT_TRUE(live(mailed));
  EXPECT_FALSE(live("password1"));
  EXPECT_FALSE(live(alice.token));

  // Thirty minutes of the server's clock end a code; a lower-case copy of a live one works.
  EXPECT_EQ(service.AskCode("alice@example.com", device), "0^a***@example.com");
  const std::string third = service.LastMailed("Confirmation code");
  // Exactly thirty minutes already count as expired, while the fourth code below is used one
  // millisecond earlier and works. Together they fix the side on which the limit falls.
  service.core->AdvanceClock(30 * kMinuteMs);
  EXPECT_EQ(service.Reset(third, device), "-2") << "expired";
  EXPECT_EQ(service.AskCode("alice@example.com", device), "0^a***@example.com");
  std::string fourth = service.LastMailed("Confirmation code");
  service.core->AdvanceClock(30 * kMinuteMs - 1);
  for (char& c : fourth) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(service.Reset(fourth, device), "0") << "a millisecond before it ends";
}

TEST_P(AccountEndpointsTest, AnAddressGetsFiveCodesAnHourAndTheSixthRequestMailsNothing) {
  Accounts service;
  service.Register("alice@example.com", "alice", "password1");
  const std::string device = "device-1";
  // The codes go out at minutes 0, 1, 2, 3 and 4, so each one leaves the hour at a different time;
  // after the loop the clock is at minute 5.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(service.AskCode("alice@example.com", device), "0^a***@example.com");
    service.core->AdvanceClock(kMinuteMs);
  }
  ASSERT_EQ(service.Mailbox().size(), 5u);
  const std::string fifth = service.LastMailed("Confirmation code");
  // The answer does not give the limit away; the count of mails on the next line is what shows it.
  EXPECT_EQ(service.AskCode("alice@example.com", device), "0^a***@example.com") << "the sixth looks the same";
  EXPECT_EQ(service.Mailbox().size(), 5u) << "and mails nothing";
  // An hour after the first, one more may go; the fifth's code stayed live until it was replaced.
  service.core->AdvanceClock(55 * kMinuteMs);
  // The clock is at minute 60. The request of minute 0 no longer counts, the four of minutes 1 to
  // 4 do, and this one is the fifth within the hour.
  EXPECT_EQ(service.AskCode("alice@example.com", device), "0^a***@example.com");
  ASSERT_EQ(service.Mailbox().size(), 6u);
  EXPECT_EQ(service.Reset(fifth, device), "-2") << "replaced";
  EXPECT_EQ(service.Reset(service.LastMailed("Confirmation code"), device), "0");
}

TEST_P(AccountEndpointsTest, FiveWrongCodesLockTheirDeviceOutForThirtyMinutesEvenWithTheRightCode) {
  Accounts service;
  service.Register("alice@example.com", "alice", "password1");
  const std::string device = "device-1";
  EXPECT_EQ(service.AskCode("alice@example.com", device), "0^a***@example.com");
  const std::string first = service.LastMailed("Confirmation code");
  // With its digit each wrong code has 16 characters, as many as a mailed one, so it is not
  // refused for its length.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(service.Reset("WRONGWRONGWRONG" + std::to_string(i), device), "-2");
  EXPECT_EQ(service.Reset(first, device), "0") << "four wrong codes lock nothing";
  EXPECT_EQ(service.AskCode("alice@example.com", device), "0^a***@example.com");
  const std::string second = service.LastMailed("Confirmation code");
  // The fifth wrong code in all. The successful reset in between has not cleared the first four;
  // otherwise this would count as one and the next line would answer 0.
  EXPECT_EQ(service.Reset("WRONGWRONGWRONG4", device), "-2");
  EXPECT_EQ(service.Reset(second, device), "-2") << "the fifth wrong code locked the device out";
  // A millisecond before the half hour ends, a fresh code is still refused on that device; the
  // lockout is the device's: another device's code works meanwhile.
  service.core->AdvanceClock(30 * kMinuteMs - 1);
  EXPECT_EQ(service.AskCode("alice@example.com", "device-2"), "0^a***@example.com");
  EXPECT_EQ(service.Reset(service.LastMailed("Confirmation code"), "device-2"), "0");
  // The new code replaces the one device-2 was given. A locked device may still ask and gets its
  // mail; it is the reset that is refused.
  EXPECT_EQ(service.AskCode("alice@example.com", device), "0^a***@example.com");
  const std::string fresh = service.LastMailed("Confirmation code");
  EXPECT_EQ(service.Reset(fresh, device), "-2") << "still locked out";
  // The refusal just before neither used up the fresh code nor started the half hour again, so one
  // more millisecond is enough for the same code to work.
  service.core->AdvanceClock(1);
  EXPECT_EQ(service.Reset(fresh, device), "0") << "thirty minutes after the wrong codes";
}

// The store's bytes: the SQLite file and its log, or every file of the PostgreSQL cluster's data
// folder (its tables and its write-ahead log) once a checkpoint has written everything out.
std::vector<std::string> StoredFiles(const std::string& sqlitePath) {
  // SQLite may hold recent writes in the -wal file before they reach the main one, so both are
  // searched.
  if (WebServiceTest::CaseBackend() == WebServiceTest::Backend::kSqlite) return {sqlitePath, sqlitePath + "-wal"};
  std::string why;
  VunksTest::PostgresCluster* cluster = VunksTest::PostgresCluster::Shared(why);
  // Without a cluster the list is empty. The failure is recorded here, and the caller fails as
  // well because it finds no address.
  if (!cluster) {
    ADD_FAILURE() << why;
    return {};
  }
  const std::string port = std::to_string(cluster->Port());
  // libpq takes two parallel arrays, matched by index and ended by a null key. The values are bare
  // pointers, so port is kept in a named string that lives past the call.
  const char* keys[] = {"host", "port", "user", "password", "dbname", nullptr};
  const char* values[] = {"127.0.0.1", port.c_str(), "vunks", cluster->Password().c_str(), "postgres", nullptr};
  PGconn* conn = PQconnectdbParams(keys, values, 0);
  PGresult* r = PQexec(conn, "CHECKPOINT");
  // When the connection failed, PQexec returns a null result, for which libpq reports a fatal
  // error status. The check then fails with the connection's message and nothing is dereferenced.
  EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(conn);
  PQclear(r);
  PQfinish(conn);
  std::vector<std::string> files;
  std::error_code ignored;
  // With the error code an unreadable folder gives an empty walk instead of an exception, and the
  // count below turns that into a failure.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(cluster->DataFolder(), ignored))
    if (entry.is_regular_file(ignored)) files.push_back(entry.path().string());
  EXPECT_GT(files.size(), 100u) << "the cluster's files";
  return files;
}

TEST_P(AccountEndpointsTest, NoLogLineRequestListOrStoredByteHoldsAnAddressACodeAPasswordOrAToken) {
  VunksTest::TempFolder folder("webaccounts");
  const std::string path =
      GetParam() == WebServiceTest::Backend::kSqlite ? folder.File("store.db") : std::string(":memory:");
  // The password, the tokens, the code and the mailed password; and the address, which the
  // store keeps but nothing else may show.
  std::vector<std::string> secrets;
  const std::string address = "zed.secret@example.org";
  {
    // The service lives in a block of its own, so it is destroyed before the store's files are
    // read back.
    Accounts service(path);
    SignedIn s;
    ASSERT_TRUE(ReadSignIn(service.NewUser(address, "zed", "Passw0rdSecret"), s));
    secrets = {"Passw0rdSecret", s.token};
    // The token of the sign-up is sent as the secret, and s then holds the one this sign-in made.
    // Both are in the list, since a leak of either would matter.
    ASSERT_TRUE(ReadSignIn(service.LogIn(address, "", s.token), s));
    secrets.push_back(s.token);
    EXPECT_EQ(service.AskCode(address, "dev"), "0^z***@example.org");
    const std::string code = service.LastMailed("Confirmation code");
    ASSERT_EQ(code.size(), 16u);
    secrets.push_back(code);
    EXPECT_EQ(service.Reset(code, "dev"), "0");
    secrets.push_back(service.LastMailed("New password"));
    ASSERT_EQ(secrets.back().size(), 12u);
    // The address is sent as "CredentialsValue", a field whose name does not say that it holds an
    // e-mail. It has to be masked for what it contains.
    EXPECT_EQ(service.User({{"op", "get_guid"}, {"CredentialsType", "email"}, {"CredentialsValue", address}}),
              "0^" + s.guid);
    const std::string requests = service.core->HandleControl({"GET", "/requests", ""}).body;
    const std::vector<std::string> log = service.Log();
    // One line for each request so far: sign-up, sign-in, code, reset and look-up. Reading the
    // request list through the control call adds none. The exact number also keeps the search
    // below from passing on an empty log.
    ASSERT_EQ(log.size(), 5u);
    // The part before the @ is looked for in the log and the request list but kept out of secrets,
    // because the store does hold the address and the search of the files would fail on it.
    std::vector<std::string> shown = secrets;
    shown.push_back("zed.secret");
    for (const std::string& secret : shown) {
      for (const std::string& line : log) EXPECT_EQ(line.find(secret), std::string::npos) << line;
      EXPECT_EQ(requests.find(secret), std::string::npos) << secret << " in " << requests;
    }
    EXPECT_NE(requests.find("[\"ConfCode\",\"***\"]"), std::string::npos) << requests;
    EXPECT_NE(requests.find("[\"CredentialsValue\",\"***\"]"), std::string::npos) << "an address, whatever its name";
  }
  bool addressFound = false;
  for (const std::string& file : StoredFiles(path)) {
    // A file that cannot be opened reads as empty. That covers a -wal file already gone once the
    // store is closed, and the check for the address at the end makes sure that something was
    // read.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    for (const std::string& secret : secrets)
      EXPECT_EQ(bytes.str().find(secret), std::string::npos) << secret << " stored in " << file;
    addressFound = addressFound || bytes.str().find(address) != std::string::npos;
  }
  EXPECT_TRUE(addressFound) << "the address the store keeps is among the bytes looked through";
}

TEST_P(AccountEndpointsTest, TheGuidLookUpTakesTheFirstMatchOfACredentialListAndHonoursTheBlockedList) {
  Accounts service;
  WebFixtures fixtures;
  std::string error;
  ASSERT_TRUE(ParseWebFixtures(R"({"accounts": [{"guid": 1, "name": "Ann", "email": "ann@example.com"},
                                                {"guid": 2, "name": "Bo"}, {"guid": 3, "name": "Cy"}],
                                   "lists": [{"owner": 1, "kind": "blocked", "members": [2]}]})",
                               fixtures, error))
      << error;
  // The fixtures go into the same store as the accounts registered below, so a look-up can meet
  // both kinds.
  ASSERT_TRUE(service.storage->LoadFixtures(fixtures, error)) << error;
  const SignedIn alice =
      service.Register("alice@example.com", "alice", "password1", {{"phonenum", "555"}, {"external_id", "ext-9"}});
  const SignedIn bob = service.Register("bob@example.com", "bob", "password1");
  // The GUID of the one who asks is sent as "guid"; the blocked list is checked against it. No
  // token is sent, as anyone may look a GUID up.
  const auto find = [&](const std::string& type, const std::string& value, const std::string& asker) {
    Params params = {{"op", "get_guid"}};
    if (!type.empty()) params.push_back({"CredentialsType", type});
    params.insert(params.end(), {{"CredentialsValue", value}, {"guid", asker}});
    return service.User(params);
  };
  // Holds 32 names that match nobody, from nobody0 to nobody31, each with its comma. Alice
  // appended to it is the 33rd credential and is not reached; with nobody31 cut off first she is
  // the 32nd and is found.
  std::string many;
  for (int i = 0; i < 32; ++i) many += "nobody" + std::to_string(i) + ",";
  // -1^ means that no credential matched, -2^ that the account found has blocked the one who asks.
  // Ann, fixture 1, blocks Bo, fixture 2: Bo cannot find Ann, Cy can, and Ann still finds Bo.
  const struct {
    const char* label;
    std::string type, value, asker, reply;
  } cases[] = {
      {"by e-mail", "email", "ALICE@example.com", bob.guid, "0^" + alice.guid},
      {"by name", "name", "alice", bob.guid, "0^" + alice.guid},
      {"by phone", "phone", "555", bob.guid, "0^" + alice.guid},
      {"by external id", "external_id", "ext-9", bob.guid, "0^" + alice.guid},
      {"any, a name", "any", "bob", alice.guid, "0^" + bob.guid},
      {"any, an e-mail", "any", "bob@example.com", alice.guid, "0^" + bob.guid},
      {"the first match of a list wins", "any", "nobody,bob,alice", "", "0^" + bob.guid},
      {"empty pieces are skipped", "name", ",,alice,", "", "0^" + alice.guid},
      {"a name is not an e-mail", "email", "alice", bob.guid, "-1^"},
      {"none", "any", "nobody,nothing", bob.guid, "-1^"},
      {"nothing", "any", "", bob.guid, "-1^"},
      {"past the 32nd credential", "any", many + "alice", bob.guid, "-1^"},
      {"the 32nd credential", "any", many.substr(0, many.rfind("nobody31")) + "alice", bob.guid, "0^" + alice.guid},
      {"blocked by the found user", "name", "Ann", FixtureGuidText(2), "-2^"},
      {"not blocked", "name", "Ann", FixtureGuidText(3), "0^" + FixtureGuidText(1)},
      {"the blocked list is the owner's only", "name", "Bo", FixtureGuidText(1), "0^" + FixtureGuidText(2)},
  };
  for (const auto& c : cases) EXPECT_EQ(find(c.type, c.value, c.asker), c.reply) << c.label;
}

TEST_P(AccountEndpointsTest, UserDetailsAreReadAndChangedWithTheSignUpChecksAndAvatarsPackIntoOneNumber) {
  Accounts service;
  const SignedIn alice = service.Register("alice@example.com", "alice", "password1",
                                          {{"avatar1", "1"}, {"avatar2", "2"}, {"avatar3", "3"}});
  service.Register("bob@example.com", "bob", "password1");
  EXPECT_EQ(service.User({{"op", "get_avatar"}, {"guid", alice.guid}}), "0^197121");  // 1 + 2*256 + 3*65536
  // An unknown GUID answers -1^ here because get_avatar needs no token; at the end of this test a
  // request that does need one answers -2^ for it.
  EXPECT_EQ(service.User({{"op", "get_avatar"}, {"guid", FixtureGuidText(77)}}), "-1^");
  EXPECT_EQ(service.User({{"op", "get_all"}, {"guid", alice.guid}, {"token", alice.token}}),
            "0^alice@example.com^alice^^1^2^3^");
  const struct {
    const char* name;
    std::string value;
    const char* reply;
  } sets[] = {
      {"phone", "5551234", "0^5551234^"},
      {"phone", "1234567890123456", "-6^"},
      {"email", "alice2@example.com", "0^alice2@example.com^"},
      {"email", "BOB@example.com", "-3^"},
      {"email", "not-an-address", "-6^"},
      {"name", "alicia", "0^alicia^"},
      {"name", "Bob", "-5^"},
      {"name", "ali,cia", "-6^"},
      {"name", "", "-6^"},
      {"external_id", "ext-1", "0^ext-1^"},
      {"height", "180", "-6^"},
  };
  for (const auto& s : sets)
    EXPECT_EQ(service.User({{"DataValue", s.value}, {"op", "set"}, {"DataName", s.name}, {"guid", alice.guid},
                            {"token", alice.token}}),
              s.reply)
        << s.name << " " << s.value;
  // The last accepted value of each field. "height" is no field of an account and is refused on
  // reading as it was on writing.
  const struct {
    const char* name;
    const char* reply;
  } gets[] = {{"email", "0^alice2@example.com^"}, {"name", "0^alicia^"}, {"phone", "0^5551234^"},
              {"external_id", "0^ext-1^"}, {"height", "-6^"}};
  for (const auto& g : gets)
    EXPECT_EQ(service.User({{"op", "get"}, {"DataName", g.name}, {"guid", alice.guid}, {"token", alice.token}}),
              g.reply)
        << g.name;
  // An unknown GUID has no live token: the answer of a wrong credential.
  EXPECT_EQ(service.User({{"op", "get"}, {"DataName", "email"}, {"guid", "no-such-guid"}, {"token", alice.token}}),
            "-2^");
}

TEST_P(AccountEndpointsTest, SetAllChangesThePasswordOnlyWithTheCurrentOneAndAnEmptyPwdKeepsIt) {
  Accounts service;
  const SignedIn alice = service.Register("alice@example.com", "alice", "password1");
  service.Register("bob@example.com", "bob", "password1");
  // A null oldpwd leaves the field out of the request altogether, which is not the same as sending
  // it empty. The address, the phone number and the avatars go along each time, so a refused call
  // would show if part of it had been stored.
  const auto setAll = [&](const std::string& email, const std::string& pwd, const std::string* oldpwd) {
    Params params = {{"email", email}, {"name", "alice"}, {"phone", "77"}, {"pwd", pwd}};
    if (oldpwd) params.push_back({"oldpwd", *oldpwd});
    params.insert(params.end(), {{"avatar1", "4"}, {"avatar2", "0"}, {"avatar3", "6"}, {"op", "set_all"},
                                 {"guid", alice.guid}, {"token", alice.token}});
    return service.User(params);
  };
  const auto getAll = [&] { return service.User({{"op", "get_all"}, {"guid", alice.guid}, {"token", alice.token}}); };
  // Signs in by name, because setAll keeps sending "alice" while the e-mail changes during the
  // test.
  const auto signsIn = [&](const std::string& password) {
    SignedIn s;
    return ReadSignIn(service.LogIn("", "alice", password), s);
  };
  const std::string wrong = "password9";
  const std::string right = "password1";
  EXPECT_EQ(setAll("changed@example.com", "newpassword", &wrong), "-2^");
  EXPECT_EQ(setAll("changed@example.com", "newpassword", nullptr), "-2^");
  EXPECT_EQ(setAll("changed@example.com", "newpassword", &alice.token), "-2^") << "a token is not the password";
  EXPECT_EQ(getAll(), "0^alice@example.com^alice^^0^0^0^") << "nothing of a refused request is stored";
  EXPECT_TRUE(signsIn("password1"));
  // The current password is right here, so the refusal is for the new one's five characters.
  EXPECT_EQ(setAll("changed@example.com", "short", &right), "-6^");
  // The new e-mail is checked although the password is to stay, and bob's address is refused as it
  // would be at sign-up.
  EXPECT_EQ(setAll("bob@example.com", "", nullptr), "-3^");
  // An empty "pwd" keeps the password and changes the rest.
  EXPECT_EQ(setAll("changed@example.com", "", nullptr), "0^");
  // This time every field of the request has been taken over, with 0 for avatar2.
  EXPECT_EQ(getAll(), "0^changed@example.com^alice^77^4^0^6^");
  EXPECT_TRUE(signsIn("password1"));
  EXPECT_EQ(setAll("changed@example.com", "newpassword", &right), "0^");
  EXPECT_TRUE(signsIn("newpassword"));
  EXPECT_FALSE(signsIn("password1"));
  // This is where set_all differs from a reset, which ends every token: the token the change was
  // sent with remains live.
  EXPECT_TRUE(signsIn(alice.token)) << "the device that changed it stays signed in";
}

TEST_P(AccountEndpointsTest, CheckGamesAnswersZeroAndUnknownOperationsAnInvalidField) {
  Accounts service;
  EXPECT_EQ(service.Call("checkGames.php", {{"guid", FixtureGuidText(1)}}), "0");
  EXPECT_EQ(service.Call("initUser.php", {{"op", "Frobnicate"}}), "-6^");
  // The account is registered while the argument is being built, and the GET below signs in to it
  // with the same address and password. The operation is unknown, so -6^ comes back even though no
  // token was sent.
  EXPECT_EQ(service.Call("GetUser.php", {{"op", "frobnicate"}, {"guid", service.Register("a@b.c", "a", "password1").guid}}),
            "-6^");
  // A GET with the enciphered query is answered the same as the form POST.
  const HttpReply get = service.Get("/duzuz3/initUser.php?" +
                                    WebServiceTest::Enciphered("op=LogIn&email=a%40b.c&password=password1") + "&t=FINAL");
  SignedIn s;
  EXPECT_TRUE(ReadSignIn(WebServiceTest::Deciphered(get.body), s));
  const std::vector<std::string> log = service.Log();
  ASSERT_FALSE(log.empty());
  // The sign-in above was the last request, so its line is the last one in the log.
  EXPECT_NE(log.back().find("request initUser.php op=LogIn method=0 status=200"), std::string::npos) << log.back();
}

// The requests on the user's own account: GetUser.php's set, set_all, get and get_all, and
// every file_man.php operation. Anyone may learn a GUID (get_guid), so each needs a live token
// of the account its "guid" names; without one it answers -2^ and reads or changes nothing.
TEST_P(AccountEndpointsTest, TheRequestsOnAUsersOwnAccountNeedALiveTokenOfThatAccount) {
  Accounts service;
  const SignedIn first = service.Register("alice@example.com", "alice", "password1", {{"phonenum", "555"}});
  const SignedIn bob = service.Register("bob@example.com", "bob", "password1");
  const std::string guid = first.guid;
  // A password reset revokes every token: the sign-up's is dead afterwards, a new sign-in's live.
  ASSERT_EQ(service.AskCode("alice@example.com", "dev"), "0^a***@example.com");
  ASSERT_EQ(service.Reset(service.LastMailed("Confirmation code"), "dev"), "0");
  SignedIn alice;
  ASSERT_TRUE(ReadSignIn(service.LogIn("alice@example.com", "", service.LastMailed("New password")), alice));
  // The length of 7 is given because the text holds a NUL byte, at which the string would
  // otherwise end. With the 100 letters the save has 107 bytes and contains the very characters
  // that separate reply fields, so it must come back by its length.
  const std::string save = std::string("save\0^|", 7) + std::string(100, 's');
  // The parameters, the token among them, travel in the enciphered query, while the save is the
  // plain body of the POST.
  const auto upload = [&](const std::string& token, const std::string& data) {
    return WebServiceTest::Deciphered(
        service
            .Post("/duzuz3/file_man.php?" +
                      WebServiceTest::Enciphered(WebServiceTest::JoinParams(
                          {{"guid", guid}, {"op", "set_save2"}, {"device", "studio"}, {"token", token}})) +
                      "&t=FINAL",
                  data)
            .body);
  };
  // With raw the body is returned as it came: replies about a save are not enciphered, while the
  // answer to del_save is, and has to be deciphered first.
  const auto file = [&](Params params, const std::string& token, bool raw) {
    params.insert(params.begin(), {"guid", guid});
    params.push_back({"token", token});
    const std::string body = service.Form("file_man.php", params).body;
    return raw ? body : WebServiceTest::Deciphered(body);
  };
  // 1700000000 is the fixed clock in seconds, 107 the size of the save. The 1 before the device
  // becomes 2 when a second save is uploaded.
  const std::string fields = "0^savegame^1700000000^1^studio^107^";
  ASSERT_EQ(upload(alice.token, save), fields);

  // The answers are those of one pass in this order, since each row builds on the ones before. The
  // e-mail changed by set is what get reads, the eleven bytes of "overwritten" are what get_save2
  // returns, and del_save has to come last because it takes the save away.
  const struct {
    const char* op;
    std::function<std::string(const std::string& token)> send;
    std::string answer;  // with the right token
  } ops[] = {
      {"set", [&](const std::string& t) {
         return service.User({{"DataValue", "mallory@example.com"}, {"op", "set"}, {"DataName", "email"},
                              {"guid", guid}, {"token", t}});
       }, "0^mallory@example.com^"},
      {"set_all", [&](const std::string& t) {
         return service.User({{"email", "mallory@example.com"}, {"name", "mallory"}, {"phone", "666"}, {"pwd", ""},
                              {"avatar1", "6"}, {"avatar2", "6"}, {"avatar3", "6"}, {"op", "set_all"},
                              {"guid", guid}, {"token", t}});
       }, "0^"},
      {"get", [&](const std::string& t) {
         return service.User({{"op", "get"}, {"DataName", "email"}, {"guid", guid}, {"token", t}});
       }, "0^mallory@example.com^"},
      {"get_all", [&](const std::string& t) {
         return service.User({{"op", "get_all"}, {"guid", guid}, {"token", t}});
       }, "0^mallory@example.com^mallory^666^6^6^6^"},
      {"set_save2", [&](const std::string& t) { return upload(t, "overwritten"); },
       "0^savegame^1700000000^2^studio^11^"},
      {"get_save2", [&](const std::string& t) { return file({{"op", "get_save2"}}, t, true); },
       "0^savegame^1700000000^2^studio^11^overwritten"},
      {"get", [&](const std::string& t) { return file({{"name", "savegame"}, {"op", "get"}}, t, true); },
       "0^savegame^1700000000^2^studio^11^overwritten"},
      {"get_save_ver2", [&](const std::string& t) { return file({{"op", "get_save_ver2"}}, t, true); },
       "0^savegame^1700000000^2^studio^11^"},
      {"del_save", [&](const std::string& t) { return file({{"op", "del_save"}}, t, false); }, "0"},
  };
  // Texts that must not pass for a live token of the account. Bob's is live but belongs to another
  // account, the revoked one was valid before the reset, and the mailed password would sign in but
  // is no token.
  const struct {
    const char* label;
    std::string token;
  } refused[] = {
      {"no token", ""},
      {"a wrong token", std::string(30, 'a')},
      {"another account's token", bob.token},
      {"a token revoked by the reset", first.token},
      {"the password in place of a token", service.LastMailed("New password")},
      {"the token in upper case", [&] {
         std::string t = alice.token;
         for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         return t;
       }()},
  };
  // Six tokens against nine operations, all before the right token is used: the checks that follow
  // would show a change made by any of the 54 refused requests.
  for (const auto& r : refused)
    for (const auto& op : ops) EXPECT_EQ(op.send(r.token), "-2^") << op.op << ", " << r.label;
  // Nothing was changed or deleted.
  EXPECT_EQ(service.User({{"op", "get_all"}, {"guid", guid}, {"token", alice.token}}),
            "0^alice@example.com^alice^555^0^0^0^");
  // The save is still the first one, with its 1 and its 107 bytes, so neither the upload nor the
  // deletion went through.
  EXPECT_EQ(file({{"op", "get_save2"}}, alice.token, true), fields + save);
  // The account's own live token works for every one, in order.
  for (const auto& op : ops) EXPECT_EQ(op.send(alice.token), op.answer) << op.op;
  // The token is still good, so the answer is -1^ for a save that is not there and not -2^.
  EXPECT_EQ(file({{"op", "get_save2"}}, alice.token, true), "-1^") << "deleted";
  // The token never shows in the request list.
  EXPECT_EQ(service.core->HandleControl({"GET", "/requests", ""}).body.find(alice.token), std::string::npos);
}

TEST_P(AccountEndpointsTest, TheFieldChecksAndTheMask) {
  EXPECT_EQ(MaskEmail("alice@example.com"), "a***@example.com");
  EXPECT_EQ(MaskEmail("a@b"), "a***@b");
  // The first letter takes two bytes in UTF-8, and a mask that kept one byte would cut it in half.
  EXPECT_EQ(MaskEmail("\u00e9lise@example.com"), "\u00e9***@example.com") << "the first character whole";
  EXPECT_TRUE(IsWellFormedEmail("a@b"));
  // 243 letters and the 12 bytes of "@example.com" make 255, the longest address accepted; one
  // letter more is refused.
  EXPECT_TRUE(IsWellFormedEmail(std::string(243, 'e') + "@example.com"));
  EXPECT_FALSE(IsWellFormedEmail(std::string(244, 'e') + "@example.com"));
  // Commas separate the credentials of a look-up and ^ the fields of a reply, so an address
  // holding either could not be told from two pieces.
  EXPECT_FALSE(IsValidEmail("a,b@example.com"));
  EXPECT_FALSE(IsValidEmail("a^b@example.com"));
  EXPECT_TRUE(IsValidUserName(std::string(124, 'x')));
  EXPECT_FALSE(IsValidPassword(std::string(256, 'p')));
}

}  // namespace

namespace {

// Texts that would change a statement spliced together from them.
const char* const kHostileNames[] = {
    "Bob'); DROP TABLE accounts; --",
    "x' OR '1'='1",
    "\"; DELETE FROM tokens; SELECT \"",
    "a\\'; UPDATE accounts SET coins = 99 WHERE 'a' = 'a",
};

}  // namespace

TEST_P(AccountEndpointsTest, NamesHoldingQuotesSemicolonsAndSqlWordsAreStoredAndFoundAsText) {
  Accounts service;
  std::vector<SignedIn> signedIn;
  // Each name gets a password with its own index, so a sign-in that reached the wrong account
  // would fail on the password as well. With eight characters these are just long enough.
  for (size_t i = 0; i < std::size(kHostileNames); ++i)
    signedIn.push_back(service.Register("u" + std::to_string(i) + "@example.com", kHostileNames[i], "secret-" + std::to_string(i)));
  // The table is still there and holds exactly the accounts registered above.
  EXPECT_EQ(service.storage->Counts().accounts, static_cast<int64_t>(std::size(kHostileNames)));
  for (size_t i = 0; i < std::size(kHostileNames); ++i) {
    SCOPED_TRACE(kHostileNames[i]);
    AccountRow row;
    ASSERT_EQ(service.storage->FindAccount(AccountKey::kGuid, signedIn[i].guid, row), StoreStatus::kOk);
    EXPECT_EQ(row.name, kHostileNames[i]);
    // The last name contains an UPDATE that sets coins to 99; a balance of 0 shows that it was
    // kept as text.
    EXPECT_EQ(row.coins, 0);
    // Signed in by that name, its letters in another case, and by its token: the same account.
    std::string upper = kHostileNames[i];
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SignedIn again;
    ASSERT_TRUE(ReadSignIn(service.LogIn("", upper, "secret-" + std::to_string(i)), again));
    EXPECT_EQ(again.guid, signedIn[i].guid);
    // The name goes in as it was registered, with the sign-up's token in place of the password:
    // both the look-up by name and the check of the token have to cope with the quotes.
    ASSERT_TRUE(ReadSignIn(service.LogIn("", kHostileNames[i], signedIn[i].token), again));
    EXPECT_EQ(again.guid, signedIn[i].guid);
    // The name is taken as it stands, in any case of its letters.
    EXPECT_EQ(service.NewUser("other" + std::to_string(i) + "@example.com", upper, "secret-other").substr(0, 3), "-5^");
  }
  // The password is the right one for the stored name that differs from this in its last digit, so
  // the refusal comes from the name.
  EXPECT_EQ(service.LogIn("", "x' OR '1'='2", "secret-1").substr(0, 1), "-") << "no name matches by a condition";
}
