// The single-file download over the scripted connection (no network, no thread): which URLs are
// fetched at all, one download at a time, the failure texts, error statuses and the size cap as
// failed downloads, the suggested file name; and the advert image receiver: PNG and JPEG turned
// into the TGA file, TGA stored as it came, other kinds and oversized images stored not at all,
// the file always the client's one image file, and a failed download forgetting the advert.
#include <gtest/gtest.h>

#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Support/TempFolder.h"
#include "VunksiPhoneZIZ/Classes/DownloadHelper.h"
#include "VunksiPhoneZIZ/Classes/DownloadResponse.h"
#include "VunksiPhoneZIZ/Server/ScriptedHTTPConnection.h"

namespace {

// Drives DownloadHelper with scripted replies and DownloadResponse with image bytes, then compares
// what each tells its listener. In the helper's tests download starts an attempt, Deliver lets the
// queued reply arrive, and Update passes the outcome to the delegate. The receiver's tests skip
// the helper: they hand over a name and then the bytes, and look at the file at the client's path
// and at the states the client was given. The last test joins the two halves.
struct Recorder : DownloadHelperDelegate {
  std::vector<std::string> names, failures;
  std::vector<std::vector<uint8_t>> downloads;
  void didReceiveFilename(const std::string& name) override { names.push_back(name); }
  void didReceiveData(std::vector<uint8_t> data) override { downloads.push_back(std::move(data)); }
  void dataDownloadFailed(const std::string& reason) override { failures.push_back(reason); }
};

// Keeps the states in the order they came, so that {0, 5} can be told from {0}. saved has three
// values because a report of "not saved" (0) differs from no report at all.
struct FakeClient : DownloadResponse::Client {
  std::string path;
  std::vector<int32_t> states;
  int forgotten = 0;
  int saved = -1;  // -1: never told
  void setAdServerState(int32_t state) override { states.push_back(state); }
  void setImageFileSaved(bool s) override { saved = s ? 1 : 0; }
  void ForgetAdvert() override { ++forgotten; }
  std::string ImageFilePath() override { return path; }
};

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A missing file gives an empty vector, as a stream that failed to open ends at once. A comparison
// then fails without an exception.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Encodes tightly packed RGBA, four bytes a pixel with straight alpha, so rgba must hold width *
// height * 4 bytes.
std::vector<uint8_t> Png(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba) {
  png_image image;
  // libpng's simplified API wants the whole structure zeroed and the version set before its first
  // use.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no output buffer the call only works out the size needed. The second call writes the file
  // and sets size to the bytes really used, to which the vector is then cut.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
  std::vector<uint8_t> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
  out.resize(size);
  return out;
}

// Encodes packed RGB, three bytes a pixel, so rgb must hold width * height * 3 bytes.
std::vector<uint8_t> Jpeg(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgb) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates one itself and enlarges it as needed. The caller owns
  // it afterwards.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Reads in_color_space to choose the file's colour settings, so the input fields have to be set
  // first; the quality call then replaces the default tables.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < height) {
    // Finds the row by its number: at width 16, row 3 starts at byte 144. The cast is needed
    // because JSAMPROW is not const, though the compressor only reads the row.
    JSAMPROW row = const_cast<uint8_t*>(rgb.data()) + info.next_scanline * width * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Flushes the last bytes and sets buffer and size to their final values, so the copy below must
  // come after it.
  jpeg_finish_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  // jpeg_destroy_compress does not release the memory destination's buffer, so it is freed here,
  // after the copy.
  free(buffer);
  return out;
}

// The 18-byte header of an uncompressed true-colour TGA with 32 bits a pixel. Sizes are
// little-endian: a width of 5000 (0x1388) puts 0x88 in byte 12 and 0x13 in byte 13. Bit 0x20 of
// the last byte says that the first row is the top one.
std::vector<uint8_t> TgaHeader(uint16_t width, uint16_t height) {
  std::vector<uint8_t> h(18, 0);
  h[2] = 2;
  h[7] = 32;
  h[12] = uint8_t(width);
  h[13] = uint8_t(width >> 8);
  h[14] = uint8_t(height);
  h[15] = uint8_t(height >> 8);
  h[16] = 32;
  h[17] = 0x20;
  return h;
}

