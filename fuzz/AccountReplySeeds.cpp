// Writes the seed inputs of AccountReplyFuzz into the folder given on the command line: the
// replies the web service sends each account parser (a sign-in with its token, the refusal
// codes, a bare code, a user name holding "^", an over-long e-mail; found and unknown users;
// an avatar number; user data read, set and refused; a masked address; a reset; and the
// forgot-password screen's replies, to a device where nobody is signed in: masked addresses, a
// refused address, empty replies, an accepted and a refused code), each behind its bytes of
// parser, slot value and set-up.
#include <string>

#include "SeedFiles.h"

namespace {

enum Parser : char { kSignIn, kFindUser, kAvatar, kUserData, kConfirmationCode, kResetPassword };
// The set-up byte: bit 0 a signed-in account; bits 1-2 the slot's text (0 none, 1 a value, 2 a
// record).
std::string Seed(Parser parser, char value, char setUp, const std::string& reply) {
  return std::string{char(parser), value, setUp} + reply;
}

const std::string kGuid = "5e0f2a9c-13b4-4d6e-8f70-a1b2c3d4e5f6";
const std::string kToken = "0123456789abcdef0123456789abcd";

std::string SignInReply(const std::string& email, const std::string& name) {
  return "0^" + kGuid + "^" + email + "^" + name + std::string(1, '\0') + "5550100^1^2^3^" + kToken + "^";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"signin", Seed(kSignIn, 2, 0, SignInReply("alice@example.invalid", "alice"))},
      {"signin-new", Seed(kSignIn, 1, 0, SignInReply("bob@example.invalid", "bob"))},
      {"signin-caret-name", Seed(kSignIn, 2, 0, SignInReply("carol@example.invalid", "ca^ro|l"))},
      {"signin-long-email", Seed(kSignIn, 2, 0, SignInReply(std::string(300, 'e') + "@example.invalid", "dave"))},
      {"signin-bare-code", Seed(kSignIn, 2, 0, "0")},
      {"signin-refused", Seed(kSignIn, 2, 1, "-2^")},
      {"signin-short-guid", Seed(kSignIn, 2, 0, "0^5e0f2a9c^e@x^n")},
      {"find", Seed(kFindUser, 1, 1, "0^" + kGuid)},
      {"find-none", Seed(kFindUser, 0, 1, "-1^")},
      {"find-blocked", Seed(kFindUser, 6, 1, "-2^")},
      {"avatar", Seed(kAvatar, 0, 1, "0^197121")},
      {"avatar-refused", Seed(kAvatar, 0, 1, "-1^")},
      {"userdata-get", Seed(kUserData, 1, 1, "0^abc^")},
      {"userdata-one-byte", Seed(kUserData, 1, 1, "0^x")},
      {"userdata-set", Seed(kUserData, 2, 3, "0^new-value^")},
      {"userdata-set-all", Seed(kUserData, 4, 5, "0^")},
      {"userdata-get-all", Seed(kUserData, 4, 1, "0^a@example.invalid^name^555^1^2^3^")},
      {"userdata-taken", Seed(kUserData, 1, 3, "-5^")},
      {"confcode", Seed(kConfirmationCode, 0, 1, "0^a***@example.invalid")},
      {"confcode-malformed", Seed(kConfirmationCode, 0, 1, "-1^")},
      {"reset", Seed(kResetPassword, 0, 1, "0")},
      {"reset-refused", Seed(kResetPassword, 0, 1, "-2")},
      {"confcode-signed-out", Seed(kConfirmationCode, 0, 0, "0^a***@example.test")},
      {"confcode-short-domain", Seed(kConfirmationCode, 0, 0, "0^a***@e")},
      {"confcode-refused-signed-out", Seed(kConfirmationCode, 0, 0, "-1^")},
      {"confcode-empty", Seed(kConfirmationCode, 0, 0, "")},
      {"reset-signed-out", Seed(kResetPassword, 0, 0, "0")},
      {"reset-refused-signed-out", Seed(kResetPassword, 0, 0, "-2")},
      {"reset-empty", Seed(kResetPassword, 0, 0, "")},
  };
  for (const auto& s : seeds)
    if (!FuzzSeeds::Save(folder, s.name, s.bytes)) return 1;
  return 0;
}
