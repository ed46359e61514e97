// Every object of the running game is a task of the game task tree: a first-child /
// next-sibling tree owned by TaskMan, ticked every 20 ms and written whole into snapshots.
// A task class's snapshot block is its own members followed by its base class's block, down
// to the paused byte of TaskObject, which is always last.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "XBase/IXObjectStream.h"
#include "XBase/ZelClass.h"

// Snapshot groups (bits of a task's group mask).
inline constexpr uint8_t kSnapshotGroupTurn = 0x01;     // turn and replay snapshots
inline constexpr uint8_t kSnapshotGroupNetwork = 0x02;  // network resync and async matches
// A run of bytes of a snapshot: from the start of a task's block, or of a whole snapshot.
struct SnapshotSpan {
  uint32_t offset = 0;
  uint32_t size = 0;
};
class TaskObject;
// A parent's children as the logic pass last listed them, with the ones it runs (neither paused
// nor idle), so the pass runs those without reading the others: walk bookkeeping of the
// parent's, never snapshotted. Valid while the links stay as listed. A child that starts or
// stops being run is noted and the list edited when the pass next comes to the parent; a
// change the running pass would still meet sends it back to the links.
struct TaskChildList {
  // A child the pass runs, and its position in children.
  struct Running {
    TaskObject* task;
    uint32_t index;
  };
  std::vector<TaskObject*> children;  // in link order
  std::vector<Running> running;       // those run, by ascending position
  std::vector<uint32_t> changed;      // positions of those noted since
  bool valid = false;
  bool walking = false;   // the logic pass is running these children in list order
  uint32_t position = 0;  // while walking: the child running
  uint32_t walkTick = 0;  // while walking: the pass's number
  uint32_t walkTime = 0;  // the game time of the pass running the children in list order
  // Once that pass has gone back to the links: the last position it ran in list order.
  bool linksAfter = false;
  uint32_t listedUpTo = 0;
  uint32_t finishedTime = 0;  // the game time of the last pass over the children to end
  TaskObject* saved = nullptr;  // held: the running child's next sibling, once the list is gone stale mid-run
};

// The byte every new task's memory is filled with before its constructor runs, so members a
// constructor forgets to set stand out.
inline constexpr uint8_t kTaskFillByte = 0xFA;

class TaskObject : public ZelObject<IXSerializable, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(TaskObject)
  ZEL_DECLARE_CLASS(TaskObject, ZelClass)

 public:
  TaskObject();
  // Releases the child and sibling links (no CleanUp).
  ~TaskObject() override;

  // Engine memory filled with kTaskFillByte.
  static void* operator new(size_t size);
  static void operator delete(void* memory);
  // Construction in memory that is already filled (the class factories).
  static void* operator new(size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}
  // What the class factories allocate through.
  static void* ZelAllocateObject(size_t size);

  // Tasks are never written to object streams.
  ZelResult Write(IXObjectOutputStream* out) override;
  ZelResult Read(IXObjectInputStream* in) override;

  // Game time in ms; the result is not used by the tree walk.
  virtual uint32_t LogicUpdate(uint32_t timeMs);
  virtual uint32_t GraphicUpdate(uint32_t timeMs);
  virtual void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player);
  virtual uint32_t GetUpdateType();
  virtual void Initialize();
  virtual void PostInitialize();
  virtual void CleanUp();
  // Write or read this task's block; return its size in bytes (GetDataSize). A class that
  // restores a count or an index checks it before it uses it: restored bytes come from
  // peers and saved matches.
  virtual uint32_t SnapshotTo(uint8_t* out);
  virtual uint32_t RestoreFrom(const uint8_t* in);
  virtual void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB);
  virtual void PreRestoreSnapshot();
  virtual void PostRestoreSnapshot();
  virtual void CustomSnapshot();
  virtual void CustomRestore();
  virtual uint32_t GetDataSize();
  // The spans of the block that hold only this machine's view of the match (what the player's
  // display and own pads make of it, such as a camera's clamp to the visible part of the level):
  // they are saved and restored with the block, but the checksum that machines compare leaves
  // them out. In block order; none by default.
  virtual std::span<const SnapshotSpan> GetViewOnlySpans() const { return {}; }

  bool IsPaused() const { return m_Paused != 0; }
  void SetPaused(bool paused);
  uint8_t GetSnapshotMask() const { return m_SnapshotMask; }
  void SetSnapshotMask(uint8_t mask) { m_SnapshotMask = mask; }
  TaskObject* GetFirstChild() const { return m_FirstChild; }
  TaskObject* GetNextSibling() const { return m_NextSibling; }
  // Linked into the tree (by TaskMan) and not yet removed.
  bool IsInTree() const { return m_InTree != 0; }

 protected:
  // An idle task tells the logic pass that its update changes nothing until it says otherwise,
  // so the pass may leave it out with its children: a task only says so when an update of it
  // would do nothing at all, since a pass along the links still runs it. A task with a child
  // that the pass runs (neither paused nor idle) is never idle, since it is run for that
  // child's sake; one given a child, or whose child starts being run, stops being idle.
  void SetWalkIdle(bool idle);
  // For an idle task, the later of ownTime and the game time of the last logic pass that came
  // to it (whose update would have been given that time); else ownTime.
  uint32_t WalkIdleTime(uint32_t ownTime) const;

  uint8_t m_SnapshotMask;  // groups the task belongs to
  TaskObject* m_FirstChild;   // one reference
  TaskObject* m_NextSibling;  // one reference

 private:
  friend class TaskMan;
  // The walk's holds on the tasks it runs: the counting every task class's AddRef and Release
  // do (each class's are TaskObject's), without a virtual call for each.
  void WalkHold() { ZelAddRefImpl(); }
  void WalkRelease() { ZelReleaseImpl(); }
  // Called before the links of this task's children change: its list of them is stale.
  void ForgetChildList();
  // Whether the logic pass runs the task when it comes to it.
  bool IsRun() const { return m_Paused == 0 && m_WalkIdle == 0; }
  // A child's paused byte or idle flag has changed.
  void NoteChildChange(TaskObject& child);
  // Whether a child is run by the pass (neither paused nor idle).
  bool HasRunChild() const;
  // After the paused byte or the idle flag changed: an idle parent is woken when this task is
  // now run.
  void WakeParentIfRun();

  uint8_t m_Paused;  // 1: this task and its subtree are skipped by both passes
  // Walk bookkeeping, never snapshotted.
  uint8_t m_InTree;
  uint8_t m_WalkIdle;     // see SetWalkIdle
  uint8_t m_Listed;       // among the running children of the parent's list
  uint8_t m_Noted;        // among the changed children of the parent's list
  uint32_t m_VisitTick;   // the logic pass that last visited the task
  uint32_t m_ListIndex;   // the task's position in its parent's list of children
  TaskObject* m_Parent;   // while in the tree (not held)
  TaskChildList* m_ChildList;  // owned; null until the logic pass first lists the children
};