// Because the connector is built with false, a reply waits for Deliver, which lets a test look at
// the helper in mid-download. Members go in reverse order, the recorder first and the connector
// last, and cleanup in TearDown comes before them all.
class DownloadHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { helper.Configure("ads.example.test", "/tmp/vunks-test-ca.pem"); }
  void TearDown() override { helper.cleanup(); }
  ScriptedHTTPConnector connector{false};
  DownloadHelper helper;
  Recorder recorder;
};

// The host has to equal the configured one apart from case. A longer host that merely begins with
// it is refused, and so is any URL with a user part before "@". Port 8443 passes, while 0, 99999
// and an empty port do not. A backslash is refused because URL readers disagree on whether it ends
// the host.
TEST(DownloadHelperUrlTest, OnlyHttpsOnTheConfiguredHostIsFetched) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://ads.example.test/images/1.png", true},
      {"HTTPS://ADS.Example.Test:8443/a.png?x=1", true},
      {"https://ads.example.test", true},
      {"http://ads.example.test/a.png", false},
      {"ftp://ads.example.test/a.png", false},
      {"https://other.example.test/a.png", false},
      {"https://ads.example.test.evil.test/a.png", false},
      {"https://user@ads.example.test/a.png", false},
      {"https://ads.example.test@evil.test/a.png", false},
      {"https://ads.example.test:0/a.png", false},
      {"https://ads.example.test:99999/a.png", false},
      {"https://ads.example.test:/a.png", false},
      {"https://ads.example.test/a b.png", false},
      {"https://ads.example.test/a\n.png", false},
      {"https://ads.example.test\\@evil.test/a.png", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DownloadHelper::IsAllowedUrl(c.url, "ads.example.test"), c.allowed) << c.url;
  }
  // An empty configured host matches nothing, so a helper without a host fetches nothing.
  EXPECT_FALSE(DownloadHelper::IsAllowedUrl("https://ads.example.test/a.png", ""));
}

TEST_F(DownloadHelperTest, ARefusedUrlOrConnectionFailsWithItsTextAndLeavesTheHelperIdle) {
  EXPECT_FALSE(helper.download("http://ads.example.test/a.png", &recorder));
  EXPECT_TRUE(helper.isDownloading());  // until the failure is told
  // The URL is judged before the connector is asked, so no attempt is counted.
  EXPECT_EQ(connector.AttemptCount(), 0u);
  helper.Update();
  ASSERT_EQ(recorder.failures.size(), 1u);
  EXPECT_EQ(recorder.failures[0], "Could not create URL from string http://ads.example.test/a.png");
  EXPECT_FALSE(helper.isDownloading());

  // Here the URL passes and the connector turns the attempt down, which gives a text of its own.
  connector.RefuseNext(1);
  EXPECT_FALSE(helper.download("https://ads.example.test/a.png", &recorder));
  helper.Update();
  ASSERT_EQ(recorder.failures.size(), 2u);
  EXPECT_EQ(recorder.failures[1], "URL connection failed for string https://ads.example.test/a.png");

  // This attempt does start, so download returns true and the failure shows only once the reply
  // has been delivered.
  connector.Queue(ScriptedReply::Failure());
  EXPECT_TRUE(helper.download("https://ads.example.test/a.png", &recorder));
  connector.Deliver();
  helper.Update();
  ASSERT_EQ(recorder.failures.size(), 3u);
  EXPECT_EQ(recorder.failures[2], "Failed Connection");
  EXPECT_FALSE(helper.isDownloading());
  EXPECT_TRUE(recorder.downloads.empty());
}

TEST_F(DownloadHelperTest, ASecondDownloadIsRefusedWhileTheFirstGoesOnToItsEnd) {
  ScriptedReply reply = ScriptedReply::Text("image bytes");
  reply.headerLines = {"Content-Type: image/png", "Content-Disposition: attachment; filename=\"advert.png\""};
  connector.Queue(reply);
  ASSERT_TRUE(helper.download("https://ads.example.test/img?id=7", &recorder));
  ASSERT_EQ(connector.AttemptCount(), 1u);
  const PreparedHTTPRequest prepared = connector.Attempts()[0];
  EXPECT_EQ(prepared.url, "https://ads.example.test/img?id=7");
  EXPECT_EQ(prepared.verb, "GET");
  EXPECT_EQ(prepared.caFile, "/tmp/vunks-test-ca.pem");

  Recorder second;
  // Unlike a refused URL, a busy helper tells the new delegate at once, without an Update, and
  // with an empty reason. The running download keeps its URL and its delegate.
  EXPECT_FALSE(helper.download("https://ads.example.test/other.png", &second));
  ASSERT_EQ(second.failures.size(), 1u);
  EXPECT_EQ(second.failures[0], "");
  EXPECT_EQ(connector.AttemptCount(), 1u);
  EXPECT_EQ(helper.urlString(), "https://ads.example.test/img?id=7");

  helper.Update();  // nothing has arrived yet
  EXPECT_TRUE(recorder.downloads.empty());
  connector.Deliver();
  helper.Update();
  EXPECT_EQ(recorder.names, std::vector<std::string>{"advert.png"});
  ASSERT_EQ(recorder.downloads.size(), 1u);
  EXPECT_EQ(Bytes(recorder.downloads[0]), "image bytes");
  EXPECT_TRUE(recorder.failures.empty());
  EXPECT_TRUE(second.downloads.empty());
  EXPECT_FALSE(helper.isDownloading());
  EXPECT_EQ(helper.urlString(), "");
}

