/*
 * Keeps a task's identity and its list of subscribers, and passes sending, posting and removal on
 * to TaskManager. The birth message stores the task id and the death message resets it to
 * kTaskNoId, so calls that start from m_TaskId depend on the task being in a tree. Subscribers
 * form a doubly linked list whose links live inside the handles, so subscribing allocates nothing
 * and a handle can be in one list at a time.
 */
#include "XApp/BaseTask.h"

#include "XApp/TaskManager.h"
#include "XApp/TimerService.h"
#include "XApp/XAppIds.h"
#include "XApp/XAppUnit.h"

namespace {
// Counts every task ever constructed; the scheduler's last tie-break outside split mode.
uint32_t g_TaskSerial = 0;
}  // namespace

ZEL_CLASS_RECORD(BaseTask, "BaseTask", CLSID_BaseTask, &g_XAppUnit, 0);
ZelClass BaseTask::s_Class(&s_BaseTask_Record, nullptr, &ZelFactory<BaseTask>, kZelCategoryPlain,
                           nullptr);

ZEL_BEGIN_INTERFACE_MAP(BaseTask)
ZEL_INTERFACE_ENTRY(IXSerializable)
ZEL_END_INTERFACE_MAP()

BaseTask::BaseTask() : m_Serial(g_TaskSerial++) {}

// Ends only because Detach is expected to unlink the head handle and so move m_Observers on.
// Afterwards no handle points at the dead task.
BaseTask::~BaseTask() {
  while (m_Observers) m_Observers->Detach();
}

ZelResult BaseTask::Write(IXObjectOutputStream*) { return ZEL_E_NOTIMPL; }
ZelResult BaseTask::Read(IXObjectInputStream*) { return ZEL_E_NOTIMPL; }
// The three default updates stop at their first call, so a derived task has to override the one
// for the mode it runs in.
uint32_t BaseTask::Update(uint32_t) { return kTaskStop; }
uint32_t BaseTask::LogicUpdate(uint32_t) { return kTaskStop; }
uint32_t BaseTask::GraphicUpdate(uint32_t) { return kTaskStop; }
uint32_t BaseTask::GetUpdateType() { return kTaskWantsLogic; }

int32_t BaseTask::HandleMessage(const Message* msg) {
  if (!msg) return 0;
  switch (msg->type) {
    case kMsgTaskDeath:
      m_TaskId = kTaskNoId;
      break;
    case kMsgTaskQuery:
      // The type alone decides the cast, so a message of type 65 must have the layout of
      // TaskQueryMessage. The answer is written into the sender's record despite the const
      // pointer.
      static_cast<TaskQueryMessage*>(const_cast<Message*>(msg))->answer = 1;
      break;
    case kMsgTaskBirth:
      // Clears the top bit: 0x80000005 is stored as 5. A birth can therefore never store
      // kTaskNoId.
      m_TaskId = static_cast<const TaskBirthMessage*>(msg)->taskId & 0x7FFFFFFF;
      break;
    default:
      break;
  }
  return 0;
}

int32_t BaseTask::SendMessageToParent(const Message* msg) {
  return TaskManager::SendMessage(msg, TaskManager::GetParentTaskId(m_TaskId), false);
}
int32_t BaseTask::PostMessageToParent(const Message* msg) {
  return TaskManager::PostMessage(msg, TaskManager::GetParentTaskId(m_TaskId), false);
}
int32_t BaseTask::SendMessageToChildren(const Message* msg) {
  return TaskManager::SendMessageToChildren(msg, m_TaskId);
}
void BaseTask::RemoveFromTree() { TaskManager::RemoveTask(m_TaskId); }

int32_t BaseTask::AddObserver(ObserverHandle* handle, BaseTask* receiver, uint32_t value,
                              ObserverMethod method) {
  if (!handle) return 0;
  if (handle->m_Observed) handle->Detach();  // one subscription per handle
  handle->m_Next = m_Observers;
  if (m_Observers) m_Observers->m_Prev = handle;
  handle->m_Prev = nullptr;
  handle->m_Receiver = receiver;
  handle->m_Observed = this;
  handle->m_Value = value;
  handle->m_Method = method;
  m_Observers = handle;
  return 0;
}

int32_t BaseTask::RemoveObserver(ObserverHandle* handle) {
  // A handle subscribed elsewhere is left alone; unlinking it here could overwrite this task's
  // list head.
  if (!handle || handle->m_Observed != this) return 0;
  if (handle->m_Prev)
    handle->m_Prev->m_Next = handle->m_Next;
  else
    m_Observers = handle->m_Next;
  if (handle->m_Next) handle->m_Next->m_Prev = handle->m_Prev;
  handle->m_Next = nullptr;
  handle->m_Prev = nullptr;
  handle->m_Observed = nullptr;
  return 0;
}

int32_t BaseTask::NotifyObservers(const Message* msg) {
  int32_t result = 0;
  for (ObserverHandle* h = m_Observers; h;) {
    // RemoveObserver nulls m_Next, so reading it after the call would end the walk early. A handle
    // added during the walk goes to the head and is not told this time.
    ObserverHandle* next = h->m_Next;  // the receiver may detach itself
    result = h->Notify(msg);
    if (result < 0) return result;
    h = next;
  }
  return result;
}

uint32_t BaseTask::GetTime() { return TimerService::GetEngineTime(); }

int32_t BaseTask::SendMessage(const Message* msg, uint32_t taskId, bool toChildren) {
  return TaskManager::SendMessage(msg, taskId, toChildren);
}
int32_t BaseTask::PostMessage(const Message* msg, uint32_t taskId, bool toChildren) {
  return TaskManager::PostMessage(msg, taskId, toChildren);
}
int32_t BaseTask::SendMessageToClassInstances(const Message* msg, ZelClass* cls,
                                              bool includeDerived) {
  return TaskManager::SendMessageToClassInstances(msg, cls, includeDerived);
}
int32_t BaseTask::PostMessageToClassInstances(const Message* msg, ZelClass* cls,
                                              bool includeDerived) {
  return TaskManager::PostMessageToClassInstances(msg, cls, includeDerived);
}
