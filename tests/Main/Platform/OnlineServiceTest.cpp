// The online configuration in force: read once from the file named, else from the runtime tree,
// logged without its key, and replaced by tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"

namespace {

// The read test expects 0x8a, this string's first digit pair, as byte 0 of the parsed key, and
// searches the log for the whole string and for its first eight digits in capitals. A changed key
// must be changed in those checks too.
constexpr const char* kKeyHex = "8a2f4305a223fcba96a0a2d146e71424e1274f65853d5da6b1db11eb2f068b0e";

// Extra is pasted in as it stands after the key, so it has to bring its own leading comma: ",
// \"relayHost\": \"r\"". Neither argument is escaped.
std::string Config(const std::string& host, const std::string& extra = "") {
  return "{\"webServiceHost\": \"" + host + "\", \"requestKey\": \"" + kKeyHex + "\"" + extra + "}";
}

// The configuration in force and the bundle path belong to the whole process, so each test starts
// from a reset and puts the earlier bundle path back when it ends.
class OnlineServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Folder.IsMade());
    m_Bundle = AppBundlePath();
    ResetOnlineServiceConfig();
  }
  void TearDown() override {
    ResetOnlineServiceConfig();
    SetAppBundlePath(m_Bundle.c_str());
  }
  // Missing parent folders are made first, so a name such as "tree/x" works, and a second write
  // under one name replaces the text. The stream is a temporary that closes at the end of its
  // statement, so the text is in the file before the path is returned.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = m_Folder.Path() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  VunksTest::TempFolder m_Folder{"vunks-online-service"};
  std::string m_Bundle;
};

TEST_F(OnlineServiceTest, TheNamedFileIsReadOnceAndLoggedWithoutItsKey) {
  const std::string path = Write("online.json", Config("web.vunks.test:8443", ", \"relayHost\": \"r\""));
  SetOnlineServiceConfigPath(path);
  // Setting the path reads nothing yet. The file is read by the first GetOnlineServiceConfig, so a
  // capture begun here still sees the read's lines.
  VunksTest::LogCapture log;
  const OnlineServiceConfig& first = GetOnlineServiceConfig();
  EXPECT_TRUE(first.valid);
  EXPECT_EQ(first.HostName(), "web.vunks.test");
  EXPECT_EQ(first.Port(), 8443);
  EXPECT_EQ(first.requestKey[0], 0x8a);
  // The same address, together with the single log line counted below, shows that the second call
  // neither read nor built anything.
  EXPECT_EQ(&GetOnlineServiceConfig(), &first);  // read once
  EXPECT_EQ(log.Count("Online: read the configuration " + path + ": web service web.vunks.test:8443\n"), 1u)
      << log.Text();
  // An unknown key costs one log line and is passed over; the file still counts as valid.
  EXPECT_EQ(log.Count("unknown key \"relayHost\" skipped"), 1u) << log.Text();
  EXPECT_EQ(log.Text().find(kKeyHex), std::string::npos) << log.Text();
  EXPECT_EQ(log.Text().find("8A2F4305"), std::string::npos) << log.Text();

  // Another file takes effect at the next read; the reference handed out keeps its values.
  SetOnlineServiceConfigPath(Write("other.json", Config("127.0.0.1")));
  const OnlineServiceConfig& second = GetOnlineServiceConfig();
  EXPECT_EQ(second.HostName(), "127.0.0.1");
  // Config gave this host no port, so Port falls back to 443.
  EXPECT_EQ(second.Port(), 443);
  EXPECT_EQ(first.HostName(), "web.vunks.test");
}

TEST_F(OnlineServiceTest, WithoutASwitchTheRuntimeTreesFileIsRead) {
  const std::string tree = m_Folder.Path() + "/tree";
  const std::string path = Write(std::string("tree/") + kOnlineServiceFile, Config("tree.vunks.test"));
  // No path has been named since the reset, so the file is looked for under the bundle path at
  // kOnlineServiceFile.
  SetAppBundlePath(tree.c_str());
  VunksTest::LogCapture log;
  EXPECT_EQ(GetOnlineServiceConfig().HostName(), "tree.vunks.test");
  EXPECT_EQ(log.Count("Online: read the configuration " + tree + "/" + kOnlineServiceFile), 1u) << log.Text();
  // Its relative authorities are found in the game's data folder.
  ResetOnlineServiceConfig();
  // The reset above has to come first: without it the configuration already read would be returned
  // and this new text never seen.
  Write(std::string("tree/") + kOnlineServiceFile, Config("tree.vunks.test", ", \"trustedAuthorities\": \"servers/ca.pem\""));
  EXPECT_EQ(GetOnlineServiceConfig().trustedAuthorities, OnlineDataFolder() + "/servers/ca.pem");
}

