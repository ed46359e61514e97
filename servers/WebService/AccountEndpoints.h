// The web service's account endpoints: "initUser.php" (sign-up, sign-in, confirmation codes and
// password reset) and "GetUser.php" (looking up users, reading and changing
// the signed-in user's details). WebService.h lists their requests and replies; the checks of
// the fields a client may set are here so that every endpoint applies the same ones.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace WebService {

class WebServiceCore;
class WebStorage;

void AddAccountEndpoints(WebServiceCore& core);

// Whether token is a live sign-in token of the account (the store's number of it): one the
// service handed out, neither revoked by a password reset nor dropped for newer ones. The
// requests that read or change an account's own details or cloud files need one, since any
// user can learn another's GUID.
bool IsLiveToken(WebStorage& storage, int64_t account, const std::string& token);

// The bounds of an account's fields (those of the client's account record).
constexpr size_t kMaxEmailBytes = 255;
constexpr size_t kMaxUserNameBytes = 124;
constexpr size_t kMaxPhoneBytes = 15;
constexpr size_t kMaxExternalIdBytes = 124;
constexpr size_t kMinPasswordCharacters = 8;
constexpr size_t kMaxPasswordBytes = 255;

// A single "@" with text on both sides, at most kMaxEmailBytes: what a confirmation code may be
// asked for.
bool IsWellFormedEmail(std::string_view email);
// What an account may hold: a well-formed address without a reply separator ("^", "|"), a
// comma (credential lists are comma-separated) or a control character.
bool IsValidEmail(std::string_view email);
// 1 to kMaxUserNameBytes bytes, none of "^", "|", "," or a control character.
bool IsValidUserName(std::string_view name);
// At least kMinPasswordCharacters characters (UTF-8), at most kMaxPasswordBytes bytes.
bool IsValidPassword(std::string_view password);
// The address as a confirmation code's answer shows it: its first character, "***" and
// everything from the "@".
std::string MaskEmail(std::string_view email);

// The confirmation codes: their length, life and limits.
constexpr size_t kConfirmationCodeCharacters = 16;
constexpr size_t kResetPasswordCharacters = 12;
constexpr int64_t kConfirmationCodeLifeMs = 30 * 60 * 1000;
constexpr int kMaxCodesPerHour = 5;
constexpr int kMaxWrongCodes = 5;                        // per "guid", within
constexpr int64_t kWrongCodeWindowMs = 30 * 60 * 1000;  // this long

}  // namespace WebService
