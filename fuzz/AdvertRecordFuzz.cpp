// Feeds arbitrary bytes to the advert screen's reading of an advert record as the advert server
// would send them (the first 556 bytes; a shorter reply is padded with zeros), and both buttons'
// addresses to the link opener with one configured host: every text the record gives lies
// within its string area and holds no zero byte, and the opener sees only addresses that the
// link checks accept.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "VunksVUD/Screens/JovAdScreen.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Opened(const char* url) {
  Check(url && IsUrlAllowed(url));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool configured = [] {
    LinkConfiguration links;
    links.hosts = {"ads.example.org"};
    SetLinkConfiguration(links);
    SetUrlOpener(&Opened);
    return true;
  }();
  (void)configured;
  // On the heap, so that a read past the record's bytes is caught.
  auto record = std::make_unique<JovAdRecord>();
  std::memset(record->Bytes(), 0, JovAdRecord::kSize);
  std::memcpy(record->Bytes(), data, size < JovAdRecord::kSize ? size : JovAdRecord::kSize);
  for (JovAdRecord::Text field : {JovAdRecord::kBody, JovAdRecord::kLabel1, JovAdRecord::kLabel2,
                                  JovAdRecord::kAddress1, JovAdRecord::kAddress2, JovAdRecord::kImage,
                                  JovAdRecord::kName}) {
    const std::string text = record->GetText(field);
    Check(text.size() <= JovAdRecord::kSize - JovAdRecord::kStringArea);
    Check(text.find('\0') == std::string::npos);
  }
  (void)JovAdScreen::OpenButtonAddress(*record, 1);
  (void)JovAdScreen::OpenButtonAddress(*record, 2);
  return 0;
}
