// Writes the seed inputs of EncipheredReplyFuzz into the folder given on the command line: the
// replies the request's tests use (well-formed frames, an empty payload, a wrong check field,
// short and odd texts, plain field lines), each behind its byte of checks.
#include <string>

#include "EncipheredReplyKey.h"
#include "SeedFiles.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"

namespace {

std::string Seed(uint8_t flags, const std::string& body) { return std::string(1, char(flags)) + body; }

std::string Frame(const std::string& payload) {
  const auto key = EncipheredReply::Key();
  return EncipherFrame(payload, key.data(), key.size()) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  using namespace EncipheredReply;
  const uint8_t crypt = kDecipher | kCrcCheck;
  std::string wrong = Frame("1^hello");
  wrong[12] = wrong[12] == '0' ? '1' : '0';
  const bool ok = FuzzSeeds::Save(folder, "payload", Seed(crypt, Frame("1^hello^world"))) &&
                  FuzzSeeds::Save(folder, "empty-payload", Seed(crypt, Frame(""))) &&
                  FuzzSeeds::Save(folder, "wrong-crc", Seed(crypt, wrong)) &&
                  FuzzSeeds::Save(folder, "two-bytes", Seed(crypt, "ABCD\n\n")) &&
                  FuzzSeeds::Save(folder, "odd", Seed(crypt, Frame("x").substr(0, 17) + "\r\n")) &&
                  FuzzSeeds::Save(folder, "challenge", Seed(kDecipher | kChallengeCheck, Frame("ok"))) &&
                  FuzzSeeds::Save(folder, "fields", Seed(0, "a,b\nc,d,e")) &&
                  FuzzSeeds::Save(folder, "long-field", Seed(0, "x," + std::string(2000, 'q')));
  return ok ? 0 : 1;
}
