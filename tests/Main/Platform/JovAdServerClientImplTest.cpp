// The advert client against a UDP socket the test holds on 127.0.0.1: the request's bytes, when
// requests go out and stop, and what each reply does to the client.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Classes/DownloadHelper.h"
#include "VunksiPhoneZIZ/Classes/JovAdServerClientImpl.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"

namespace {

using Impl = JovAdServerClientImpl;
constexpr uint32_t kCheckWord = 0x3c5a96e1;

std::vector<std::string> g_Downloads;
bool g_DownloadStarts = true;
bool g_Due = false;

// Reads least significant byte first, so 0x15 0x00 0x11 0x00 gives 0x00110015. The top byte is
// cast before its shift because a promoted int could not hold a value of 0x80 or more shifted by
// 24.
uint32_t Get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Builds a reply with a valid header: an eight-byte tag whose last byte is a space, then version,
// marker and type as little-endian words. The writes end at byte 20, so a size below that would
// overrun the vector. Bytes past the header stay zero for the caller to fill.
std::vector<uint8_t> Packet(int32_t type, size_t size = Impl::kHeaderSize) {
  std::vector<uint8_t> p(size, 0);
  std::memcpy(p.data(), "JOVADSE ", 8);
  Put32(p.data() + 8, Impl::kVersion);
  Put32(p.data() + 12, Impl::kMarker);
  Put32(p.data() + 16, static_cast<uint32_t>(type));
  return p;
}

// An advert for location 3 whose image URL is the string at offset 1 of the string area.
std::vector<uint8_t> Advert(int32_t location = 3) {
  std::vector<uint8_t> p = Packet(Impl::eADPT_GET_ADVERT_ACK_SUCCESS, Impl::kRecordSize);
  Put32(p.data() + Impl::kLocationField, static_cast<uint32_t>(location));
  const char url[] = "https://127.0.0.1/advert.png";
  // The copy includes the terminating zero, which a string in this area must have. Byte 0 of the
  // area stays zero, so offset 0 reads as the empty string.
  std::memcpy(p.data() + Impl::kStringArea + 1, url, sizeof url);
  p[Impl::kImageField] = 1;
  return p;
}

// The test's end of the conversation: a UDP socket on a free loopback port.
struct AdServerSocket {
  AdServerSocket() {
    // Non-blocking, so that Received() ends on an empty queue instead of waiting for a datagram.
    fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero here, which lets the system choose a free one; getsockname then reads
    // back which it was.
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    port = ntohs(a.sin_port);
  }
  ~AdServerSocket() { close(fd); }
  // Every datagram waiting (loopback delivers a send before it returns).
  std::vector<std::vector<uint8_t>> Received() {
    std::vector<std::vector<uint8_t>> all;
    for (;;) {
      uint8_t buffer[2048];
      // Set again on each pass, because recvfrom overwrites it with the size of the address it
      // stored.
      socklen_t length = sizeof client;
      // Stores the sender in client, so after several datagrams Reply() answers the last one's
      // sender.
      const ssize_t got = recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&client), &length);
      if (got < 0) return all;
      all.emplace_back(buffer, buffer + got);
    }
  }
  // Needs a datagram taken by Received() first: until then client is all zero and there is no
  // address to answer.
  void Reply(const std::vector<uint8_t>& p) {
    sendto(fd, p.data(), p.size(), 0, reinterpret_cast<const sockaddr*>(&client), sizeof client);
  }
  int fd = -1;
  int port = 0;
  sockaddr_in client{};
};

