// The shared online configuration's reader: what a good file gives, what makes a file no
// configuration, the problem lines, the shipped file and the data folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "OnlineConfigSamples.h"
#include "Support/TempFolder.h"
#include "VunksiPhoneZIZ/Server/OnlineServiceConfig.h"

namespace {

using OnlineConfigSamples::ConfigWith;
using OnlineConfigSamples::kKey;

// The sample's values differ from the defaults, such as port 8443 against 443 and a timeout of
// 25000 against 30000, so an entry that was skipped would show.
TEST(OnlineServiceConfigTest, AWholeFileGivesEveryEntry) {
  std::vector<std::string> problems;
  const OnlineServiceConfig c = ParseOnlineServiceConfig(ConfigWith("", ""), problems);
  // The message is built only when the check fails, and then there is a first line; front() on an
  // empty vector would be undefined.
  EXPECT_TRUE(problems.empty()) << problems.front();
  ASSERT_TRUE(c.valid);
  EXPECT_EQ(c.webServiceHost, "web.vunks.test:8443");
  // The host and port are one entry in the file, split at the colon here. BaseURL keeps the port
  // and puts no scheme in front.
  EXPECT_EQ(c.HostName(), "web.vunks.test");
  EXPECT_EQ(c.Port(), 8443);
  EXPECT_EQ(c.BaseURL("/duzuz3/initUser.php"), "web.vunks.test:8443/duzuz3/initUser.php");
  // The sample's reachabilityHost is empty, so the web service's host stands in for it, without
  // the port.
  EXPECT_EQ(c.ReachabilityHostName(), "web.vunks.test");
  EXPECT_EQ(c.trustedAuthorities, "servers/ca.pem");  // resolved only when read from a file
  // Two digits make a byte, the first one being the high half, and both cases of letter count: 64
  // digits give 32 bytes.
  const std::array<uint8_t, 32> key = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa,
                                       0xbb, 0xcc, 0xdd, 0xee, 0xff, 0xff, 0xee, 0xdd, 0xcc, 0xbb, 0xaa,
                                       0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x00};
  EXPECT_EQ(c.requestKey, key);
  EXPECT_EQ(c.challengeAnswer, 0x0BADF00Du);
  EXPECT_EQ(c.attemptTimeoutMs, 25000);
  EXPECT_EQ(c.versionOsx, "1.2");
  EXPECT_EQ(c.versionIos, "1.3");
  EXPECT_EQ(c.versionAndroid, "1.4");
  EXPECT_EQ(c.matchmakingHost, "relay.vunks.test");
  EXPECT_EQ(c.matchmakingPort, 7766);
  const RelayCheckWords& w = c.relayCheckWords;
  // The words are hexadecimal although the sample's digits look decimal: "00000011" is 0x11, which
  // is 17.
  EXPECT_EQ((std::array<uint32_t, 8>{w.createUser, w.host, w.search, w.searchByName, w.join, w.leave, w.hide, w.kick}),
            (std::array<uint32_t, 8>{0x11, 0x14, 0x17, 0x20, 0x23, 0x29, 0x32, 0x35}));
  EXPECT_EQ(c.relayReasons.startOver, 0xa001u);
  EXPECT_EQ(c.relayReasons.gameFull, 0xa002u);
  EXPECT_EQ(c.relayReasons.removedFromRoom, 0xa003u);
}

TEST(OnlineServiceConfigTest, RelayEntriesLeftOutKeepTheirDefaults) {
  std::vector<std::string> problems;
  const OnlineServiceConfig c = ParseOnlineServiceConfig(
      R"({"matchmakingHost": "", "relayCheckWords": {"join": "0000abcd", "ping": "00000001"}, "relayReasons": {}})",
      problems);
  ASSERT_TRUE(c.valid);
  // An empty matchmaking host is accepted and leaves the configuration valid.
  EXPECT_EQ(c.matchmakingHost, "");
  EXPECT_EQ(c.matchmakingPort, 6677);
  EXPECT_EQ(c.relayCheckWords.join, 0xabcdu);
  // An object that is given sets just the fields it names: join is read, and host stays at 0.
  EXPECT_EQ(c.relayCheckWords.host, 0u);
  // The three reasons differ by default, so refusals stay told apart.
  EXPECT_EQ(c.relayReasons.startOver, 1u);
  EXPECT_EQ(c.relayReasons.gameFull, 2u);
  EXPECT_EQ(c.relayReasons.removedFromRoom, 3u);
  // The unknown ping costs one line and nothing else; the file stays valid and join is still read.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("\"relayCheckWords.ping\""), std::string::npos) << problems[0];
}

