// Writes the seed inputs of WebRequestDecodeFuzz into the folder given on the command line: the
// requests of the web service's tests (a flags byte: 1 POST, 2 a query; the query; a zero
// byte; the body), and the password reset's two requests as the game sends them for an address
// holding "+", "&" and "=", and the leaderboards screen's first page and its pages above and
// below (with "start" and "count"), one of them out of range.
#include <string>

#include "SeedFiles.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"

namespace {

const uint8_t kKey[32] = {0x8a, 0x2f, 0x43, 0x05, 0xa2, 0x23, 0xfc, 0xba, 0x96, 0xa0, 0xa2,
                          0xd1, 0x46, 0xe7, 0x14, 0x24, 0xe1, 0x27, 0x4f, 0x65, 0x85, 0x3d,
                          0x5d, 0xa6, 0xb1, 0xdb, 0x11, 0xeb, 0x2f, 0x06, 0x8b, 0x0e};

std::string Seed(char flags, const std::string& query, const std::string& body) {
  return std::string(1, flags) + query + std::string(1, '\0') + body;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const std::string s = "s=" + EncipherFrame("guid=1&op=x&v=" + PercentEncode("a&b=c"), kKey, sizeof kKey);
  // The games' requests: a start as a form, a turn with its parameters in the query and the turn
  // as the raw body, and a nudge as a GET.
  const std::string guid = "00000000-0000-0000-0000-000000000001";
  const std::string start = "s=" + EncipherFrame("guid=" + guid + "&type=ranked&theme=3&version=20&token=ab", kKey,
                                                 sizeof kKey);
  const std::string turnQuery = "s=" + EncipherFrame("guid=" + guid + "&game=1&type=send&version=20&winning=0"
                                                     "&turnno=1&token=ab", kKey, sizeof kKey);
  std::string turn("ALL \0\0\0\0\0\0\0\0\x18\0\0\0^turn\0\0\0", 24);
  const std::string nudge = "s=" + EncipherFrame("guid=" + guid + "&game=1&token=ab", kKey, sizeof kKey);
  // The reset's requests from a device where nobody is signed in (its GUID empty).
  const std::string confCode = "s=" + EncipherFrame("op=ConfCode&email=" + PercentEncode("a+b&op=x@c.test") +
                                                    "&guid=&version=0&lang=English", kKey, sizeof kKey);
  const std::string resetPwd = "s=" + EncipherFrame("op=ResetPwd&ConfCode=ABCDEFGHJKLMNPQR&guid=&version=0&lang=English",
                                                    kKey, sizeof kKey);
  // The leaderboards screen's requests: a first page, a page below and a page above with their
  // positions, and one whose position the service refuses.
  const std::string firstPage = "s=" + EncipherFrame("guid=" + guid + "&op=get&id=0&filter=alltime&view=top", kKey,
                                                     sizeof kKey);
  const std::string pageBelow = "s=" + EncipherFrame("guid=" + guid + "&op=get&id=0&filter=alltime&view=top"
                                                     "&start=28&count=28", kKey, sizeof kKey);
  const std::string pageAbove = "s=" + EncipherFrame("guid=" + guid + "&op=get&id=3&filter=daily&view=relative"
                                                     "&friends=&start=12&count=16", kKey, sizeof kKey);
  const std::string pageBad = "s=" + EncipherFrame("guid=" + guid + "&op=get&id=0&filter=weekly&view=top"
                                                   "&start=100001&count=-1", kKey, sizeof kKey);
  const bool ok = FuzzSeeds::Save(folder, "board-first-page.bin", Seed(1, "", firstPage + "&t=FINAL")) &&
                  FuzzSeeds::Save(folder, "board-page-below.bin", Seed(1, "", pageBelow + "&t=FINAL")) &&
                  FuzzSeeds::Save(folder, "board-page-above.bin", Seed(1, "", pageAbove + "&t=FINAL")) &&
                  FuzzSeeds::Save(folder, "board-page-refused.bin", Seed(1, "", pageBad + "&t=FINAL")) &&
                  FuzzSeeds::Save(folder, "get.bin", Seed(2, "guid=1&op=x&t=FINAL", "")) &&
                  FuzzSeeds::Save(folder, "empty.bin", Seed(2, "&t=FINAL", "")) &&
                  FuzzSeeds::Save(folder, "escapes.bin", Seed(2, "a%3D%26b=c%26d&sp=x+y%20z&n=%C3%A9&t=FINAL", "")) &&
                  FuzzSeeds::Save(folder, "enciphered.bin", Seed(2, s + "&t=FINAL", "")) &&
                  FuzzSeeds::Save(folder, "form.bin", Seed(1, "", "guid=2&pwd=p&t=FINAL")) &&
                  FuzzSeeds::Save(folder, "form-enciphered.bin", Seed(1, "", s + "&t=FINAL")) &&
                  FuzzSeeds::Save(folder, "data.bin", Seed(3, "guid=3&t=FINAL", std::string("blob\0a=1&t=FINAL", 16))) &&
                  FuzzSeeds::Save(folder, "bad-escape.bin", Seed(2, "a=%zz&t=FINAL", "")) &&
                  FuzzSeeds::Save(folder, "odd-frame.bin", Seed(2, s.substr(0, s.size() - 1) + "&t=FINAL", "")) &&
                  FuzzSeeds::Save(folder, "start-game.bin", Seed(1, "", start + "&t=FINAL")) &&
                  FuzzSeeds::Save(folder, "turn-send.bin", Seed(3, turnQuery + "&t=FINAL", turn)) &&
                  FuzzSeeds::Save(folder, "nudge.bin", Seed(2, nudge + "&t=FINAL", "")) &&
                  FuzzSeeds::Save(folder, "conf-code.bin", Seed(1, "", confCode + "&t=FINAL")) &&
                  FuzzSeeds::Save(folder, "reset-password.bin", Seed(1, "", resetPwd + "&t=FINAL"));
  return ok ? 0 : 1;
}
