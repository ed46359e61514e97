// The download helper over libcurl against an HTTPS server of the test's own on loopback (a free
// port, certificates made at test time): the served name and body reach the advert image
// receiver and the image file; a 404 page and a server the configured authorities do not vouch
// for are failed downloads that store nothing.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Support/TempFolder.h"
#include "Support/TestCertificates.h"
#include "VunksiPhoneZIZ/Classes/DownloadHelper.h"
#include "VunksiPhoneZIZ/Classes/DownloadResponse.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"

namespace {

// A TGA of one pixel, as the server serves it.
const std::string kTga = [] {
  // Starts from 18 zero bytes because a string made from a literal would end at its first zero.
  // Width and height are 1, and with the four pixel bytes the file is 22 bytes long.
  std::string t(18, '\0');
  t[2] = 2;
  t[7] = 32;
  t[12] = 1;
  t[14] = 1;
  t[16] = 32;
  t[17] = 0x20;
  return t + "\x01\x02\x03\x04";
}();

struct Client : DownloadResponse::Client {
  std::string path;
  std::vector<int32_t> states;
  int forgotten = 0;
  int saved = -1;
  void setAdServerState(int32_t state) override { states.push_back(state); }
  void setImageFileSaved(bool s) override { saved = s ? 1 : 0; }
  void ForgetAdvert() override { ++forgotten; }
  std::string ImageFilePath() override { return path; }
};

// Serves on a thread of its own from the constructor until the destructor. If it never starts, the
// constructor still returns after 60 seconds, so a test has to check IsRunning before using it.
class Server {
 public:
  explicit Server(const VunksTest::CertificateFiles& files)
      : m_Server(files.certificate.c_str(), files.key.c_str()) {
    m_Server.Get("/image", [](const httplib::Request&, httplib::Response& res) {
      // A name with folders in it, to show that the receiver stores under the client's path and
      // not under this one.
      res.set_header("Content-Disposition", "attachment; filename=\"../../advert.tga\"");
      res.set_content(kTga, "image/x-tga");
    });
    m_Server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_header("Content-Disposition", "attachment; filename=\"page.tga\"");
      // The body is a valid TGA with a .tga name, so the status alone can keep it from being
      // stored.
      res.set_content(kTga, "image/x-tga");
    });
    // Binding happens before the thread starts, so the port is known to Url as soon as the
    // constructor returns.
    m_Port = m_Server.bind_to_any_port("127.0.0.1");
    m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!m_Server.is_running() && std::chrono::steady_clock::now() < guard) std::this_thread::yield();
  }
  ~Server() {
    // stop makes listen_after_bind return, which lets the join end. The thread has to be joined,
    // since destroying a joinable std::thread terminates the program.
    m_Server.stop();
    m_Thread.join();
  }
  std::string Url(const char* path) const { return "https://127.0.0.1:" + std::to_string(m_Port) + path; }
  bool IsRunning() { return m_Port > 0 && m_Server.is_running(); }

 private:
  httplib::SSLServer m_Server;
  int m_Port = -1;
  std::thread m_Thread;
};

class DownloadOverHttpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(certificates.IsMade()) << certificates.Error();
    client.path = folder.File("save/Cache/AdvertImage.tga");
    response.SetClient(&client);
    // The host is given without a port: the server's port is picked at run time, and the helper
    // compares hosts only.
    helper.Configure("127.0.0.1", certificates.AuthorityFile());
  }
  void TearDown() override {
    // The helper lets go of its download first, and only then is the thread that runs the attempts
    // stopped.
    helper.cleanup();
    StopNetworkThread();
  }
  // Runs the helper's updates until the download has ended (a guard fails a hung one).
  void RunToEnd() {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (helper.isDownloading()) {
      // Returns from RunToEnd only. The calling test goes on, and its own expectations run against
      // an unfinished download.
      ASSERT_LT(std::chrono::steady_clock::now(), guard);
      // The attempt runs on the network thread, but its outcome is told from Update, here on the
      // test's thread.
      helper.Update();
      std::this_thread::yield();
    }
  }
  std::vector<uint8_t> ImageFile() const {
    std::ifstream in(client.path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  // Must stay ahead of certificates, whose initialiser uses the folder's path.
  VunksTest::TempFolder folder{"vunks-download-https"};
  VunksTest::TestCertificates certificates{folder.Path()};
  Client client;
  DownloadResponse response;
  DownloadHelper helper;
};

TEST_F(DownloadOverHttpsTest, TheServedImageIsStoredInTheImageFileWhateverItsName) {
  Server server(certificates.Server());
  ASSERT_TRUE(server.IsRunning());
  ASSERT_TRUE(helper.download(server.Url("/image"), &response));
  RunToEnd();
  EXPECT_EQ(client.saved, 1);
  EXPECT_EQ(client.states, std::vector<int32_t>{0});
  EXPECT_EQ(ImageFile(), std::vector<uint8_t>(kTga.begin(), kTga.end()));
  // The place where "../../advert.tga" would land, counted from save/Cache.
  EXPECT_FALSE(std::filesystem::exists(folder.File("advert.tga")));
}

TEST_F(DownloadOverHttpsTest, AnErrorPageOrAnUntrustedServerStoresNothingAndForgetsTheAdvert) {
  {
    // The block ends this server before the second one starts.
    Server server(certificates.Server());
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(helper.download(server.Url("/missing"), &response));
    RunToEnd();
    EXPECT_FALSE(std::filesystem::exists(client.path));
    EXPECT_EQ(client.forgotten, 1);
    EXPECT_EQ(client.states, (std::vector<int32_t>{0, 5}));
  }
  Server untrusted(certificates.UntrustedServer());
  ASSERT_TRUE(untrusted.IsRunning());
  // The same image that the first test stores, so only the server's certificate can make this
  // download fail. The call returns true because the handshake comes later.
  ASSERT_TRUE(helper.download(untrusted.Url("/image"), &response));
  RunToEnd();
  EXPECT_FALSE(std::filesystem::exists(client.path));
  // One for the 404 page and one for the server that is not vouched for.
  EXPECT_EQ(client.forgotten, 2);
}

}  // namespace
