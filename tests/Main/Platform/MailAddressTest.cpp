// The invitation's mail address: every part encoded so that no text adds a recipient or a
// header field, and the opener reached with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"

namespace {
// Filled by Record() and shared by the whole process, so a test clears it before it looks at the
// list.
std::vector<std::string> g_Opened;
bool Record(const char* url) {
  g_Opened.push_back(url);
  return true;
}
bool Refuse(const char*) { return false; }
}  // namespace

TEST(MailAddressTest, EachPartIsEncodedOnItsOwn) {
  struct Case {
    const char* recipient;
    const char* subject;
    const char* body;
    const char* expected;
  };
  // The recipient keeps its "@" while the subject turns it into %40. Letters, digits and "-._~"
  // pass unchanged. Other bytes are encoded one by one, so the two UTF-8 bytes of the accented
  // letter give %C3%A9. Text that already looks encoded is encoded again, "%20" becoming "%2520",
  // so that the reader gets back exactly what was typed. Null counts as empty text.
  const Case cases[] = {
      {"friend@example.org", "Play with me", "Hi", "mailto:friend@example.org?SUBJECT=Play%20with%20me&BODY=Hi"},
      {"a@example.org", "Tom & Jerry", "", "mailto:a@example.org?SUBJECT=Tom%20%26%20Jerry&BODY="},
      // One recipient: its "?" and "=" cannot start a header.
      {"a@example.org?bcc=b@example.org", "s", "b", "mailto:a@example.org%3Fbcc%3Db@example.org?SUBJECT=s&BODY=b"},
      {"a@example.org", "s", "x=1&cc=y", "mailto:a@example.org?SUBJECT=s&BODY=x%3D1%26cc%3Dy"},
      {"a@example.org", "Caf\xC3\xA9 @ 5", "line\nnext", "mailto:a@example.org?SUBJECT=Caf%C3%A9%20%40%205&BODY=line%0Anext"},
      {"a-b.c_d~e@x.org", "A-Z.a_z~0", "%20", "mailto:a-b.c_d~e@x.org?SUBJECT=A-Z.a_z~0&BODY=%2520"},
      {nullptr, nullptr, nullptr, "mailto:?SUBJECT=&BODY="},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildMailtoAddress(c.recipient, c.subject, c.body), c.expected) << c.expected;
}

TEST(MailAddressTest, TheOpenerGetsTheAddressAndItsFailureIsReported) {
  g_Opened.clear();
  SetMailOpener(&Record);
  EXPECT_TRUE(OpenMailComposer("friend@example.org", "Play Vunks", "Join me"));
  EXPECT_EQ(g_Opened, std::vector<std::string>{"mailto:friend@example.org?SUBJECT=Play%20Vunks&BODY=Join%20me"});
  // The composer must pass on the opener's own result, so an opener that returns false makes it
  // false.
  SetMailOpener(&Refuse);
  EXPECT_FALSE(OpenMailComposer("friend@example.org", "s", "b"));
  // The opener outlives the test, so it is taken out again here.
  SetMailOpener(nullptr);
}
