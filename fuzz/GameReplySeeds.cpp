// Writes the seed inputs of GameReplyFuzz into the folder given on the command line: the
// replies the web service sends each parser of the asynchronous games (current-games lists of
// one entry, of 31 entries, with a block above 336 bytes, a block beyond the text, a name
// holding separators, a GUID of 37 characters; previous-games lists; starts joined, waiting and
// refused; fetched turns, an empty one, one without a turn and ones at the largest turn's
// limit; meta replies of a win, a draw, a refusal and one cut short), each behind its parser
// and variant bytes.
#include <string>

#include "GameReplyParsers.h"
#include "SeedFiles.h"

namespace {

std::string Seed(GameReplyParser parser, char variant, const std::string& reply) {
  return std::string{char(parser), variant} + reply;
}

const std::string kZero(1, '\0');
const std::string kUser = kGameFuzzUserGuid;
const std::string kOther = "5e0f2a9c-13b4-4d6e-8f70-a1b2c3d4e5f6";

// A current-games entry of its 25 fields, the user to move.
std::string Current(int id, const std::string& turn = kUser, const std::string& name1 = "alice",
                    const std::string& length = "4", const std::string& block = "ABCD^") {
  return std::to_string(id) + "^0^1^0^" + kUser + "^" + kOther + "^3^" + turn + "^2027-01-01 UTC^10^20^" + kUser +
         "^" + name1 + kZero + "bob" + kZero + "600000^1^2^3^4^5^6^0^0^" + length + "^" + block;
}

std::string ManyCurrent(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += Current(100 + i, i % 2 ? kOther : kUser);
  return text;
}

// A previous-games entry of its 13 fields.
std::string Previous(int id, const std::string& winner, const std::string& block) {
  return std::to_string(id) + "^1^12^1767225600^" + winner + "^" + kOther + "^bob" + kZero + "1^2^3^0^" +
         std::to_string(block.size()) + "^" + block + "^";
}

// The meta reply: code, friendly, turns, player 1, winner, player 2 and the summary.
std::string Meta(int code, int friendly, int winner, const std::string& summary) {
  return std::to_string(code) + "^" + std::to_string(friendly) + "^14^" + kUser + "^alice" + kZero +
         std::to_string(winner) + "^" + kOther + "^bob" + kZero + std::to_string(summary.size()) + "^" + summary;
}

// A turn blob beginning "ALL " with its size at offset 12.
std::string Blob(size_t size) {
  std::string blob = "ALL " + std::string(size - 4, '\x01');
  for (int i = 0; i < 4; ++i) blob[12 + i] = char((size >> (8 * i)) & 0xFF);
  return blob;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const std::string summary(336, 's');
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"current-one", Seed(kCurrentGames, char(kEmptyFirst), Current(7))},
      {"current-31", Seed(kCurrentGames, 0, ManyCurrent(31))},
      {"current-full-blocks", Seed(kCurrentGames, 0, Current(8, kUser, "alice", "336", summary + "^") + Current(9))},
      {"current-block-above", Seed(kCurrentGames, 0, Current(10, kUser, "a", "400", summary + std::string(64, '^')))},
      {"current-block-beyond", Seed(kCurrentGames, 0, Current(11) + Current(12, kUser, "a", "90", "XYZ"))},
      {"current-name-separators", Seed(kCurrentGames, 0, Current(13, kOther, "a^b|c"))},
      {"current-guid-37", Seed(kCurrentGames, 0, Current(14) + Current(15, kUser + "0"))},
      {"current-long-name", Seed(kCurrentGames, 0, Current(16, kUser, std::string(200, 'n')))},
      {"current-none-to-move", Seed(kCurrentGames, 0, Current(17, kOther))},
      {"current-empty", Seed(kCurrentGames, char(kEmptyFirst), "")},
      {"previous", Seed(kPreviousGames, 0, Previous(20, kUser, summary) + Previous(21, "", ""))},
      {"previous-cut", Seed(kPreviousGames, 0, Previous(22, kOther, "abc").substr(0, 40))},
      {"start-joined", Seed(kStartGame, 0, "41^0^1")},
      {"start-waiting", Seed(kStartGame, 0, "42^0^0")},
      {"start-too-many", Seed(kStartGame, 0, "-2^0^0")},
      {"turn", Seed(kTurnFetch, 0, "41^" + Blob(600) + "\n")},
      {"turn-empty", Seed(kTurnFetch, 0, "")},
      {"turn-none", Seed(kTurnFetch, 0, "-1^\n")},
      {"turn-no-turn", Seed(kTurnFetch, 0, "41^\n")},
      {"turn-largest", Seed(kTurnFetch, char(kLongTurn | 1), "41^" + Blob(64) + "\n")},
      {"turn-above-largest", Seed(kTurnFetch, char(kLongTurn | 2), "41^" + Blob(64) + "\n")},
      {"meta-won", Seed(kGameMeta, 0, Meta(0, 0, 1, summary))},
      {"meta-draw", Seed(kGameMeta, 0, Meta(0, 1, 0, summary))},
      {"meta-pending", Seed(kGameMeta, 0, "-2^")},
      {"meta-cut", Seed(kGameMeta, 0, Meta(0, 0, 2, summary).substr(0, 60))},
      {"meta-long-guid", Seed(kGameMeta, 0, "0^0^3^" + kUser + "00^x" + kZero + "1^" + kOther + "^y" + kZero + "3^abc")},
  };
  for (const auto& s : seeds)
    if (!FuzzSeeds::Save(folder, s.name, s.bytes)) return 1;
  return 0;
}
