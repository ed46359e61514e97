#include "VunksVUD/Online/OnlineRequestHandler.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "XBase/XLog.h"

namespace {
constinit OnlineRequestHandler g_OnlineRequestHandler;
}  // namespace

OnlineRequestHandler* const g_pOnlineRequestHandler = &g_OnlineRequestHandler;

// ---- The posted callback ---------------------------------------------------------------------

// What an auto-release slot posts in place of its caller's callback. The caller reads the
// slot's result, text and reply code by slot number when its callback runs, later, from the
// front end's queue; were the slot freed at posting, a request created in between could take
// it and the caller would read that request's answer. So the slot stays in use until this
// stand-in has run the caller's callback or has gone unrun (the queue emptied, or the
// receiver's calls removed: it answers for the caller's receiver), and only then is freed.
// The front end's queue counts its references like any callback's, so its end is exactly the
// end of the posted call; a count on the caller's own callback could not tell, as callers may
// keep references of their own.
class OnlineRequestHandler::PostedCallback : public FrontEndCallback {
 public:
  PostedCallback(OnlineRequestHandler* pool, int32_t slot, ZelPtr<FrontEndCallback> inner)
      : m_Pool(pool), m_Slot(slot), m_Inner(std::move(inner)) {
    static_assert(sizeof(PostedCallback) <= CallbackPool::kBlockSize, "a callback kind must fit one pool block");
  }
  ~PostedCallback() override { Done(); }

  void Queue(const char* sender, int32_t id) override {
    if (m_Inner) m_Inner->SetSender(sender, id);
    FrontEndCallback::Queue(sender, id);
  }
  void execute() override {
    // Held while it runs: the call may remove its own callbacks.
    ZelPtr<FrontEndCallback> held = m_Inner;
    if (held) held->execute();
    Done();
  }
  bool IsReceiver(const void* object) const override { return m_Inner && m_Inner->IsReceiver(object); }

  // The pool lets go first (its receiver's calls removed, or the pool gone): nothing runs.
  void Detach() {
    m_Pool = nullptr;
    m_Inner.Reset();
  }

 private:
  void Done() {
    if (OnlineRequestHandler* pool = std::exchange(m_Pool, nullptr)) pool->PostedCallbackDone(m_Slot, this);
    m_Inner.Reset();
  }

  OnlineRequestHandler* m_Pool;
  int32_t m_Slot;
  ZelPtr<FrontEndCallback> m_Inner;
};

// ---- The pool --------------------------------------------------------------------------------

OnlineRequestHandler::~OnlineRequestHandler() {
  // The callbacks live in the callback pool's blocks: with that pool gone they went with it.
  const bool callbacksLive = CallbackPool::GetInstance() != nullptr;
  for (Slot& slot : m_Slots) {
    CloseRequest(slot);
    PostedCallback* posted = std::exchange(slot.posted, nullptr);
    if (!callbacksLive) {
      (void)slot.callback.Detach();
      continue;
    }
    if (posted) posted->Detach();
    slot.callback.Reset();
  }
}

int32_t OnlineRequestHandler::Create(int32_t initialState, Builder builder, Parser parser, bool autoRelease,
                                     const ZelPtr<FrontEndCallback>& callback, float value, const char* text,
                                     int32_t textLength) {
  for (int32_t index = 0; index < kSlotCount; ++index) {
    Slot& slot = m_Slots[index];
    if (slot.inUse) continue;
    slot.state = initialState;
    CloseRequest(slot);
    slot.result = kResultNone;
    slot.builder = builder;
    slot.parser = parser;
    slot.inUse = true;
    slot.autoRelease = autoRelease;
    slot.callback = callback;
    slot.replyCode = kNoReplyCode;
    if (!text)
      SetText(index, nullptr, 0);
    else if (textLength > 0)
      SetText(index, text, textLength);
    else
      SetText(index, text, static_cast<int32_t>(strnlen(text, kMaxTextLength)));
    slot.value = value;
    return index;
  }
  return -1;
}

bool OnlineRequestHandler::Start(int32_t slot) {
  // A finished auto-release slot that waits for its posted callback is no longer its owner's.
  if (!IsSlot(slot) || !m_Slots[slot].inUse || m_Slots[slot].posted) return false;
  m_Slots[slot].state = kStateStart;
  return true;
}

