// The engine's scheduler: one task tree with ids, time-scheduled logic updates called at their
// exact due times, per-frame updates, posted messages delivered once per update, and pause
// and resume of the logic clock. Deterministic: ties are broken by fixed rules.
#pragma once
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "XApp/BaseTask.h"
#include "XApp/Message.h"
#include "XBase/ZelClass.h"

// Update phases (what the manager is doing), mirrored in a process-wide variable that other
// code saves, sets and restores.
enum : uint32_t {
  kTaskPhaseIdle = 1,
  kTaskPhaseScheduled = 2,
  kTaskPhasePerFrame = 4,
  kTaskPhaseBirthLogicEntity = 8,
  kTaskPhaseBirthEntity = 16,
  kTaskPhaseBirthService = 32,
  kTaskPhaseSendLogicEntity = 64,
  kTaskPhaseSendEntity = 128,
  kTaskPhaseSendService = 256,
};
extern uint32_t g_TaskUpdatePhase;

inline constexpr uint32_t kRootTaskId = 0x0BABE000;
inline constexpr uint32_t kMaxTaskBlocks = 4096;  // ids keep the block index in 12 bits

class TaskManager : public ZelObject<IXTypedObject, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(TaskManager)
  ZEL_DECLARE_CLASS(TaskManager, ZelClass)

 public:
  struct SchedulerEntry {
    uint32_t taskId;
    uint32_t dueTime;  // ms
  };

  // Message records: [u32 spare][u32 record size][message], 8-aligned so that a message's
  // table pointer is aligned. The size word in front of a message lets it be copied without
  // knowing its class.
  class MessageBuffer {
   public:
    MessageBuffer() = default;
    MessageBuffer(const MessageBuffer&) = delete;
    MessageBuffer& operator=(const MessageBuffer&) = delete;
    ~MessageBuffer() { Free(); }
    // ring: allocation wraps to the start and overwrites old records; otherwise it fails when
    // the area is full until Reset.
    void Create(uint32_t capacity, bool ring);
    void Free();
    void* Alloc(uint32_t bytes);
    void Reset() { m_Offset = 0; }
    // Record size of msg when it is a record of this area, else 0.
    uint32_t RecordSize(const void* msg) const;
    uint32_t GetCapacity() const { return m_Capacity; }
    uint32_t GetOffset() const { return m_Offset; }

   private:
    uint8_t* m_Data = nullptr;
    uint32_t m_Offset = 0;
    uint32_t m_Capacity = 0;
    bool m_Ring = true;
  };

  // Posted messages: fixed entries plus record areas the queue owns, so a post never depends
  // on a ring record that may be overwritten before delivery. The areas are pieces the size of
  // the message buffer (so any record of the ring fits in one); a queue takes another piece
  // when its records fill the ones it has, up to what kMaxEntries records need, and keeps
  // them, so steady traffic allocates nothing.
  class MessageQueue {
   public:
    static constexpr uint32_t kMaxEntries = 1024;
    static constexpr uint64_t kClassPost = 1;    // target is a class object
    static constexpr uint64_t kFlagBit = 2;      // to children / include derived
    struct Entry {
      uint64_t word;    // message address | flag bits
      uint64_t target;  // task id, or the class object's address
    };
    MessageQueue() = default;
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;
    ~MessageQueue();
    void Create(uint32_t areaBytes);
    void Reset();
    uint32_t GetCount() const { return m_Count; }
    const Entry& GetAt(uint32_t i) const { return m_Entries[i]; }
    bool IsFull() const { return m_Count >= kMaxEntries; }
    void Append(const Message* msg, uint64_t bits, uint64_t target) {
      m_Entries[m_Count++] = {reinterpret_cast<uint64_t>(msg) | bits, target};
    }
    // Room for a copy of a message of bytes bytes, valid until Reset; null when it cannot be
    // had.
    void* Store(uint32_t bytes);
    // Record size of msg when it is a record of this queue's areas, else 0.
    uint32_t RecordSize(const void* msg) const;
    uint32_t GetAreaCount() const { return static_cast<uint32_t>(m_Areas.size()); }

   private:
    Entry m_Entries[kMaxEntries];
    uint32_t m_Count = 0;
    uint32_t m_AreaBytes = 0;
    uint32_t m_CurrentArea = 0;
    std::vector<MessageBuffer*> m_Areas;  // owned
  };

  class TaskTree;

  TaskManager();
  ~TaskManager() override;

  // Reads the settings, creates the message buffer and the tree; not paused, frame time 0.
  virtual ZelResult Initialize();
  // Removes every child of the root, releases the pending releases, frees the buffer and the
  // tree.
  virtual ZelResult Shutdown();
  virtual ZelResult Update(uint32_t& timeMs);
  virtual ZelResult ResetTime(uint32_t timeMs);
  // Requests; applied at the next update after its scheduled pass.
  virtual ZelResult Pause();
  virtual ZelResult Resume();
  virtual ZelResult SetPaused(bool paused);

  void SetSplitMode(bool on) { m_SplitMode = on ? 1 : 0; }
  bool IsSplitMode() const { return m_SplitMode != 0; }
  bool IsPaused() const { return m_Paused != 0; }
  uint32_t GetFrameTime() const { return m_FrameTime; }
  uint32_t GetLogicTime() const { return m_LogicTime; }
  uint32_t GetSavedTime() const { return m_SavedTime; }
  uint32_t GetUpdatePhase() const { return g_TaskUpdatePhase; }
  TaskTree* GetTree() const { return m_Tree; }

  static TaskManager* GetInstance();

  static uint32_t AddTask(BaseTask* task, uint32_t parentId);
  static void RemoveTask(uint32_t id);
  static void KillAllChildren(uint32_t id);
  static void KillAllTasks();
  static int32_t GetChildTaskCount(uint32_t id, uint32_t& count);
  static uint32_t GetFirstChildTaskId(uint32_t id);
  static uint32_t GetNextSiblingTaskId(uint32_t id);
  static uint32_t GetParentTaskId(uint32_t id);
  static BaseTask* GetTask(uint32_t id);
  static int32_t PostMessage(const Message* msg, uint32_t id, bool toChildren);
  static int32_t SendMessage(const Message* msg, uint32_t id, bool toChildren);
  static int32_t SendMessageToChildren(const Message* msg, uint32_t id);
  static int32_t BroadcastMessage(const Message* msg, ZelClass* cls);
  static int32_t SendMessageToClassInstances(const Message* msg, ZelClass* cls, bool includeDerived);
  static int32_t PostMessageToClassInstances(const Message* msg, ZelClass* cls, bool includeDerived);

  // A record of the message buffer (valid until the ring wraps over it); null without a
  // manager or when bytes exceed the buffer.
  static void* AllocMessage(uint32_t bytes);
  template <class M, class... Args>
  static M* NewMessage(Args&&... args) {
    static_assert(std::is_base_of_v<Message, M> && std::is_trivially_destructible_v<M>,
                  "messages are plain records");
    void* p = AllocMessage(sizeof(M));
    return p ? new (p) M(std::forward<Args>(args)...) : nullptr;
  }
  // Record size of msg when it lives in the message buffer or a post queue, else 0.
  static uint32_t GetMessageRecordSize(const Message* msg);

 private:
  friend class TaskTree;

  TaskTree* m_Tree = nullptr;
  MessageBuffer m_Buffer;
  uint32_t m_FrameTime = 0;
  uint32_t m_LogicTime = 0;
  uint32_t m_SavedTime = 0;
  uint8_t m_Paused = 0;
  uint8_t m_SplitMode = 0;
};