// Query and fragment are cut from the path's last part, and a URL without a path gives an empty
// name. The filename* form loses its charset prefix, so UTF-8''banner.tga becomes banner.tga. A
// disposition without a filename falls back to the path. Header names match in any case.
TEST_F(DownloadHelperTest, WithoutADispositionTheNameIsTheLastPartOfThePath) {
  struct Case {
    const char* url;
    const char* header;
    const char* name;
  } cases[] = {
      {"https://ads.example.test/images/pic.jpg?size=2#top", nullptr, "pic.jpg"},
      {"https://ads.example.test", nullptr, ""},
      {"https://ads.example.test/x", "Content-Disposition: inline; filename*=UTF-8''banner.tga", "banner.tga"},
      {"https://ads.example.test/x.png", "content-disposition: attachment", "x.png"},
  };
  for (const Case& c : cases) {
    ScriptedReply reply = ScriptedReply::Text("b");
    if (c.header) reply.headerLines = {c.header};
    connector.Queue(reply);
    Recorder r;
    ASSERT_TRUE(helper.download(c.url, &r)) << c.url;
    connector.Deliver();
    helper.Update();
    EXPECT_EQ(r.names, std::vector<std::string>{c.name}) << c.url;
    EXPECT_EQ(r.downloads.size(), 1u) << c.url;
  }
}

TEST_F(DownloadHelperTest, AnErrorStatusOrABodyOverTheCapIsAFailedDownload) {
  struct Case {
    ScriptedReply reply;
    bool ok;
  };
  // The body has only five bytes, so nothing but the announced length can make this download fail.
  ScriptedReply announced = ScriptedReply::Text("small");
  announced.headerLines = {"Content-Length: 5000000"};
  std::vector<Case> cases = {
      {ScriptedReply::Text("<html>not found</html>", 404), false},
      {ScriptedReply::Text("oops", 500), false},
      {ScriptedReply::Text("moved", 301), false},
      {ScriptedReply::Text("", 204), true},
      {ScriptedReply::Text(std::string(DownloadHelper::kMaxBytes, 'x')), true},
      {ScriptedReply::Text(std::string(DownloadHelper::kMaxBytes + 1, 'x')), false},
      {announced, false},
  };
  // One helper serves all the rows, so each download must have ended before the next is accepted.
  // A body of exactly kMaxBytes passes and one byte more fails; an empty 204 counts as a success.
  for (size_t i = 0; i < cases.size(); ++i) {
    connector.Queue(cases[i].reply);
    Recorder r;
    ASSERT_TRUE(helper.download("https://ads.example.test/a.tga", &r));
    connector.Deliver();
    helper.Update();
    EXPECT_FALSE(helper.isDownloading()) << i;
    if (cases[i].ok) {
      EXPECT_EQ(r.downloads.size(), 1u) << i;
      EXPECT_TRUE(r.failures.empty()) << i;
    } else {
      EXPECT_TRUE(r.downloads.empty()) << i;
      // The reason is the same as for a lost connection, so a delegate cannot tell an error status
      // from a network failure.
      EXPECT_EQ(r.failures, std::vector<std::string>{"Failed Connection"}) << i;
    }
  }
}

class DownloadResponseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test does not make save/Cache itself; it only names the file inside it.
    client.path = folder.File("save/Cache/AdvertImage.tga");
    response.SetClient(&client);
  }
  // A download named name with the bytes data reaches the receiver.
  void Receive(const std::string& name, std::vector<uint8_t> data) {
    // The name has to come first: its extension decides how the bytes that follow are read.
    response.didReceiveFilename(name);
    response.didReceiveData(std::move(data));
  }
  VunksTest::TempFolder folder{"vunks-advert-image"};
  FakeClient client;
  DownloadResponse response;
};

