// The task tree of TaskManager: blocks and ids, scheduling, and message delivery.
#include <algorithm>
#include <cstring>

#include "XApp/TaskManager.h"
#include "XApp/XAppLog.h"

namespace {
// The one place this file writes a log line.

constexpr uint32_t kGenerationStep = 0x1000;
constexpr uint32_t kInlineChildren = 256;

// Picks the phase a task sees in its birth handler; a task without a class, or with a class of
// another category, keeps the current phase.
uint32_t BirthPhaseOf(BaseTask* task, uint32_t current) {
  ZelClass* cls = task->GetClass();
  switch (cls ? cls->GetCategory() : 0) {
    case kZelCategoryLogicEntity: return kTaskPhaseBirthLogicEntity;
    case kZelCategoryEntity: return kTaskPhaseBirthEntity;
    case kZelCategoryService: return kTaskPhaseBirthService;
    default: return current;
  }
}

uint32_t SendPhaseOf(BaseTask* task, uint32_t current) {
  ZelClass* cls = task->GetClass();
  switch (cls ? cls->GetCategory() : 0) {
    case kZelCategoryLogicEntity: return kTaskPhaseSendLogicEntity;
    case kZelCategoryEntity: return kTaskPhaseSendEntity;
    case kZelCategoryService: return kTaskPhaseSendService;
    default: return current;
  }
}

// The cast goes through IXSerializable and holds only for BaseTask instances; BroadcastMessage
// checks the class before using it.
BaseTask* TaskFromInstance(ZelIUnknown* obj) {
  return static_cast<BaseTask*>(static_cast<IXSerializable*>(obj));
}
}  // namespace

using TaskTree = TaskManager::TaskTree;
using SchedulerEntry = TaskManager::SchedulerEntry;

// ---- Schedule states ----------------------------------------------------------------------

SchedulerEntry TaskTree::ScheduleState::PopFront() {
  // Taking an entry only advances m_Head. The consumed front is erased once it is at least 64
  // entries and half the vector, for example at 64 of 128 but not at 64 of 200, so the cost of
  // moving the rest is spread over many pops.
  SchedulerEntry e = m_Queue[m_Head++];
  if (m_Head == m_Queue.size()) {
    m_Queue.clear();
    m_Head = 0;
  } else if (m_Head >= 64 && m_Head * 2 >= m_Queue.size()) {
    m_Queue.erase(m_Queue.begin(), m_Queue.begin() + static_cast<std::ptrdiff_t>(m_Head));
    m_Head = 0;
  }
  return e;
}

// Keeps the queue sorted, with equal entries in arrival order. Searches start at m_Head, as the
// entries before it are already taken.
void TaskTree::ScheduleState::Insert(const SchedulerEntry& e) {
  if (tree->m_Manager->IsSplitMode()) {
    // Only the due times order the queue (Precedes): the entry goes after every entry due no
    // later, found by comparing the times alone.
    if (Empty() || m_Queue.back().dueTime <= e.dueTime) {
      m_Queue.push_back(e);
      return;
    }
    auto pos = std::upper_bound(m_Queue.begin() + static_cast<std::ptrdiff_t>(m_Head), m_Queue.end(), e.dueTime,
                                [](uint32_t due, const SchedulerEntry& b) { return due < b.dueTime; });
    m_Queue.insert(pos, e);
    return;
  }
  // The common case: a periodic task goes after everything already queued.
  if (Empty() || !tree->Precedes(e, m_Queue.back())) {
    m_Queue.push_back(e);
    return;
  }
  auto pos = std::upper_bound(
      m_Queue.begin() + static_cast<std::ptrdiff_t>(m_Head), m_Queue.end(), e,
      [this](const SchedulerEntry& a, const SchedulerEntry& b) { return tree->Precedes(a, b); });
  m_Queue.insert(pos, e);
}

// ---- Construction -------------------------------------------------------------------------

