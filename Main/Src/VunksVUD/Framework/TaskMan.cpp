/*
 * Runs a tree of tasks in fixed ticks and can write their state into a flat buffer and read it
 * back. Each LogicUpdate brings speed and input up to date, moves the clocks, updates every
 * unpaused task before its children, and last carries out a snapshot or restore requested earlier.
 * The logic walk runs from a cached list of running children and falls back to the sibling links
 * when a task changes the tree under it. Snapshots visit the same tree in the same parent-first
 * order, so a restore needs the tree that the snapshot was taken from.
 */
#include "VunksVUD/Framework/TaskMan.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSpeedRegulator.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"
#include "XBase/ZelPtr.h"

ZEL_CLASS_RECORD(TaskMan, "TaskMan", CLSID_TaskMan, &g_VunksVUDUnit, 0);
XServiceClass TaskMan::s_Class(&s_TaskMan_Record, Service::StaticClass(), &ZelFactory<TaskMan>);

namespace {
TaskMan* g_TaskMan = nullptr;

// The snapshot header, little-endian whatever the host.
void PutU32(uint8_t* p, uint32_t v) {
  // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01, which GetU32 puts together
  // again.
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void WriteRandomState(uint8_t* p, const XRandom::State_t& s) {
  // The state takes 24 bytes: the count at 0, the bank at 4, the repeat at 6 and the four words
  // from 8 on, so word 2 lies at 8 + 4 * 2 = 16. ReadRandomState must keep to the same places.
  PutU32(p, s.count);
  PutU16(p + 4, static_cast<uint16_t>(s.bank));
  PutU16(p + 6, static_cast<uint16_t>(s.repeat));
  for (int i = 0; i < 4; ++i) PutU32(p + 8 + 4 * i, s.data[i]);
}
XRandom::State_t ReadRandomState(const uint8_t* p) {
  XRandom::State_t s;
  s.count = GetU32(p);
  // Back through the signed type, so that a negative bank stays negative: bytes FF FF give -1,
  // which IsValidRandomState refuses.
  s.bank = static_cast<int16_t>(GetU16(p + 4));
  s.repeat = static_cast<int16_t>(GetU16(p + 6));
  for (int i = 0; i < 4; ++i) s.data[i] = GetU32(p + 8 + 4 * i);
  return s;
}
// The generator indexes its four words with the bank, so a restored bank must be one it can
// hold between draws (3 after a refill, down to 0).
bool IsValidRandomState(const XRandom::State_t& s) { return s.bank >= 0 && s.bank <= 3; }

// One shared bit is enough: a request mask of 3 takes tasks whose own mask is 1, 2 or 3. A task
// with mask 0 is in no group.
bool InGroup(TaskObject* task, uint8_t mask) { return (task->GetSnapshotMask() & mask) != 0; }
}  // namespace

TaskMan::TaskMan() { g_TaskMan = this; }

TaskMan::~TaskMan() {
  // Gives back the manager's reference on the root; taking the children apart one by one is left
  // to KillTree.
  if (m_Root) {
    m_Root->m_InTree = 0;
    m_Root->Release();
    m_Root = nullptr;
  }
  if (g_TaskMan == this) g_TaskMan = nullptr;
}

TaskMan* TaskMan::GetInstance() { return g_TaskMan; }

uint32_t TaskMan::GetUpdateType() { return kTaskWantsLogic | kTaskWantsGraphic; }

void TaskMan::ClearState() {
  if (m_Root) {
    m_Root->m_InTree = 0;
    m_Root->Release();
  }
  m_Root = nullptr;
  m_TotalTime = m_GameTime = m_LastGraphicsInput = m_GraphicTime = 0;
  m_RequestFlags = 0;
  m_PauseCounter = 0;
  m_RequestMask = 0;
  m_RequestBuffer = nullptr;
  m_RequestSize = 0;
  m_Callback = nullptr;
  m_CallbackArgument = nullptr;
  m_ViewOnlySpans.clear();
}

int32_t TaskMan::HandleMessage(const Message* msg) {
  if (msg && msg->type == kMsgTaskBirth) {
    // The base class handles the birth first; if it fails, the state is left as it was.
    if (Service::HandleMessage(msg) < 0) return ZEL_E_FAIL;
    ClearState();
    return 0;
  }
  return Service::HandleMessage(msg);
}

// ---- The tree -------------------------------------------------------------------------

void TaskMan::SetRootTask(TaskObject* task) {
  if (!task) return;
  task->Initialize();
  // The new reference is taken before the old root's is released, so setting the present root
  // again neither destroys it nor takes it out of the tree.
  task->AddRef();
  TaskObject* old = m_Root;
  m_Root = task;
  task->m_InTree = 1;
  if (old) {
    if (old != task) old->m_InTree = 0;
    old->Release();
  }
}

TaskObject* TaskMan::CreateChildTask(TaskObject* parent, const _ZELGUID& clsid, const char* name,
                                     const char* owner) {
  if (!parent) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "%s: no parent for %s\n", owner, name);
    return nullptr;
  }
  auto* zelmo = Zelmo::GetInstance();
  ZelClass* cls = zelmo ? zelmo->FindClass(clsid) : nullptr;
  // The class must derive from TaskObject before an instance is made, since the casts below do not
  // check it.
  ZelIUnknown* obj = (cls && cls->IsKindOf(TaskObject::StaticClass())) ? cls->CreateInstance() : nullptr;
  if (!obj) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "%s: %s is not available\n", owner, name);
    return nullptr;
  }
  TaskObject* task = static_cast<TaskObject*>(static_cast<IXSerializable*>(obj));
  ZelPtr<TaskObject> hold(task);  // the parent's child list takes its own reference
  // Both calls run before the task has a parent or counts as being in the tree.
  task->Initialize();
  task->PostInitialize();
  if (TaskMan* man = GetInstance()) man->AddChild(parent, task);
  // AddChild returns nothing, so the flag tells whether it took the task. Without a task manager
  // the flag stays 0, and the hold is dropped on return.
  if (!task->IsInTree()) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "%s: %s could not be added\n", owner, name);
    return nullptr;
  }
  // The pointer is borrowed: once the hold ends, the reference taken by AddChild keeps the task
  // alive.
  return task;
}

