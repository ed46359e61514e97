// The web service's secrets: salted PBKDF2-HMAC-SHA256 password records, sign-in tokens kept
// only as SHA-256 hashes, new GUIDs, confirmation codes and mailed passwords, all from
// OpenSSL's random generator. Nothing here touches the store, so the slow hashing never runs
// inside a database transaction.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace WebService {

// The iteration count of new password records unless the service is given another
// (--password-iterations). A stored record names its own count, so changing the setting
// never locks out an account.
constexpr int kDefaultPasswordIterations = 600000;
constexpr int kMaxPasswordIterations = 10000000;

// "pbkdf2-sha256$ITERATIONS$SALT$HASH" (salt 16 bytes, hash 32 bytes, both lower-case hex);
// empty when the random generator fails.
std::string MakePasswordRecord(std::string_view password, int iterations);
// Whether password matches record (compared in constant time); false for an empty or
// malformed record.
bool CheckPasswordRecord(std::string_view password, std::string_view record);

// A sign-in token: 30 lower-case hexadecimal characters (15 random bytes).
constexpr size_t kTokenCharacters = 30;
std::string MakeToken();
// The stored form of a token (or of a confirmation code): SHA-256, lower-case hex.
std::string HashSecret(std::string_view secret);

// A new GUID: 36 characters, lower-case hexadecimal and "-" (random, version 4).
std::string MakeGuid();

// The 32 letters and digits that cannot be mistaken for one another (no 0, O, 1 or I).
constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
// count characters drawn uniformly from kCodeAlphabet: the confirmation codes (16) and the
// passwords a reset mails (12).
std::string MakeCodeText(size_t count);

}  // namespace WebService