TaskTree::TaskTree(TaskManager* manager, uint32_t maxTasks, uint32_t maxLogic,
                   uint32_t maxServices, uint32_t postArenaBytes)
    : m_Manager(manager) {
  uint32_t n = std::clamp<uint32_t>(maxTasks, 4, kMaxTaskBlocks);
  uint32_t s = maxServices, l = maxLogic;
  // The 2 stands for the root and at least one other block, and the sum is taken in 64 bits so
  // that large settings cannot wrap. With 256 blocks the fallback gives 63 services, 127 logic
  // entities and 65 others.
  if (s < 1 || l < 1 || static_cast<uint64_t>(s) + l + 2 > n) {
    XAppLogLine("TaskManager: %u service and %u logic blocks do not fit in %u blocks; using a quarter and a half",
                s, l, n);
    s = std::max<uint32_t>(1, (n - 1) / 4);
    l = std::max<uint32_t>(1, (n - 1) / 2);
  }
  m_Count = n;
  // With 256 blocks, 32 services and 128 logic entities the bounds are 1, 33, 161 and 256:
  // services use blocks 1-32, logic entities 33-160 and others 161-255.
  m_Bounds[0] = 1;
  m_Bounds[1] = static_cast<uint16_t>(1 + s);
  m_Bounds[2] = static_cast<uint16_t>(1 + s + l);
  m_Bounds[3] = static_cast<uint16_t>(n);
  m_Blocks.resize(n);
  // Ids start as the plain index with generation 0. The root then gets kRootTaskId, whose low 12
  // bits are 0 and so still select block 0.
  for (uint32_t i = 0; i < n; ++i) m_Blocks[i] = {0, 1, 0, nullptr, 0, i};
  m_Blocks[0].free = 0;
  m_Blocks[0].id = kRootTaskId;
  // Each free list links its category's blocks in ascending order; 0 (the root, never free)
  // ends a list, so an exhausted pool is seen as empty instead of handing out a used block.
  for (uint32_t c = 0; c < 3; ++c) {
    m_FreeHeads[c] = m_Bounds[c];
    for (uint32_t i = m_Bounds[c]; i < m_Bounds[c + 1]; ++i)
      m_Blocks[i].next = static_cast<uint16_t>(i + 1 < m_Bounds[c + 1] ? i + 1 : 0);
  }
  m_Post = new MessageQueue;
  m_Delivery = new MessageQueue;
  m_Post->Create(postArenaBytes);
  m_Delivery->Create(postArenaBytes);
  for (ScheduleState& s2 : m_Schedules) s2.tree = this;
}

TaskTree::~TaskTree() {
  for (Block& b : m_Blocks) {
    if (BaseTask* t = b.task) {
      b.task = nullptr;
      t->Release();
    }
  }
  ReleasePending();
  delete m_Post;
  delete m_Delivery;
}

uint32_t TaskTree::CategoryOf(BaseTask* task) {
  ZelClass* cls = task->GetClass();
  switch (cls ? cls->GetCategory() : 0) {
    case kZelCategoryLogicEntity: return kLogicEntities;
    case kZelCategoryService: return kServices;
    default: return kOthers;
  }
}

void TaskTree::SetLogicTime(uint32_t t) {
  m_LogicTime = t;
  m_Manager->m_LogicTime = t;
}

void TaskTree::SetFrameTime(uint32_t t) {
  m_FrameTime = t;
  m_Manager->m_FrameTime = t;
}

// ---- Adding and removing ------------------------------------------------------------------

uint32_t TaskTree::AddTask(BaseTask* task, uint32_t parentId) {
  // Takes a free block of the task's category, links it as the parent's newest child, schedules it
  // and sends the birth message. The handler runs before the id is returned, so it learns the id
  // from the message. A null task, an invalid parent or an exhausted category gives kTaskNoId and
  // changes nothing.
  if (!task) return kTaskNoId;
  if (!IsValid(parentId)) {
    XAppLogLine("TaskManager: AddTask under invalid parent id 0x%08X", parentId);
    return kTaskNoId;
  }
  uint32_t category = CategoryOf(task);
  uint16_t index = m_FreeHeads[category];
  if (index == 0) {
    XAppLogLine("TaskManager: no free task block in category %u", category);
    return kTaskNoId;
  }
  uint32_t parentIndex = parentId & 0xFFF;
  Block& b = m_Blocks[index];
  m_FreeHeads[category] = b.next;
  b.free = 0;
  b.firstChild = 0;
  b.parent = 0;
  if (BaseTask* old = b.task) {
    b.task = nullptr;
    old->Release();
  }
  Block& parent = m_Blocks[parentIndex];
  b.next = parent.firstChild;
  parent.firstChild = index;
  b.task = task;
  task->AddRef();
  b.parent = static_cast<uint16_t>(parentIndex);
  // Copied before the birth handler runs, since that may remove the task and give the block a new
  // id.
  uint32_t id = b.id;

  ScheduleState& st = m_Schedules[category];
  // A scheduled entry is due at the current logic time, so it needs no extra delay before its
  // first run. In split mode the update type can select either list or both; otherwise others
  // start per frame and the rest scheduled.
  if (m_Manager->IsSplitMode()) {
    uint32_t type = task->GetUpdateType();
    if (type & kTaskWantsLogic) st.Insert({id, m_LogicTime});
    if (type & kTaskWantsGraphic) st.perFrame.push_back(id);
  } else if (category == kOthers) {
    st.perFrame.push_back(id);
  } else {
    st.Insert({id, m_LogicTime});
  }

  TaskBirthMessage local(id);
  TaskBirthMessage* msg = TaskManager::NewMessage<TaskBirthMessage>(id);
  if (!msg) msg = &local;
  if (m_Manager->IsSplitMode()) {
    task->HandleMessage(msg);
  } else {
    // Saved and restored because a birth can happen inside another task's update, which goes on
    // afterwards in its own phase.
    uint32_t saved = g_TaskUpdatePhase;
    g_TaskUpdatePhase = BirthPhaseOf(task, saved);
    task->HandleMessage(msg);
    g_TaskUpdatePhase = saved;
  }
  return id;
}

