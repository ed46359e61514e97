// The scene node through which a self-drawing game entity takes part in rendering: the entity
// stores itself in Task and a value of its own in UserId, and the draw action calls it back.
#pragma once
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "XS/XShape.h"

class XCustomDraw : public XShape {
  ZEL_DECLARE_CLASS(XCustomDraw, XContainerClass)

 public:
  TaskObject* GetTask() const { return m_Task.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetTask(TaskObject* value) { m_Task = value; }
  uint32_t GetUserId() const { return m_UserId; }
  void SetUserId(uint32_t value) { m_UserId = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  // A live task of the running game. Tasks are never written to archives, so the field is
  // copied with the node but not streamed.
  ZelPtr<TaskObject> m_Task;
  uint32_t m_UserId = 0;  // the caller's value, handed back with the callback
};
