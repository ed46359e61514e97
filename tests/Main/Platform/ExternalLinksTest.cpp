// Addresses reach the browser only through the checks; a recording opener stands in for it.
#include <gtest/gtest.h>

#include <cctype>

#include <fstream>
#include <string>
#include <vector>

#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"

namespace {

std::vector<std::string> g_Opened;

bool Record(const char* url) {
  g_Opened.push_back(url);
  return true;
}

class ExternalLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Opened.clear();
    SetUrlOpener(&Record);
    LinkConfiguration links;
    links.storePage = "https://games.vunks.test/more";
    links.giftPage = "http://gift.vunks.test/offer";
    links.hosts = {"www.vunks.test", "Cdn.Vunks.Test:8443"};
    SetLinkConfiguration(links);
  }
  void TearDown() override {
    SetUrlOpener(nullptr);
    SetLinkConfiguration({});
  }
};

TEST_F(ExternalLinksTest, HttpsOnAConfiguredHostIsOpened) {
  for (const char* url : {"https://www.vunks.test/news?id=3", "https://WWW.vunks.test", "https://games.vunks.test/x",
                          "https://cdn.vunks.test:8443/a", "https://gift.vunks.test/offer",
                          "http://gift.vunks.test/other"}) {
    g_Opened.clear();
    EXPECT_TRUE(OpenURL(url)) << url;
    EXPECT_EQ(g_Opened, std::vector<std::string>{url}) << url;
  }
  g_Opened.clear();
  EXPECT_TRUE(OpenStorePage());
  EXPECT_TRUE(OpenGiftPage());
  EXPECT_EQ(g_Opened, (std::vector<std::string>{"https://games.vunks.test/more", "http://gift.vunks.test/offer"}));
}

TEST_F(ExternalLinksTest, OtherSchemesHostsAndDisguisedAddressesAreRefusedAndLogged) {
  const std::vector<std::string> refused = {
      "file:///etc/passwd",
      "file:/home/player/.ssh/id_rsa",
      "smb://www.vunks.test/share",
      "vunks://www.vunks.test/x",
      "javascript:alert(1)",
      "ftp://www.vunks.test/",
      "http://www.vunks.test/",  // http only where a configured address is http
      "https://evil.test/",
      "https://www.vunks.test.evil.test/",
      "https://www.vunks.test@evil.test/",
      "https://evil.test/?https://www.vunks.test",
      "https://cdn.vunks.test/a",  // the configured port is part of the host
      "https://www.vunks.test:443/",
      "https:///path",
      "https://www.vunks.test /x",
      "https://www.vunks.test\n/x",
      "www.vunks.test",
      "",
  };
  for (const std::string& url : refused) {
    VunksTest::LogCapture log;
    EXPECT_FALSE(OpenURL(url.c_str())) << url;
    EXPECT_EQ(log.Count("OpenURL: refusing"), 1u) << url;
    EXPECT_EQ(log.Text().find('\n'), log.Text().size() - 1) << "one line for " << url;
  }
  VunksTest::LogCapture log;
  EXPECT_FALSE(OpenURL(nullptr));
  EXPECT_EQ(log.Count("OpenURL: refusing"), 1u);
  EXPECT_TRUE(g_Opened.empty());
}

TEST_F(ExternalLinksTest, WithoutConfiguredPagesNothingOpens) {
  SetLinkConfiguration({});
  VunksTest::LogCapture log;
  EXPECT_FALSE(OpenStorePage());
  EXPECT_FALSE(OpenGiftPage());
  EXPECT_FALSE(OpenURL("https://www.vunks.test/"));
  EXPECT_EQ(log.Count("OpenURL: refusing"), 3u);
  EXPECT_TRUE(g_Opened.empty());
}

