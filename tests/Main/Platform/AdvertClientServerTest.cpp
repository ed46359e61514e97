// The advert client against vunks-adserver started on 127.0.0.1 on free ports: the advert for
// a location, its image fetched over HTTPS (the test's authority trusted) and stored as the
// one image file: a PNG as a 32-bit TGA, a TGA as it came, an oversized picture not at all.
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Support/ServerProcess.h"
#include "Support/TempFolder.h"
#include "Support/TestCertificates.h"
#include "VunksiPhoneZIZ/Classes/DownloadHelper.h"
#include "VunksiPhoneZIZ/Classes/JovAdServerClientImpl.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"

namespace {

using Impl = JovAdServerClientImpl;

std::string g_ImageFile;

std::string Png(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
  bytes.resize(size);
  return bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class AdvertClientServerTest : public ::testing::Test {
 protected:
  AdvertClientServerTest() : folder("adclient"), certs(folder.Path()) {}
  void SetUp() override {
    ASSERT_TRUE(certs.IsMade()) << certs.Error();
    // A 2 x 1 picture, red then blue, both opaque; a picture wider than the receiver takes.
    const std::string png = Png(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    ASSERT_FALSE(png.empty());
    std::ofstream(folder.File("menu.png"), std::ios::binary) << png;
    std::ofstream(folder.File("wide.png"), std::ios::binary) << Png(5000, 10, std::vector<uint8_t>(5000 * 10 * 4, 7));
    tga.assign(18, '\0');
    tga[2] = 2;
    tga[12] = 1;  // 1 x 1, 32 bits, top-left origin
    tga[14] = 1;
    tga[16] = 32;
    tga[17] = 0x28;
    tga += "\x10\x20\x30\x40";
    std::ofstream(folder.File("title.tga"), std::ios::binary) << tga;
    std::ofstream(folder.File("config.json"))
        << R"({"webServiceHost": "", "advertHost": "127.0.0.1", "advertCheckWord": "3c5a96e1",
              "advertMinimumVersion": "00110015"})";
    std::ofstream(folder.File("adverts.json")) << R"({"adverts": [
      {"location": 3, "id": "menu", "body": "New levels", "image": "menu.png", "frequencyHours": 24},
      {"location": 1, "id": "title", "body": "Hello", "image": "title.tga"},
      {"location": 5, "id": "wide", "body": "Wide", "image": "wide.png"}]})";
    VunksTest::ServerProcess::Options options;
    options.env = {{"XDG_DATA_HOME", folder.Path()}, {"HOME", folder.Path()}};
    server = std::make_unique<VunksTest::ServerProcess>(
        VUNKS_ADSERVER_PROGRAM,
        std::vector<std::string>{"--config", folder.File("config.json"), "--adverts", folder.File("adverts.json"),
                                 "--cert", certs.Server().certificate, "--key", certs.Server().key, "--https",
                                 "127.0.0.1:0", "--http", "127.0.0.1:0"},
        options);
    ASSERT_TRUE(server->IsListening()) << server->Output();

    OnlineServiceConfig config;
    config.advertHost = "127.0.0.1";
    config.advertCheckWord = 0x3c5a96e1;
    config.trustedAuthorities = certs.AuthorityFile();
    SetOnlineServiceConfig(config);
    g_ImageFile = folder.File("AdvertImage.tga");
    Impl::Hooks hooks;
    hooks.imageFilePath = [] { return g_ImageFile; };
    Impl::SetHooks(hooks);
  }
  void TearDown() override {
    DownloadHelper::theInstance().cleanup();
    Impl::SetHooks({});
    // The client left with no host watches nothing, and the network thread its monitor started
    // is stopped: the next test starts from a process with neither.
    OnlineServiceConfig none;
    none.advertHost.clear();
    SetOnlineServiceConfig(none);
    client->ResetForTests("", 0);
    ResetOnlineServiceConfig();
    StopNetworkThread();
    server.reset();
  }

  // Asks for location and runs updates until the client has settled: the advert's reply waited
  // for on the socket (within a guard), then the download's events handed on.
  void Fetch(int32_t location) {
    std::remove(g_ImageFile.c_str());
    client->ResetForTests("127.0.0.1", server->Port());
    client->SetRequestLocation(location);
    client->Update();
    ASSERT_EQ(client->GetState(), Impl::eAdServerGetAdvert);
    pollfd waiting{client->SocketForTests(), POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, 10000), 1) << server->Output();
    client->Update();
    ASSERT_EQ(client->GetState(), Impl::eAdServerDownloadFile) << server->Output();
    for (long i = 0; i < 50000000 && client->GetState() == Impl::eAdServerDownloadFile; ++i) {
      client->Update();
      std::this_thread::yield();
    }
  }

  VunksTest::TempFolder folder;
  VunksTest::TestCertificates certs;
  std::unique_ptr<VunksTest::ServerProcess> server;
  std::string tga;
  Impl* client = Impl::theInstance();
};

TEST_F(AdvertClientServerTest, APngIsStoredAsATopDownBgraTga) {
  Fetch(3);
  EXPECT_EQ(client->GetState(), Impl::eAdServerIdle);
  EXPECT_EQ(client->LatestLocation(), 3);
  EXPECT_EQ(client->LatestText(Impl::kBodyField), "New levels");
  EXPECT_TRUE(client->IsImageFileSaved());
  const std::string file = ReadFile(g_ImageFile);
  ASSERT_EQ(file.size(), 18u + 8u);
  EXPECT_EQ(file[2], 2);
  EXPECT_EQ(static_cast<uint8_t>(file[12]) | static_cast<uint8_t>(file[13]) << 8, 2);
  EXPECT_EQ(static_cast<uint8_t>(file[14]) | static_cast<uint8_t>(file[15]) << 8, 1);
  EXPECT_EQ(file[16], 32);
  EXPECT_EQ(file[17], 0x20);
  EXPECT_EQ(file.substr(18), std::string("\x00\x00\xFF\xFF\xFF\x00\x00\xFF", 8));
  // The socket is closed for the download and stays so while the advert waits.
  EXPECT_FALSE(client->IsSocketConnected());
}

TEST_F(AdvertClientServerTest, ATgaIsStoredAsItCameAndAnOversizedPictureNotAtAll) {
  Fetch(1);
  EXPECT_TRUE(client->IsImageFileSaved());
  EXPECT_EQ(ReadFile(g_ImageFile), tga);
  for (int32_t location : {5}) {
    SCOPED_TRACE(location);
    Fetch(location);
    EXPECT_FALSE(client->IsImageFileSaved());
    EXPECT_FALSE(std::ifstream(g_ImageFile).good());
    // Nothing more is asked for the location: the advert stays, never ready.
    for (int i = 0; i < 1000; ++i) client->Update();
    EXPECT_NE(client->GetState(), Impl::eAdServerGetAdvert);
  }
}

}  // namespace