TEST_F(DownloadResponseTest, APngBecomesTheTgaFileWithItsHeaderAndBgraRowsTopToBottom) {
  Receive("advert.png", Png(2, 1, {0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF}));
  EXPECT_EQ(client.states, std::vector<int32_t>{0});
  EXPECT_EQ(client.saved, 1);
  std::vector<uint8_t> expected = TgaHeader(2, 1);
  // Red FF 00 00 FF is stored as 00 00 FF FF and blue 00 00 FF FF as FF 00 00 FF: the red and blue
  // bytes change places, green and alpha stay.
  expected.insert(expected.end(), {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF});
  EXPECT_EQ(ReadFile(client.path), expected);

  // Two rows: the first row of the picture is the first in the file; alpha is kept straight.
  Receive("A.PNG", Png(1, 2, {10, 20, 30, 40, 50, 60, 70, 255}));
  std::vector<uint8_t> two = TgaHeader(1, 2);
  // The pixel 10, 20, 30 with alpha 40 becomes 30, 20, 10, 40; multiplied by its alpha, the colour
  // would be darker. The name A.PNG also shows that the extension matches in any case.
  two.insert(two.end(), {30, 20, 10, 40, 70, 60, 50, 255});
  EXPECT_EQ(ReadFile(client.path), two);
}

TEST_F(DownloadResponseTest, AJpegIsStoredWithItsSize) {
  std::vector<uint8_t> rgb;
  // A single flat colour loses next to nothing in JPEG coding, so a tolerance of 4 is enough
  // below.
  for (int i = 0; i < 16 * 8; ++i) rgb.insert(rgb.end(), {0, 200, 0});
  for (const char* name : {"photo.jpg", "photo.jpeg"}) {
    // Without this the second name could pass on the file the first one left.
    std::filesystem::remove(client.path);
    Receive(name, Jpeg(16, 8, rgb));
    EXPECT_EQ(client.saved, 1) << name;
    const std::vector<uint8_t> file = ReadFile(client.path);
    // 18 header bytes and 16 * 8 pixels of four bytes make 530.
    ASSERT_EQ(file.size(), 18u + 16 * 8 * 4) << name;
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + 18, TgaHeader(16, 8).begin())) << name;
    // Green, opaque, within the coder's rounding.
    EXPECT_NEAR(file[18], 0, 4);
    EXPECT_NEAR(file[19], 200, 4);
    EXPECT_NEAR(file[20], 0, 4);
    EXPECT_EQ(file[21], 0xFF);
  }
}

TEST_F(DownloadResponseTest, ATgaIsStoredAsItCameAndTheServersNameChoosesNoPath) {
  std::vector<uint8_t> tga = TgaHeader(1, 1);
  // One pixel needs 22 bytes and this file has 27. The five extra ones must survive, which shows
  // that the bytes are stored without being coded again.
  tga.insert(tga.end(), {1, 2, 3, 4, 'e', 'x', 't', 'r', 'a'});
  for (const char* name : {"advert.tga", "../../escape.tga", "/etc/passwd.TGA"}) {
    std::filesystem::remove(client.path);
    Receive(name, tga);
    EXPECT_EQ(client.saved, 1) << name;
    EXPECT_EQ(ReadFile(client.path), tga) << name;
  }
  // Nothing but the image file was written anywhere in the scratch folder (no name from the
  // server, no temporary file left).
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{client.path});
  // From save/Cache, "../../escape.tga" would lead to exactly this path.
  EXPECT_FALSE(std::filesystem::exists(folder.File("escape.tga")));
}