void TaskMan::AddChild(TaskObject* parent, TaskObject* child) {
  if (!parent || !child) return;
  // This reference belongs to the link that will point to the child, either the parent's
  // first-child link or the previous sibling's next link. The code that cuts the link gives it
  // back.
  child->AddRef();
  child->m_InTree = 1;
  // Called before the links change, so that a running walk over the cached list learns that the
  // list is stale.
  parent->ForgetChildList();
  // An idle task given a child is run again, so that the child is.
  parent->SetWalkIdle(false);
  child->m_Parent = parent;
  // Walking by the address of the link treats an empty list and the end of a long one alike. The
  // child goes last, which also makes it last in update and snapshot order.
  TaskObject** link = &parent->m_FirstChild;
  while (*link) link = &(*link)->m_NextSibling;
  *link = child;
}

void TaskMan::KillChildren(TaskObject* task) {
  if (!task) return;
  task->ForgetChildList();
  TaskObject* child = task->m_FirstChild;
  // The loop keeps a reference of its own on the child it is at, and on the next one, because
  // cutting the links below drops the references that the links held.
  if (child) child->AddRef();
  while (child) {
    TaskObject* next = child->m_NextSibling;
    if (next) next->AddRef();
    // Depth first: a child's own children are gone before its CleanUp runs.
    KillChildren(child);
    child->CleanUp();
    // Read again rather than taken from next, as the child's CleanUp has run since. Releasing the
    // link leaves the next sibling alive through the loop's reference.
    if (child->m_NextSibling) {
      child->m_NextSibling->Release();
      child->m_NextSibling = nullptr;
    }
    child->m_InTree = 0;
    child->m_Parent = nullptr;
    child->Release();
    child = next;
  }
  // The first child's link reference is still held here; those of the later children went with
  // their previous siblings' links.
  if (task->m_FirstChild) {
    TaskObject* first = task->m_FirstChild;
    task->m_FirstChild = nullptr;
    first->Release();
  }
}

void TaskMan::RemoveChild(TaskObject* parent, TaskObject* child) {
  if (!child) return;
  child->AddRef();  // alive until the unlinking is done
  KillChildren(child);
  child->CleanUp();
  if (parent) {
    parent->ForgetChildList();
    TaskObject** link = &parent->m_FirstChild;
    while (*link && *link != child) link = &(*link)->m_NextSibling;
    // A child that is not in this parent's list keeps its links and its tree flag, though its
    // children are gone and its CleanUp has run.
    if (*link == child) {
      // The link to the child takes over the child's own next link.
      *link = child->m_NextSibling;
      // The reference on the next sibling has moved to the previous link, so no count changes; the
      // child must forget the link without releasing it.
      child->m_NextSibling = nullptr;
      child->m_InTree = 0;
      child->m_Parent = nullptr;
      // Gives back the reference of the link that pointed to the child; the one taken at the start
      // goes last.
      child->Release();
    }
  }
  child->Release();
}

