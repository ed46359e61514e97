// Writes the seed inputs of RecentPlayersFuzz into the folder given on the command line, from
// the recent players' tests: two games against bob and one against carol (a duplicate name),
// the won flag over 36 characters with a 37th byte of its own, an empty list and counts of -1,
// 31 and the extremes, names and GUIDs filling their fields without a terminator, end times of
// 0, one day, 2^62 and its negative, an avatar id missing from the table, and viewer texts with
// markup and a percent sign.
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <limits>
#include <string>

#include "RecentPlayersInput.h"
#include "SeedFiles.h"

namespace {

using namespace RecentPlayersInput;

constexpr const char* kAlice = "0123abcd-4567-89ab-cdef-0123456789ab";  // the fuzz target's account
constexpr const char* kBob = "b0b0b0b0-1111-4222-8333-444455556666";
constexpr const char* kCarol = "c0c0c0c0-1111-4222-8333-444455556666";

void Put(char* field, size_t bytes, const std::string& text) { std::memcpy(field, text.data(), std::min(bytes, text.size())); }

Entry Game(const char* opponent, const char* name, const char* winner, int64_t endTime, uint8_t avatar = 1) {
  Entry e;
  Put(e.opponent, sizeof e.opponent, opponent);
  Put(e.name, sizeof e.name, name);
  Put(e.winner, sizeof e.winner, winner);
  e.endTime = endTime;
  e.avatar[0] = avatar;
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = true;
  auto save = [&](const char* name, Input in) { ok = FuzzSeeds::Save(folder, name, Write(in)) && ok; };

  Input three;
  three.count = 3;
  three.flags = kAddFriend | kInvite | kShowViewer | kTwice;
  three.cell = 1;
  three.entries[0] = Game(kBob, "bob", kAlice, 0);
  three.entries[1] = Game(kBob, "bob", kBob, 86399);
  three.entries[2] = Game(kCarol, "carol", "", 1735689600, 3);
  three.sender = kBob;
  three.senderName = "%COL(255,0,0)%Eve";
  three.message = "50% off";
  save("three-games", three);

  Input won = three;
  won.count = 1;
  won.flags = kBlock;
  won.entries[0] = Game(kBob, "bob", (std::string(kAlice) + "X").c_str(), 0);
  save("won-37th-byte", won);

  for (const int32_t count : {0, -1, 31, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    Input in = three;
    in.count = count;
    save(("count-" + std::to_string(count)).c_str(), in);
  }

  Input full;
  full.count = kMaxListedGames;
  full.flags = kInvite | kFriendsFail | kShowViewer;
  for (int i = 0; i < kMaxListedGames; ++i) {
    Entry& e = full.entries[i];
    std::memset(e.name, 'n' + i % 3, sizeof e.name);      // no terminator
    std::memset(e.opponent, 'b', sizeof e.opponent);        // 37 hex digits, no terminator
    std::memset(e.winner, '-', sizeof e.winner);
    e.endTime = i % 2 ? (int64_t{1} << 62) : -(int64_t{1} << 62);
    e.avatar[0] = static_cast<uint8_t>(250 + i % 6);
  }
  full.sender = std::string(400, 'g');
  full.senderName = std::string(300, '\xE2');
  full.message = "%COL(%";
  save("full-unterminated", full);

  Input extremes = three;
  extremes.entries[0].endTime = std::numeric_limits<int64_t>::max();
  extremes.entries[2].endTime = std::numeric_limits<int64_t>::min();
  save("end-time-extremes", extremes);
  return ok ? 0 : 1;
}
