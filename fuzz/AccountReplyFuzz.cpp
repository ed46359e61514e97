// Feeds arbitrary replies to the parsers of the account requests, each over a slot of the
// request pool as the pool calls them: the sign-in, the user look-up, the avatar look-up, the
// user data, the confirmation code and the password reset, one chosen by the first byte. The
// second byte is the slot's value (the kind of a look-up or user-data request), the third
// chooses the signed-in account the parser starts from and what the slot's text holds (nothing,
// a short value, or a whole account record). The rest is the reply.
//
// After each parse: every text of the account record and the slot's text end within their
// fields, an accepted sign-in holds a GUID of 36 hexadecimal digits and "-", a refused one
// leaves the account invalid, and the avatar look-up never stores a reply code.
#include <cctype>
#include <cstdint>
#include <cstring>

#include "OnlineFuzzSetup.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerRequests.h"

namespace {

using OnlineFuzz::Check;

using Parser = bool (*)(const uint8_t*, int32_t, int32_t);
constexpr Parser kParsers[] = {&AccountReplies::SignIn,   &AccountReplies::FindUser,
                               &AccountReplies::Avatar,   &AccountReplies::UserData,
                               &AccountReplies::ConfirmationCode, &AccountReplies::ResetPassword};
constexpr int32_t kParserCount = static_cast<int32_t>(sizeof kParsers / sizeof kParsers[0]);

bool NoRequest(DDHTTPRequest*, uint32_t*, int32_t) { return false; }

// A slot per parser, reserved once and kept (the pool is the program's one).
int32_t Slot(int32_t which) {
  static int32_t slots[kParserCount] = {-1, -1, -1, -1, -1, -1};
  if (slots[which] < 0)
    slots[which] = g_pOnlineRequestHandler->Create(0, &NoRequest, kParsers[which], false, ZelPtr<FrontEndCallback>(),
                                                   0.0f, nullptr, 0);
  Check(slots[which] >= 0);
  return slots[which];
}

// The account a parser starts from: signed in with every field filled, or none.
ServerAccountRecord StartingAccount(bool signedIn) {
  ServerAccountRecord r;
  std::memset(&r, 0, sizeof r);
  r.ResultCode = kNoAccountResult;
  if (!signedIn) return r;
  r.Valid = 1;
  std::strcpy(r.Guid, "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
  std::strcpy(r.Email, "player@example.invalid");
  std::strcpy(r.UserName, "player^one");
  std::strcpy(r.Phone, "5550100");
  std::strcpy(r.Password, "0123456789abcdef0123456789abcd");
  r.ResultCode = 0;
  r.Avatar[0] = 3;
  r.Avatar[2] = 250;
  return r;
}

bool IsGuid(const char* guid) {
  if (std::strlen(guid) != kAccountGuidLength) return false;
  for (size_t i = 0; i < kAccountGuidLength; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(guid[i])) && guid[i] != '-') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  OnlineFuzz::SetUp();
  const int32_t which = data[0] % kParserCount;
  const float value = static_cast<float>(data[1] % 8);
  const uint8_t setUp = data[2];
  OnlineFuzz::ReplyCopy reply(data + 3, size - 3);

  ServerAccountRecord& account = GetChannelAccount();
  account = StartingAccount(setUp & 1);
  OnlineRequestHandler& pool = *g_pOnlineRequestHandler;
  const int32_t slot = Slot(which);
  pool.SetValue(slot, which == 0 ? static_cast<float>(1 + (data[1] & 1)) : value);
  pool.SetReplyCode(slot, OnlineRequestHandler::kNoReplyCode);
  switch ((setUp >> 1) % 3) {
    case 0: pool.SetText(slot, nullptr, 0); break;
    case 1: pool.SetText(slot, "new-value", 9); break;
    default: {
      const ServerAccountRecord sent = StartingAccount(true);
      pool.SetText(slot, &sent, static_cast<int32_t>(kAccountRecordBytes - 1));
      break;
    }
  }

  kParsers[which](reply.Bytes(), reply.Length(), slot);

  OnlineFuzz::CheckTextsTerminated(account);
  Check(std::memchr(pool.GetText(slot), 0, OnlineRequestHandler::kTextSize) != nullptr);
  if (which == 0 && reply.Length() > 0) {
    // A sign-in is accepted only with a well-formed GUID; a refused one leaves no account.
    if (account.Valid) Check(IsGuid(account.Guid) && account.ResultCode >= 0);
    if (account.ResultCode < 0) Check(account.Valid == 0);
  }
  if (which == 2) Check(pool.GetReplyCode(slot) == kNoAccountResult);
  return 0;
}
