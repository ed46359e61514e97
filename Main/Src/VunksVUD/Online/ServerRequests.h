// The web service's single request channel, the conventions every reply of the service follows,
// and the signed-in account record with its saved file.
//
// The channel carries at most one request at a time. A request is started in the order of
// BeginChannelRequest (close the previous one, state 1, the status words, the request with its
// URL, method and enciphering, the type, the callback) then its parameters, then
// SendChannelRequest. UpdateServerRequests pumps it once per logic update: it polls the request,
// hands the reply to the handler of the request's type, queues the caller's callback to the
// front end (sender "Serverman" for a request that got a reply, an empty sender for a failure)
// and copies the channel state into the type's status word.
//
// Everything here runs on the logic thread.
#pragma once
#include <cstddef>
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/ZelPtr.h"

class DDHTTPRequest;

// ---- The account record --------------------------------------------------------------------
// The signed-in user's account, 604 bytes with no padding; the same bytes are the content of
// the saved file. Texts are zero-terminated within their fields; integers are little-endian.
struct ServerAccountRecord {
  uint8_t Valid;            // non-zero once the server has accepted the account
  char Guid[37];            // 36 characters and a zero
  char Email[256];
  char UserName[125];       // at most 124 characters
  char Phone[16];
  char Password[32];        // the sign-in token the service hands out, never the typed password
  char ExternalId[125];     // the social-network account id
  int32_t ResultCode;       // of the last account request; kNoAccountResult when there is none
  uint8_t Avatar[3];        // three avatar ids, 0 for none
  uint8_t MigrationMark;    // 2 when carried over from the legacy file
  int32_t ExternalType;     // 0 none, 1 the social network
};
static_assert(sizeof(ServerAccountRecord) == 604, "the account record is 604 bytes");

constexpr uint32_t kAccountRecordBytes = 604;
constexpr uint32_t kAccountGuidLength = 36;
constexpr int32_t kNoAccountResult = -99;
// The per-user folder name and its terminator.
constexpr uint32_t kUserFolderNameBytes = 37;

// The channel's record (the one the sign-in fills and the other requests read).
ServerAccountRecord& GetChannelAccount();
// Carries over a legacy "guid", then reads "guid2": only a file of exactly 604 bytes is an
// account; anything else leaves none (Valid 0, ResultCode -99).
void LoadAccountRecord();
// Writes "guid2" (enciphered, mode 0600) atomically; true when it was written.
bool SaveAccountRecord();
// Signing out: Valid 0, the GUID's first byte 0, ResultCode -99 and the token wiped, then saved.
// The e-mail and user name stay.
void ClearAccountRecord();
// Copies the record out; its Valid flag.
bool GetAccountRecord(ServerAccountRecord& out);
// Whether guid's first 36 characters are the signed-in user's GUID.
bool IsUserGuid(const char* guid);
// The signed-in user's folder name in size bytes (the last one zero); all zero bytes without a
// valid account.
void MakeUserFolderName(char* buffer, uint32_t size);
// The number sent as "version" by the account requests (0 unless set).
void SetAccountVersion(int32_t version);
int32_t GetAccountVersion();

// ---- The request channel -------------------------------------------------------------------
enum ChannelState : int32_t {
  kChannelIdle = 0,
  kChannelSent = 1,
  kChannelReceived = 2,
  kChannelFailed = 3,  // also: the reply was empty, as the handler sees it
  kChannelDone = 4,
};
enum ChannelResult : int32_t {
  kChannelRunning = 0,
  kChannelSucceeded = 1,
  kChannelRefused = 2,     // a reply handler decided failure, or the request was refused unsent
  kChannelHttpFailed = 3,  // the HTTPS request itself failed
};
// The request types: each chooses the reply handler and the status word it mirrors into.
enum ServerRequestType : int32_t {
  kRequestCurrentGames = 0,
  kRequestPreviousGames = 1,
  kRequestPlayerStats = 3,
  kRequestEndGame = 9,
  kRequestStartGame = 10,
  kRequestSendTurn = 11,
  kRequestAckSentTurn = 12,
  kRequestAckReceivedTurn = 13,
  kRequestGetTurn = 14,
  kRequestSetBadge = 18,
  kRequestGetBadge = 19,
  kRequestCompleteGame = 20,
  kRequestPendingData = 21,
  kRequestRetire = 22,
  kRequestSetScores = 23,
  kRequestLeaderboard = 24,
  kRequestAckPendingData = 26,
  kRequestSendMeta = 27,
  kRequestNotifications = 28,
  kRequestAckNotifications = 29,
  kRequestGetMeta = 30,
  kRequestStoreCloudSave = 31,
  kRequestGetCloudSave = 32,
  kRequestCloudSaveVersion = 33,
  kRequestGetCloudFile = 34,
};
constexpr int32_t kRequestTypeCount = 35;
// The request methods of DDHTTPRequest::SetURL the channel uses.
constexpr int32_t kMethodGet = 0, kMethodPostForm = 1, kMethodPostData = 5;