TEST(OnlineServiceConfigTest, HostsPortsAndLeftOutEntries) {
  struct Case {
    std::string key;
    std::string value;
    std::string host;
    int32_t port;
    std::string reachability;
  };
  // Without a colon the port is 443, and 1 and 65535 are the ends of the accepted range. The
  // reachability name follows the web host unless it has an entry of its own, as in the fourth
  // case, where the web host and its port stay those of the sample.
  const std::vector<Case> cases = {
      {"webServiceHost", "\"127.0.0.1\"", "127.0.0.1", 443, "127.0.0.1"},
      {"webServiceHost", "\"localhost:1\"", "localhost", 1, "localhost"},
      {"webServiceHost", "\"Web-1.vunks.test:65535\"", "Web-1.vunks.test", 65535, "Web-1.vunks.test"},
      {"reachabilityHost", "\"route.vunks.test\"", "web.vunks.test", 8443, "route.vunks.test"},
      // No host, or an empty one: a configuration all the same, naming no web service.
      {"webServiceHost", "", "", 443, ""},
      {"webServiceHost", "\"\"", "", 443, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    const OnlineServiceConfig config = ParseOnlineServiceConfig(ConfigWith(c.key, c.value), problems);
    EXPECT_TRUE(config.valid) << c.value;
    EXPECT_TRUE(problems.empty()) << c.value;
    EXPECT_EQ(config.HostName(), c.host) << c.value;
    EXPECT_EQ(config.Port(), c.port) << c.value;
    EXPECT_EQ(config.ReachabilityHostName(), c.reachability) << c.value;
  }
  // Entries left out keep their defaults.
  std::vector<std::string> problems;
  // An object with no entries is still a configuration; being valid does not mean that it names a
  // server.
  const OnlineServiceConfig empty = ParseOnlineServiceConfig("{}", problems);
  EXPECT_TRUE(empty.valid);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(empty.attemptTimeoutMs, 30000);
  EXPECT_EQ(empty.challengeAnswer, 0u);
  EXPECT_EQ(empty.HostName(), "");
}

TEST(OnlineServiceConfigTest, UnknownKeysAreReportedOneLineEachAndSkipped) {
  std::vector<std::string> problems;
  const OnlineServiceConfig c = ParseOnlineServiceConfig(
      R"({"webServiceHost": "h.test", "relayHost": 4, "versionTexts": {"ios": "2", "windows": "9"},
          "evil\nkey": null, "del\u007fkey": 0})",
      problems);
  EXPECT_TRUE(c.valid);
  EXPECT_EQ(c.HostName(), "h.test");
  EXPECT_EQ(c.versionIos, "2");
  // Two unknown keys with plain names, one of them inside versionTexts, and two with control
  // characters. The ios text beside the nested one is still read.
  ASSERT_EQ(problems.size(), 4u);
  // The lines are joined so that the searches below do not depend on the order in which they were
  // reported.
  std::string all;
  for (const std::string& line : problems) {
    // A key cannot start a log line of its own, nor bring any other control character.
    for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << line;
    all += line + "|";
  }
  EXPECT_NE(all.find("unknown key \"relayHost\""), std::string::npos) << all;
  // A key inside an object is reported with the object's name and a dot before it.
  EXPECT_NE(all.find("unknown key \"versionTexts.windows\""), std::string::npos) << all;
  // The file's escape becomes a real newline when the JSON is parsed and has to be written out as
  // an escape again in the message; the doubled backslash here stands for one.
  EXPECT_NE(all.find("unknown key \"evil\\nkey\""), std::string::npos) << all;
  EXPECT_NE(all.find("unknown key \"del\\u007fkey\""), std::string::npos) << all;
}

