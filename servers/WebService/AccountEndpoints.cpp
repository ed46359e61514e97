/*
 * Answers sign-up, sign-in, password reset and user-detail requests by checking the parameters,
 * asking the store and packing the result into "^"-separated text. AddAccountEndpoints registers
 * InitUser and UserRequest, which choose the work by "op"; every handler returns through
 * Enciphered. The store is given hashes of tokens and codes and a derived password record, while
 * the plain token goes into the reply and plain codes and new passwords go into mail. Handlers
 * keep nothing between requests themselves: what must last goes through context.storage.
 */
#include "WebService/AccountEndpoints.h"

#include <openssl/crypto.h>

#include <vector>

#include "WebService/WebPasswords.h"
#include "WebService/WebService.h"

namespace WebService {

namespace {

// Bounds the work of one request: with all four keys, 32 values make at most 128 credential
// look-ups. Empty items between commas count towards the 32.
constexpr size_t kMaxCredentials = 32;  // of one GUID look-up

// Must outlive every call, because Param hands out references to it.
const std::string kEmpty;

// A missing parameter reads as an empty string, so a caller can't tell it from one sent empty.
// Where the difference matters, as in ParseAvatars, request.Find is used directly.
const std::string& Param(const DecodedRequest& request, std::string_view name) {
  const std::string* value = request.Find(name);
  return value ? *value : kEmpty;
}

EndpointReply Enciphered(std::string payload) { return {std::move(payload), true}; }

// A reply separator, a control character or (with comma) a comma.
bool HasForbidden(std::string_view text, bool comma) {
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below 0x20;
    // the cast keeps names with such bytes acceptable.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '^' || c == '|' || (comma && c == ',') || u < 0x20 || u == 0x7f) return true;
  }
  return false;
}

bool IsValidPhone(std::string_view phone) { return phone.size() <= kMaxPhoneBytes && !HasForbidden(phone, true); }
bool IsValidExternalId(std::string_view id) { return id.size() <= kMaxExternalIdBytes && !HasForbidden(id, true); }

// An avatar id: absent is 0; a decimal 0-255 otherwise.
bool ParseAvatar(const std::string* text, int& out) {
  out = 0;
  if (!text || text->empty()) return true;
  // The length and digit checks come before std::stoi, which throws on text without digits or on
  // overflow. "007" gives 7; "256" passes this line and fails the range check below with out
  // already set to 256, so out counts only when the result is true.
  if (text->size() > 3 || text->find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoi(*text);
  return out <= 255;
}

// anyGiven turns true once one of the names is present, even with an empty value, and an avatar
// not sent reads as 0. A set_all with only "avatar2" = 7 therefore writes all three, as 0, 7, 0.
bool ParseAvatars(const DecodedRequest& request, std::array<int, 3>& out, bool& anyGiven) {
  anyGiven = false;
  static const char* const kNames[] = {"avatar1", "avatar2", "avatar3"};
  for (size_t i = 0; i < 3; ++i) {
    const std::string* text = request.Find(kNames[i]);
    anyGiven = anyGiven || text;
    if (!ParseAvatar(text, out[i])) return false;
  }
  return true;
}

// A whole number as the client reports its coins; false when it is not one.
bool ParseCoins(const std::string& text, int64_t& out) {
  // At most 18 characters, sign included, always fit an int64_t, so std::stoll below can't throw
  // for range. "-250" gives -250; a lone "-" is refused, since its digits would start at the end
  // of the text.
  if (text.empty() || text.size() > 18) return false;
  const size_t digits = text[0] == '-' ? 1 : 0;
  if (digits == text.size() || text.find_first_not_of("0123456789", digits) != std::string::npos) return false;
  out = std::stoll(text);
  return true;
}

// The sign-in reply: the fields up to the user name, its zero byte, the rest and the token.
std::string SignInReply(const AccountRow& a, const std::string& token) {
  std::string reply = "0^" + a.guid + "^" + a.email + "^" + a.name;
  // Appended as a single char: a zero byte inside a string literal would end the literal when it
  // is added to a std::string.
  reply += '\0';
  reply += a.phone + "^" + std::to_string(a.avatars[0]) + "^" + std::to_string(a.avatars[1]) + "^" +
           std::to_string(a.avatars[2]) + "^" + token + "^";
  return reply;
}

// Meant for a status that is not kOk: callers test for success first, since kOk would fall into
// the default and read as a failure.
std::string StoreCode(StoreStatus status) {
  switch (status) {
    case StoreStatus::kEmailTaken:
      return "-3^";
    case StoreStatus::kNameTaken:
      return "-5^";
    case StoreStatus::kNotFound:
      return "-1^";
    case StoreStatus::kConflict:
      return "-2^";
    default:
      return "-7^";  // the store failed: nothing was changed
  }
}

// A password that the request's value proves: a live token of the account, else the password.
bool Proves(WebStorage& storage, const AccountRow& account, const std::string& secret) {
  // An absent password parameter arrives here as an empty string and is refused before the token
  // or the record is consulted.
  if (secret.empty()) return false;
  // The token goes first, so a client that signs in again with a live token needs no password
  // check. Text that isn't shaped like a token fails IsLiveToken without a store query and goes on
  // to the password.
  if (IsLiveToken(storage, account.id, secret)) return true;
  return CheckPasswordRecord(secret, account.passwordRecord);
}

EndpointReply NewUser(const DecodedRequest& request, EndpointContext& context) {
  AccountRow account;
  account.email = Param(request, "email");
  account.name = Param(request, "username");
  account.phone = Param(request, "phonenum");
  account.externalId = Param(request, "external_id");
  const std::string& password = Param(request, "password");
  bool avatarsGiven = false;
  if (!IsValidEmail(account.email) || !IsValidUserName(account.name) || !IsValidPassword(password) ||
      !IsValidPhone(account.phone) || !IsValidExternalId(account.externalId) ||
      !ParseAvatars(request, account.avatars, avatarsGiven))
    return Enciphered("-6^");
  // The slow hashing happens before the store is asked, so that it holds no lock.
  account.passwordRecord = MakePasswordRecord(password, context.passwordIterations);
  account.guid = MakeGuid();
  const std::string token = MakeToken();
  // An empty result from any of the three makers means failure. Stopping here keeps an account
  // without a usable password record, GUID or token from being created.
  if (account.passwordRecord.empty() || account.guid.empty() || token.empty()) return Enciphered("-7^");
  // There is no earlier look-up for a taken email or name; CreateAccount reports both, and
  // StoreCode turns them into "-3^" and "-5^". The store gets the token's hash, and the plain
  // token appears only in the reply below.
  const StoreStatus status = context.storage.CreateAccount(account, HashSecret(token), context.nowMs);
  if (status != StoreStatus::kOk) return Enciphered(StoreCode(status));
  return Enciphered(SignInReply(account, token));
}

EndpointReply LogIn(const DecodedRequest& request, EndpointContext& context) {
  AccountRow account;
  // The user name is tried only when the email finds nobody. A store failure is not taken for "not
  // found" and ends the sign-in with "-7^".
  StoreStatus status = context.storage.FindAccount(AccountKey::kEmail, Param(request, "email"), account);
  if (status == StoreStatus::kNotFound)
    status = context.storage.FindAccount(AccountKey::kName, Param(request, "username"), account);
  if (status != StoreStatus::kOk) return Enciphered(StoreCode(status));
  if (!Proves(context.storage, account, Param(request, "password"))) return Enciphered("-2^");
  int64_t coins = 0;
  // Coins are optional: absent or malformed text leaves the stored number alone, and a failed
  // update doesn't stop the sign-in. This runs after Proves, so a refused sign-in changes no
  // coins.
  if (ParseCoins(Param(request, "coins"), coins)) {
    AccountChange change;
    change.coins = coins;
    if (context.storage.UpdateAccount(account.id, change) == StoreStatus::kOk) account.coins = coins;
  }
  // Each successful sign-in gets a fresh token, also when the client proved itself with an older
  // one. If the token can't be stored the answer is "-7^", because the client could not use it
  // afterwards.
  const std::string token = MakeToken();
  if (token.empty() || context.storage.AddToken(account.id, HashSecret(token), context.nowMs) != StoreStatus::kOk)
    return Enciphered("-7^");
  return Enciphered(SignInReply(account, token));
}

EndpointReply ConfirmationCode(const DecodedRequest& request, EndpointContext& context) {
  const std::string& email = Param(request, "email");
  if (!IsWellFormedEmail(email)) return Enciphered("-1^");
  // The same answer whether or not the address has an account, and whether or not a code goes.
  const EndpointReply reply = Enciphered("0^" + MaskEmail(email));
  AccountRow account;
  // From here on every exit returns the same prepared reply, including store failures, so a new
  // early return has to use it too.
  if (context.storage.FindAccount(AccountKey::kEmail, email, account) != StoreStatus::kOk) return reply;
  std::string code = MakeCodeText(kConfirmationCodeCharacters);
  if (code.empty()) return reply;
  // Mail goes out only when the store accepts the code. The store gets its hash, the "guid" that
  // ResetPassword must present again, an expiry 1,800,000 ms ahead and the limit of 5 an hour. The
  // mail is addressed to the email in the account row, not to the request's text.
  if (context.storage.StoreResetCode(account.id, HashSecret(code), Param(request, "guid"), context.nowMs,
                                     context.nowMs + kConfirmationCodeLifeMs, kMaxCodesPerHour) == StoreStatus::kOk)
    context.outbox.Send({account.email, "Your confirmation code",
                         "Confirmation code: " + code +
                             "\nIt works once, for 30 minutes, on the device that asked for it.\n"});
  OPENSSL_cleanse(code.data(), code.size());
  return reply;
}

EndpointReply ResetPassword(const DecodedRequest& request, EndpointContext& context) {
  const std::string& device = Param(request, "guid");
  // Checked before the code is looked at: after 5 failures in the last 30 minutes even a correct
  // code from this "guid" gets "-2". Unlike most replies, those of this handler end without "^".
  if (context.storage.CountResetFailures(device, context.nowMs - kWrongCodeWindowMs) >= kMaxWrongCodes)
    return Enciphered("-2");
  // The codes are upper case; a code typed in lower case is the same code.
  std::string code = Param(request, "ConfCode");
  // Folding must come before HashSecret, since hashes of "abk" and "ABK" differ. Only a-z is
  // touched, so digits and other bytes stay as typed.
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const std::string codeHash = HashSecret(code);
  OPENSSL_cleanse(code.data(), code.size());
  int64_t accountId = 0;
  const StoreStatus found = context.storage.FindResetCode(codeHash, device, context.nowMs, accountId);
  if (found != StoreStatus::kOk) {
    // Only a code that was not found counts as a wrong try; a store failure gives the same "-2"
    // but doesn't use up one of the device's attempts.
    if (found == StoreStatus::kNotFound) context.storage.AddResetFailure(device, context.nowMs);
    return Enciphered("-2");
  }
  std::string password = MakeCodeText(kResetPasswordCharacters);
  const std::string record = password.empty() ? std::string() : MakePasswordRecord(password, context.passwordIterations);
  // Starts as failed, so that an empty password or record skips CompleteReset and still ends in
  // "-2".
  StoreStatus status = StoreStatus::kFailed;
  if (!record.empty()) status = context.storage.CompleteReset(accountId, codeHash, record, context.nowMs);
  // The new password is mailed only after the store has taken its record; otherwise the user would
  // receive a password that doesn't work. The row is read here because FindResetCode gave only the
  // account's id.
  if (status == StoreStatus::kOk) {
    AccountRow row;
    if (context.storage.FindAccountById(accountId, row) == StoreStatus::kOk)
      context.outbox.Send({row.email, "Your new password",
                           "New password: " + password +
                               "\nEvery device signed in to your account has been signed out.\n"});
  }
  OPENSSL_cleanse(password.data(), password.size());
  return Enciphered(status == StoreStatus::kOk ? "0" : "-2");
}

EndpointReply InitUser(const DecodedRequest& request, EndpointContext& context) {
  const std::string& op = Param(request, "op");
  if (op == "NewUser") return NewUser(request, context);
  if (op == "LogIn") return LogIn(request, context);
  if (op == "ConfCode") return ConfirmationCode(request, context);
  if (op == "ResetPwd") return ResetPassword(request, context);
  return Enciphered("-6^");
}

// The detail a "DataName" names, for reading and for a checked change.
enum class Detail { kEmail, kName, kPhone, kExternalId, kNone };

Detail DetailOf(const std::string& name) {
  if (name == "email") return Detail::kEmail;
  if (name == "name") return Detail::kName;
  if (name == "phone") return Detail::kPhone;
  if (name == "external_id") return Detail::kExternalId;
  return Detail::kNone;
}

EndpointReply FindGuid(const DecodedRequest& request, EndpointContext& context) {
  const std::string& type = Param(request, "CredentialsType");
  std::vector<AccountKey> keys;
  if (type == "email")
    keys = {AccountKey::kEmail};
  else if (type == "name")
    keys = {AccountKey::kName};
  else if (type == "phone")
    keys = {AccountKey::kPhone};
  else if (type == "external_id")
    keys = {AccountKey::kExternalId};
  else
    keys = {AccountKey::kEmail, AccountKey::kName, AccountKey::kPhone, AccountKey::kExternalId};
  const std::string& list = Param(request, "CredentialsValue");
  size_t start = 0;
  // start may equal the list's size, which substr allows and which yields an empty last item. For
  // "a,,b" the items are "a", "" and "b"; at the end start becomes size + 1 and the loop stops.
  for (size_t n = 0; n < kMaxCredentials && start <= list.size(); ++n) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const std::string credential = list.substr(start, comma - start);
    start = comma + 1;
    // For each credential the keys are tried in the order listed, and the first match of all ends
    // the search, so an earlier credential wins over a later one.
    for (const AccountKey key : keys) {
      AccountRow found;
      if (credential.empty() || context.storage.FindAccount(key, credential, found) != StoreStatus::kOk) continue;
      AccountRow asker;
      // Here "guid" names the asker, not the user sought. IsBlocked takes the list's owner first:
      // the question is whether the found user blocks the asker. An asker who isn't found skips
      // the question and gets the GUID.
      if (context.storage.FindAccount(AccountKey::kGuid, Param(request, "guid"), asker) == StoreStatus::kOk &&
          context.storage.IsBlocked(found.id, asker.id))
        return Enciphered("-2^");
      return Enciphered("0^" + found.guid);
    }
  }
  return Enciphered("-1^");
}

EndpointReply UserRequest(const DecodedRequest& request, EndpointContext& context) {
  const std::string& op = Param(request, "op");
  if (op == "get_guid") return FindGuid(request, context);
  AccountRow account;
  const std::string& guid = Param(request, "guid");
  const StoreStatus found = context.storage.FindAccount(AccountKey::kGuid, guid, account);
  // The signed-in user's own details are read and changed only with a live token of the
  // account the "guid" names; without one the answer is that of a wrong credential, for an
  // unknown GUID too, and nothing is read or changed.
  const bool own = op == "set" || op == "set_all" || op == "get" || op == "get_all";
  // A store failure is let through on purpose of the next line, which answers it with "-7^"
  // instead of the wrong-credential code.
  if (own && (found == StoreStatus::kNotFound ||
              (found == StoreStatus::kOk && !IsLiveToken(context.storage, account.id, Param(request, "token")))))
    return Enciphered("-2^");
  if (found != StoreStatus::kOk) return Enciphered(StoreCode(found));
  // Packs the three avatars into one number, a byte each with the first lowest: 1, 2, 3 give 1 +
  // 512 + 196608 = 197121. With ids up to 255 the largest is 16777215, which fits an int.
  if (op == "get_avatar")
    return Enciphered("0^" + std::to_string(account.avatars[0] + 256 * account.avatars[1] + 65536 * account.avatars[2]));
  if (op == "get_all")
    return Enciphered("0^" + account.email + "^" + account.name + "^" + account.phone + "^" +
                      std::to_string(account.avatars[0]) + "^" + std::to_string(account.avatars[1]) + "^" +
                      std::to_string(account.avatars[2]) + "^");
  if (op == "get") {
    switch (DetailOf(Param(request, "DataName"))) {
      case Detail::kEmail:
        return Enciphered("0^" + account.email + "^");
      case Detail::kName:
        return Enciphered("0^" + account.name + "^");
      case Detail::kPhone:
        return Enciphered("0^" + account.phone + "^");
      case Detail::kExternalId:
        return Enciphered("0^" + account.externalId + "^");
      case Detail::kNone:
        return Enciphered("-6^");
    }
  }
  if (op == "set") {
    const std::string& value = Param(request, "DataValue");
    // Only the field named by "DataName" is filled in, after the same check that sign-up applies
    // to it. An unknown name returns before the store is called.
    AccountChange change;
    switch (DetailOf(Param(request, "DataName"))) {
      case Detail::kEmail:
        if (!IsValidEmail(value)) return Enciphered("-6^");
        change.email = value;
        break;
      case Detail::kName:
        if (!IsValidUserName(value)) return Enciphered("-6^");
        change.name = value;
        break;
      case Detail::kPhone:
        if (!IsValidPhone(value)) return Enciphered("-6^");
        change.phone = value;
        break;
      case Detail::kExternalId:
        if (!IsValidExternalId(value)) return Enciphered("-6^");
        change.externalId = value;
        break;
      case Detail::kNone:
        return Enciphered("-6^");
    }
    const StoreStatus status = context.storage.UpdateAccount(account.id, change);
    return Enciphered(status == StoreStatus::kOk ? "0^" + value + "^" : StoreCode(status));
  }
  if (op == "set_all") {
    AccountChange change;
    change.email = Param(request, "email");
    change.name = Param(request, "name");
    change.phone = Param(request, "phone");
    std::array<int, 3> avatars{};
    bool avatarsGiven = false;
    // Email and name are required here, as a missing one reads as empty and fails its check. A
    // missing phone passes and is written as empty. Nothing is written until all checks, including
    // the password's below, have passed.
    if (!IsValidEmail(*change.email) || !IsValidUserName(*change.name) || !IsValidPhone(*change.phone) ||
        !ParseAvatars(request, avatars, avatarsGiven))
      return Enciphered("-6^");
    if (avatarsGiven) change.avatars = avatars;
    // A new password only with the current one; an empty "pwd" keeps the password.
    const std::string& password = Param(request, "pwd");
    if (!password.empty()) {
      if (!CheckPasswordRecord(Param(request, "oldpwd"), account.passwordRecord)) return Enciphered("-2^");
      if (!IsValidPassword(password)) return Enciphered("-6^");
      change.passwordRecord = MakePasswordRecord(password, context.passwordIterations);
      if (change.passwordRecord->empty()) return Enciphered("-7^");
      // The slow hashing lies between reading the account and updating it, so the record that
      // "oldpwd" was checked against goes along with the change.
      change.expectedPasswordRecord = account.passwordRecord;
    }
    const StoreStatus status = context.storage.UpdateAccount(account.id, change);
    return Enciphered(status == StoreStatus::kOk ? "0^" : StoreCode(status));
  }
  return Enciphered("-6^");
}

}  // namespace