// The project's own link file, as the build puts it into the runtime tree: its store page opens,
// over https only, and no other host does. Comment lines and lines of other keys change nothing.
TEST_F(ExternalLinksTest, TheProjectsLinkFileAllowsItsStorePageAndNoOtherHost) {
  SetLinkConfiguration({});
  ASSERT_TRUE(ConfigureLinksFromFile(VUNKS_LINK_FILE));
  const LinkConfiguration links = GetLinkConfiguration();
  ASSERT_EQ(links.storePage.rfind("https://", 0), 0u) << links.storePage;
  EXPECT_TRUE(IsUrlAllowed(links.storePage.c_str()));
  for (const std::string& host : links.hosts) {
    EXPECT_TRUE(IsUrlAllowed(("https://" + host + "/").c_str())) << host;
    EXPECT_FALSE(IsUrlAllowed(("http://" + host + "/").c_str())) << host;
  }
  for (const char* other : {"https://games.vunks.test/more", "https://evil.test/", "file:///etc/passwd"})
    EXPECT_FALSE(IsUrlAllowed(other)) << other;
  EXPECT_TRUE(OpenStorePage());
  EXPECT_EQ(g_Opened, std::vector<std::string>{links.storePage});
  // The results screen's share link: an https service and page, and a hashtag of letters.
  EXPECT_EQ(links.shareService.rfind("https://", 0), 0u) << links.shareService;
  EXPECT_EQ(links.sharePage.rfind("https://", 0), 0u) << links.sharePage;
  EXPECT_FALSE(links.shareHashtag.empty());
  for (char c : links.shareHashtag) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << links.shareHashtag;

  ConfigureLinksFromText("// /StorePageURL:https://evil.test/\n/Other:1\n  \n");
  EXPECT_EQ(GetLinkConfiguration().storePage, links.storePage);
  EXPECT_FALSE(ConfigureLinksFromFile("/nonexistent/Links.cfg"));
}

}  // namespace

namespace {

// The link file: its keys set what they name, comments and other keys change nothing, a key it
// does not hold keeps its value; a file that cannot be read changes nothing.
TEST_F(ExternalLinksTest, TheLinkFileSetsThePagesItNames) {
  VunksTest::TempFolder scratch("LinksTest");
  const std::string folder = scratch.Path();
  const std::string path = folder + "/LinksTest.cfg";
  {
    std::ofstream out(path);
    out << "// a comment\r\n"
        << "/NewsPageURL:https://news.vunks.test/\r\n"
        << "//WebSiteURL:https://commented.vunks.test/\n"
        << "/W:640\n"
        << "\"/CommunityPageURL:https://talk.vunks.test/board\"\n"
        << "/LinkHosts:news.vunks.test, talk.vunks.test\n";
  }
  ASSERT_TRUE(ConfigureLinksFromFile(path.c_str()));
  const LinkConfiguration& links = GetLinkConfiguration();
  EXPECT_EQ(links.newsPage, "https://news.vunks.test/");
  EXPECT_EQ(links.communityPage, "https://talk.vunks.test/board");
  EXPECT_EQ(links.webSite, "");
  EXPECT_EQ(links.storePage, "https://games.vunks.test/more");
  EXPECT_EQ(links.hosts, (std::vector<std::string>{"news.vunks.test", "talk.vunks.test"}));
  EXPECT_TRUE(IsUrlAllowed(links.communityPage.c_str()));
  EXPECT_FALSE(IsUrlAllowed("https://www.vunks.test/")) << "the hosts were replaced";

  EXPECT_FALSE(ConfigureLinksFromFile((folder + "/NoSuchLinks.cfg").c_str()));
  EXPECT_EQ(GetLinkConfiguration().newsPage, "https://news.vunks.test/");
}

// The file the build ships gives the about page's three pages, each on an allowed host.
TEST(ExternalLinksFile, TheShippedFileConfiguresTheThreeCreditsPages) {
  SetLinkConfiguration({});
  ASSERT_TRUE(ConfigureLinksFromFile(VUNKS_LINK_FILE));
  const LinkConfiguration links = GetLinkConfiguration();
  SetLinkConfiguration({});
  SetLinkConfiguration(links);
  for (const std::string* page : {&links.newsPage, &links.communityPage, &links.webSite}) {
    EXPECT_EQ(page->rfind("https://", 0), 0u) << *page;
    EXPECT_TRUE(IsUrlAllowed(page->c_str())) << *page;
  }
  EXPECT_NE(links.newsPage, links.communityPage);
  EXPECT_NE(links.webSite, links.newsPage);
  SetLinkConfiguration({});
}

}  // namespace
