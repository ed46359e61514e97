// An entity that listens to the input service: it subscribes on its birth and swallows
// joystick button messages.
#pragma once
#include "XApp/Entity.h"

class InputMapper : public Entity {
  ZEL_DECLARE_CLASS(InputMapper, XEntityClass)

 public:
  int32_t HandleMessage(const Message* msg) override;
  ObserverHandle& GetHandle() { return m_Handle; }

 private:
  ObserverHandle m_Handle;
};