void TaskTree::RemoveTask(uint32_t id) {
  // Removes the subtree from the bottom up, so children get their death messages before their
  // parent. A stale id is ignored.
  if (!IsValid(id)) return;
  uint32_t index = id & 0xFFF;
  if (index == 0) return;  // the root stays; KillAllChildren empties it
  while (m_Blocks[index].firstChild) RemoveTask(m_Blocks[m_Blocks[index].firstChild].id);

  Block& b = m_Blocks[index];
  BaseTask* task = b.task;
  // The block's reference is in effect moved to m_PendingReleases, which keeps the object alive
  // for the death message below and for callbacks of it still on the stack.
  task->AddRef();  // held until the end of the update
  m_PendingReleases.push_back(task);
  b.task = nullptr;
  task->Release();

  // Unlinking from the siblings must finish before b.next is reused as the free-list link below.
  Block& parent = m_Blocks[b.parent];
  if (parent.firstChild == index) {
    parent.firstChild = b.next;
  } else {
    for (uint16_t c = parent.firstChild; c; c = m_Blocks[c].next) {
      if (m_Blocks[c].next == index) {
        m_Blocks[c].next = b.next;
        break;
      }
    }
  }

  uint32_t category = index < m_Bounds[1] ? kServices : index < m_Bounds[2] ? kLogicEntities : kOthers;
  b.next = m_FreeHeads[category];
  m_FreeHeads[category] = static_cast<uint16_t>(index);
  b.free = 1;
  b.firstChild = 0;
  b.parent = 0;
  // The new generation makes old copies of the id fail IsValid even once the block is reused:
  // 0x00000005 becomes 0x00001005. Bit 31 is masked off, so after 0x7FFFF the generation starts
  // again at 0.
  b.id = (b.id + kGenerationStep) & 0x7FFFFFFF;

  // Sent last, when the old id no longer resolves. The handler may add a task that takes this very
  // block, so b must not be used after the call.
  TaskDeathMessage local;
  TaskDeathMessage* msg = TaskManager::NewMessage<TaskDeathMessage>();
  task->HandleMessage(msg ? msg : &local);
}

void TaskTree::KillAllChildren(uint32_t id) {
  if (!IsValid(id)) return;
  uint32_t index = id & 0xFFF;
  while (m_Blocks[index].firstChild) RemoveTask(m_Blocks[m_Blocks[index].firstChild].id);
}

void TaskTree::ReleasePending() {
  // Swapping out a batch lets destructors append to m_PendingReleases without disturbing the inner
  // loop; the outer loop goes on until nothing more arrives.
  while (!m_PendingReleases.empty()) {
    std::vector<BaseTask*> batch;
    batch.swap(m_PendingReleases);
    for (BaseTask* t : batch) t->Release();  // a destructor may remove more tasks
  }
}

int32_t TaskTree::GetChildTaskCount(uint32_t id, uint32_t& count) const {
  if (!IsValid(id)) return ZEL_E_FAIL;
  count = 0;
  for (uint16_t c = m_Blocks[id & 0xFFF].firstChild; c; c = m_Blocks[c].next) ++count;
  return ZEL_OK;
}