// An unknown key is skipped, but a known entry with a bad value rejects the whole file. Each case
// has one fault and expects one line that names it.
TEST(OnlineServiceConfigTest, AMalformedFileIsNoConfiguration) {
  struct Case {
    std::string text;
    const char* problem;  // found in the one problem line
  };
  const std::vector<Case> cases = {
      {"", "not valid JSON"},
      {"{\"webServiceHost\": \"h.test\",}", "not valid JSON"},
      {ConfigWith("", "") + " trailing", "not valid JSON"},
      {"{\"webServiceHost\": \"h.test\"} // note", "not valid JSON"},
      {"{\"webServiceHost\": \"\xff\"}", "not valid JSON"},
      {ConfigWith("attemptTimeoutMs", "1e400"), "not valid JSON"},
      {ConfigWith("versionTexts", R"({"osx": -8E8881})"), "not valid JSON"},
      {"[]", "not a JSON object"},
      {"\"webServiceHost\"", "not a JSON object"},
      {ConfigWith("webServiceHost", "443"), "\"webServiceHost\" is not a text"},
      {ConfigWith("webServiceHost", "\"h.test:0\""), "port"},
      {ConfigWith("webServiceHost", "\"h.test:65536\""), "port"},
      {ConfigWith("webServiceHost", "\"h.test:\""), "port"},
      {ConfigWith("webServiceHost", "\"h.test:44x\""), "port"},
      {ConfigWith("webServiceHost", "\"h.test:-1\""), "port"},
      {ConfigWith("webServiceHost", "\":8443\""), "not a host name"},
      {ConfigWith("webServiceHost", "\"user@h.test\""), "not a host name"},
      {ConfigWith("webServiceHost", "\"h.test/duzuz3\""), "not a host name"},
      {ConfigWith("webServiceHost", "\"https://h.test\""), "\"webServiceHost\" has a port"},
      {ConfigWith("webServiceHost", "\"h test\""), "not a host name"},
      {ConfigWith("reachabilityHost", "\"h.test:80\""), "\"reachabilityHost\" is not a host"},
      {ConfigWith("trustedAuthorities", "[]"), "\"trustedAuthorities\" is not a text"},
      {ConfigWith("requestKey", std::string("\"") + std::string(kKey).substr(1) + "\""), "64 hexadecimal digits"},
      {ConfigWith("requestKey", std::string("\"") + kKey + "0\""), "64 hexadecimal digits"},
      {ConfigWith("requestKey", "\"" + std::string(63, 'a') + "g\""), "64 hexadecimal digits"},
      {ConfigWith("requestKey", "\"" + std::string(62, 'a') + " a\""), "64 hexadecimal digits"},
      {ConfigWith("requestKey", "1234"), "\"requestKey\" is not a text"},
      {ConfigWith("challengeAnswer", "\"0badf00\""), "8 hexadecimal digits"},
      {ConfigWith("challengeAnswer", "\"0badf00d0\""), "8 hexadecimal digits"},
      {ConfigWith("challengeAnswer", "\"0x0badf0\""), "8 hexadecimal digits"},
      {ConfigWith("challengeAnswer", "195948557"), "\"challengeAnswer\" is not a text"},
      {ConfigWith("attemptTimeoutMs", "0"), "from 1 to"},
      {ConfigWith("attemptTimeoutMs", "-30000"), "from 1 to"},
      {ConfigWith("attemptTimeoutMs", "2147483648"), "from 1 to"},
      {ConfigWith("attemptTimeoutMs", "18446744073709551615"), "from 1 to"},
      {ConfigWith("attemptTimeoutMs", "30000.5"), "not a whole number"},
      {ConfigWith("attemptTimeoutMs", "\"30000\""), "not a whole number"},
      {ConfigWith("versionTexts", "\"1.0\""), "\"versionTexts\" is not an object"},
      {ConfigWith("versionTexts", R"({"osx": 1.0})"), "\"versionTexts.osx\" is not a text"},
      {ConfigWith("matchmakingHost", "\"relay.test:6677\""), "\"matchmakingHost\" is not a host"},
      {ConfigWith("matchmakingHost", "6677"), "\"matchmakingHost\" is not a text"},
      {ConfigWith("matchmakingPort", "0"), "from 1 to 65535"},
      {ConfigWith("matchmakingPort", "65536"), "from 1 to 65535"},
      {ConfigWith("matchmakingPort", "\"6677\""), "from 1 to 65535"},
      {ConfigWith("relayCheckWords", "[]"), "\"relayCheckWords\" is not an object"},
      {ConfigWith("relayCheckWords", R"({"host": 20})"), "\"relayCheckWords.host\" is not a text"},
      {ConfigWith("relayCheckWords", R"({"kick": "0000003"})"), "\"relayCheckWords.kick\" is not 8 hexadecimal"},
      {ConfigWith("relayReasons", R"({"gameFull": "0x000102"})"), "\"relayReasons.gameFull\" is not 8 hexadecimal"},
      // The store link goes into the invitations' mail: an https address of plain characters.
      {ConfigWith("storeLink", "\"http://vunks.example.org/games\""), "\"storeLink\" is not an https address"},
      {ConfigWith("storeLink", "\"https://vunks.example.org/\\\"><b>x\""), "\"storeLink\" is not an https address"},
      {ConfigWith("storeLink", "\"https://vunks.example.org/a b\""), "\"storeLink\" is not an https address"},
      {ConfigWith("storeLink", "7"), "\"storeLink\" is not a text"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    const OnlineServiceConfig config = ParseOnlineServiceConfig(c.text, problems);
    EXPECT_FALSE(config.valid) << c.text;
    // Nothing read before the fault stays: every entry keeps its default.
    EXPECT_EQ(config.webServiceHost, "") << c.text;
    EXPECT_EQ(config.requestKey, (std::array<uint8_t, 32>{})) << c.text;
    // The sample itself asks for 25000, so 30000 here is the default and not the file's value.
    EXPECT_EQ(config.attemptTimeoutMs, 30000) << c.text;
    // An assertion and not an expectation, because the next line reads the first element, which
    // must exist. It also holds the reader to one line for a rejected file.
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.text << " -> " << problems[0];
  }
}

// Each call replaces the file's old content. The stream is closed on return, so the text is on
// disk before a test loads it; binary mode leaves the bytes as they are.
void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

TEST(OnlineServiceConfigTest, AFileIsReadWithItsAuthoritiesFromTheDataFolder) {
  VunksTest::TempFolder folder("vunks-online-config");
  ASSERT_TRUE(folder.IsMade());
  const std::string path = folder.Path() + "/online.json";
  struct Case {
    std::string authorities;
    std::string dataFolder;
    std::string resolved;
  };
  // A relative path is put behind the data folder and an absolute one is left alone. An empty
  // entry stays empty, or it would turn into the path of the folder itself. With no data folder
  // the relative path is kept as it is, without a slash in front that would make it absolute.
  const std::vector<Case> cases = {
      {"servers/ca.pem", "/home/p/.local/share/Vunks", "/home/p/.local/share/Vunks/servers/ca.pem"},
      {"/etc/vunks/ca.pem", "/home/p/.local/share/Vunks", "/etc/vunks/ca.pem"},
      {"", "/home/p/.local/share/Vunks", ""},  // the system's store
      {"ca.pem", "", "ca.pem"},
  };
  for (const Case& c : cases) {
    // The same file is written again for each case, so the entry under test is the one difference
    // between the loads.
    Write(path, ConfigWith("trustedAuthorities", "\"" + c.authorities + "\""));
    std::vector<std::string> problems;
    const OnlineServiceConfig config = LoadOnlineServiceConfig(path, c.dataFolder, problems);
    EXPECT_TRUE(config.valid) << c.authorities;
    EXPECT_TRUE(problems.empty()) << c.authorities;
    EXPECT_EQ(config.trustedAuthorities, c.resolved) << c.authorities;
  }
  // The file's problems name it.
  Write(path, R"({"extra": 1})");
  std::vector<std::string> problems;
  // A problem line does not by itself mean failure: the unknown key is reported and the file is
  // still valid.
  EXPECT_TRUE(LoadOnlineServiceConfig(path, "/d", problems).valid);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "\"" + path + "\": unknown key \"extra\" skipped");
}

