// Owner of the game task tree: one 20 ms game tick per engine logic call (game clock,
// pre-order LogicUpdate walk, then a requested snapshot or restore), the per-frame graphics
// pass, the pause counter, and whole-tree snapshots.
//
// Snapshot: [24-byte game-state generator state][u32 game time][task blocks in pre-order],
// little-endian, no padding, no task identities. Snapshots come from peers and saved matches,
// so a restore is refused unless its size is exactly GetSnapshotSize of the tree for the
// request's mask and its generator state is one the generator can produce.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Framework/TaskObject.h"
#include "XApp/Service.h"

inline constexpr uint32_t kSnapshotHeaderSize = 28;
inline constexpr uint32_t kSnapshotRandomSize = 24;
inline constexpr uint32_t kGameTickMs = 20;
// Request flags.
inline constexpr uint32_t kRequestSnapshot = 0x01;
inline constexpr uint32_t kRequestRestore = 0x02;

class TaskMan : public Service {
  ZEL_DECLARE_CLASS(TaskMan, XServiceClass)

 public:
  using RequestCallback = void (*)(void* argument);

  TaskMan();
  ~TaskMan() override;

  // Null while none exists.
  static TaskMan* GetInstance();

  // One game tick (the engine time is not used); returns 20.
  uint32_t LogicUpdate(uint32_t engineTimeMs) override;
  // The graphics pass; returns 0. While the tree walk is off (see SetGraphicsWalk) only the
  // speed regulator and the graphics clock move.
  uint32_t GraphicUpdate(uint32_t engineTimeMs) override;
  // Whether the graphics pass walks the tree (on by default). A run that draws nothing turns it
  // off: the tasks' graphic updates prepare only what a drawn frame shows.
  static void SetGraphicsWalk(bool on) { s_GraphicsWalk = on; }
  static bool IsGraphicsWalkOn() { return s_GraphicsWalk; }
  uint32_t GetUpdateType() override;
  // The task-added message also clears the tree and every clock and request.
  int32_t HandleMessage(const Message* msg) override;

  void SetRootTask(TaskObject* task);
  void AddChild(TaskObject* parent, TaskObject* child);
  // Creates the task of that class id, initialises it (Initialize, PostInitialize) and adds it
  // as the last child of parent. Null, logged with the owner's name, when the class is not
  // available or the task could not be added (no parent, no task manager).
  static TaskObject* CreateChildTask(TaskObject* parent, const _ZELGUID& clsid, const char* name, const char* owner);
  void KillChildren(TaskObject* task);
  void RemoveChild(TaskObject* parent, TaskObject* child);
  void KillTree();
  // Set by window code after it adds a task; cleared at the start of each logic tick.
  void SetTreeChanged() { m_TreeChanged = true; }
  bool IsTreeChanged() const { return m_TreeChanged; }

  void Pause();
  void Resume();
  void SetGameTime(uint32_t timeMs);

  // Carried out at the end of the next tick. A second request of the same kind before then
  // is ignored. size is the buffer's size in bytes: a snapshot needs at least
  // GetSnapshotSize(mask) bytes, a restore exactly that many. The callback (may be null) is
  // called when the request has been handled, also when it was refused; the result is then
  // in GetLastSnapshotResult / GetLastRestoreResult. Return the request flags.
  uint32_t RequestSnapshot(uint32_t mask, uint8_t* buffer, uint32_t size, RequestCallback callback,
                           void* argument);
  uint32_t RequestRestore(uint32_t mask, const uint8_t* buffer, uint32_t size,
                          RequestCallback callback, void* argument);
  // 28 plus the block sizes of the tasks whose group mask shares a bit with mask.
  uint32_t GetSnapshotSize(uint32_t mask);
  // The stored request carried out at once; 28 plus the task bytes, or 0 when refused.
  uint32_t TakeSnapshotNow();
  uint32_t RestoreSnapshotNow();
  // Debug comparison of two snapshots, printed; the tasks are those of the last request's
  // mask. Blocks are compared only as far as both snapshots reach.
  void CompareSnapshots(uint32_t mask, const uint8_t* snapA, uint32_t sizeA, const uint8_t* snapB,
                        uint32_t sizeB);