uint32_t TaskTree::GetFirstChildTaskId(uint32_t id) const {
  if (!IsValid(id)) return 0;
  uint16_t c = m_Blocks[id & 0xFFF].firstChild;
  return c ? m_Blocks[c].id : 0;
}

uint32_t TaskTree::GetNextSiblingTaskId(uint32_t id) const {
  if (!IsValid(id) || (id & 0xFFF) == 0) return 0;
  uint16_t n = m_Blocks[id & 0xFFF].next;
  return n ? m_Blocks[n].id : 0;
}

uint32_t TaskTree::GetParentTaskId(uint32_t id) const {
  if (!IsValid(id)) return 0;
  // The root is its own parent, so a walk upward must stop at kRootTaskId rather than wait for 0.
  if ((id & 0xFFF) == 0) return id;
  return m_Blocks[m_Blocks[id & 0xFFF].parent].id;
}

// ---- Scheduling ---------------------------------------------------------------------------

bool TaskTree::Precedes(const SchedulerEntry& a, const SchedulerEntry& b) const {
  // In split mode equal due times are ties, left in arrival order. Otherwise the class name and
  // then the serial number decide, so live tasks run in an order that does not depend on when they
  // were queued; entries whose task is gone sort last.
  if (m_Manager->IsSplitMode() || a.dueTime != b.dueTime) return a.dueTime < b.dueTime;
  BaseTask* ta = GetTask(a.taskId);
  BaseTask* tb = GetTask(b.taskId);
  if (!ta || !tb) return ta && !tb;
  ZelClass* ca = ta->GetClass();
  ZelClass* cb = tb->GetClass();
  const char* na = ca && ca->GetName() ? ca->GetName() : "";
  const char* nb = cb && cb->GetName() ? cb->GetName() : "";
  int cmp = std::strcmp(na, nb);
  if (cmp != 0) return cmp < 0;
  return ta->GetSerial() < tb->GetSerial();
}

void TaskTree::Update(uint32_t& now) {
  // Posts are delivered first, so scheduled tasks see their effects in the same update, and they
  // are delivered even while paused.
  SendAllQueuedMessages();
  if (!m_Manager->IsPaused()) RunScheduled(now);
  // When both requests are set the pause is applied now and the resume waits for the next update.
  if (pauseRequest) {
    m_Manager->SetPaused(true);
    pauseRequest = false;
  } else if (resumeRequest) {
    m_Manager->SetPaused(false);
    resumeRequest = false;
  }
  // With no service or logic entity queued, no due time of theirs would move the logic clock, so
  // it follows the caller's time.
  if (m_Schedules[kServices].Empty() && m_Schedules[kLogicEntities].Empty()) SetLogicTime(now);
  // Outside split mode per-frame tasks run on a 33 ms grid.
  uint32_t t = m_Manager->IsSplitMode()
                   ? now
                   : static_cast<uint32_t>((static_cast<uint64_t>(now) + 32) / 33 * 33);
  // Off split mode t was rounded up: 33 stays 33 and 34 becomes 66. The 64-bit sum keeps times
  // near the top of the range from wrapping before the division.
  SetFrameTime(t);
  RunPerFrame(kServices, t);
  RunPerFrame(kOthers, t);
  g_TaskUpdatePhase = kTaskPhaseIdle;
}

void TaskTree::RunScheduled(uint32_t now) {
  const bool split = m_Manager->IsSplitMode();
  // Each turn runs the single earliest entry of the three queues, so tasks of different categories
  // interleave by due time, and entries added meanwhile that are due by now run in the same pass.
  for (;;) {
    // On equal due times the lower category wins: services, logic entities, others.
    int best = -1;
    for (int c = 0; c < 3; ++c) {
      const ScheduleState& st = m_Schedules[c];
      if (st.Empty() || st.Front().dueTime > now) continue;
      if (best < 0 || st.Front().dueTime < m_Schedules[best].Front().dueTime) best = c;
    }
    if (best < 0) return;
    ScheduleState& st = m_Schedules[best];
    // Taken out before the call, because the task may insert entries into this same queue.
    SchedulerEntry e = st.PopFront();
    if (IsValid(e.taskId)) {
      BaseTask* task = m_Blocks[e.taskId & 0xFFF].task;
      SetLogicTime(e.dueTime);
      g_TaskUpdatePhase = kTaskPhaseScheduled;
      if (split) {
        uint32_t r = task->LogicUpdate(e.dueTime);
        // Counting from the due time, not from now, keeps lateness from adding up: due at 100 with
        // a period of 40 and now at 190, the task runs at 100, 140 and 180 and then waits for 220.
        // If it was removed during the call, the entry is dropped by IsValid when its turn comes.
        if (r != 0 && r != kTaskStop) st.Insert({e.taskId, e.dueTime + r});
      } else {
        uint32_t r = task->Update(e.dueTime);
        if (r == 0)
          st.perFrame.push_back(e.taskId);
        else if (r != kTaskStop)
          st.Insert({e.taskId, e.dueTime + r});
      }
    }
    // A task may pause the manager directly; entries still due then stay queued.
    if (m_Manager->IsPaused()) return;
  }
}