void TaskMan::KillTree() {
  if (!m_Root) return;
  KillChildren(m_Root);
  TaskObject* root = m_Root;
  // Cleared before the release, so that code run by the root's destruction finds no root in the
  // manager.
  m_Root = nullptr;
  root->m_InTree = 0;
  root->Release();
}

// ---- Clocks ---------------------------------------------------------------------------

void TaskMan::Pause() { ++m_PauseCounter; }

void TaskMan::Resume() {
  if (m_PauseCounter == 0) return;
  // GraphicUpdate moves the graphic time on during a pause while the game time stands. With the
  // game at 5000 and the graphics at 7000, the last Resume sets the graphics back to 5000.
  if (--m_PauseCounter == 0) m_GraphicTime = m_GameTime;
}

void TaskMan::SetGameTime(uint32_t timeMs) {
  // The total time is left alone: it counts the ticks that were run, also across a restore.
  m_GameTime = timeMs;
  m_GraphicTime = timeMs;
}

// ---- The tick -------------------------------------------------------------------------

uint32_t TaskMan::LogicUpdate(uint32_t) {
  m_TreeChanged = false;
  GameSpeedRegulator::Update(kGameTickMs);
  // Input comes before the walk, so the tasks see this tick's pad records.
  if (RawInputTranslator* input = RawInputTranslator::GetInstance()) input->Update();
  // A pause stops only the game clock. The tree is still walked, and tasks then get the same time
  // again each tick.
  if (m_PauseCounter == 0) m_GameTime += kGameTickMs;
  m_TotalTime += kGameTickMs;

  // A new number makes every task count as not yet visited; WalkLinks relies on this to find where
  // to go on.
  ++m_WalkTick;
  if (TaskObject* root = m_Root) {
    root->AddRef();  // the root may leave the tree during its own update
    root->m_VisitTick = m_WalkTick;
    UpdateTaskTree(root);
    root->Release();
  }

  // Both requests of one tick share its fields: the snapshot is written first, then restored.
  const uint32_t requests = m_RequestFlags;
  // Requests wait until the walk is over, so a snapshot holds the state at the end of a tick and a
  // restore does not change tasks in the middle of their updates.
  if (requests & kRequestSnapshot) TakeSnapshotNow();
  if (requests & kRequestRestore) RestoreSnapshotNow();
  m_RequestFlags = 0;
  m_RequestBuffer = nullptr;
  m_RequestSize = 0;
  return kGameTickMs;
}

namespace {
// How many running children ahead of the walk are fetched into the cache, so that each one
// does not stall the walk on a cache miss of its own.
constexpr size_t kFetchAhead = 8;

// The walk reads the task's first 64 bytes (its class table, its flags and its links).
inline void FetchTask(const TaskObject* task) {
  // Two fetches cover the 64 bytes even when the object does not start on a cache line and they
  // straddle two.
  const char* bytes = reinterpret_cast<const char*>(task);
  __builtin_prefetch(bytes);
  __builtin_prefetch(bytes + 63);
}
}  // namespace

inline void TaskMan::UpdateTaskTree(TaskObject* task) {
  // A paused task holds back its whole subtree, not just its own update.
  if (task->m_Paused) return;
  // The list of its children and the first of them are read after its update: fetched
  // meanwhile.
  if (const TaskChildList* list = task->m_ChildList) {
    __builtin_prefetch(list);
    if (const TaskObject* first = task->m_FirstChild) FetchTask(first);
  }
  task->LogicUpdate(m_GameTime);
  // Read after the update, so children it adds run this tick.
  if (task->m_FirstChild) UpdateChildren(task);
}

