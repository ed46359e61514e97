// The engine's unit of scheduled work. The task manager updates tasks by time (logic) and per
// frame (graphics), gives them ids in its tree and delivers their messages.
#pragma once
#include <cstdint>

#include "XApp/Message.h"
#include "XApp/ObserverHandle.h"
#include "XBase/IXObjectStream.h"
#include "XBase/ZelClass.h"

// Update results.
inline constexpr uint32_t kTaskStop = 0xFFFFFFFF;   // leave the schedule / the frame list
inline constexpr uint32_t kTaskNoId = 0xFFFFFFFF;   // id of a task in no tree
// GetUpdateType bits.
inline constexpr uint32_t kTaskWantsLogic = 2;
inline constexpr uint32_t kTaskWantsGraphic = 4;

class BaseTask : public ZelObject<IXSerializable, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(BaseTask)
  ZEL_DECLARE_CLASS(BaseTask, ZelClass)

 public:
  BaseTask();
  ~BaseTask() override;

  ZelResult Write(IXObjectOutputStream* out) override;
  ZelResult Read(IXObjectInputStream* in) override;

  // Outside split-update mode: 0 every frame, n again n ms after timeMs, kTaskStop never.
  virtual uint32_t Update(uint32_t timeMs);
  // Split-update mode: n next call n ms later; 0 or kTaskStop leaves the schedule.
  virtual uint32_t LogicUpdate(uint32_t timeMs);
  // Split-update mode: 0 stays in the per-frame list, anything else leaves it.
  virtual uint32_t GraphicUpdate(uint32_t timeMs);
  // kTaskWantsLogic and/or kTaskWantsGraphic.
  virtual uint32_t GetUpdateType();
  // Birth, death and type-65 messages update the task; everything else is ignored. Derived
  // tasks call it for the types they do not consume.
  virtual int32_t HandleMessage(const Message* msg);

  uint32_t GetTaskId() const { return m_TaskId; }
  uint32_t GetSerial() const { return m_Serial; }

  int32_t SendMessageToParent(const Message* msg);
  int32_t PostMessageToParent(const Message* msg);
  int32_t SendMessageToChildren(const Message* msg);
  void RemoveFromTree();

  // Subscribes handle to this task (newest first); method null means the receiver's
  // HandleMessage. Returns 0.
  int32_t AddObserver(ObserverHandle* handle, BaseTask* receiver, uint32_t value,
                      ObserverMethod method = nullptr);
  int32_t RemoveObserver(ObserverHandle* handle);
  // Newest subscriber first; stops at and returns the first negative result, else the last
  // result (0 without subscribers).
  int32_t NotifyObservers(const Message* msg);
  ObserverHandle* GetFirstObserver() const { return m_Observers; }

  // The engine time last stored by the timer service (ms).
  static uint32_t GetTime();

  static int32_t SendMessage(const Message* msg, uint32_t taskId, bool toChildren);
  static int32_t PostMessage(const Message* msg, uint32_t taskId, bool toChildren);
  static int32_t SendMessageToClassInstances(const Message* msg, ZelClass* cls, bool includeDerived);
  static int32_t PostMessageToClassInstances(const Message* msg, ZelClass* cls, bool includeDerived);

 protected:
  uint32_t m_TaskId = kTaskNoId;
  uint32_t m_Serial;
  ObserverHandle* m_Observers = nullptr;
};
