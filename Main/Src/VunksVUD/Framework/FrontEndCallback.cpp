/*
 * Carries a front-end callback from queuing to destruction. Queue records the sender and passes
 * the object to the one installed handler, and the last Release deletes it, which returns its
 * block to CallbackPool. A twin goes through the same path as a single callback and fans out to
 * its two inner callbacks when run.
 */
#include "VunksVUD/Framework/FrontEndCallback.h"

#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "XBase/XLog.h"

namespace {
FrontEndCallback::QueueHandler g_QueueHandler = nullptr;
}  // namespace

void* FrontEndCallback::operator new(size_t size) noexcept { return CallbackPool::Allocate(size); }

void FrontEndCallback::operator delete(void* block) noexcept { CallbackPool::Free(block); }

void FrontEndCallback::SetSender(const char* sender, int32_t id) {
  m_SenderName.AssignText(sender);
  m_SenderId = id;
}

void FrontEndCallback::Queue(const char* sender, int32_t id) {
  SetSender(sender, id);
  if (g_QueueHandler) g_QueueHandler(this);
}

// The count starts at 0, so a holder must have called AddRef first: from 2 this returns 1, from 1
// it deletes. The literal 0 is returned because the member is gone by then.
uint32_t FrontEndCallback::Release() {
  if (--m_RefCount != 0) return m_RefCount;
  delete this;
  return 0;
}

void FrontEndCallback::SetQueueHandler(QueueHandler handler) { g_QueueHandler = handler; }
FrontEndCallback::QueueHandler FrontEndCallback::GetQueueHandler() { return g_QueueHandler; }

// ---- The twin ------------------------------------------------------------------------------

namespace GenericCallback {

// The inner callbacks need the sender as well, since a ParamId passes its own stored name when it
// runs, not the twin's.
void TwinCallback::Queue(const char* sender, int32_t id) {
  FrontEndCallback::Queue(sender, id);
  if (FrontEndCallback* first = m_First.Get()) first->SetSender(sender, id);
  if (FrontEndCallback* second = m_Second.Get()) second->SetSender(sender, id);
}

void TwinCallback::execute() {
  if (FrontEndCallback* first = m_First.Get()) first->execute();
  if (FrontEndCallback* second = m_Second.Get()) second->execute();
}

bool TwinCallback::IsReceiver(const void* object) const {
  return (m_First && m_First->IsReceiver(object)) || (m_Second && m_Second->IsReceiver(object));
}

// With one callback missing no block is taken: the result is another reference to the given
// callback.
ZelPtr<FrontEndCallback> TwinCallback::Make(const ZelPtr<FrontEndCallback>& first,
                                            const ZelPtr<FrontEndCallback>& second) {
  if (!first || !second) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "TwinCallback: made with one callback: that one stands alone\n");
    return first ? first : second;
  }
  TwinCallback* twin = new TwinCallback(first.Get(), second.Get());
  // The class's operator new is noexcept, so an exhausted pool gives null here instead of an
  // exception.
  if (!twin) {
    ZelLogText(kZelLogUnit, kZelLogError, "FrontEndCallback: no pool block: the callback is not made\n");
    return ZelPtr<FrontEndCallback>();
  }
  return ZelPtr<FrontEndCallback>(twin);
}

}  // namespace GenericCallback