void TaskMan::ListChildren(TaskObject* task, TaskChildList& list) {
  list.children.clear();
  list.running.clear();
  list.changed.clear();
  uint32_t index = 0;
  // Idle children keep their place in the numbering. With A and C running and B idle, children is
  // A, B, C and running is (A, 0), (C, 2), so B can later be put back between them.
  for (TaskObject* child = task->m_FirstChild; child; child = child->m_NextSibling, ++index) {
    list.children.push_back(child);
    child->m_ListIndex = index;
    child->m_Parent = task;
    child->m_Listed = child->IsRun() ? 1 : 0;
    child->m_Noted = 0;
    if (child->m_Listed) list.running.push_back({child, index});
  }
  list.valid = true;
}

void TaskMan::ApplyChildChanges(TaskChildList& list) {
  std::vector<TaskChildList::Running>& running = list.running;
  // Brings the running list up to date without a walk along the links. This works only while the
  // list is valid, as the indexes refer to the children listed then.
  for (const uint32_t index : list.changed) {
    TaskObject* child = list.children[index];
    child->m_Noted = 0;
    const uint8_t run = child->IsRun() ? 1 : 0;
    if (run == child->m_Listed) continue;  // changed back since
    child->m_Listed = run;
    // The running list is sorted by index. If B with index 1 wakes between (A, 0) and (C, 2), the
    // search stops at C and B is inserted before it, which keeps the sibling order.
    const auto at = std::lower_bound(running.begin(), running.end(), index,
                                     [](const TaskChildList::Running& r, uint32_t i) { return r.index < i; });
    if (run) {
      running.insert(at, {child, index});
    } else if (at != running.end() && at->index == index) {
      running.erase(at);
    }
  }
  list.changed.clear();
}

void TaskMan::UpdateChildren(TaskObject* task) {
  if (!task->m_ChildList) task->m_ChildList = new TaskChildList;
  TaskChildList& list = *task->m_ChildList;
  if (list.walking) {
    // Run again from inside its own children's run: along the links, the list left as it is.
    WalkLinks(task, task->m_FirstChild, false, nullptr);
    return;
  }
  // A stale list is built anew from the links, as its indexes can no longer be used; a valid one
  // only takes in the children that woke or went idle.
  if (!list.valid) {
    ListChildren(task, list);
  } else if (!list.changed.empty()) {
    ApplyChildChanges(list);
  }
  // While the list stays valid the links are as listed and so is every child the pass has yet
  // to come to, so the children it runs are those a walk along the links would run (an idle
  // one's update does nothing), in that order. A change to the links or to a child still to
  // come during a child's run makes the list stale first (TaskObject::ForgetChildList), and the
  // walk goes on along the links from that child.
  list.walking = true;
  list.walkTick = m_WalkTick;
  list.walkTime = m_GameTime;
  const std::vector<TaskChildList::Running>& running = list.running;
  // Fills the window ahead of the first child: tasks 1 to 7. The loop then fetches one more per
  // step, for example task 8 while task 1 is about to run.
  for (size_t i = 1; i < kFetchAhead && i < running.size(); ++i) FetchTask(running[i].task);
  for (size_t i = 0; i < running.size(); ++i) {
    if (i + kFetchAhead - 1 < running.size()) FetchTask(running[i + kFetchAhead - 1].task);
    TaskObject* child = running[i].task;
    list.position = running[i].index;
    // The hold keeps the child alive if its own update removes it from the tree.
    child->WalkHold();
    child->m_VisitTick = m_WalkTick;
    UpdateTaskTree(child);
    // Checked after every child, before the next entry is used: a stale list may name tasks that
    // have left the tree.
    if (!list.valid) {
      list.walking = false;
      list.linksAfter = true;
      list.listedUpTo = list.position;
      TaskObject* saved = list.saved;
      list.saved = nullptr;
      // WalkLinks takes over two holds, the one on the child and the one on the saved sibling, and
      // releases both. That is why list.saved is cleared first and WalkRelease is not called here.
      WalkLinks(task, child, true, saved);
      list.linksAfter = false;
      list.finishedTime = m_GameTime;
      return;
    }
    child->WalkRelease();
  }
  list.walking = false;
  list.finishedTime = m_GameTime;
}