// Valid and offline are separate results. A well-formed file without a host is valid with an empty
// HostName, while a malformed one is not valid and also logs that there is no configuration.
TEST_F(OnlineServiceTest, AFileWithNoHostOrAMalformedOneLeavesTheGameOffline) {
  struct Case {
    std::string text;
    bool valid;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"{}", true, ": it names no web service: offline\n"},
      {Config(""), true, ": it names no web service: offline\n"},
      {Config("h.test:70000"), false, "Online configuration: "},
      {"{\"requestKey\": \"abc\"}", false, "is not 64 hexadecimal digits"},
      {"not json", false, "not valid JSON"},
  };
  for (const Case& c : cases) {
    // The same path is set again for each case. Setting it is enough to have the file read anew,
    // even though the name has not changed.
    SetOnlineServiceConfigPath(Write("case.json", c.text));
    // A capture for each case keeps the counts below from including the lines of the case before.
    VunksTest::LogCapture log;
    const OnlineServiceConfig& config = GetOnlineServiceConfig();
    EXPECT_EQ(config.valid, c.valid) << c.text;
    EXPECT_EQ(config.HostName(), "") << c.text;
    EXPECT_NE(log.Text().find(c.logged), std::string::npos) << c.text << "\n" << log.Text();
    EXPECT_EQ(log.Count("Online: no configuration in "), c.valid ? 0u : 1u) << log.Text();
  }
  SetOnlineServiceConfigPath(m_Folder.Path() + "/none.json");
  VunksTest::LogCapture log;
  EXPECT_FALSE(GetOnlineServiceConfig().valid);
  EXPECT_EQ(log.Count("cannot be read"), 1u) << log.Text();
}

TEST_F(OnlineServiceTest, ATestsConfigurationStandsUntilTheNextPathOrReset) {
  // This file is named but not read at first: the configuration set below takes its place before
  // anything asks for one.
  SetOnlineServiceConfigPath(Write("online.json", Config("file.vunks.test")));
  OnlineServiceConfig mine;
  mine.valid = true;
  mine.webServiceHost = "127.0.0.1:40001";
  SetOnlineServiceConfig(mine);
  VunksTest::LogCapture log;
  const OnlineServiceConfig& set = GetOnlineServiceConfig();
  EXPECT_EQ(set.Port(), 40001);
  EXPECT_EQ(log.Text().find("Online: read"), std::string::npos) << "no file is read";
  // This is the path already set at the start. Naming it again still drops the test's
  // configuration and brings the file's into force.
  SetOnlineServiceConfigPath(m_Folder.Path() + "/online.json");
  EXPECT_EQ(GetOnlineServiceConfig().HostName(), "file.vunks.test");
  EXPECT_EQ(set.Port(), 40001);
  SetOnlineServiceConfig(mine);
  // The reset forgets the named path as well as the configuration. online.json still exists in the
  // folder, yet the read below finds nothing valid.
  ResetOnlineServiceConfig();
  SetAppBundlePath(m_Folder.Path().c_str());  // a tree without the file
  EXPECT_FALSE(GetOnlineServiceConfig().valid);
}

// A configuration put in force again is the one kept before, a different one is kept beside it,
// and a reference handed out earlier stays valid and unchanged through either.
TEST_F(OnlineServiceTest, AnEqualConfigurationPutInForceAgainIsTheOneKeptBefore) {
  OnlineServiceConfig mine;
  mine.valid = true;
  mine.webServiceHost = "127.0.0.1:40002";
  SetOnlineServiceConfig(mine);
  const OnlineServiceConfig& first = GetOnlineServiceConfig();
  ResetOnlineServiceConfig();
  SetOnlineServiceConfig(mine);
  // Configurations are matched by value: a reset and a second set of equal values lead back to the
  // first object. Over this test the sequence mine, other, mine gives addresses A, B, A.
  EXPECT_EQ(&GetOnlineServiceConfig(), &first);
  OnlineServiceConfig other = mine;
  other.relayReasons.gameFull = 7;  // one field deep inside differs
  SetOnlineServiceConfig(other);
  const OnlineServiceConfig& second = GetOnlineServiceConfig();
  EXPECT_NE(&second, &first);
  EXPECT_EQ(second.relayReasons.gameFull, 7u);
  EXPECT_EQ(first.relayReasons.gameFull, mine.relayReasons.gameFull);
  EXPECT_EQ(first.Port(), 40002);
  // Keeping a second configuration has not pushed out the first, which is found again at its old
  // address.
  SetOnlineServiceConfig(mine);
  EXPECT_EQ(&GetOnlineServiceConfig(), &first);
}

TEST_F(OnlineServiceTest, TheFirstReadFromManyThreadsReadsOnce) {
  SetOnlineServiceConfigPath(Write("online.json", Config("web.vunks.test")));
  VunksTest::LogCapture log;
  // The vector has its full size before a thread starts, so each thread writes an element of its
  // own and needs no lock. The elements are read after the joins.
  std::vector<const OnlineServiceConfig*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = &GetOnlineServiceConfig(); });
  for (std::thread& t : threads) t.join();
  for (const OnlineServiceConfig* config : seen) {
    EXPECT_EQ(config, seen[0]);
    EXPECT_EQ(config->HostName(), "web.vunks.test");
  }
  // Equal pointers alone would not rule out a second read whose result was thrown away, so the log
  // line is counted as well.
  EXPECT_EQ(log.Count("Online: read the configuration"), 1u) << log.Text();
}

}  // namespace