// Runs the one client instance of the process against a fresh socket for each test. The hooks and
// the downloader are replaced by lambdas over the globals above, so a test steers the client by
// changing a global and sees downloads as recorded URLs.
class AdvertClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OnlineServiceConfig config;
    config.advertCheckWord = kCheckWord;
    SetOnlineServiceConfig(config);
    Impl::Hooks hooks;
    // Reads the global at each call, so a test can make an advert due between two updates.
    hooks.isAdvertDue = [] { return g_Due; };
    hooks.imageFilePath = [] { return std::string("/scratch/AdvertImage.tga"); };
    Impl::SetHooks(hooks);
    Impl::Downloader downloader;
    downloader.isBusy = [] { return false; };
    downloader.start = [](const std::string& url) {
      // The URL is recorded before the result is given, so a refused start is listed as well.
      g_Downloads.push_back(url);
      return g_DownloadStarts;
    };
    Impl::SetDownloader(downloader);
    g_Downloads.clear();
    g_DownloadStarts = true;
    g_Due = false;
    // Comes last, once the configuration and hooks are in place, and drops the state an earlier
    // test left in the shared client. The port differs from test to test.
    client->ResetForTests("127.0.0.1", server.port);
  }
  void TearDown() override {
    Impl::SetHooks({});
    Impl::SetDownloader({});
    // The client left with no host watches nothing, and the network thread its monitor started
    // is stopped: the next test starts from a process with neither.
    OnlineServiceConfig none;
    // The empty host has to be in force while the client is reset below; the default configuration
    // returns only after that.
    none.advertHost.clear();
    SetOnlineServiceConfig(none);
    client->ResetForTests("", 0);
    ResetOnlineServiceConfig();
    StopNetworkThread();
  }
  // Runs the updates back to back with no sleep, so the tests measure resends and the time-out in
  // updates, not in seconds.
  void Updates(int n) {
    for (int i = 0; i < n; ++i) client->Update();
  }
  // Location 3 asked for and its first request taken off the socket.
  void Requesting() {
    // Leaves the client waiting for an answer about location 3. Taking the request off the socket
    // also gives the server the address that Reply() sends to, so this must run before a test
    // replies.
    client->SetRequestLocation(3);
    client->Update();
    ASSERT_EQ(server.Received().size(), 1u);
    ASSERT_EQ(client->GetState(), Impl::eAdServerGetAdvert);
  }

  AdServerSocket server;
  Impl* client = Impl::theInstance();
};

TEST_F(AdvertClientTest, TheFirstRequestLeavesInTheUpdateThatAsksWithTheRequestLayout) {
  client->SetRequestLocation(3);
  client->Update();
  const auto got = server.Received();
  ASSERT_EQ(got.size(), 1u);
  const std::vector<uint8_t>& r = got[0];
  ASSERT_EQ(r.size(), 176u);
  // Spelled out as bytes rather than built from the constants, so that a changed constant or byte
  // order shows. After the tag come the words 0x00110015, 0x112233FF and type 2, each with its low
  // byte first.
  const uint8_t head[20] = {'J', 'O', 'V', 'A', 'D', 'S', 'E', ' ', 0x15, 0x00, 0x11, 0x00,
                            0xFF, 0x33, 0x22, 0x11, 0x02, 0x00, 0x00, 0x00};
  EXPECT_EQ(0, std::memcmp(r.data(), head, 20));
  for (size_t i = 20; i < 62; ++i) EXPECT_EQ(r[i], 0) << i;
  // Reads up to the first zero byte, so the name must be terminated. Its field can reach at most
  // to byte 141, as the platform text starts at 142.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[62])), GetBundleDisplayName());
  // Compared over eight bytes with an explicit length, so that the zero padding after "ios" is
  // checked too.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[142]), 8), std::string("ios\0\0\0\0\0", 8));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[150])), GetBundleVersion());
  EXPECT_EQ(r[150 + std::strlen(GetBundleVersion())], 0);
  EXPECT_EQ(Get32(&r[164]), 3u);
  EXPECT_EQ(r[168], 1);  // the loopback host is reachable
  // The OR is zero only if each byte is: 162 and 163 lie between the version text and the
  // location, 169 to 171 between the reachable flag and the last word.
  EXPECT_EQ(r[169] | r[170] | r[171] | r[162] | r[163], 0);
  // The last word is the first four tag bytes, "JOVA" read as 0x41564F4A, XORed with the check
  // word that SetUp() configured.
  EXPECT_EQ(Get32(&r[172]), Get32(r.data()) ^ kCheckWord);
}