// The status words the pump mirrors the channel state into; a record is ready when its word
// (the state copy) is 4. The turn-data and cloud-file words also copy the result.
struct ChannelStatusWords {
  int32_t currentGames = 0;
  int32_t previousGames = 0;
  int32_t playerStats = 0;
  int32_t startGame = 0;
  int32_t turnDataState = 0, turnDataResult = 0;
  int32_t notifications = 0;
  int32_t metaData = 0;
  int32_t cloudFileState = 0, cloudFileResult = 0;
};
const ChannelStatusWords& GetChannelStatusWords();
ChannelStatusWords& EditChannelStatusWords();

// The reply handler of a request type: the reply text and its length (null and 0 when empty;
// the channel state is then 3). A handler may set the result (SetChannelResult) or start a
// follow-up request, which keeps the channel busy.
using ChannelReplyHandler = void (*)(const uint8_t* text, int32_t length);
// Installs the reply handler of a request type (the cloud-file types 31 to 34 have theirs from
// the start; the requests of the other types install their own).
void SetChannelReplyHandler(int32_t type, ChannelReplyHandler handler);

// Steps 1 to 6 of a start: closes the request in flight, state 1, result 0, makes the request
// for the service's base URL and endpoint ("/duzuz3/..."), method and enciphering, sets the
// type and, when callback is not null, holds a counted reference to *callback in place of the
// one held before. The request, for its parameters; SendChannelRequest sends it.
DDHTTPRequest* BeginChannelRequest(int32_t type, const char* endpoint, int32_t method, bool encipherRequest,
                                   bool decipherReply, const ZelPtr<FrontEndCallback>* callback);
// Step 7; false when it could not be sent (the next pump then ends it as failed).
bool SendChannelRequest();
// A request refused before anything was sent: state 3 with no request; the next pump ends it
// with result 2 and queues the callback with an empty sender.
void RefuseChannelRequest(int32_t type, const ZelPtr<FrontEndCallback>* callback);
void SetChannelResult(int32_t result);
// Before a request that closes the one in flight: that request's callback is queued with an
// empty sender and id -1, so that its caller learns it failed, and released.
void AbandonChannelRequest();

// Abandons the request in flight, if any: closed unread, done with result 2, its callback
// queued with an empty sender and id -1 and released.
void CancelChannelRequest();

int32_t GetChannelState();
int32_t GetChannelRequestType();
// The pump of the channel, then of the push-token channel, then the pool's update.
void UpdateServerRequests();
// The channel is idle or done, the front end runs, and no callback sent by "Serverman" waits
// in the front end's queue.
bool IsLinkFree();
// 0 while a request is in flight, else its result.
int32_t GetLastRequestResult();
// Releases the pending callback when its receiver is object, and the pool's callbacks of it.
void RemoveRequestCallbacksFor(const void* object);
// Abandons the channel's request (state 4, result 0) and every pool slot's request.
void CancelAllRequests();
// Lets go of every callback the requests still hold (the channel's and the pool slots'), while
// the callback pool they live in is still there: the program's exit, before the game goes.
void DropRequestCallbacks();
// Back to the start: no request, no callback, state 0, the status words 0 (program exit and
// tests).
void ResetRequestChannel();

// ---- Reply conventions ---------------------------------------------------------------------
// Fields are separated by "^" or "|"; free texts end with a zero byte; numbers are decimal text.
//
// Copies the field at the start of text (length bytes) up to the first "^" or "|" or the end,
// cut to size - 1 bytes and zero-terminated, into out (size 0: nothing is written). Returns the
// offset just after the separator, or 0 when there was none.
int32_t ReadReplyField(const uint8_t* text, int32_t length, char* out, int32_t size);

// A cursor over a reply for the parsers; it never reads beyond the reply and never writes
// beyond the buffer it is given.
class ReplyReader {
 public:
  ReplyReader(const uint8_t* text, int32_t length) : m_Text(text), m_Length(text ? length : 0) {}
  // The next field into out (cut to size); true when it ended with a separator, and the cursor
  // then moves past it. A field without one leaves the cursor where it was.
  bool Field(char* out, int32_t size);
  // The next field read as atol reads it (sign, digits up to another character, 0 for none),
  // held in the 32-bit range; separated as Field.
  int32_t Number(bool* separated = nullptr);
  // A free text up to its zero byte (or the end), cut to size; the cursor moves past the zero.
  // True when a zero byte ended it.
  bool FreeText(char* out, int32_t size);
  // The bytes left after the cursor.
  int32_t Remaining() const { return m_Length - m_Offset; }
  const uint8_t* Here() const { return m_Text + m_Offset; }
  int32_t Offset() const { return m_Offset; }
  bool AtEnd() const { return m_Offset >= m_Length; }

 private:
  const uint8_t* m_Text;
  int32_t m_Length;
  int32_t m_Offset = 0;
};
// A decimal field as atol reads it, held in the 32-bit range.
int32_t ReplyNumber(const char* field);
