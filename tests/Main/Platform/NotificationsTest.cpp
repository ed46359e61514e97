// Notifications on this desktop: unavailable, so the game's schedule does nothing; the
// platform's list behind the direct calls; the push and server texts filled and cut safely;
// and the hub notice lit by a push.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Support/LogCapture.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"
#include "VunksiPhoneZIZ/Classes/NotificationManager.h"
#include "VunksiPhoneZIZ/Classes/PlatformStrings.h"
#include "VunksiPhoneZIZ/Classes/PushNotifications.h"

namespace {

// What the push hook returns; read at each call, so a test can change it between frames.
bool g_Push = false;

class NotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list belongs to the whole process, so whatever an earlier test left scheduled is
    // cancelled first.
    for (const auto& n : NotificationManager::theInstance()->GetScheduled()) CancelNotification(n.id);
    SetPlatformStrings({{"TWO", "%@ beat %@"},
                        {"ONE", "%@ sent you a message"},
                        {"MAIL", "Write to help@vunks.example about %@"},
                        {"LONG", "\xC3\xA9\xC3\xA9\xC3\xA9 %@"},
                        {"NONE", "Nothing to fill"}});
    LocalNotifications::SetHooks({});
  }
  void TearDown() override {
    SetPlatformStrings({});
    LocalNotifications::SetHooks({});
    LocalNotifications::SetHubNotice(false);
  }
  // Fills a text into a buffer of the given size and returns what was written. The one extra byte,
  // set to 'Z', shows a write past the end. The size counts the terminator, so 6 leaves room for
  // the five letters of "Bobby".
  static std::string Localize(const char* key, const char* args, size_t size = 160) {
    std::vector<char> buffer(size + 1, 'Z');
    LocalizePushText(key, args, buffer.data(), size);
    EXPECT_EQ(buffer[size], 'Z') << "nothing past the buffer";
    // The length is bounded by the size, so a missing terminator cannot lead the read out of the
    // buffer.
    return std::string(buffer.data(), strnlen(buffer.data(), size));
  }
};

}  // namespace

TEST_F(NotificationsTest, TheGamesScheduleDoesNothingOnThisDesktop) {
  // The availability message goes to standard output and not to the log, so it is captured
  // separately.
  testing::internal::CaptureStdout();
  LocalNotifications::CheckAvailability();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "******** Notifications are NOT available on this hardware device ********\n");
  EXPECT_FALSE(LocalNotifications::IsAvailable());
  VunksTest::LogCapture log;
  LocalNotifications* notices = LocalNotifications::GetInstance();
  notices->Schedule(1, "FEText.GoldenDonkeyRecharge", "FEText.LaunchGame", 3600.0, nullptr);
  notices->Cancel(1);
  EXPECT_TRUE(NotificationManager::theInstance()->GetScheduled().empty());
  EXPECT_EQ(log.Count("Scheduling notification"), 0u);
  // The id and message key are still remembered although nothing was handed to the platform's
  // list.
  EXPECT_EQ(notices->GetLastId(), 1);
  EXPECT_EQ(notices->GetLastMessageKey(), "FEText.GoldenDonkeyRecharge");
}

TEST_F(NotificationsTest, TheDirectCallsKeepTheirListAndLogEachStep) {
  VunksTest::LogCapture log;
  ScheduleNotification(1, "Recharged", "Play", 3600, nullptr);
  // The same id again adds a second entry rather than replacing the first, hence three in the
  // list.
  ScheduleNotification(1, "Recharged", nullptr, 60, "Ding");
  ScheduleNotification(2, "Other", nullptr, 5, nullptr);
  EXPECT_EQ(log.Count("******** Scheduling notification with ID: 1 ********"), 2u);
  ASSERT_EQ(NotificationManager::theInstance()->GetScheduled().size(), 3u);
  CancelNotification(7);  // never scheduled
  EXPECT_EQ(NotificationManager::theInstance()->GetScheduled().size(), 3u);
  EXPECT_EQ(log.Count("Cancelling"), 0u);
  CancelNotification(1);
  // One line for each entry removed: cancelling id 1 takes out both of its entries.
  EXPECT_EQ(log.Count("******** Cancelling scheduled notification with ID: 1 ********"), 2u);
  const auto left = NotificationManager::theInstance()->GetScheduled();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].id, 2);
  CancelNotification(2);
  // No push channel: the request is one log line, done where the poster runs it.
  log.Clear();
  RequestRemoteNotificationTokenOnMainThread();
  EXPECT_EQ(log.Count("no push channel"), 1u);
}

