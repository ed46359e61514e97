// The account and user requests of the web service, each in a slot of the request pool: signing
// up and in (the sign-in slot), the game check (the game-check slot), looking up another user's
// GUID or avatar, reading and changing the signed-in user's details, and resetting a forgotten
// password. The callers learn the outcome from the slot's result, reply code, text and value
// (OnlineRequestHandler, or ServerMan's forwarders) and the account record (ServerRequests.h).
//
// Credentials never travel in a URL: the requests that carry a password, a token, a code or an
// e-mail are form POSTs. The record's Password field holds the sign-in token the service hands
// out, and every buffer that held a typed password is wiped once its request is built. The
// requests on the user's own account (reading or changing the details, the cloud files) send
// that token as "token": the GUID alone, which anyone can look up, proves nothing.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "XBase/ZelPtr.h"

class DDHTTPRequest;

// The credential kinds of the look-ups and the user-data requests.
enum CredentialKind : int32_t {
  kCredentialEmail = 0,
  kCredentialName = 1,
  kCredentialPhone = 2,
  kCredentialExternalId = 3,
  kCredentialAll = 4,  // user data only: "set_all" and "get_all"
  kCredentialAny = 6,  // look-ups only
};

// LoadAccountRecord, then the sign-in and game-check slots: reserved once, reused by later calls.
void InitAccountRequests();
int32_t GetSignInSlot();     // -1 before InitAccountRequests
int32_t GetGameCheckSlot();  // -1 before InitAccountRequests

// The sign-in slot with value 1 (a new account) or 2 (an existing one); false when the slot is
// not reserved or already running.
bool StartNewUser(const ServerAccountRecord& record, const ZelPtr<FrontEndCallback>& callback);
bool StartLogIn(const ServerAccountRecord& record, const ZelPtr<FrontEndCallback>& callback);
// The game-check slot; without a GUID it is not sent and ends with result 2.
bool StartCheckGames();

// One-shot slots: the slot index, or -1 when the pool is full (the callback then never runs).
int32_t FindUserGuid(int32_t kind, const char* credential, const ZelPtr<FrontEndCallback>& callback);
int32_t FindUserGuidByAny(const char* credential, const ZelPtr<FrontEndCallback>& callback);
int32_t RequestUserAvatar(const char* guid, const ZelPtr<FrontEndCallback>& callback);
// Kinds 0-3 and others: value null or empty reads the detail ("get"), else sets it ("set");
// kind 4 with no value reads all ("get_all").
int32_t RequestUserData(int32_t kind, const char* value, const ZelPtr<FrontEndCallback>& callback);
// Kind 4 with a record: "set_all". A non-empty record Password is sent as the new "pwd" with
// currentPassword as "oldpwd"; an empty one sends "pwd" empty, which keeps the password.
int32_t RequestUserData(const ServerAccountRecord& record, const char* currentPassword,
                        const ZelPtr<FrontEndCallback>& callback);
// Step 0 asks for a confirmation code for the e-mail text; step 1 resets with the code text.
int32_t RequestPasswordReset(int32_t step, const char* text, const ZelPtr<FrontEndCallback>& callback);

// Adds "token": the channel account's sign-in token (its Password field), empty without one.
void AddSignInToken(DDHTTPRequest* request);

// "app_version": the bundle version read as a decimal, times 1000 in single precision,
// truncated, OR 0x3000000 ("1.0" gives 50332648).
int32_t MakeAppVersionNumber(const char* bundleVersion);

// The reply parsers, as the pool calls them (reply bytes, length, slot); exposed for the tests
// and the fuzz targets.
namespace AccountReplies {
bool SignIn(const uint8_t* text, int32_t length, int32_t slot);
bool FindUser(const uint8_t* text, int32_t length, int32_t slot);
bool Avatar(const uint8_t* text, int32_t length, int32_t slot);
bool UserData(const uint8_t* text, int32_t length, int32_t slot);
bool ConfirmationCode(const uint8_t* text, int32_t length, int32_t slot);
bool ResetPassword(const uint8_t* text, int32_t length, int32_t slot);
}  // namespace AccountReplies