void TaskMan::WalkLinks(TaskObject* task, TaskObject* child, bool ran, TaskObject* saved) {
  // A child and its sibling are held only when the child runs: nothing runs while a paused
  // child is passed over, so nothing can remove either meanwhile. The hold on a sibling that
  // is the next to run becomes its hold as the running child.
  bool held = ran || !child->m_Paused;
  // A child that has already run comes with its hold; taking a second one would leave it held for
  // good.
  if (held && !ran) child->WalkHold();
  while (child) {
    bool savedHeld;
    // On the first round after a switch from the list the child has already run, so only its
    // successor is sought.
    if (ran) {
      savedHeld = saved != nullptr;
      ran = false;
    } else {
      // The sibling is taken before the child runs: a child that removes itself has lost its
      // next link by the time it returns.
      saved = child->m_NextSibling;
      savedHeld = held && saved;
      if (savedHeld) saved->WalkHold();
      // Set for paused children too, so that the search for an unvisited sibling does not come
      // back to them.
      child->m_VisitTick = m_WalkTick;
      if (held) UpdateTaskTree(child);
    }
    TaskObject* next;
    // If A removes itself, its next link is gone and the walk goes on with the saved B. If A
    // removes both itself and B, the walk starts again at the first child and passes over those
    // already marked with this tick.
    if (child->m_InTree) {
      next = child->m_NextSibling;  // read now, so tasks appended meanwhile run this tick
    } else if (saved && saved->m_InTree) {
      next = saved;
    } else {
      // Both left the tree: go on with the first sibling this pass has not visited yet.
      next = task->m_FirstChild;
      while (next && next->m_VisitTick == m_WalkTick) next = next->m_NextSibling;
    }
    const bool nextHeld = next && !next->m_Paused;
    // With siblings A and B, B is held while A runs, and the same hold then serves as B's own when
    // it runs.
    const bool handedOver = savedHeld && nextHeld && next == saved;
    // The next child is held before the others are released, since a release may destroy a task.
    if (nextHeld && !handedOver) next->WalkHold();
    if (savedHeld && !handedOver) saved->WalkRelease();
    if (held) child->WalkRelease();
    child = next;
    held = nextHeld;
  }
}

uint32_t TaskMan::GraphicUpdate(uint32_t engineTimeMs) {
  GameSpeedRegulator::Update(0);
  // Adds the time since the last call, so the graphic clock moves between ticks: 1016 after 1000
  // adds 16. The unsigned difference stays right when the engine time wraps past 32 bits. The
  // clock also moves when the graphics walk is switched off.
  m_GraphicTime += engineTimeMs - m_LastGraphicsInput;
  if (m_Root && s_GraphicsWalk) GraphicUpdateTree(m_Root);
  m_LastGraphicsInput = engineTimeMs;
  return 0;
}

void TaskMan::GraphicUpdateTree(TaskObject* task) {
  if (task->m_Paused) return;
  task->GraphicUpdate(m_GraphicTime);
  // The next link is read after the child's update and no holds are taken, so a GraphicUpdate must
  // leave the links of the tree as they are.
  for (TaskObject* child = task->m_FirstChild; child; child = child->m_NextSibling)
    GraphicUpdateTree(child);
}

// ---- Snapshots --------------------------------------------------------------------------

uint32_t TaskMan::RequestSnapshot(uint32_t mask, uint8_t* buffer, uint32_t size,
                                  RequestCallback callback, void* argument) {
  // While a snapshot is pending, a second request is ignored and the first keeps its buffer and
  // callback.
  if (m_RequestFlags & kRequestSnapshot) return m_RequestFlags;
  // Nothing is written yet: the buffer and the argument must stay valid until the end of the next
  // LogicUpdate that carries the request out.
  m_RequestFlags |= kRequestSnapshot;
  m_RequestMask = mask;
  m_RequestBuffer = buffer;
  m_RequestSize = size;
  m_Callback = callback;
  m_CallbackArgument = argument;
  return m_RequestFlags;
}

uint32_t TaskMan::RequestRestore(uint32_t mask, const uint8_t* buffer, uint32_t size,
                                 RequestCallback callback, void* argument) {
  // Works like RequestSnapshot and fills the same fields, so when both are pending the mask,
  // buffer, size and callback of the later call serve for both.
  if (m_RequestFlags & kRequestRestore) return m_RequestFlags;
  m_RequestFlags |= kRequestRestore;
  m_RequestMask = mask;
  // Only read while restoring.
  m_RequestBuffer = const_cast<uint8_t*>(buffer);
  m_RequestSize = size;
  m_Callback = callback;
  m_CallbackArgument = argument;
  return m_RequestFlags;
}

namespace {
// How many tasks ahead of the one it is at a whole-tree walk fetches.
constexpr size_t kWalkAhead = 32;
}  // namespace