TEST_F(NotificationsTest, PushTextsFillTheirPlacesAsTextAndAreCutOnAWholeCharacter) {
  struct Case {
    const char* key;
    const char* args;
    size_t size;
    std::string expected;
  };
  // Too few arguments give the fixed blank text instead of a half-filled one, while surplus
  // arguments are dropped. An inserted "%@" is not filled again, so "%@,x" gives "%@ beat x". An
  // unknown key gives an empty text.
  const Case cases[] = {
      {"TWO", "A,B", 160, "A beat B"},
      {"TWO", "A", 160, " \n \n "},
      {"TWO", nullptr, 160, " \n \n "},
      {"ONE", "A,B", 160, "A sent you a message"},
      {"MAIL", "Bob", 160, "Write to help@vunks.example about Bob"},  // its "@" is no place
      {"ONE", "%s%n%@", 160, "%s%n%@ sent you a message"},            // text, never a format
      {"TWO", "%@,x", 160, "%@ beat x"},
      {"NONE", "", 160, "Nothing to fill"},
      {"MISSING", "A", 160, ""},
      {"ONE", "Bobby", 6, "Bobby"},
      {"LONG", "x", 4, "\xC3\xA9"},  // 3 bytes of room: one whole character, not one and a half
      {"LONG", "x", 5, "\xC3\xA9\xC3\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(Localize(c.key, c.args, c.size), c.expected) << c.key << " " << c.size;
  // No key: nothing written.
  char untouched[8] = "keep";
  // The buffer keeps its old content, so a caller passing no key must have set it beforehand.
  LocalizePushText(nullptr, "A", untouched, sizeof untouched);
  EXPECT_STREQ(untouched, "keep");
  // The result is logged as an argument.
  VunksTest::LogCapture log;
  // The argument is itself a format specifier; the log line must show it literally.
  Localize("ONE", "%s");
  EXPECT_EQ(log.Count("New Localized String : %s sent you a message\n"), 1u);
  // The push payload reader reads the same table, a missing key standing for itself.
  EXPECT_EQ(LookupPlatformString("TWO"), "%@ beat %@");
  EXPECT_EQ(LookupPlatformString("MISSING"), "MISSING");
}

TEST_F(NotificationsTest, ServerTextsByType) {
  // The second hook looks a key up and returns unknown keys unchanged; the third replaces each
  // %name% token by its value.
  LocalNotifications::SetHooks({nullptr, [](const char* key) { return std::string(key) == "FEText.Greet" ? std::string("Hi %name%, %other%") : std::string(key); },
                                [](const std::string& text, const char* name, const char* value) {
                                  std::string out = text;
                                  const std::string token = std::string("%") + name + "%";
                                  for (size_t at = out.find(token); at != std::string::npos; at = out.find(token))
                                    out.replace(at, token.size(), value);
                                  return out;
                                },
                                nullptr});
  char buffer[160];
  // The arguments are read as name and value pairs: "name" gets "Bob", and the trailing "extra"
  // has no value and changes nothing. %other% stays as it is because no pair names it.
  LocalNotifications::FormatText(1, "FEText.Greet", "name,Bob,extra", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Hi Bob, %other%");
  LocalNotifications::FormatText(7, "SOME.Key", "a,b", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "SOME.Key");
  // Five bytes hold four characters and the terminator, so the key is cut to "SOME".
  LocalNotifications::FormatText(7, "SOME.Key", "a,b", buffer, 5);
  EXPECT_STREQ(buffer, "SOME");
  // Type 0 takes its text from the platform's own table and fills the places in order, where the
  // other types here go through the hooks.
  LocalNotifications::FormatText(0, "TWO", "A,B", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "A beat B");
}

TEST_F(NotificationsTest, APushLightsTheHubNoticeInItsFrameOnce) {
  LocalNotifications::SetHubNotice(false);
  LocalNotifications::NoteReceivedPush();  // no hooks: no push
  EXPECT_FALSE(LocalNotifications::HasPending());
  LocalNotifications::SetHooks({nullptr, nullptr, nullptr, [] { return g_Push; }});
  g_Push = false;
  LocalNotifications::NoteReceivedPush();
  EXPECT_FALSE(LocalNotifications::HasPending());
  g_Push = true;
  // The notice is lit only in a call where the hook reports a push; the call before this one, with
  // the hook returning false, left it dark.
  LocalNotifications::NoteReceivedPush();
  EXPECT_TRUE(LocalNotifications::HasPending());
  // The hub clears it; the push of that frame does not light it again once its frame is over.
  LocalNotifications::SetHubNotice(false);
  g_Push = false;
  LocalNotifications::NoteReceivedPush();
  EXPECT_FALSE(LocalNotifications::HasPending());
}

TEST(PlatformStringsTest, TheTableReadsQuotedEntriesAndSkipsBadLines) {
  VunksTest::LogCapture log;
  SetPlatformStringsFromText(
      "// a comment\n"
      "\"A\" = \"first %@\";\n"
      "  \"B\"=\"with \\\"quotes\\\" and\\nnew line\"\n"
      "\"C\" = unquoted;\n"
      "\"D\" = \"unterminated;\n"
      "\n");
  EXPECT_EQ(PlatformLocalizedString("A"), "first %@");
  EXPECT_EQ(PlatformLocalizedString("B"), "with \"quotes\" and\nnew line");
  // A missing key reads as empty here, whereas LookupPlatformString() returns the key itself.
  EXPECT_EQ(PlatformLocalizedString("C"), "");
  EXPECT_EQ(log.Count("line 4 is not"), 1u);
  EXPECT_EQ(log.Count("line 5 is not"), 1u);
  EXPECT_FALSE(LoadPlatformStrings("/nonexistent/EnglishStrings.strings"));
  // A failed load leaves the table empty; the entries read before it do not survive.
  EXPECT_EQ(PlatformLocalizedString("A"), "");
#ifdef VUNKS_PLATFORM_STRINGS
  // The English table of the data tree reads without a bad line.
  log.Clear();
  EXPECT_TRUE(LoadPlatformStrings(VUNKS_PLATFORM_STRINGS));
  EXPECT_EQ(log.Count("is not"), 0u);
  EXPECT_EQ(PlatformLocalizedString("PUSH_TURN_RESULT"), "%@ beat %@");
  // The table is shared by the process, so the loaded texts are dropped before another test runs.
  SetPlatformStrings({});
#endif
}
