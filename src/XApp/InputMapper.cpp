/*
 * Subscribes the mapper to the input service at its birth with its own HandleMessage as the
 * callback, so tree messages and input messages arrive through the same method.
 */
#include "XApp/InputMapper.h"

#include "XApp/InputMessages.h"
#include "XApp/InputService.h"
#include "XApp/XAppIds.h"
#include "XApp/XAppUnit.h"

ZEL_CLASS_RECORD(InputMapper, "InputMapper", CLSID_InputMapper, &g_XAppUnit, 0);
XEntityClass InputMapper::s_Class(&s_InputMapper_Record, Entity::StaticClass(),
                                  &ZelFactory<InputMapper>);

int32_t InputMapper::HandleMessage(const Message* msg) {
  if (!msg) return 0;
  if (msg->type == kMsgTaskBirth) {
    // Without a service at birth the mapper stays unsubscribed, as nothing here tries again. The
    // birth message still goes on to BaseTask, which stores the id.
    if (InputService* input = InputService::GetInstance())
      input->AddObserver(&m_Handle, this, 0, static_cast<ObserverMethod>(&InputMapper::HandleMessage));
  } else if (msg->type == kMsgJoystickButton) {
    return 0;
  }
  return BaseTask::HandleMessage(msg);
}