bool IsLiveToken(WebStorage& storage, int64_t account, const std::string& token) {
  // Length and alphabet are tested first, so text that can't be a token costs neither a hash nor a
  // store query. Upper-case hex digits don't pass.
  return token.size() == kTokenCharacters && token.find_first_not_of("0123456789abcdef") == std::string::npos &&
         storage.HasToken(account, HashSecret(token));
}

bool IsWellFormedEmail(std::string_view email) {
  // "a@b" passes: its "@" is at 1, and 2 is below the size 3. "a@" fails because 2 is not below 2,
  // and "@b" because nothing stands before the "@".
  const size_t at = email.find('@');
  return email.size() <= kMaxEmailBytes && at != std::string_view::npos && at > 0 && at + 1 < email.size() &&
         email.find('@', at + 1) == std::string_view::npos;
}

bool IsValidEmail(std::string_view email) { return IsWellFormedEmail(email) && !HasForbidden(email, true); }

bool IsValidUserName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxUserNameBytes && !HasForbidden(name, true);
}

bool IsValidPassword(std::string_view password) {
  size_t characters = 0;
  for (const char c : password)
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++characters;
  return characters >= kMinPasswordCharacters && password.size() <= kMaxPasswordBytes;
}

std::string MaskEmail(std::string_view email) {
  // The first character whole, also when it takes several bytes.
  size_t first = email.empty() ? 0 : 1;
  while (first < email.size() && (static_cast<unsigned char>(email[first]) & 0xc0) == 0x80 && email[first] != '@')
    ++first;
  const size_t at = email.find('@');
  if (at == std::string_view::npos || first > at) first = at == std::string_view::npos ? first : at;
  return std::string(email.substr(0, first)) + "***" +
         (at == std::string_view::npos ? std::string() : std::string(email.substr(at)));
}

// The names listed here are the ones InitUser and UserRequest compare "op" with; keep the lists
// and the handlers in step.
void AddAccountEndpoints(WebServiceCore& core) {
  core.AddEndpoint({"initUser.php", {"NewUser", "LogIn", "ConfCode", "ResetPwd"}, InitUser});
  core.AddEndpoint({"GetUser.php", {"get_guid", "get_avatar", "set", "get", "set_all", "get_all"}, UserRequest});
}

}  // namespace WebService