// Uses the order noted by an earlier walk to guess which task comes 32 places later, and fetches
// that many 64-byte lines of it. A wrong guess costs only time: the noted addresses are never read
// through, and a prefetch of a dead address does not fault.
template <int lines>
void TaskMan::NoteWalk(const TaskObject* task) {
  const size_t at = m_WalkAt++;
  if (at + kWalkAhead < m_WalkOrder.size()) {
    const char* ahead = static_cast<const char*>(m_WalkOrder[at + kWalkAhead]);
    for (int line = 0; line < lines; ++line) __builtin_prefetch(ahead + 64 * line);
  }
  // The order is corrected as the walk goes, so the next walk of the same tree guesses right.
  if (at < m_WalkOrder.size())
    m_WalkOrder[at] = task;
  else
    m_WalkOrder.push_back(task);
}

uint32_t TaskMan::TreeSize(TaskObject* task, uint8_t mask) {
  NoteWalk<2>(task);
  uint32_t size = InGroup(task, mask) ? task->GetDataSize() : 0;
  for (TaskObject* child = task->m_FirstChild; child; child = child->m_NextSibling)
    size += TreeSize(child, mask);
  return size;
}

uint32_t TaskMan::GetSnapshotSize(uint32_t mask) {
  // Only the low eight bits of the mask count, as a task's own mask is compared as a byte.
  const uint8_t m = static_cast<uint8_t>(mask);
  if (!m_Root) return kSnapshotHeaderSize;
  BeginWalk();
  const uint32_t size = TreeSize(m_Root, m);
  EndWalk();
  return kSnapshotHeaderSize + size;
}

bool TaskMan::WriteTreeSnapshot(TaskObject* task, uint8_t mask, uint8_t*& cursor, const uint8_t* end) {
  NoteWalk<4>(task);
  if (InGroup(task, mask)) {
    const uint32_t size = task->GetDataSize();
    // Checked before the task writes, so a tree that has grown beyond the buffer ends the snapshot
    // instead of running past its end.
    if (size > static_cast<uint32_t>(end - cursor)) return false;
    const uint32_t written = task->SnapshotTo(cursor);
    // The blocks carry no lengths or names, so a task that writes a different size than it states
    // would shift every block after it. The whole snapshot fails instead.
    if (written != size) {
      ZelLogPrint(kZelLogEngine, kZelLogError, "TaskMan: %s wrote %u snapshot bytes, its size is %u\n",
                  task->GetClass() ? task->GetClass()->GetName() : "?", written, size);
      return false;
    }
    // Noted before the cursor moves, while it still gives the start of this task's block.
    NoteViewOnlySpans(*task, static_cast<uint32_t>(cursor - m_RequestBuffer), size);
    cursor += size;
  }
  for (TaskObject* child = task->m_FirstChild; child; child = child->m_NextSibling)
    if (!WriteTreeSnapshot(child, mask, cursor, end)) return false;
  return true;
}

bool TaskMan::RestoreTreeSnapshot(TaskObject* task, uint8_t mask, const uint8_t*& cursor,
                                  const uint8_t* end) {
  NoteWalk<4>(task);
  if (InGroup(task, mask)) {
    const uint32_t size = task->GetDataSize();
    // The blocks are matched to tasks by order alone. If the first task takes 40 bytes, the second
    // is read from byte 40 after the header, whatever task wrote it.
    if (size > static_cast<uint32_t>(end - cursor)) return false;
    const uint32_t read = task->RestoreFrom(cursor);
    // By now this task and those before it have taken their new state; the failure stops the walk
    // but does not undo that.
    if (read != size) {
      ZelLogPrint(kZelLogEngine, kZelLogError, "TaskMan: %s read %u snapshot bytes, its size is %u\n",
                  task->GetClass() ? task->GetClass()->GetName() : "?", read, size);
      return false;
    }
    NoteViewOnlySpans(*task, static_cast<uint32_t>(cursor - m_RequestBuffer), size);
    cursor += size;
  }
  for (TaskObject* child = task->m_FirstChild; child; child = child->m_NextSibling)
    if (!RestoreTreeSnapshot(child, mask, cursor, end)) return false;
  return true;
}

