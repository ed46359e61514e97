// Feeds arbitrary bytes to the advert image receiver as a finished download: the first byte
// chooses the name the response suggests (a PNG, a JPEG or a TGA name, some with folder parts),
// the rest is the body. Afterwards the scratch folder holds nothing but the one image file, and
// that only when the receiver said it stored it, with a size a stored image can have: a TGA of at
// most 4096 x 4096 pixels made from a picture, or the download itself within the size cap.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "VunksiPhoneZIZ/Classes/DownloadHelper.h"
#include "VunksiPhoneZIZ/Classes/DownloadResponse.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Client : DownloadResponse::Client {
  std::string path;
  int saved = -1;
  void setAdServerState(int32_t state) override { Check(state == 0); }
  void setImageFileSaved(bool s) override { saved = s ? 1 : 0; }
  void ForgetAdvert() override { Check(false); }
  std::string ImageFilePath() override { return path; }
};

const char* const kNames[] = {"advert.png", "advert.jpg", "advert.tga", "../../outside.tga", "a/b.PNG", "c.JPEG"};

std::string ScratchFolder() {
  // Removed when the fuzzer exits.
  return FuzzScratch::MakeFolder("vunks-advert-image-fuzz-");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = ScratchFolder();
  if (size == 0 || size - 1 > DownloadHelper::kMaxBytes) return 0;
  Client client;
  client.path = folder + "/save/Cache/AdvertImage.tga";
  DownloadResponse response;
  response.SetClient(&client);
  const std::string name = kNames[data[0] % (sizeof kNames / sizeof kNames[0])];
  response.didReceiveFilename(name);
  const std::vector<uint8_t> body(data + 1, data + size);
  response.didReceiveData(body);
  Check(client.saved == 0 || client.saved == 1);

  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    Check(entry.path().string() == client.path);
    const uintmax_t bytes = entry.file_size();
    if (DownloadResponse::KindOfName(name) == DownloadResponse::Kind::kTga) {
      Check(bytes == body.size());
    } else {
      Check(bytes >= 18 + 4 && bytes <= 18 + uintmax_t(4096) * 4096 * 4);
      Check((bytes - 18) % 4 == 0);
    }
  }
  Check(files == (client.saved == 1 ? 1u : 0u));
  std::error_code ignored;
  std::filesystem::remove(client.path, ignored);
  return 0;
}
