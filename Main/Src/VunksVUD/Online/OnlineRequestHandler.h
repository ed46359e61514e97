// The pool of 32 web-request slots: up to 32 requests to the web service side by side. A slot
// binds a request builder, a reply parser and the caller's callback; Update, run once per logic
// update, moves every slot through its states (build and send, wait, parse, report, post the
// callback). Callers read a slot's result, text, number and reply code through the accessors.
// There is one pool, a static object zeroed at start, reached through g_pOnlineRequestHandler.
// Logic thread only; the requests complete on the network thread and the pool only polls them.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
// RC4 enciphers the requests and the saved account file; the pool's callers take it from here.
#include "VunksiPhoneZIZ/Server/WebEncoding.h"
#include "XBase/ZelPtr.h"

class DDHTTPRequest;

class OnlineRequestHandler {
 public:
  static constexpr int32_t kSlotCount = 32;
  // The text buffer: at most 603 bytes of text, the last byte always zero.
  static constexpr int32_t kTextSize = 604;
  static constexpr int32_t kMaxTextLength = kTextSize - 1;
  // The reply code of a slot whose parser stored none: 129 as a signed byte.
  static constexpr int8_t kNoReplyCode = static_cast<int8_t>(129);

  enum State : int32_t {
    kStateIdle = 0,       // reserved (in use, not started) or finished
    kStateStart = 1,      // start requested
    kStateSent = 2,       // request sent, waiting for the reply
    kStateReceived = 3,   // reply received, waiting to be parsed
    kStateFailed = 4,     // request failed
    kStateFinished = 5,   // result known, callback not yet posted
  };
  enum Result : int32_t {
    kResultNone = 0,       // not finished
    kResultSucceeded = 1,
    kResultFailed = 2,
    kResultOffline = 3,    // not attempted: the network was unreachable
  };

  // Builds and sends the slot's request; true when it was sent.
  using Builder = bool (*)(DDHTTPRequest* request, uint32_t* handle, int32_t slot);
  // Reads the reply (null and 0 for an empty one) into the slot; true when it was understood.
  using Parser = bool (*)(const uint8_t* bytes, int32_t length, int32_t slot);

  constexpr OnlineRequestHandler() = default;
  ~OnlineRequestHandler();
  OnlineRequestHandler(const OnlineRequestHandler&) = delete;
  OnlineRequestHandler& operator=(const OnlineRequestHandler&) = delete;

  // Takes the first free slot: the given state (callers pass 0, then Start), the builder and the
  // parser, the flags, a counted reference to the callback, reply code 129, the real number and
  // the text (null: empty; length 0: zero-terminated; either way at most 603 bytes). The slot
  // index, or -1 when every slot is in use.
  int32_t Create(int32_t initialState, Builder builder, Parser parser, bool autoRelease,
                 const ZelPtr<FrontEndCallback>& callback, float value, const char* text, int32_t textLength);
  // State 1 for a slot in use; false for any other.
  bool Start(int32_t slot);
  // A one-shot request: Create with state 0 and auto-release, then Start. The slot, or -1 (logged
  // with what) when every slot is in use; the callback then never runs.
  int32_t StartOneShot(Builder builder, Parser parser, const ZelPtr<FrontEndCallback>& callback, float value,
                       const char* text, int32_t textLength, const char* what);
  // A builder's last step: the slot's handle (the slot + 1), then the request sent.
  static bool SendRequest(DDHTTPRequest* request, uint32_t* handle, int32_t slot);
  // Stores a counted reference, releasing the previous one.
  void SetCallback(int32_t slot, const ZelPtr<FrontEndCallback>& callback);
  // One step of every slot in use, in index order.
  void Update();
  // Whether a slot in use is in a state other than 0 and 5.
  bool IsBusy() const;
  // Releases the callback of every slot whose receiver is object, in use or not; a finished
  // slot's posted callback for it will not run.
  void RemoveCallbacksFor(const void* object);
  // Every slot in use: state 0, its request closed and deleted; an auto-release slot is also
  // freed and its callback released.
  void CancelAll();
  // Every slot's callback not yet posted is released (its answer stays for anyone who asks).
  void DropCallbacks();
  // Every finished slot whose callback was removed before it was posted goes back to idle (an
  // auto-release slot is freed). Slots under way, slots whose callback waits to be posted or
  // whose posted callback has not yet run, and a persistent slot's kept answer stay as they are.
  void ClearFinished();
  // One slot's request closed unread and its callback, queued or not, dropped; the slot stays
  // the caller's (idle).
  void Cancel(int32_t slot);

  // The accessors; a slot index outside the pool reads 0, an empty text and kNoReplyCode, and
  // writes nothing.
  int32_t GetResult(int32_t slot) const;
  char* GetText(int32_t slot);
  // Copies length bytes (at most 603) and a terminating zero; no bytes or length 0: empty.
  void SetText(int32_t slot, const void* bytes, int32_t length);
  float GetValue(int32_t slot) const;
  void SetValue(int32_t slot, float value);
  int8_t GetReplyCode(int32_t slot) const;
  // The server's code as parsed: above 127 it is stored as 127 and below -128 as -128, so a
  // large success code never reads as a failure.
  void SetReplyCode(int32_t slot, int32_t code);

  // For tests and diagnostics: the slot's state and whether it is in use.
  int32_t GetState(int32_t slot) const;
  bool IsInUse(int32_t slot) const;
  DDHTTPRequest* GetRequest(int32_t slot) const;

 private:
  class PostedCallback;
  struct Slot {
    int32_t state = kStateIdle;
    DDHTTPRequest* request = nullptr;  // owned
    uint32_t handle = 0;
    int32_t result = kResultNone;
    Builder builder = nullptr;
    bool inUse = false;
    bool autoRelease = false;
    ZelPtr<FrontEndCallback> callback;
    Parser parser = nullptr;
    char text[kTextSize] = {};
    float value = 0.0f;
    int8_t replyCode = 0;
    // An auto-release slot whose callback has been posted and has neither run nor been removed:
    // the slot stays in use, with its answer, until then (PostedCallback frees it).
    PostedCallback* posted = nullptr;
  };

  static bool IsSlot(int32_t slot) { return slot >= 0 && slot < kSlotCount; }
  void Step(int32_t index);
  void Post(int32_t index);
  static void CloseRequest(Slot& slot);
  void Free(Slot& slot);
  // The posted callback of slot index has run or gone.
  void PostedCallbackDone(int32_t index, const PostedCallback* posted);

  Slot m_Slots[kSlotCount];
};

// The one pool.
extern OnlineRequestHandler* const g_pOnlineRequestHandler;