void TaskMan::NoteViewOnlySpans(const TaskObject& task, uint32_t offset, uint32_t size) {
  // The offset is tested first, so the subtraction cannot wrap. For a 40-byte block at 100, a span
  // at 8 of 4 bytes is noted as 108, while one at 36 of 8 bytes is left out, as only 4 bytes
  // remain.
  for (const SnapshotSpan& span : task.GetViewOnlySpans())
    if (span.offset < size && span.size <= size - span.offset) m_ViewOnlySpans.push_back({offset + span.offset, span.size});
}

void TaskMan::PreRestoreTree(TaskObject* task, uint8_t mask) {
  NoteWalk<2>(task);
  // A pass of its own, so every task of the group is prepared before the first one is restored.
  if (InGroup(task, mask)) task->PreRestoreSnapshot();
  for (TaskObject* child = task->m_FirstChild; child; child = child->m_NextSibling)
    PreRestoreTree(child, mask);
}

void TaskMan::PostRestoreTree(TaskObject* task, uint8_t mask) {
  NoteWalk<2>(task);
  // Runs once the restoring pass is over, so a task can rely on others that come later in the
  // tree.
  if (InGroup(task, mask)) task->PostRestoreSnapshot();
  for (TaskObject* child = task->m_FirstChild; child; child = child->m_NextSibling)
    PostRestoreTree(child, mask);
}

uint32_t TaskMan::TakeSnapshotNow() {
  const uint8_t mask = static_cast<uint8_t>(m_RequestMask);
  m_ViewOnlySpans.clear();
  const uint32_t needed = GetSnapshotSize(mask);
  uint32_t result = 0;
  // A buffer larger than needed will do here, while a restore asks for the exact size. The caller
  // should therefore keep the size needed, not the size of its buffer.
  if (!m_RequestBuffer || m_RequestSize < needed) {
    ZelLogPrint(kZelLogEngine, kZelLogError, "TaskMan: snapshot refused: the buffer holds %u bytes, the tree needs %u\n",
                m_RequestSize, needed);
    m_LastSnapshotResult = ZEL_E_FAIL;
  } else {
    uint8_t* cursor = m_RequestBuffer;
    const uint8_t* end = m_RequestBuffer + m_RequestSize;
    // The header is the generator state followed by the game time; the tasks' blocks start right
    // behind it.
    WriteRandomState(cursor, *ZelRandGetState());
    PutU32(cursor + kSnapshotRandomSize, m_GameTime);
    cursor += kSnapshotHeaderSize;
    if (m_Root) BeginWalk();
    if (m_Root && !WriteTreeSnapshot(m_Root, mask, cursor, end)) {
      m_LastSnapshotResult = ZEL_E_FAIL;
      m_ViewOnlySpans.clear();
    } else {
      if (m_Root) EndWalk();
      m_LastSnapshotResult = ZEL_OK;
      result = static_cast<uint32_t>(cursor - m_RequestBuffer);
    }
  }
  m_RequestFlags &= ~kRequestSnapshot;  // done: the next tick does not take it again
  // Called after a refusal too. The flag is already cleared and m_LastSnapshotResult set, so the
  // callback can read the outcome.
  if (m_Callback) m_Callback(m_CallbackArgument);
  return result;
}

uint32_t TaskMan::RestoreSnapshotNow() {
  const uint8_t mask = static_cast<uint8_t>(m_RequestMask);
  m_ViewOnlySpans.clear();
  const uint32_t needed = GetSnapshotSize(mask);
  uint32_t result = 0;
  XRandom::State_t state = {};
  // The size is the one check that the snapshot fits this tree and mask. Both it and the generator
  // state are tested before anything changes, so a refused restore leaves tasks, clock and
  // generator as they were.
  bool accept = m_RequestBuffer && m_RequestSize == needed;
  if (!accept) {
    ZelLogPrint(kZelLogEngine, kZelLogError, "TaskMan: restore refused: the snapshot has %u bytes, the tree takes %u\n",
                m_RequestSize, needed);
  } else {
    state = ReadRandomState(m_RequestBuffer);
    accept = IsValidRandomState(state);
    if (!accept) ZelLogText(kZelLogEngine, kZelLogError, "TaskMan: restore refused: bad generator state\n");
  }
  if (!accept) {
    m_LastRestoreResult = ZEL_E_FAIL;
  } else {
    if (m_Root) {
      BeginWalk();
      PreRestoreTree(m_Root, mask);
      EndWalk();
    }
    ZelRandSetState(&state);
    // Set before the tasks are restored, so their RestoreFrom already sees the snapshot's time,
    // while PreRestoreSnapshot has run under the old one.
    SetGameTime(GetU32(m_RequestBuffer + kSnapshotRandomSize));
    const uint8_t* cursor = m_RequestBuffer + kSnapshotHeaderSize;
    const uint8_t* end = m_RequestBuffer + m_RequestSize;
    if (m_Root) BeginWalk();
    const bool ok = !m_Root || RestoreTreeSnapshot(m_Root, mask, cursor, end);
    if (m_Root && ok) EndWalk();
    // Runs even when the restore broke off, so every PreRestoreSnapshot is followed by its
    // PostRestoreSnapshot.
    if (m_Root) {
      BeginWalk();
      PostRestoreTree(m_Root, mask);
      EndWalk();
    }
    m_LastRestoreResult = ok ? ZEL_OK : ZEL_E_FAIL;
    if (!ok) m_ViewOnlySpans.clear();
    if (ok) result = static_cast<uint32_t>(cursor - m_RequestBuffer);
  }
  m_RequestFlags &= ~kRequestRestore;  // done: the next tick does not restore it again
  if (m_Callback) m_Callback(m_CallbackArgument);
  return result;
}

