#include "VunksVUD/Framework/TaskObject.h"

#include <algorithm>
#include <cstring>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(TaskObject, "TaskObject", CLSID_TaskObject, &g_VunksVUDUnit, 0);
ZelClass TaskObject::s_Class(&s_TaskObject_Record, nullptr, &ZelFactory<TaskObject>,
                             kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(TaskObject)
ZEL_INTERFACE_ENTRY(IXSerializable)
ZEL_INTERFACE_ENTRY_IID(IID_IXTypedObject, IXSerializable)
ZEL_END_INTERFACE_MAP()

void* TaskObject::operator new(size_t size) { return ZelAllocateObject(size); }
void TaskObject::operator delete(void* memory) { ZelFree(memory); }

void* TaskObject::ZelAllocateObject(size_t size) {
  void* memory = ZelAlloc(static_cast<int32_t>(size));
  if (memory) std::memset(memory, kTaskFillByte, size);
  return memory;
}

TaskObject::TaskObject()
    : m_SnapshotMask(kSnapshotGroupTurn | kSnapshotGroupNetwork), m_FirstChild(nullptr),
      m_NextSibling(nullptr), m_Paused(0), m_InTree(0), m_WalkIdle(0), m_Listed(0), m_Noted(0), m_VisitTick(0), m_ListIndex(0), m_Parent(nullptr),
      m_ChildList(nullptr) {}

TaskObject::~TaskObject() {
  delete m_ChildList;
  m_ChildList = nullptr;
  if (m_FirstChild) m_FirstChild->Release();
  m_FirstChild = nullptr;
  // Siblings are released along the chain, not recursively, so a long list cannot exhaust
  // the stack: a sibling about to die hands its own next link over first.
  TaskObject* next = m_NextSibling;
  m_NextSibling = nullptr;
  while (next) {
    if (next->GetRefCount() != 1) {
      next->Release();
      break;
    }
    TaskObject* after = next->m_NextSibling;
    next->m_NextSibling = nullptr;
    next->Release();
    next = after;
  }
}

ZelResult TaskObject::Write(IXObjectOutputStream*) { return ZEL_E_NOTIMPL; }
ZelResult TaskObject::Read(IXObjectInputStream*) { return ZEL_E_NOTIMPL; }

void TaskObject::SetPaused(bool paused) {
  const uint8_t value = paused ? 1 : 0;
  if (value == m_Paused) return;
  m_Paused = value;
  if (m_Parent) m_Parent->NoteChildChange(*this);
  WakeParentIfRun();
}

void TaskObject::SetWalkIdle(bool idle) {
  // A task with a child the pass runs is run for its sake.
  const uint8_t value = idle && !HasRunChild() ? 1 : 0;
  if (value == m_WalkIdle) return;
  // While idle the pass came to the children whenever it came to this task: the list keeps
  // that time as the last pass over them.
  if (!value && m_ChildList) m_ChildList->finishedTime = std::max(m_ChildList->finishedTime, WalkIdleTime(0));
  m_WalkIdle = value;
  if (m_Parent) m_Parent->NoteChildChange(*this);
  WakeParentIfRun();
}

bool TaskObject::HasRunChild() const {
  for (const TaskObject* child = m_FirstChild; child; child = child->m_NextSibling)
    if (child->IsRun()) return true;
  return false;
}

void TaskObject::WakeParentIfRun() {
  // An idle parent leaves its children out with itself: one of them run again runs it again.
  if (m_Parent && m_Parent->m_WalkIdle && IsRun()) m_Parent->SetWalkIdle(false);
}

uint32_t TaskObject::WalkIdleTime(uint32_t ownTime) const {
  if (!m_WalkIdle || !m_Parent) return ownTime;
  const TaskChildList* list = m_Parent->m_ChildList;
  const bool walking = list && (list->walking || list->linksAfter);
  // Under an idle parent that the pass leaves out, the pass comes to the task whenever it comes
  // to the parent (the parent's list keeps the last time its children were walked).
  const uint32_t underIdle = m_Parent->m_WalkIdle && !walking ? m_Parent->WalkIdleTime(0) : 0;
  if (!list) return std::max(ownTime, underIdle);
  // Listed where the running pass has come to already (the list's entries stay as listed until
  // it is listed again, so a task's own entry still names it).
  const bool listed = m_ListIndex < list->children.size() && list->children[m_ListIndex] == this;
  const bool passed = listed && ((list->walking && m_ListIndex <= list->position) ||
                                 (list->linksAfter && m_ListIndex <= list->listedUpTo));
  return std::max({ownTime, passed ? list->walkTime : list->finishedTime, underIdle});
}

void TaskObject::ForgetChildList() {
  TaskChildList* list = m_ChildList;
  if (!list || !list->valid) return;
  list->valid = false;
  if (!list->walking) return;
  // The pass goes on along the links from the running child, as a pass that had followed them
  // from the start would: every child up to it counts as visited, paused ones too, and the
  // running child's next sibling is held, as that pass would hold it. The links are still the
  // listed ones: this is called before they change.
  for (uint32_t i = 0; i <= list->position; ++i) list->children[i]->m_VisitTick = list->walkTick;
  if (list->position + 1 < list->children.size()) {
    list->saved = list->children[list->position + 1];
    list->saved->WalkHold();
  }
}

void TaskObject::NoteChildChange(TaskObject& child) {
  TaskChildList* list = m_ChildList;
  if (!list || !list->valid) return;
  const uint32_t index = child.m_ListIndex;
  // A child the running pass has yet to come to must be met as it is now.
  if (index >= list->children.size() || list->children[index] != &child ||
      (list->walking && index > list->position)) {
    ForgetChildList();
    return;
  }
  if (!child.m_Noted) {
    child.m_Noted = 1;
    list->changed.push_back(index);
  }
}

uint32_t TaskObject::LogicUpdate(uint32_t) { return 1; }
uint32_t TaskObject::GraphicUpdate(uint32_t) { return 1; }
void TaskObject::InputUpdate(uint32_t, uint32_t, uint32_t) {}
uint32_t TaskObject::GetUpdateType() { return 2; }
void TaskObject::Initialize() {}
void TaskObject::PostInitialize() {}
void TaskObject::CleanUp() {}

uint32_t TaskObject::SnapshotTo(uint8_t* out) {
  out[0] = m_Paused;
  return 1;
}

uint32_t TaskObject::RestoreFrom(const uint8_t* in) {
  // Anything but 0 means paused: the flag is tested as a byte, never used as an index.
  SetPaused(in[0] != 0);
  return 1;
}

void TaskObject::CompareSnapshot(const uint8_t*, const uint8_t*) {}
void TaskObject::PreRestoreSnapshot() {}
void TaskObject::PostRestoreSnapshot() {}
void TaskObject::CustomSnapshot() {}
void TaskObject::CustomRestore() {}
uint32_t TaskObject::GetDataSize() { return 1; }
