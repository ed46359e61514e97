/*
 * Delivers a message to a subscriber's handler and unlinks the subscription; a detached handle
 * ignores notifications and returns 0.
 */
#include "XApp/ObserverHandle.h"

#include "XApp/BaseTask.h"

int32_t ObserverHandle::Notify(const Message* msg) {
  if (!m_Receiver) return 0;
  if (!m_Method) return m_Receiver->HandleMessage(msg);
  return (m_Receiver->*m_Method)(msg);
}

void ObserverHandle::Detach() {
  if (m_Observed) m_Observed->RemoveObserver(this);
  m_Next = nullptr;
  m_Prev = nullptr;
  m_Observed = nullptr;
  m_Receiver = nullptr;
}
