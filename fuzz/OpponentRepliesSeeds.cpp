// Writes the seed inputs of OpponentRepliesFuzz into the folder given on the command line, from
// the screens' tests: a social friend found and their avatar's three bytes, replies of one and
// two characters, nobody, a GUID one character short and one with more after it, avatar values
// past three bytes, negative, NaN and infinite, the found player's page with and without its
// avatar, and friends lists with long names, empty and repeated GUIDs and entries cut short.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "OpponentRepliesInput.h"
#include "SeedFiles.h"

namespace {

using namespace OpponentRepliesInput;

const std::string kBob = "b0b0b0b0-1111-4222-8333-444455556666";
const std::string kCid = "c1d0c1d0-1111-4222-8333-444455556666";

struct Entry {
  std::string guid, name;
  int a1 = 1, a2 = 0, a3 = 0;
};
// A users' list reply as the service sends it, before it is enciphered.
std::string List(const std::vector<Entry>& entries) {
  std::string out = "0^";
  for (const Entry& e : entries)
    out += e.guid + "^" + e.name + std::string(1, '\0') + std::to_string(e.a1) + "^" + std::to_string(e.a2) + "^" +
           std::to_string(e.a3) + "^";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const std::string oneFriend = List({{kBob, "bob", 7, 0, 0}});
  auto input = [&](uint8_t flags, std::string guidReply, float findValue, std::string avatarReply = "0^197121",
                   std::string friends = "", float viewValue = 0.0f) {
    Input in;
    in.flags = flags;
    in.contact = 1;
    in.findValueBits = BitsOf(findValue);
    in.viewValueBits = BitsOf(viewValue);
    in.socialName = "Bob [red]B";
    in.socialId = "fb-1234";
    in.guidReply = std::move(guidReply);
    in.avatarReply = std::move(avatarReply);
    in.viewText = "bob";
    in.viewGuid = kBob;
    in.friendsReply = friends.empty() ? oneFriend : std::move(friends);
    in.blockedReply = List({});
    return Write(in);
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const std::string found = "0^" + kBob;
  const std::string longName(300, 'n');
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"social-found", input(kEnciphered, found, 0.0f)},
      {"social-one-char", input(kEnciphered, "0^a", 0.0f)},
      {"social-two-chars", input(kEnciphered, "0^ab", 0.0f)},
      {"social-nobody", input(kEnciphered, "-1^", 0.0f)},
      {"social-not-enciphered", input(0, found, 0.0f)},
      {"guid-short", input(kEnciphered, "0^" + kBob.substr(0, 35), 0.0f)},
      {"guid-and-more", input(kEnciphered | kRawText, "0^" + kBob + "; rm", 0.0f)},
      {"raw-guid-text", input(kEnciphered | kRawText, kBob, 0.0f)},
      {"avatar-bytes", input(kEnciphered | kRawValues, found, 197121.0f)},
      {"avatar-fourth-byte", input(kEnciphered | kRawValues, found, 67305985.0f)},
      {"avatar-negative", input(kEnciphered | kRawValues, found, -1.0f)},
      {"avatar-nan", input(kEnciphered | kRawValues, found, nan)},
      {"avatar-infinite", input(kEnciphered | kRawValues, found, -inf)},
      {"avatar-no-player", input(kEnciphered, found, 0.0f, "-1^")},
      {"view-user", input(kEnciphered | kViewUser | kRawValues, found, 0.0f, "0^197121", "", 197121.0f)},
      {"view-user-nan", input(kEnciphered | kViewUser | kRawValues, found, 0.0f, "0^1", "", nan)},
      {"view-user-early", input(kViewUser | kInviteEarly, "-1^", 0.0f)},
      {"friends-three", input(kFriendsList, "-1^", 0.0f, "",
                              List({{kBob, "bob", 1, 2, 3}, {kCid, "cid", 4, 0, 0}, {kBob.substr(0, 8) + kCid.substr(8), "dee"}}))},
      {"friends-long-name", input(kFriendsList, "-1^", 0.0f, "", List({{kBob, longName}, {kCid, std::string(124, 'x')}}))},
      {"friends-empty-guid", input(kFriendsList, "-1^", 0.0f, "", List({{"", "nobody"}, {kBob, "bob"}}))},
      {"friends-repeated-guid", input(kFriendsList, "-1^", 0.0f, "", List({{kBob, "bob"}, {kBob, "bob again"}}))},
      {"friends-cut-short", input(kFriendsList, "-1^", 0.0f, "", List({{kBob, "bob"}}).substr(0, 30))},
      {"friends-markup", input(kFriendsList, "-1^", 0.0f, "", List({{kBob, "%COL(255,0,0)%Eve\xc3\xa9[b]"}}))},
  };
  for (const auto& seed : seeds)
    if (!FuzzSeeds::Save(folder, seed.name, seed.bytes)) return 1;
  return 0;
}