void TaskTree::RunPerFrame(uint32_t category, uint32_t t) {
  ScheduleState& st = m_Schedules[category];
  std::vector<uint32_t>& list = st.perFrame;
  const bool split = m_Manager->IsSplitMode();
  // Works by index and reads the size again each turn, since an update may grow the list; tasks
  // added to it meanwhile run in this same pass.
  for (size_t i = 0; i < list.size();) {
    uint32_t id = list[i];
    if (!IsValid(id)) {
      // The last id fills the gap and i stays put, so the moved task is handled next. The list
      // therefore keeps no fixed order.
      list[i] = list.back();
      list.pop_back();
      continue;
    }
    BaseTask* task = m_Blocks[id & 0xFFF].task;
    g_TaskUpdatePhase = kTaskPhasePerFrame;
    uint32_t r = split ? task->GraphicUpdate(t) : task->Update(t);
    if (r == 0) {
      ++i;
      continue;
    }
    // The task may have added tasks to this list: find its entry again by index.
    list[i] = list.back();
    list.pop_back();
    // Outside split mode a nonzero result moves the task to the scheduled queue: 100 returned at
    // frame time 66 makes it due at 166.
    if (!split && r != kTaskStop) st.Insert({id, t + r});
  }
}

void TaskTree::ResetTime(uint32_t t) {
  for (ScheduleState& st : m_Schedules) {
    // All entries are taken out before any goes back, as the loop would otherwise keep popping
    // what it had just inserted. Reinserting also sorts them again, now that their due times are
    // equal.
    std::vector<SchedulerEntry> entries;
    entries.reserve(st.Size());
    while (!st.Empty()) entries.push_back(st.PopFront());
    for (SchedulerEntry e : entries) {
      if (e.dueTime != kTaskStop) e.dueTime = t;
      st.Insert(e);
    }
  }
  SetLogicTime(t);
  SetFrameTime(t);
}

// ---- Messages -----------------------------------------------------------------------------

uint32_t TaskTree::RecordSize(const Message* msg) const {
  if (uint32_t n = m_Post->RecordSize(msg)) return n;
  return m_Delivery->RecordSize(msg);
}

const Message* TaskTree::StorePost(const Message* msg) {
  uint32_t record = TaskManager::GetMessageRecordSize(msg);
  if (record == 0) return msg;  // the caller's own message: it must outlive the delivery
  void* copy = m_Post->Store(record - 8);
  if (!copy) return nullptr;
  std::memcpy(copy, static_cast<const void*>(msg), record - 8);
  return static_cast<const Message*>(copy);
}

int32_t TaskTree::PostMessage(const Message* msg, uint32_t id, bool toChildren) {
  if (!msg || !IsValid(id)) return ZEL_E_FAIL;
  const Message* stored = m_Post->IsFull() ? nullptr : StorePost(msg);
  if (!stored) {
    XAppLogLine("TaskManager: post queue full, message type %u to 0x%08X refused", msg->type, id);
    return ZEL_E_FAIL;
  }
  // The flags share the word with the message address, so a message must be aligned to at least 4
  // bytes; delivery masks the two low bits off.
  m_Post->Append(stored, toChildren ? MessageQueue::kFlagBit : 0, id);
  return ZEL_OK;
}

int32_t TaskTree::PostMessageToClassInstances(const Message* msg, ZelClass* cls,
                                              bool includeDerived) {
  if (!msg || !cls) return ZEL_E_FAIL;
  const Message* stored = m_Post->IsFull() ? nullptr : StorePost(msg);
  if (!stored) {
    XAppLogLine("TaskManager: post queue full, class message type %u refused", msg->type);
    return ZEL_E_FAIL;
  }
  m_Post->Append(stored, MessageQueue::kClassPost | (includeDerived ? MessageQueue::kFlagBit : 0),
                 reinterpret_cast<uint64_t>(cls));
  return ZEL_OK;
}