// ---- Debug comparison -------------------------------------------------------------------

void TaskMan::CompareTree(TaskObject* task, uint8_t mask, const uint8_t*& a, const uint8_t* endA,
                          const uint8_t*& b, const uint8_t* endB) {
  if (InGroup(task, mask)) {
    const uint32_t size = task->GetDataSize();
    if (size > static_cast<uint32_t>(endA - a) || size > static_cast<uint32_t>(endB - b)) {
      // Both cursors go to their ends, so the tasks still to come find no bytes left and the
      // comparison dies out without reading out of step.
      a = endA;
      b = endB;
      return;
    }
    // Only a task whose bytes differ is asked to report, and it gets the start of its own block in
    // both snapshots.
    if (std::memcmp(a, b, size) != 0) task->CompareSnapshot(a, b);
    a += size;
    b += size;
  }
  for (TaskObject* child = task->m_FirstChild; child; child = child->m_NextSibling)
    CompareTree(child, mask, a, endA, b, endB);
}

void TaskMan::CompareSnapshots(uint32_t, const uint8_t* snapA, uint32_t sizeA, const uint8_t* snapB,
                               uint32_t sizeB) {
  // Both headers must be there in full, as the generator state and the time are read from them
  // without further checks.
  if (!snapA || !snapB || sizeA < kSnapshotHeaderSize || sizeB < kSnapshotHeaderSize) return;
  if (std::memcmp(snapA, snapB, kSnapshotRandomSize) != 0) {
    const XRandom::State_t ra = ReadRandomState(snapA);
    const XRandom::State_t rb = ReadRandomState(snapB);
    ZelLogDebugLine("\t\t %d SnapA m_nBank %d m_nRept %d m_aBuff %d %d %d %d\n", static_cast<int>(ra.count), ra.bank,
                ra.repeat, static_cast<int>(ra.data[0]), static_cast<int>(ra.data[1]),
                static_cast<int>(ra.data[2]), static_cast<int>(ra.data[3]));
    ZelLogDebugLine("\t\t %d SnapB m_nBank %d m_nRept %d m_aBuff %d %d %d %d\n", static_cast<int>(rb.count), rb.bank,
                rb.repeat, static_cast<int>(rb.data[0]), static_cast<int>(rb.data[1]),
                static_cast<int>(rb.data[2]), static_cast<int>(rb.data[3]));
  }
  const uint32_t ta = GetU32(snapA + kSnapshotRandomSize);
  const uint32_t tb = GetU32(snapB + kSnapshotRandomSize);
  // The difference is taken unsigned and shown signed: 100 against 140 prints -40.
  if (ta != tb)
    ZelLogDebugLine("t1 %d, t2 %d - %d diff\n", static_cast<int>(ta), static_cast<int>(tb),
                static_cast<int>(ta - tb));
  if (!m_Root) return;
  const uint8_t* a = snapA + kSnapshotHeaderSize;
  const uint8_t* b = snapB + kSnapshotHeaderSize;
  // The mask comes from the latest request, so the blocks line up only if both snapshots were
  // taken with that mask and of the present tree.
  CompareTree(m_Root, static_cast<uint8_t>(m_RequestMask), a, snapA + sizeA, b, snapB + sizeB);
}