class TaskManager::TaskTree {
 public:
  enum TaskCategoryEnum : uint32_t { kServices = 0, kLogicEntities = 1, kOthers = 2 };

  struct Block {
    uint16_t firstChild;  // newest child, 0 for none
    uint16_t free;        // 1 while on its free list
    uint16_t next;        // next older sibling in use; next free block while free (0 ends)
    BaseTask* task;       // one reference held
    uint16_t parent;
    uint32_t id;          // index in bits 0-11, generation in bits 12-30
  };

  // Scheduled queue (sorted, earliest first, taken from the front) and per-frame list.
  class ScheduleState {
   public:
    bool Empty() const { return m_Head == m_Queue.size(); }
    uint32_t Size() const { return static_cast<uint32_t>(m_Queue.size() - m_Head); }
    const SchedulerEntry& Front() const { return m_Queue[m_Head]; }
    SchedulerEntry PopFront();
    // After every entry it does not precede.
    void Insert(const SchedulerEntry& e);
    std::vector<uint32_t> perFrame;
    TaskTree* tree = nullptr;

   private:
    std::vector<SchedulerEntry> m_Queue;
    size_t m_Head = 0;  // taken entries before it are dropped in batches
  };

  TaskTree(TaskManager* manager, uint32_t maxTasks, uint32_t maxLogic, uint32_t maxServices,
           uint32_t postArenaBytes);
  ~TaskTree();