  TaskObject* GetRoot() const { return m_Root; }
  uint32_t GetTotalTime() const { return m_TotalTime; }
  uint32_t GetGameTime() const { return m_GameTime; }
  // The game time and the tick clock (which runs on through pauses) of the task manager; 0
  // without one.
  static uint32_t CurrentGameTime() {
    const TaskMan* man = GetInstance();
    return man ? man->m_GameTime : 0;
  }
  static uint32_t CurrentTickClock() {
    const TaskMan* man = GetInstance();
    return man ? man->m_TotalTime : 0;
  }
  uint32_t GetGraphicTime() const { return m_GraphicTime; }
  uint32_t GetRequestFlags() const { return m_RequestFlags; }
  int32_t GetPauseCounter() const { return m_PauseCounter; }
  ZelResult GetLastSnapshotResult() const { return m_LastSnapshotResult; }
  ZelResult GetLastRestoreResult() const { return m_LastRestoreResult; }
  // The view-only spans (TaskObject::GetViewOnlySpans) of the tasks of the last snapshot taken
  // or restored, from the start of its data, in order; none after a refused one.
  const std::vector<SnapshotSpan>& GetLastViewOnlySpans() const { return m_ViewOnlySpans; }

 private:
  // One task's logic update, then its children's (leaves cost the walk no call of its own).
  void UpdateTaskTree(TaskObject* task);
  // The children in the order of the parent's list of them: the paused ones are passed over
  // without being read.
  void UpdateChildren(TaskObject* task);
  // The children along their links from child, each one read. ran: child has run already and
  // is held, and saved is the next sibling it had before it ran (held when not null).
  void WalkLinks(TaskObject* task, TaskObject* child, bool ran, TaskObject* saved);
  static void ListChildren(TaskObject* task, TaskChildList& list);
  // The noted children's changes made in the list.
  static void ApplyChildChanges(TaskChildList& list);
  void GraphicUpdateTree(TaskObject* task);
  static inline bool s_GraphicsWalk = true;
  uint32_t TreeSize(TaskObject* task, uint8_t mask);
  bool WriteTreeSnapshot(TaskObject* task, uint8_t mask, uint8_t*& cursor, const uint8_t* end);
  bool RestoreTreeSnapshot(TaskObject* task, uint8_t mask, const uint8_t*& cursor, const uint8_t* end);
  void PreRestoreTree(TaskObject* task, uint8_t mask);
  void PostRestoreTree(TaskObject* task, uint8_t mask);
  void CompareTree(TaskObject* task, uint8_t mask, const uint8_t*& a, const uint8_t* endA,
                   const uint8_t*& b, const uint8_t* endB);
  void ClearState();
  // Notes the view-only spans of the task's block of size bytes at offset (from the snapshot's
  // start); a span past the block's end is left out.
  void NoteViewOnlySpans(const TaskObject& task, uint32_t offset, uint32_t size);
  // A whole-tree walk starts, comes to a task (in pre-order), or has come to every task: see
  // m_WalkOrder. lines: how many cache lines of each task ahead the walk fetches.
  void BeginWalk() { m_WalkAt = 0; }
  template <int lines>
  void NoteWalk(const TaskObject* task);
  void EndWalk() { m_WalkOrder.resize(m_WalkAt); }

  TaskObject* m_Root = nullptr;  // one reference
  uint32_t m_TotalTime = 0;
  uint32_t m_GameTime = 0;
  uint32_t m_LastGraphicsInput = 0;
  uint32_t m_GraphicTime = 0;
  uint32_t m_RequestFlags = 0;
  int32_t m_PauseCounter = 0;
  uint32_t m_RequestMask = 0;
  uint8_t* m_RequestBuffer = nullptr;
  uint32_t m_RequestSize = 0;
  RequestCallback m_Callback = nullptr;
  void* m_CallbackArgument = nullptr;
  uint32_t m_WalkTick = 0;  // numbers the logic passes for the tasks' visit marks
  bool m_TreeChanged = false;
  ZelResult m_LastSnapshotResult = ZEL_OK;
  ZelResult m_LastRestoreResult = ZEL_OK;
  std::vector<SnapshotSpan> m_ViewOnlySpans;
  // The tasks in the pre-order the last whole-tree walk met them. The tasks of a tree lie apart
  // in memory, so a walk along the links would wait for each one in turn; from this list a walk
  // fetches the tasks it is about to come to ahead of time. A hint only, never read through: the
  // walks still follow the links, and an entry gone stale (the tree changed since) costs one
  // wasted fetch.
  std::vector<const void*> m_WalkOrder;
  size_t m_WalkAt = 0;
};
