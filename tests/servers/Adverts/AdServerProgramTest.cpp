// The program vunks-adserver as a user runs it: adverts and "no advert" over UDP, the images
// over HTTPS with their file names, "config/time" over HTTP, the log, and the options it refuses.
#include <gtest/gtest.h>
#include <httplib.h>

#include "AdServerProgramKit.h"
#include "AdServerTestKit.h"
#include "Relay/RelayUdpClient.h"
#include "Support/ProgramRun.h"

namespace {

using namespace AdServerTest;

TEST(AdServerProgramTest, AdvertsImagesAndTheCooldownAreServedOnTheirListeners) {
  AdServerSetUp setUp;
  ASSERT_TRUE(setUp.certs.IsMade()) << setUp.certs.Error();
  VunksTest::ServerProcess server(VUNKS_ADSERVER_PROGRAM, setUp.Args(30), setUp.Options());
  ASSERT_TRUE(server.IsListening()) << server.Output();
  std::string output = server.Output();
  // rfind with position 0 matches at the start only, so the UDP listener's line must be the very
  // first output.
  EXPECT_EQ(output.rfind("listening on 127.0.0.1:" + std::to_string(server.Port()) + "\n", 0), 0u) << output;
  // The web listeners' lines follow at once; read them within a guard.
  for (int i = 0; i < 2000 && ListenerPort(output, "http") < 0; ++i) output = server.Output();
  // The listeners were started on port 0, so their real ports are known from the output alone.
  // Looking for "http listening" does not hit the "https listening" line, because the s comes in
  // between.
  const int httpsPort = ListenerPort(output, "https"), httpPort = ListenerPort(output, "http");
  ASSERT_GT(httpsPort, 0) << output;
  ASSERT_GT(httpPort, 0) << output;

  RelayTest::UdpClient client(server.Port());
  client.Send(Request(3));
  const auto advert = client.Receive();
  ASSERT_TRUE(advert);
  ASSERT_EQ(advert->size(), Adverts::kRecordSize);
  EXPECT_EQ(Get32(*advert, 20), 3u);
  EXPECT_EQ(TextOf(*advert, 28), "New levels");
  const std::string imageUrl = TextOf(*advert, 38);
  // The address must carry the port the listener really got, not the 0 from the command line.
  EXPECT_EQ(imageUrl, "https://127.0.0.1:" + std::to_string(httpsPort) + "/images/3");
  // The set-up has adverts for locations 3 and 1 only, so 5 gets the "no advert" type.
  client.Send(Request(5));
  const auto none = client.Receive();
  ASSERT_TRUE(none);
  EXPECT_EQ(TypeOf(*none), 4);
  // One below the 00110015 that the configuration sets as the minimum version, which is read as
  // hexadecimal.
  client.Send(Request(3, 0x110014));
  const auto old = client.Receive();
  ASSERT_TRUE(old);
  EXPECT_EQ(TypeOf(*old), 1);
  client.Send(std::vector<uint8_t>(10, 0));  // nothing comes back; the next answer is the next request's
  client.Send(Request(5));
  const auto next = client.Receive();
  ASSERT_TRUE(next);
  EXPECT_EQ(TypeOf(*next), 4);

  httplib::SSLClient images("127.0.0.1", httpsPort);
  // The test's own authority is the trust root, so the download succeeds only if the server
  // presents the certificate made for this set-up.
  images.set_ca_cert_path(setUp.certs.AuthorityFile().c_str());
  images.enable_server_certificate_verification(true);
  // Downloads are named after the location and the file's ending, so menu.png arrives as
  // advert3.png. config.json really lies in the folder that holds the images, so its 404 shows
  // that the path does not reach it. A null name marks a refusal, for which the status alone is
  // checked.
  const struct {
    const char* path;
    int status;
    std::string body;
    const char* name;
  } downloads[] = {
      {"/images/3", 200, ImageBytes(3, 70000), "advert3.png"},
      {"/images/1", 200, ImageBytes(1, 1000), "advert1.tga"},
      {"/images/5", 404, "", nullptr},
      {"/images/../config.json", 404, "", nullptr},
  };
  for (const auto& d : downloads) {
    const auto reply = images.Get(d.path);
    ASSERT_TRUE(reply) << d.path;
    EXPECT_EQ(reply->status, d.status) << d.path;
    if (!d.name) continue;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing 70,000 bytes of picture.
    EXPECT_TRUE(reply->body == d.body) << d.path;
    EXPECT_EQ(reply->get_header_value("Content-Disposition"), std::string("attachment; filename=\"") + d.name + "\"");
  }

  httplib::Client time("127.0.0.1", httpPort);
  const auto minutes = time.Get("/config/time");
  ASSERT_TRUE(minutes);
  EXPECT_EQ(minutes->status, 200);
  // The body is the bare number given to --cooldown.
  EXPECT_EQ(minutes->body, "30");
  EXPECT_EQ(time.Get("/config/other")->status, 404);

  EXPECT_EQ(server.Stop(), 0);
  output = server.Output();
  EXPECT_NE(output.find("advert for location 3"), std::string::npos) << output;
  // This is the datagram of ten zero bytes sent above, which got no answer but must leave a line.
  EXPECT_NE(output.find("malformed datagram of 10 bytes"), std::string::npos) << output;
  EXPECT_NE(output.find("image 3 sent"), std::string::npos) << output;
  EXPECT_NE(output.find("cooldown sent"), std::string::npos) << output;
  EXPECT_EQ(output.find("Vunks"), std::string::npos) << "no request contents in the log";
}

TEST(AdServerProgramTest, BadOptionsAndFilesStopTheProgramWithAOneLineError) {
  AdServerSetUp setUp;
  const std::string config = setUp.folder.File("config.json");
  std::ofstream(setUp.folder.File("bad.json")) << R"({"adverts": [{"location": 3, "image": "x.gif"}]})";
  const std::string cert = setUp.certs.Server().certificate, key = setUp.certs.Server().key;
  // Code 2 stands for a faulty command line and code 1 for a file that cannot be used. The
  // cooldowns 0 and 10081 lie just outside the range on either side. The last case passes the key
  // file as the certificate, so the file exists but has the wrong contents, and it asks for free
  // ports so that an occupied one cannot be the cause.
  const struct {
    std::vector<std::string> args;
    int code;
    std::string error;
  } cases[] = {
      {{"--cert", cert, "--key", key}, 2, "--config FILE is required"},
      {{"--config", config}, 2, "--cert FILE and --key FILE are required"},
      {{"--config", config, "--cert", cert, "--key", key, "--cooldown", "0"}, 2, "--cooldown takes 1 to 10080"},
      {{"--config", config, "--cert", cert, "--key", key, "--cooldown", "10081"}, 2, "--cooldown takes 1 to 10080"},
      {{"--config", config, "--cert", cert, "--key", key, "--https", "nowhere"}, 2, "--https takes ADDRESS:PORT"},
      {{"--config", config, "--cert", cert, "--key", key, "--frobnicate", "1"}, 2, "unknown option --frobnicate"},
      {{"--config", config, "--cert", cert, "--key", key, "--adverts", setUp.folder.File("bad.json")}, 1,
       "not a .png, .jpg or .tga"},
      {{"--config", config, "--cert", key, "--key", key, "--listen", "127.0.0.1:0", "--https", "127.0.0.1:0", "--http",
        "127.0.0.1:0"},
       1, "cannot be used"},
  };
  for (const auto& c : cases) {
    // The data folder is redirected to the scratch folder, which keeps the runs away from the
    // user's own files.
    ShellTest::ProgramRun run(VUNKS_ADSERVER_PROGRAM, c.args, {{"XDG_DATA_HOME", setUp.folder.Path()}});
    EXPECT_EQ(run.FinishWithin(60000), c.code) << c.error;
    EXPECT_NE(run.GetOutput().find(c.error), std::string::npos) << run.GetOutput();
  }
}

}  // namespace