  bool IsValid(uint32_t id) const {
    uint32_t index = id & 0xFFF;
    return id != kTaskNoId && index < m_Count && m_Blocks[index].id == id &&
           (index == 0 || !m_Blocks[index].free);
  }
  uint32_t AddTask(BaseTask* task, uint32_t parentId);
  void RemoveTask(uint32_t id);
  void KillAllChildren(uint32_t id);
  int32_t GetChildTaskCount(uint32_t id, uint32_t& count) const;
  uint32_t GetFirstChildTaskId(uint32_t id) const;
  uint32_t GetNextSiblingTaskId(uint32_t id) const;
  uint32_t GetParentTaskId(uint32_t id) const;
  BaseTask* GetTask(uint32_t id) const { return IsValid(id) ? m_Blocks[id & 0xFFF].task : nullptr; }

  void Update(uint32_t& now);
  void ResetTime(uint32_t t);

  int32_t PostMessage(const Message* msg, uint32_t id, bool toChildren);
  int32_t PostMessageToClassInstances(const Message* msg, ZelClass* cls, bool includeDerived);
  void SendAllQueuedMessages();
  int32_t SendMessage(const Message* msg, uint32_t id, bool toChildren);
  int32_t SendMessageToChildren(const Message* msg, uint32_t id);
  int32_t BroadcastMessage(const Message* msg, ZelClass* cls);
  int32_t SendMessageToClassInstances(const Message* msg, ZelClass* cls, bool includeDerived);

  // Does a run before b?
  bool Precedes(const SchedulerEntry& a, const SchedulerEntry& b) const;
  uint32_t RecordSize(const Message* msg) const;
  void ReleasePending();

  uint32_t GetBlockCount() const { return m_Count; }
  uint32_t GetCategoryBegin(uint32_t category) const { return m_Bounds[category]; }
  uint32_t GetCategoryEnd(uint32_t category) const { return m_Bounds[category + 1]; }
  bool pauseRequest = false;
  bool resumeRequest = false;

 private:
  static uint32_t CategoryOf(BaseTask* task);
  void RunScheduled(uint32_t now);
  void RunPerFrame(uint32_t category, uint32_t t);
  void SetLogicTime(uint32_t t);
  void SetFrameTime(uint32_t t);
  int32_t SendToChildren(const Message* msg, uint32_t index);
  const Message* StorePost(const Message* msg);

  TaskManager* m_Manager;
  std::vector<Block> m_Blocks;
  uint32_t m_Count;
  uint16_t m_FreeHeads[3];
  uint16_t m_Bounds[4];  // first service block, first logic block, first other block, count
  MessageQueue* m_Post;
  MessageQueue* m_Delivery;
  uint32_t m_FrameTime = 0;
  uint32_t m_LogicTime = 0;
  ScheduleState m_Schedules[3];
  std::vector<BaseTask*> m_PendingReleases;  // one reference each
};
