// Writes the seed inputs of MatchSettingsInputFuzz into the folder given on the command line:
// a friendly match refused and one made, a saved style, a listed game, a newer version, an
// opponent id that is no GUID, a game id past 32 bits, a name with colour mark-up, and stored
// selections that are long or hold a zero byte.
#include <cstdint>
#include <string>

#include "MatchSettingsInput.h"
#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  using namespace MatchSettingsInput;
  const std::string guid = "b0b0b0b0-1111-4222-8333-444455556666";
  auto input = [&](uint8_t flags, uint8_t version, int64_t game, std::string name, std::string id, std::string stored,
                   std::string versionText = "", std::string reply = "") {
    Input in;
    in.flags = flags;
    in.version = version;
    in.avatar = 1;
    in.gameId = game;
    in.style = 1;
    in.name = std::move(name);
    in.id = std::move(id);
    in.stored = std::move(stored);
    in.versionText = std::move(versionText);
    in.matchReply = std::move(reply);
    return Write(in);
  };
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"friendly-refused", input(kPressStyle | kAnswerMatch, kUpToDate, -1, "bob", guid, "", "", "-2^0^0")},
      {"friendly-made", input(kPressStyle | kAnswerMatch | kCardsOn, kNoVersion, 0, "bob", guid, "", "", "77^0^0")},
      {"saved-style", input(kCardsOn, kUpToDate, -1, "bob", guid, "FEText.Easy")},
      {"listed-game", input(kPressStyle, kUpToDate, 17, "bob", "bob", "")},
      {"newer-version", input(kPressStyle, kNewer, -1, "bob", guid, "")},
      {"not-a-guid", input(kPressStyle | kAnswerMatch, kUpToDate, -1, "bob", "bob", "FEText.Easy")},
      {"wide-game-id", input(kPressStyle, kUpToDate, int64_t{1} << 32, "bob", guid, "")},
      {"markup-name", input(kPressStyle, kGivenText, -1, "%COL(255,0,0)%Eve\xc3\xa9", guid, "", "1.2.3")},
      {"long-stored", input(0, kUpToDate, -1, std::string(300, 'n'), guid, std::string(2048, 'S'))},
      {"zero-in-stored", input(0, kUpToDate, -1, "bob", guid, std::string("FEText.Easy\0junk", 16))},
  };
  for (const auto& seed : seeds)
    if (!FuzzSeeds::Save(folder, seed.name, seed.bytes)) return 1;
  return 0;
}
