/*
 * Produces and checks the service's secrets as plain text values, with OpenSSL doing the random,
 * hashing and key derivation work. A new password record and a later check both go through the
 * same Derive step, the check taking the salt and iteration count out of the record itself. Makers
 * return an empty string when random bytes or the derivation fail, so a caller must test for that
 * before storing or sending the result. No state is kept between calls.
 */
#include "WebService/WebPasswords.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstdint>
#include <vector>

namespace WebService {

namespace {

constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;
constexpr std::string_view kRecordScheme = "pbkdf2-sha256";

std::string Hex(const uint8_t* bytes, size_t n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

// Strict inverse of Hex: "1f" gives 1 * 16 + 15 = 31, while upper-case digits and odd lengths
// fail. Empty text succeeds with no bytes, so callers check the size themselves.
bool FromHex(std::string_view text, std::vector<uint8_t>& out) {
  if (text.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    int value = 0;
    for (size_t j = 0; j < 2; ++j) {
      const char c = text[i + j];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    out.push_back(static_cast<uint8_t>(value));
  }
  return true;
}

bool Derive(std::string_view password, const uint8_t* salt, size_t saltBytes, int iterations, uint8_t* out) {
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, static_cast<int>(saltBytes),
                           iterations, EVP_sha256(), static_cast<int>(kHashBytes), out) == 1;
}

}  // namespace

std::string MakePasswordRecord(std::string_view password, int iterations) {
  // CheckPasswordRecord applies the same range, so a record made outside it could never match.
  if (iterations < 1 || iterations > kMaxPasswordIterations) return std::string();
  uint8_t salt[kSaltBytes];
  uint8_t hash[kHashBytes];
  if (RAND_bytes(salt, sizeof salt) != 1 || !Derive(password, salt, sizeof salt, iterations, hash))
    return std::string();
  std::string record = std::string(kRecordScheme) + "$" + std::to_string(iterations) + "$" + Hex(salt, sizeof salt) +
                       "$" + Hex(hash, sizeof hash);
  // OPENSSL_cleanse is used because a plain memset of an array about to go out of scope may be
  // optimised away.
  OPENSSL_cleanse(hash, sizeof hash);
  return record;
}

bool CheckPasswordRecord(std::string_view password, std::string_view record) {
  // Scheme, iterations, salt and hash, separated by "$".
  std::string_view parts[4];
  for (size_t i = 0; i < 4; ++i) {
    const size_t dollar = record.find('$');
    // The first three parts need a "$" after them and the fourth must have none, so both three and
    // five fields are refused.
    if ((i < 3) != (dollar != std::string_view::npos)) return false;
    parts[i] = record.substr(0, dollar);
    record = i < 3 ? record.substr(dollar + 1) : std::string_view();
  }
  // Eight digits at most keep the value within int, so std::stoi below cannot throw; the largest
  // allowed count, 10000000, has exactly eight.
  if (parts[0] != kRecordScheme || parts[1].empty() || parts[1].size() > 8 ||
      parts[1].find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  const int iterations = std::stoi(std::string(parts[1]));
  std::vector<uint8_t> salt;
  std::vector<uint8_t> expected;
  // The hash size must be settled here, since the comparison below reads kHashBytes from expected.
  if (iterations < 1 || iterations > kMaxPasswordIterations || !FromHex(parts[2], salt) || salt.empty() ||
      !FromHex(parts[3], expected) || expected.size() != kHashBytes)
    return false;
  uint8_t hash[kHashBytes];
  if (!Derive(password, salt.data(), salt.size(), iterations, hash)) return false;
  const bool same = CRYPTO_memcmp(hash, expected.data(), kHashBytes) == 0;
  OPENSSL_cleanse(hash, sizeof hash);
  return same;
}

std::string MakeToken() {
  uint8_t bytes[kTokenCharacters / 2];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return std::string();
  std::string token = Hex(bytes, sizeof bytes);
  OPENSSL_cleanse(bytes, sizeof bytes);
  return token;
}

// Unsalted and deterministic: the same secret gives the same 64 characters, so a presented one can
// be matched by hashing it again.
std::string HashSecret(std::string_view secret) {
  uint8_t digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const uint8_t*>(secret.data()), secret.size(), digest);
  return Hex(digest, sizeof digest);
}

std::string MakeGuid() {
  uint8_t bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return std::string();
  // Sets the version digit to 4 and the top two bits of byte 8 to binary 10: 0xab becomes 0x4b,
  // and 0xff becomes 0xbf.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
  const std::string hex = Hex(bytes, sizeof bytes);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

std::string MakeCodeText(size_t count) {
  std::vector<uint8_t> bytes(count);
  // A count of 0 gives the same empty result as a generator failure. Otherwise a byte of 200 picks
  // index 200 & 31 = 8, the letter "A".
  if (count == 0 || RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) return std::string();
  std::string text;
  // 256 is a multiple of 32, so the low five bits are uniform.
  for (const uint8_t b : bytes) text += kCodeAlphabet[b & 31];
  OPENSSL_cleanse(bytes.data(), bytes.size());
  return text;
}

}  // namespace WebService