TEST_F(AdvertClientTest, WithNoLocationNothingIsEverSent) {
  // Twice the updates within which a request with a location is sent three times and times out, so
  // a delayed send would show.
  Updates(2000);
  EXPECT_TRUE(server.Received().empty());
  EXPECT_EQ(client->GetState(), Impl::eAdServerIdle);
}

TEST_F(AdvertClientTest, ThreeUnansweredSendsEndInTimedOutAndLaterLocationsSendNothing) {
  client->SetRequestLocation(3);
  // Enough updates for the first send, both resends and the final wait to run out.
  Updates(1000);
  EXPECT_EQ(server.Received().size(), 3u);
  EXPECT_EQ(client->GetState(), Impl::eAdServerRequestTimedOut);
  // A new location does not leave the timed-out state, unlike the failed-download state, which it
  // resets to idle.
  client->SetRequestLocation(4);
  Updates(2000);
  EXPECT_TRUE(server.Received().empty());
  EXPECT_EQ(client->GetState(), Impl::eAdServerRequestTimedOut);
}

TEST_F(AdvertClientTest, RepliesWhileRequesting) {
  std::vector<uint8_t> badTag = Advert();
  // Each bad reply differs from a valid one in a single byte or in its length, so what makes the
  // client ignore it is that one difference.
  badTag[0] = 'X';
  std::vector<uint8_t> badVersion = Advert();
  badVersion[8] = 0x16;
  // A header one byte short.
  std::vector<uint8_t> shortHeader = Packet(Impl::eADPT_GET_ADVERT_ACK_FAIL);
  // The type bytes are intact, and a whole packet of this type would make the client idle. Staying
  // in the requesting state therefore shows that the length is checked before the type is acted
  // on.
  shortHeader.resize(Impl::kHeaderSize - 1);
  std::vector<uint8_t> shortAdvert = Advert();
  shortAdvert.resize(Impl::kRecordSize - 1);
  std::vector<uint8_t> badMarker = Advert();
  badMarker[12] = 0;
  // An ignored reply is expected to leave everything as it was: still requesting, location 3, no
  // download. "No advert" clears the location to -1, while "version old" keeps it and changes the
  // state alone.
  const struct {
    const char* name;
    std::vector<uint8_t> reply;
    int32_t state;
    int32_t requestLocation;
    size_t downloads;
  } cases[] = {
      {"advert", Advert(), Impl::eAdServerDownloadFile, 3, 1},
      {"short advert", shortAdvert, Impl::eAdServerGetAdvert, 3, 0},
      {"short header", shortHeader, Impl::eAdServerGetAdvert, 3, 0},
      {"wrong tag", badTag, Impl::eAdServerGetAdvert, 3, 0},
      {"wrong version", badVersion, Impl::eAdServerGetAdvert, 3, 0},
      {"wrong marker", badMarker, Impl::eAdServerGetAdvert, 3, 0},
      {"no advert", Packet(Impl::eADPT_GET_ADVERT_ACK_FAIL), Impl::eAdServerIdle, -1, 0},
      {"version old", Packet(Impl::eADPT_CLIENT_VERSION_OLD), Impl::eAdServerClientVersionOld, 3, 0},
      {"unknown type", Packet(7), Impl::eAdServerGetAdvert, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts over, since a state such as "version old" would otherwise last into the
    // next case and Requesting() would fail.
    client->ResetForTests("127.0.0.1", server.port);
    g_Downloads.clear();
    Requesting();
    server.Reply(c.reply);
    client->Update();
    EXPECT_EQ(client->GetState(), c.state);
    EXPECT_EQ(client->GetRequestLocation(), c.requestLocation);
    EXPECT_EQ(g_Downloads.size(), c.downloads);
    if (c.downloads) {
      EXPECT_EQ(g_Downloads[0], "https://127.0.0.1/advert.png");
      EXPECT_EQ(client->LatestLocation(), 3);
      EXPECT_FALSE(client->IsSocketConnected());  // closed for the download
    }
  }
}

TEST_F(AdvertClientTest, NoAdvertGoesIdleSoThatALaterLocationRequestsAgain) {
  Requesting();
  server.Reply(Packet(Impl::eADPT_GET_ADVERT_ACK_FAIL));
  // A client still waiting would have sent again within this many updates, so the empty socket
  // shows that the reply ended the request.
  Updates(1000);
  EXPECT_TRUE(server.Received().empty());
  EXPECT_EQ(client->GetState(), Impl::eAdServerIdle);
  client->SetRequestLocation(5);
  client->Update();
  const auto got = server.Received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(Get32(&got[0][164]), 5u);
}

// The "no advert" reply answers the location that was asked for: a location a screen asks for
// while that request is on its way (the title's request answered after the main menu opened)
// is kept and requested next.
TEST_F(AdvertClientTest, NoAdvertForTheLocationAskedKeepsTheOneAskedForSince) {
  Requesting();
  // Changes the location while the request for 3 is still unanswered. The reply would clear an
  // unchanged location to -1; here 1 must survive it.
  client->SetRequestLocation(1);
  server.Reply(Packet(Impl::eADPT_GET_ADVERT_ACK_FAIL));
  // Two updates leave room for one to take the reply and the next to send the request for location
  // 1.
  Updates(2);
  EXPECT_EQ(client->GetRequestLocation(), 1);
  const auto got = server.Received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(Get32(&got[0][164]), 1u);
  EXPECT_EQ(client->GetState(), Impl::eAdServerGetAdvert);
}

TEST_F(AdvertClientTest, VersionOldStopsEveryRequestForTheRun) {
  Requesting();
  server.Reply(Packet(Impl::eADPT_CLIENT_VERSION_OLD));
  client->Update();
  // After "no advert" a new location starts a request; in this state it must not.
  client->SetRequestLocation(4);
  Updates(2000);
  EXPECT_TRUE(server.Received().empty());
  EXPECT_EQ(client->GetState(), Impl::eAdServerClientVersionOld);
}

TEST_F(AdvertClientTest, AnAdvertWhileIdleIsIgnored) {
  const std::vector<uint8_t> advert = Advert();
  // Handed straight to the receive method, as an idle client has sent nothing the socket could
  // answer. The result is true although the advert is ignored; it is false for null data of length
  // zero.
  EXPECT_TRUE(client->onUdpSocketDidReceiveData(advert.data(), advert.size()));
  EXPECT_EQ(client->GetState(), Impl::eAdServerIdle);
  EXPECT_EQ(client->LatestLocation(), -1);
  EXPECT_FALSE(client->onUdpSocketDidReceiveData(nullptr, 0));
}

TEST_F(AdvertClientTest, AFailedDownloadGivesStateFiveUntilALocationIsSet) {
  // The advert itself is valid; only the start of its download is refused. Both the requested and
  // the latest location must then read -1, so nothing is asked for again until a location is set.
  g_DownloadStarts = false;
  Requesting();
  server.Reply(Advert());
  client->Update();
  EXPECT_EQ(client->GetState(), Impl::eAdServerDownloadFileFailed);
  EXPECT_EQ(client->GetRequestLocation(), -1);
  EXPECT_EQ(client->LatestLocation(), -1);
  Updates(1000);
  EXPECT_TRUE(server.Received().empty());
  client->SetRequestLocation(3);
  // Checked before the next update, because setting the location itself leaves the failed state.
  EXPECT_EQ(client->GetState(), Impl::eAdServerIdle);
  client->Update();
  EXPECT_EQ(server.Received().size(), 1u);
  EXPECT_EQ(client->GetState(), Impl::eAdServerGetAdvert);
}

TEST_F(AdvertClientTest, AnAdvertWithoutImageGoesIdleAndADueAdvertClosesTheSocket) {
  Requesting();
  std::vector<uint8_t> advert = Advert();
  advert[Impl::kImageField] = 0;  // offset 0: the empty string
  server.Reply(advert);
  client->Update();
  EXPECT_EQ(client->GetState(), Impl::eAdServerIdle);
  EXPECT_TRUE(g_Downloads.empty());
  // With no image to fetch the socket stays open, whereas starting a download closes it.
  EXPECT_TRUE(client->IsSocketConnected());
  g_Due = true;
  client->Update();
  EXPECT_FALSE(client->IsSocketConnected());
}

TEST(AdvertRecordText, OffsetsOutsideTheAreaAndUnterminatedStringsAreEmpty) {
  uint8_t record[Impl::kRecordSize] = {};
  std::memcpy(record + Impl::kStringArea + 1, "body", 5);
  // The string area is 512 bytes long, so these 12 bytes fill offsets 500 to 511 and leave no zero
  // before its end.
  std::memset(record + Impl::kStringArea + 500, 'x', 12);  // runs to the record's end
  const struct {
    uint16_t offset;
    const char* text;
  } cases[] = {{1, "body"}, {0, ""}, {3, "dy"}, {500, ""}, {511, ""}, {512, ""}, {0xFFFF, ""}};
  // "body" sits at offsets 1 to 4, so offset 3 gives "dy". Offsets 500 and 511 start inside the
  // area but find no terminator; 512 is the first offset outside it.
  for (const auto& c : cases) {
    // The field holds a 16-bit offset, low byte first: 500 is stored as 0xF4, 0x01.
    record[Impl::kBodyField] = static_cast<uint8_t>(c.offset);
    record[Impl::kBodyField + 1] = static_cast<uint8_t>(c.offset >> 8);
    EXPECT_EQ(Impl::RecordText(record, Impl::kBodyField), c.text) << c.offset;
  }
}

}  // namespace