void TaskTree::SendAllQueuedMessages() {
  // Posts made while delivering go to the other queue and wait for the next update.
  std::swap(m_Post, m_Delivery);
  // Empties the queue delivered in the previous update; its messages stay readable until this
  // point.
  m_Post->Reset();
  const uint32_t count = m_Delivery->GetCount();
  for (uint32_t i = 0; i < count; ++i) {
    const MessageQueue::Entry& e = m_Delivery->GetAt(i);
    auto* msg = reinterpret_cast<const Message*>(e.word & ~uint64_t{3});
    bool flag = (e.word & MessageQueue::kFlagBit) != 0;
    if (e.word & MessageQueue::kClassPost)
      SendMessageToClassInstances(msg, reinterpret_cast<ZelClass*>(e.target), flag);
    else
      SendMessage(msg, static_cast<uint32_t>(e.target), flag);
  }
}

// Reaches direct children only, newest first. A negative result stops the delivery and is
// returned; otherwise the result is that of the last child called, or 0 if there was none.
int32_t TaskTree::SendToChildren(const Message* msg, uint32_t index) {
  // Ids first: a handler may change the child list.
  uint32_t inlineIds[kInlineChildren];
  std::vector<uint32_t> moreIds;
  uint32_t n = 0;
  for (uint16_t c = m_Blocks[index].firstChild; c; c = m_Blocks[c].next) {
    if (n < kInlineChildren)
      inlineIds[n] = m_Blocks[c].id;
    else
      moreIds.push_back(m_Blocks[c].id);
    ++n;
  }
  int32_t result = 0;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t id = i < kInlineChildren ? inlineIds[i] : moreIds[i - kInlineChildren];
    // An earlier handler may have removed this child; its id then no longer matches, even if the
    // block is in use again.
    if (!IsValid(id)) continue;
    BaseTask* child = m_Blocks[id & 0xFFF].task;
    g_TaskUpdatePhase = SendPhaseOf(child, g_TaskUpdatePhase);
    result = child->HandleMessage(msg);
    if (result < 0) return result;
  }
  return result;
}

int32_t TaskTree::SendMessage(const Message* msg, uint32_t id, bool toChildren) {
  if (!msg || !IsValid(id)) return ZEL_E_FAIL;
  uint32_t index = id & 0xFFF;
  int32_t result = 0;
  if (BaseTask* task = m_Blocks[index].task) {  // the root has no task of its own
    g_TaskUpdatePhase = SendPhaseOf(task, g_TaskUpdatePhase);
    result = task->HandleMessage(msg);
  }
  // A negative result from the task keeps the message from its children. The child link is read
  // after the handler has run, so children it added are included.
  if (result < 0 || !toChildren || !m_Blocks[index].firstChild) return result;
  return SendToChildren(msg, index);
}

int32_t TaskTree::SendMessageToChildren(const Message* msg, uint32_t id) {
  if (!msg || !IsValid(id)) return ZEL_E_FAIL;
  return SendToChildren(msg, id & 0xFFF);
}

int32_t TaskTree::BroadcastMessage(const Message* msg, ZelClass* cls) {
  // Only task classes have instances that can take a message.
  if (!msg || !cls || !cls->IsKindOf(BaseTask::StaticClass())) return ZEL_E_FAIL;
  for (ZelIUnknown* obj = cls->GetFirstInstance(); obj;) {
    // Fetched before the call, since the handler may destroy obj.
    ZelIUnknown* next = cls->GetNextInstance(obj);
    int32_t r = TaskFromInstance(obj)->HandleMessage(msg);
    if (r < 0) return r;
    obj = next;
  }
  return ZEL_OK;
}

int32_t TaskTree::SendMessageToClassInstances(const Message* msg, ZelClass* cls,
                                              bool includeDerived) {
  int32_t r = BroadcastMessage(msg, cls);
  if (r < 0 || !includeDerived) return r < 0 ? r : ZEL_OK;
  for (ZelClass* c = ZelGetInitializedClasses(); c; c = c->GetNextClass()) {
    // Instances of cls were served by the call above; skipping it here keeps them from getting the
    // message twice.
    if (c == cls || !c->IsKindOf(cls)) continue;
    r = BroadcastMessage(msg, c);
    if (r < 0) return r;
  }
  return ZEL_OK;
}
