// Writes the seed inputs of AdvertRecordFuzz into the folder given on the command line: the
// advert records the advert screen's tests hand to the advert client.
#include <string>

#include "SeedFiles.h"
#include "VunksVUD/Online/JovAdServerClient.h"

namespace {

// Builds the record through JovAdRecord's own setters, so its layout is the one the client reads,
// and returns its kSize raw bytes. The location, interval and name are the same in each seed.
std::string Record(const char* body, const char* label1, const char* label2, const char* address1,
                   const char* address2, const char* image) {
  JovAdRecord record;
  record.SetLocation(3);
  record.SetShowIntervalHours(1);
  // Texts the record does not take give an empty string instead of a half-filled record.
  if (!record.SetTexts(body, label1, label2, address1, address2, image, "SpringSale")) return {};
  return std::string(reinterpret_cast<const char*>(record.Bytes()), JovAdRecord::kSize);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  // No selector byte goes in front, because AdvertRecordFuzz copies its input into the record from
  // the first byte. The seeds vary button addresses, including a mailto one and one with a space,
  // and put format-like markup in the body; the && chain stops at the first failed save.
  const bool ok =
      FuzzSeeds::Save(folder, "picture-and-text.bin",
                      Record("Spring sale on now", "Go", "", "https://ads.example.org/spring", "", "sale.tga")) &&
      FuzzSeeds::Save(folder, "two-buttons.bin",
                      Record("Body", "Go", "Later", "https://ads.example.org/never", "http://ads.example.org/x", "")) &&
      FuzzSeeds::Save(folder, "refused.bin",
                      Record("Body", "Go", "Later", "mailto:sales@ads.example.org", "https://ads.example.org/a b", "")) &&
      FuzzSeeds::Save(folder, "markup.bin", Record("%s%n%COL(255,0,0)% FEText.Yes", "FEText.Yes", "", "", "", "")) &&
      FuzzSeeds::Save(folder, "empty.bin", Record("", "", "", "", "", ""));
  return ok ? 0 : 1;
}