TEST(OnlineServiceConfigTest, AMissingOrOversizedFileIsNoConfiguration) {
  VunksTest::TempFolder folder("vunks-online-config");
  ASSERT_TRUE(folder.IsMade());
  std::vector<std::string> problems;
  // The loader reports a missing file through its result and one problem line, just as it does a
  // malformed one.
  EXPECT_FALSE(LoadOnlineServiceConfig(folder.Path() + "/none.json", "/d", problems).valid);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("cannot be read"), std::string::npos) << problems[0];
  // Emptied before each further load, so that the count of 1 belongs to that load alone.
  problems.clear();
  EXPECT_FALSE(LoadOnlineServiceConfig(folder.Path(), "/d", problems).valid);  // a folder
  EXPECT_EQ(problems.size(), 1u);
  // A valid object padded past 1 MiB with spaces is no configuration either.
  const std::string big = folder.Path() + "/big.json";
  // JSON allows spaces after the object, so the text would parse; the size is the one thing that
  // can reject it. The padding alone is 1048576 bytes, and the object in front takes the file over
  // that.
  Write(big, ConfigWith("", "") + std::string((1u << 20), ' '));
  problems.clear();
  EXPECT_FALSE(LoadOnlineServiceConfig(big, "/d", problems).valid);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("larger than"), std::string::npos) << problems[0];
}

