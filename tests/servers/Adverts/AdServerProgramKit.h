// vunks-adserver run for a test: a scratch folder with the configuration, the certificates,
// an adverts file with an advert for the main menu (3, a PNG image) and for the title screen
// (1, a TGA image), and the program started through ServerProcess on 127.0.0.1 with free ports.
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <memory>
#include <string>

#include "Support/ServerProcess.h"
#include "Support/TempFolder.h"
#include "Support/TestCertificates.h"

namespace AdServerTest {

inline std::string ConfigText() {
  return R"({"webServiceHost": "", "advertHost": "127.0.0.1", "advertPort": 6680, "advertCheckWord": "3c5a96e1",
  "advertMinimumVersion": "00110015"})";
}

// A stand-in picture's bytes (the server hands on what the file holds, whatever it is).
inline std::string ImageBytes(int seed, size_t size) {
  std::string bytes(size, '\0');
  uint32_t x = static_cast<uint32_t>(seed) * 2654435761u + 1;
  for (char& c : bytes) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  return bytes;
}

struct AdServerSetUp {
  AdServerSetUp() : folder("adserver"), certs(folder.Path()) {
    std::ofstream(folder.File("config.json")) << ConfigText();
    std::ofstream(folder.File("menu.png"), std::ios::binary) << ImageBytes(3, 70000);
    std::ofstream(folder.File("title.tga"), std::ios::binary) << ImageBytes(1, 1000);
    std::ofstream(folder.File("adverts.json")) << R"({"adverts": [
      {"location": 3, "id": "menu", "body": "New levels", "buttons": [{"label": "Open", "url": "https://example.org/"}],
       "image": "menu.png", "frequencyHours": 24},
      {"location": 1, "id": "title", "body": "Hello", "image": "title.tga"}]})";
  }
  std::vector<std::string> Args(int cooldown = 30) const {
    return {"--config", folder.File("config.json"), "--adverts", folder.File("adverts.json"), "--cert",
            certs.Server().certificate, "--key", certs.Server().key, "--https", "127.0.0.1:0", "--http", "127.0.0.1:0",
            "--cooldown", std::to_string(cooldown)};
  }
  VunksTest::ServerProcess::Options Options() const {
    VunksTest::ServerProcess::Options options;
    options.env = {{"XDG_DATA_HOME", folder.Path()}, {"HOME", folder.Path()}};
    return options;
  }
  VunksTest::TempFolder folder;
  VunksTest::TestCertificates certs;
};

// The port of the "<kind> listening on ADDRESS:PORT" line of the server's output; -1 if none.
inline int ListenerPort(const std::string& output, const std::string& kind) {
  const std::string prefix = kind + " listening on 127.0.0.1:";
  const size_t at = output.find(prefix);
  if (at == std::string::npos) return -1;
  return std::atoi(output.c_str() + at + prefix.size());
}

}  // namespace AdServerTest