int32_t OnlineRequestHandler::StartOneShot(Builder builder, Parser parser, const ZelPtr<FrontEndCallback>& callback,
                                           float value, const char* text, int32_t textLength, const char* what) {
  const int32_t slot = Create(kStateIdle, builder, parser, true, callback, value, text, textLength);
  if (slot < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "%s: the request pool is full: the request is not sent\n",
                what ? what : "OnlineRequestHandler");
    return -1;
  }
  Start(slot);
  return slot;
}

bool OnlineRequestHandler::SendRequest(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  *handle = static_cast<uint32_t>(slot) + 1;
  return request->Send();
}

void OnlineRequestHandler::SetCallback(int32_t slot, const ZelPtr<FrontEndCallback>& callback) {
  if (IsSlot(slot)) m_Slots[slot].callback = callback;
}

void OnlineRequestHandler::Update() {
  for (int32_t index = 0; index < kSlotCount; ++index)
    if (m_Slots[index].inUse) Step(index);
}

void OnlineRequestHandler::Step(int32_t index) {
  Slot& slot = m_Slots[index];
  switch (slot.state) {
    case kStateStart:
      // Nothing goes out until the network's reachability has been reported once.
      if (!g_bReachabilityKnown.load(std::memory_order_acquire)) return;
      if (!g_bNetworkReachable.load(std::memory_order_acquire)) {
        slot.result = kResultOffline;
        slot.state = kStateFinished;
        return;
      }
      CloseRequest(slot);
      slot.request = new DDHTTPRequest();
      slot.state = slot.builder && slot.builder(slot.request, &slot.handle, index) ? kStateSent : kStateFailed;
      return;
    case kStateSent: {
      const int32_t status = slot.request ? slot.request->GetStatus() : 4;
      if (status == 2)
        slot.state = kStateReceived;
      else if (status > 2)
        slot.state = kStateFailed;
      return;
    }
    case kStateReceived: {
      if (!slot.request) {
        slot.state = kStateFailed;
        return;
      }
      const int32_t length = std::max<int32_t>(slot.request->GetReceivedDataLength(), 0);
      const uint8_t* bytes = length > 0 ? slot.request->GetReceivedData() : nullptr;
      // A request without a parser has nothing to read: its reply arriving is its success.
      const bool understood = !slot.parser || slot.parser(bytes, bytes ? length : 0, index);
      slot.result = understood ? kResultSucceeded : kResultFailed;
      slot.state = kStateFinished;
      CloseRequest(slot);
      return;
    }
    case kStateFailed:
      CloseRequest(slot);
      slot.result = kResultFailed;
      slot.state = kStateFinished;
      return;
    case kStateFinished:
      Post(index);
      return;
    default:
      return;
  }
}

void OnlineRequestHandler::Post(int32_t index) {
  Slot& slot = m_Slots[index];
  if (!slot.callback || !OnlineFrontEnd::IsRunning()) {
    slot.state = kStateIdle;
    if (slot.autoRelease) Free(slot);
    return;
  }
  if (!slot.autoRelease) {
    // A persistent slot keeps its answer until its owner starts it again.
    slot.state = kStateIdle;
    slot.callback->Queue("", -1);
    return;
  }
  // No callback block free: the slot stays finished and posts on a later update.
  ZelPtr<FrontEndCallback> posted(new PostedCallback(this, index, slot.callback));
  if (!posted) return;
  slot.state = kStateIdle;
  slot.callback.Reset();
  slot.posted = static_cast<PostedCallback*>(posted.Get());
  // With no queue to take it, the last reference goes here and the slot is freed at once.
  posted->Queue("", -1);
}

void OnlineRequestHandler::PostedCallbackDone(int32_t index, const PostedCallback* posted) {
  if (!IsSlot(index) || m_Slots[index].posted != posted) return;
  m_Slots[index].posted = nullptr;
  Free(m_Slots[index]);
}

bool OnlineRequestHandler::IsBusy() const {
  for (const Slot& slot : m_Slots)
    if (slot.inUse && slot.state != kStateIdle && slot.state != kStateFinished) return true;
  return false;
}