namespace {

// The program's own downloader: an image URL that is not HTTPS on the configured advert host is
// never fetched; the advert is forgotten and the client waits in state 5 for a new location.
TEST_F(AdvertClientTest, TheProgramsDownloaderFetchesNothingOffTheAdvertHost) {
  // Removes the recording downloader from SetUp(), so the program's own one judges the URLs.
  Impl::SetDownloader({});
  OnlineServiceConfig config;
  config.advertHost = "127.0.0.1";
  // This configuration replaces the one from SetUp() as a whole, so the check word has to be given
  // again.
  config.advertCheckWord = kCheckWord;
  SetOnlineServiceConfig(config);
  // The first URL has the right scheme but another host, the second the right host but plain HTTP;
  // each must be refused for its own reason.
  for (const char* url : {"https://elsewhere.example/advert.png", "http://127.0.0.1/advert.png"}) {
    SCOPED_TRACE(url);
    client->ResetForTests("127.0.0.1", server.port);
    Requesting();
    std::vector<uint8_t> advert = Advert();
    // The copy below brings no terminator, so the old URL is wiped first. Without this the second
    // URL, 27 characters over an old one of 28, would end in "pngg".
    std::memset(advert.data() + Impl::kStringArea + 1, 0, 100);
    std::memcpy(advert.data() + Impl::kStringArea + 1, url, std::strlen(url));
    server.Reply(advert);
    Updates(3);
    EXPECT_EQ(client->GetState(), Impl::eAdServerDownloadFileFailed);
    EXPECT_EQ(client->LatestLocation(), -1);
    EXPECT_FALSE(client->IsImageFileSaved());
    EXPECT_FALSE(DownloadHelper::theInstance().isDownloading());
  }
}

}  // namespace