// The expected values are those of the shipped file, so a change to its servers, versions or store
// link has to be made here too.
TEST(OnlineServiceConfigTest, TheShippedFileNamesTheServersOnThisMachine) {
  std::vector<std::string> problems;
  const OnlineServiceConfig c = LoadOnlineServiceConfig(VUNKS_ONLINE_SERVICE_FILE, "/data", problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  ASSERT_TRUE(c.valid);
  EXPECT_EQ(c.HostName(), "127.0.0.1");
  EXPECT_EQ(c.Port(), 47443);
  EXPECT_EQ(c.ReachabilityHostName(), "127.0.0.1");
  // The file gives the authorities as a relative path, and the folder passed to the load is put in
  // front.
  EXPECT_EQ(c.trustedAuthorities, "/data/servers/ca.pem");
  EXPECT_NE(c.requestKey, (std::array<uint8_t, 32>{}));
  EXPECT_EQ(c.attemptTimeoutMs, 30000);
  EXPECT_EQ(c.versionOsx, "1.0");
  EXPECT_EQ(c.versionIos, "1.0");
  EXPECT_EQ(c.versionAndroid, "1.0");
  EXPECT_EQ(c.matchmakingHost, "127.0.0.1");
  EXPECT_EQ(c.matchmakingPort, 6677);
  EXPECT_EQ(c.storeLink, "https://vunks.example.org/games");
  // Every request's check word is set, and the three reasons differ.
  const RelayCheckWords& w = c.relayCheckWords;
  // A word that is left out reads as 0, so a value other than 0 shows that the file sets it.
  for (uint32_t word : {w.createUser, w.host, w.search, w.searchByName, w.join, w.leave, w.hide, w.kick})
    EXPECT_NE(word, 0u);
  const RelayReasonWords& r = c.relayReasons;
  // Three comparisons are needed: with two, the first and the last could still be equal.
  EXPECT_TRUE(r.startOver != r.gameFull && r.gameFull != r.removedFromRoom && r.startOver != r.removedFromRoom);
}

// Sets (or, with nullopt, removes) an environment variable while it lives.
class ScopedVariable {
 public:
  // An empty text and no value are different requests: the first sets the variable to nothing, the
  // second removes it.
  ScopedVariable(const char* name, std::optional<std::string> value) : m_Name(name) {
    // The old value is copied before the variable is changed, because setenv and unsetenv may
    // invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) m_Old = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // A variable that did not exist before is removed again and not left behind empty, as code that
  // reads it can tell the two apart.
  ~ScopedVariable() {
    if (m_Old)
      setenv(m_Name, m_Old->c_str(), 1);
    else
      unsetenv(m_Name);
  }
  // A copy would put the old value back a second time, possibly over a newer one.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // The pointer is kept, not the text, so the name has to outlive the object; the string literals
  // used below do.
  const char* m_Name;
  // No value means that the variable was not set, which is not the same as an empty one.
  std::optional<std::string> m_Old;
};

TEST(OnlineServiceConfigTest, DataFolderFollowsTheBaseDirectoryRules) {
  struct Case {
    std::optional<std::string> dataHome;
    std::string folder;
  };
  // An absolute XDG_DATA_HOME is used as it is. When it is relative, empty or not set, the folder
  // is built from HOME and .local/share instead. Vunks is added at the end either way.
  const std::vector<Case> cases = {
      {"/scratch/share", "/scratch/share/Vunks"},
      {"relative/share", "/scratch/home/.local/share/Vunks"},  // ignored
      {"", "/scratch/home/.local/share/Vunks"},
      {std::nullopt, "/scratch/home/.local/share/Vunks"},
  };
  // HOME is replaced for the whole test, so the fallback gives a fixed path and not the folder of
  // whoever runs it.
  ScopedVariable home("HOME", "/scratch/home");
  for (const Case& c : cases) {
    // Lives for one round of the loop: the variable is back at its old value before the next case
    // sets its own.
    ScopedVariable data("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(OnlineDataFolder(), c.folder) << c.dataHome.value_or("(unset)");
  }
}

}  // namespace