void OnlineRequestHandler::RemoveCallbacksFor(const void* object) {
  if (!object) return;
  for (Slot& slot : m_Slots) {
    if (slot.callback && slot.callback->IsReceiver(object)) slot.callback.Reset();
    // A posted callback for the receiver will not run: the slot's answer is nobody's now.
    if (slot.posted && slot.posted->IsReceiver(object)) {
      std::exchange(slot.posted, nullptr)->Detach();
      Free(slot);
    }
  }
}

void OnlineRequestHandler::CancelAll() {
  for (Slot& slot : m_Slots) {
    if (!slot.inUse) continue;
    slot.state = kStateIdle;
    CloseRequest(slot);
    // A slot whose callback is posted has no request left; it keeps its answer for that call.
    if (slot.autoRelease && !slot.posted) Free(slot);
  }
}

void OnlineRequestHandler::DropCallbacks() {
  for (Slot& slot : m_Slots) slot.callback.Reset();
}

void OnlineRequestHandler::ClearFinished() {
  for (Slot& slot : m_Slots) {
    if (!slot.inUse || slot.posted || slot.state != kStateFinished || slot.callback) continue;
    slot.state = kStateIdle;
    if (slot.autoRelease) Free(slot);
  }
}

void OnlineRequestHandler::Cancel(int32_t index) {
  if (!IsSlot(index) || !m_Slots[index].inUse) return;
  Slot& slot = m_Slots[index];
  slot.state = kStateIdle;
  CloseRequest(slot);
  slot.callback.Reset();
  if (slot.posted) std::exchange(slot.posted, nullptr)->Detach();
  if (slot.autoRelease) Free(slot);
}

void OnlineRequestHandler::CloseRequest(Slot& slot) {
  if (DDHTTPRequest* request = std::exchange(slot.request, nullptr)) {
    request->Reset();
    delete request;
  }
  slot.handle = 0;
}

void OnlineRequestHandler::Free(Slot& slot) {
  slot.inUse = false;
  slot.callback.Reset();
}

// ---- Accessors -------------------------------------------------------------------------------

int32_t OnlineRequestHandler::GetResult(int32_t slot) const { return IsSlot(slot) ? m_Slots[slot].result : 0; }

char* OnlineRequestHandler::GetText(int32_t slot) {
  if (IsSlot(slot)) return m_Slots[slot].text;
  // Outside the pool: an empty text of its own, which a careless write cannot carry anywhere.
  static char s_NoText[kTextSize];
  s_NoText[0] = '\0';
  return s_NoText;
}

void OnlineRequestHandler::SetText(int32_t slot, const void* bytes, int32_t length) {
  if (!IsSlot(slot)) return;
  char* text = m_Slots[slot].text;
  const int32_t n = bytes ? std::clamp<int32_t>(length, 0, kMaxTextLength) : 0;
  if (n > 0) std::memmove(text, bytes, static_cast<size_t>(n));
  text[n] = '\0';
  text[kMaxTextLength] = '\0';
}

float OnlineRequestHandler::GetValue(int32_t slot) const { return IsSlot(slot) ? m_Slots[slot].value : 0.0f; }

void OnlineRequestHandler::SetValue(int32_t slot, float value) {
  if (IsSlot(slot)) m_Slots[slot].value = value;
}

int8_t OnlineRequestHandler::GetReplyCode(int32_t slot) const {
  return IsSlot(slot) ? m_Slots[slot].replyCode : kNoReplyCode;
}

void OnlineRequestHandler::SetReplyCode(int32_t slot, int32_t code) {
  if (IsSlot(slot)) m_Slots[slot].replyCode = static_cast<int8_t>(std::clamp<int32_t>(code, -128, 127));
}

int32_t OnlineRequestHandler::GetState(int32_t slot) const { return IsSlot(slot) ? m_Slots[slot].state : 0; }
bool OnlineRequestHandler::IsInUse(int32_t slot) const { return IsSlot(slot) && m_Slots[slot].inUse; }
DDHTTPRequest* OnlineRequestHandler::GetRequest(int32_t slot) const {
  return IsSlot(slot) ? m_Slots[slot].request : nullptr;
}
