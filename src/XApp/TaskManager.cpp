/*
 * Gives the process one current task manager: the static calls look up its tree and pass through,
 * or return a failure value when there is none. The manager owns a ring of message records for
 * short-lived messages, while posted records are copied into queues that keep them until after
 * delivery. Initialize must run before tasks can be added. Each Update drives the tree and then
 * drops the references of removed tasks; pausing and resuming are requests that the tree applies
 * during its update.
 */
#include "XApp/TaskManager.h"

#include <cstring>

#include "XApp/XAppIds.h"
#include "XApp/XAppUnit.h"
#include "XBase/ZelAlloc.h"
#include "XBase/ZelSettings.h"
#include "XApp/XAppLog.h"

uint32_t g_TaskUpdatePhase = kTaskPhaseIdle;

namespace {
TaskManager* g_TaskManager = nullptr;

// The one place this file writes a log line.

constexpr uint32_t kRecordHeader = 8;  // spare word, size word
constexpr uint32_t kMinBufferBytes = 256;
constexpr uint32_t kMaxBufferBytes = 0x10000000;
}  // namespace

ZEL_CLASS_RECORD(TaskManager, "TaskManager", CLSID_TaskManager, &g_XAppUnit, 0);
ZelClass TaskManager::s_Class(&s_TaskManager_Record, nullptr, &ZelFactory<TaskManager>,
                              kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(TaskManager)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

// ---- Message records ----------------------------------------------------------------------

void TaskManager::MessageBuffer::Create(uint32_t capacity, bool ring) {
  Free();
  // Clamped, then rounded down to a multiple of 8: 100 becomes 256 and 1003 becomes 1000. Records
  // are multiples of 8 too, so each offset stays aligned.
  capacity = capacity < kMinBufferBytes ? kMinBufferBytes : capacity;
  capacity = capacity > kMaxBufferBytes ? kMaxBufferBytes : capacity;
  capacity &= ~7u;
  m_Data = static_cast<uint8_t*>(ZelAllocBuffer(static_cast<int32_t>(capacity)));
  m_Capacity = m_Data ? capacity : 0;
  m_Offset = 0;
  m_Ring = ring;
}

void TaskManager::MessageBuffer::Free() {
  ZelFree(m_Data);
  m_Data = nullptr;
  m_Capacity = 0;
  m_Offset = 0;
}

void* TaskManager::MessageBuffer::Alloc(uint32_t bytes) {
  // Testing the raw size first keeps the rounding below from wrapping on huge requests.
  if (!m_Data || bytes > m_Capacity) return nullptr;
  // Header plus payload rounded up to 8: 20 bytes take a 32-byte record, and a 256-byte area holds
  // at most a 248-byte message.
  uint32_t record = kRecordHeader + ((bytes + 7) & ~7u);
  if (record > m_Capacity) return nullptr;
  if (m_Capacity - m_Offset < record) {
    if (!m_Ring) return nullptr;
    m_Offset = 0;  // the ring overwrites its oldest records
  }
  uint8_t* r = m_Data + m_Offset;
  uint32_t zero = 0;
  std::memcpy(r, &zero, 4);
  std::memcpy(r + 4, &record, 4);
  m_Offset += record;
  return r + kRecordHeader;
}

// Gives a size only for an address that can be the start of a message in this area, and only when
// the size word in front of it is plausible. A result of 0 makes StorePost treat the message as
// the caller's own.
uint32_t TaskManager::MessageBuffer::RecordSize(const void* msg) const {
  auto p = static_cast<const uint8_t*>(msg);
  if (!m_Data || p < m_Data + kRecordHeader || p >= m_Data + m_Capacity) return 0;
  size_t start = static_cast<size_t>(p - m_Data) - kRecordHeader;
  if (start % 8 != 0) return 0;
  uint32_t record;
  std::memcpy(&record, p - 4, 4);
  if (record < kRecordHeader || record > m_Capacity - start) return 0;
  return record;
}

// ---- Post queues --------------------------------------------------------------------------

TaskManager::MessageQueue::~MessageQueue() {
  for (MessageBuffer* area : m_Areas) delete area;
}

void TaskManager::MessageQueue::Create(uint32_t areaBytes) {
  for (MessageBuffer* area : m_Areas) delete area;
  m_Areas.clear();
  m_AreaBytes = areaBytes;
  m_CurrentArea = 0;
  m_Count = 0;
  auto* first = new MessageBuffer;
  first->Create(areaBytes, false);
  m_Areas.push_back(first);
}

// Keeps the areas allocated and rewinds them, so pointers from Store must not be used afterwards.
void TaskManager::MessageQueue::Reset() {
  m_Count = 0;
  m_CurrentArea = 0;
  for (MessageBuffer* area : m_Areas) area->Reset();
}

// Fills the areas in order and does not go back before Reset, so the tail of a passed area stays
// unused even if a later, smaller record would fit.
void* TaskManager::MessageQueue::Store(uint32_t bytes) {
  while (m_CurrentArea < m_Areas.size()) {
    if (void* p = m_Areas[m_CurrentArea]->Alloc(bytes)) return p;
    if (m_Areas[m_CurrentArea]->GetOffset() == 0) return nullptr;  // larger than a whole area
    ++m_CurrentArea;
  }
  // Each entry holds at most one record, and every record fits in one area: kMaxEntries areas
  // always suffice.
  if (m_Areas.size() >= kMaxEntries) return nullptr;
  auto* area = new MessageBuffer;
  area->Create(m_AreaBytes, false);
  m_Areas.push_back(area);
  m_CurrentArea = static_cast<uint32_t>(m_Areas.size() - 1);
  return area->Alloc(bytes);
}

uint32_t TaskManager::MessageQueue::RecordSize(const void* msg) const {
  for (const MessageBuffer* area : m_Areas)
    if (uint32_t n = area->RecordSize(msg)) return n;
  return 0;
}

// ---- The manager --------------------------------------------------------------------------

TaskManager::TaskManager() {
  if (g_TaskManager) XAppLogLine("TaskManager: a second manager replaces the first as the current one");
  g_TaskManager = this;
}

TaskManager::~TaskManager() {
  // Shutdown runs while g_TaskManager is still set, because death messages and calls made by their
  // handlers go through the static functions.
  if (m_Tree) Shutdown();
  if (g_TaskManager == this) g_TaskManager = nullptr;
}

TaskManager* TaskManager::GetInstance() { return g_TaskManager; }

ZelResult TaskManager::Initialize() {
  if (m_Tree) Shutdown();
  uint32_t bufferBytes = 0x8000;
  ZelGetSetting("Core.MessageBufferSize", bufferBytes);
  uint32_t maxTasks = 256;
  ZelGetSetting("Core.MaxTasks", maxTasks);
  uint32_t maxLogic = maxTasks / 2;
  ZelGetSetting("Core.MaxLogicTasks", maxLogic);
  uint32_t maxServices = 32;
  ZelGetSetting("Core.MaxServiceTasks", maxServices);
  m_Buffer.Create(bufferBytes, true);
  // The buffer comes first: its clamped capacity becomes the size of the post areas, so any ring
  // record fits in one area.
  m_Tree = new TaskTree(this, maxTasks, maxLogic, maxServices, m_Buffer.GetCapacity());
  m_Paused = 0;
  m_FrameTime = 0;
  g_TaskUpdatePhase = kTaskPhaseIdle;
  return ZEL_OK;
}

ZelResult TaskManager::Shutdown() {
  if (!m_Tree) return ZEL_OK;
  // The tree stays reachable while death handlers run and pending references go. m_Tree is cleared
  // before the delete so that static calls made by the last destructors find no tree instead of a
  // half-destroyed one. The buffer goes last, because death messages are allocated from it.
  m_Tree->KillAllChildren(kRootTaskId);
  m_Tree->ReleasePending();
  TaskTree* tree = m_Tree;
  m_Tree = nullptr;
  delete tree;
  m_Buffer.Free();
  return ZEL_OK;
}

ZelResult TaskManager::Update(uint32_t& timeMs) {
  if (!m_Tree) return ZEL_OK;
  m_Tree->Update(timeMs);
  // Removed tasks are released after the tree's update has returned, so a task can be removed from
  // within its own callback.
  m_Tree->ReleasePending();
  return ZEL_OK;
}

ZelResult TaskManager::ResetTime(uint32_t timeMs) {
  if (m_Tree) m_Tree->ResetTime(timeMs);
  return ZEL_OK;
}

ZelResult TaskManager::Pause() {
  // Saved at the request, not when the pause takes effect: the next scheduled pass may still
  // advance the logic time, and resuming goes back to this value.
  m_SavedTime = m_LogicTime;
  if (m_Tree) m_Tree->pauseRequest = true;
  return ZEL_OK;
}

ZelResult TaskManager::Resume() {
  if (m_Tree) m_Tree->resumeRequest = true;
  return ZEL_OK;
}

ZelResult TaskManager::SetPaused(bool paused) {
  // Without this test, unpausing a running manager would reset the queued due times to
  // m_SavedTime.
  if (paused == IsPaused()) return ZEL_OK;
  if (paused) {
    m_Paused = 1;
    return ZEL_OK;
  }
  m_Paused = 0;
  ResetTime(m_SavedTime);
  m_SavedTime = 0;
  return ZEL_OK;
}

// ---- Static forwarding --------------------------------------------------------------------

namespace {
// Null before Initialize and after Shutdown as well as without a manager, so the callers below
// need just one test.
TaskManager::TaskTree* Tree() { return g_TaskManager ? g_TaskManager->GetTree() : nullptr; }
}  // namespace

uint32_t TaskManager::AddTask(BaseTask* task, uint32_t parentId) {
  TaskTree* t = Tree();
  return t ? t->AddTask(task, parentId) : kTaskNoId;
}
void TaskManager::RemoveTask(uint32_t id) {
  if (TaskTree* t = Tree()) t->RemoveTask(id);
}
void TaskManager::KillAllChildren(uint32_t id) {
  if (TaskTree* t = Tree()) t->KillAllChildren(id);
}
// Drops the references at once, not at the end of an update, so call it from outside task
// callbacks.
void TaskManager::KillAllTasks() {
  if (TaskTree* t = Tree()) {
    t->KillAllChildren(kRootTaskId);
    t->ReleasePending();
  }
}
int32_t TaskManager::GetChildTaskCount(uint32_t id, uint32_t& count) {
  TaskTree* t = Tree();
  return t ? t->GetChildTaskCount(id, count) : ZEL_E_FAIL;
}
uint32_t TaskManager::GetFirstChildTaskId(uint32_t id) {
  TaskTree* t = Tree();
  return t ? t->GetFirstChildTaskId(id) : 0;
}
uint32_t TaskManager::GetNextSiblingTaskId(uint32_t id) {
  TaskTree* t = Tree();
  return t ? t->GetNextSiblingTaskId(id) : 0;
}
uint32_t TaskManager::GetParentTaskId(uint32_t id) {
  TaskTree* t = Tree();
  return t ? t->GetParentTaskId(id) : 0;
}
BaseTask* TaskManager::GetTask(uint32_t id) {
  TaskTree* t = Tree();
  return t ? t->GetTask(id) : nullptr;
}
int32_t TaskManager::PostMessage(const Message* msg, uint32_t id, bool toChildren) {
  TaskTree* t = Tree();
  return t ? t->PostMessage(msg, id, toChildren) : ZEL_E_FAIL;
}
int32_t TaskManager::SendMessage(const Message* msg, uint32_t id, bool toChildren) {
  TaskTree* t = Tree();
  return t ? t->SendMessage(msg, id, toChildren) : ZEL_E_FAIL;
}
int32_t TaskManager::SendMessageToChildren(const Message* msg, uint32_t id) {
  TaskTree* t = Tree();
  return t ? t->SendMessageToChildren(msg, id) : ZEL_E_FAIL;
}
int32_t TaskManager::BroadcastMessage(const Message* msg, ZelClass* cls) {
  TaskTree* t = Tree();
  return t ? t->BroadcastMessage(msg, cls) : ZEL_E_FAIL;
}
int32_t TaskManager::SendMessageToClassInstances(const Message* msg, ZelClass* cls,
                                                 bool includeDerived) {
  TaskTree* t = Tree();
  return t ? t->SendMessageToClassInstances(msg, cls, includeDerived) : ZEL_E_FAIL;
}
int32_t TaskManager::PostMessageToClassInstances(const Message* msg, ZelClass* cls,
                                                 bool includeDerived) {
  TaskTree* t = Tree();
  return t ? t->PostMessageToClassInstances(msg, cls, includeDerived) : ZEL_E_FAIL;
}

void* TaskManager::AllocMessage(uint32_t bytes) {
  if (!g_TaskManager) return nullptr;
  void* p = g_TaskManager->m_Buffer.Alloc(bytes);
  if (!p) {
    XAppLogLine("TaskManager: no message record of %u bytes", bytes);
  }
  return p;
}

uint32_t TaskManager::GetMessageRecordSize(const Message* msg) {
  if (!g_TaskManager || !msg) return 0;
  // The post queues are searched as well, so a handler that reposts the message it received gets
  // it copied instead of leaving a pointer into a queue that will be reset.
  if (uint32_t n = g_TaskManager->m_Buffer.RecordSize(msg)) return n;
  TaskTree* t = g_TaskManager->m_Tree;
  return t ? t->RecordSize(msg) : 0;
}