TEST_F(DownloadResponseTest, OtherKindsOversizedOrUndecodableImagesStoreNothing) {
  const std::vector<uint8_t> good = Png(1, 1, {1, 2, 3, 4});
  // The data is complete, 20018 bytes for 5000 pixels, so the width alone is the reason to refuse
  // it.
  std::vector<uint8_t> wideTga = TgaHeader(5000, 1);
  wideTga.resize(18 + 5000 * 4);
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
  };
  // The first four rows carry a good PNG, so only their names can refuse them. "advert.png.exe"
  // shows that the last extension counts. A height of 4097 is already too much, even at a width of
  // 1.
  std::vector<Case> cases = {
      {"advert.gif", good},
      {"advert", good},
      {"", good},
      {"advert.png.exe", good},
      {"big.png", Png(5000, 10, std::vector<uint8_t>(5000 * 10 * 4, 0x80))},
      {"tall.png", Png(1, 4097, std::vector<uint8_t>(4097 * 4, 0x80))},
      {"broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3}},
      {"broken.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}},
      {"empty.jpg", {}},
      {"short.tga", {0, 0, 2}},
      {"wide.tga", wideTga},
      {"zero.tga", TgaHeader(0, 4)},
  };
  for (const Case& c : cases) {
    // File, states and saved are all reset, so each row is judged on its own results.
    std::filesystem::remove(client.path);
    client.states.clear();
    client.saved = -1;
    Receive(c.name, c.data);
    EXPECT_EQ(client.states, std::vector<int32_t>{0}) << c.name;
    EXPECT_EQ(client.saved, 0) << c.name;
    EXPECT_FALSE(std::filesystem::exists(client.path)) << c.name;
    // An image that cannot be used is not a failed download: the client gets state 0 and "not
    // saved", but keeps its advert.
    EXPECT_EQ(client.forgotten, 0) << c.name;
  }
}

TEST_F(DownloadResponseTest, AFileThatCannotBeMadeStoresNothingAndKeepsTheOldOne) {
  Receive("a.png", Png(1, 1, {1, 2, 3, 4}));
  const std::vector<uint8_t> old = ReadFile(client.path);
  ASSERT_FALSE(old.empty());
  // An undecodable image leaves the older file as it was.
  Receive("b.png", {1, 2, 3});
  EXPECT_EQ(client.saved, 0);
  EXPECT_EQ(ReadFile(client.path), old);
  // A path whose folder is a file cannot be written.
  std::ofstream(folder.File("plain")) << "x";
  // "plain" is an ordinary file, so no folder can be made there. The image itself is good, and the
  // failure to write must come back as "not saved".
  client.path = folder.File("plain/AdvertImage.tga");
  Receive("c.png", Png(1, 1, {1, 2, 3, 4}));
  EXPECT_EQ(client.saved, 0);
}

TEST_F(DownloadResponseTest, AFailedDownloadForgetsTheAdvertAndGivesStateFive) {
  response.dataDownloadFailed("Failed Connection");
  EXPECT_EQ(client.forgotten, 1);
  // State 0 comes first and 5 after it. The extra parentheses keep the comma inside the braces
  // from splitting the macro's arguments.
  EXPECT_EQ(client.states, (std::vector<int32_t>{0, 5}));
  EXPECT_FALSE(std::filesystem::exists(client.path));
}

TEST_F(DownloadResponseTest, ThroughTheHelperA404PageIsNoImageAndAPngIsStored) {
  // Built without false, this connector needs no Deliver; one Update after download is enough to
  // end it.
  ScriptedHTTPConnector connector;
  DownloadHelper helper;
  helper.Configure("ads.example.test", "");
  // An error page under a ".tga" name: a failed download, nothing stored.
  ScriptedReply page = ScriptedReply::Text(std::string(40, 'E'), 404);
  page.headerLines = {"Content-Disposition: attachment; filename=\"advert.tga\""};
  connector.Queue(page);
  // True means only that the attempt started. The 404 is known when the reply is read, and it
  // stops the page before its .tga name can matter.
  ASSERT_TRUE(helper.download("https://ads.example.test/a", &response));
  helper.Update();
  EXPECT_FALSE(std::filesystem::exists(client.path));
  EXPECT_EQ(client.forgotten, 1);
  EXPECT_EQ(client.states, (std::vector<int32_t>{0, 5}));

  // Clears only the states, so the {0} expected below belongs to the second download alone.
  client.states.clear();
  const std::vector<uint8_t> png = Png(2, 1, {0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF});
  ScriptedReply image = ScriptedReply::Text(std::string(png.begin(), png.end()));
  image.headerLines = {"Content-Disposition: attachment; filename=\"advert.png\""};
  connector.Queue(image);
  ASSERT_TRUE(helper.download("https://ads.example.test/a", &response));
  helper.Update();
  EXPECT_EQ(client.states, std::vector<int32_t>{0});
  EXPECT_EQ(client.saved, 1);
  EXPECT_EQ(ReadFile(client.path).size(), 18u + 8u);
  helper.cleanup();
}

}  // namespace
