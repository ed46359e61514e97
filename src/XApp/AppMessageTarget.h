// Where engine services send the application's own messages (quit 512, display-mode request
// 513): the application base installs itself as the target when it starts.
#pragma once
#include <cstdint>

#include "XApp/Message.h"

enum : uint16_t {
  kMsgAppQuit = 512,
  kMsgAppDisplayMode = 513,
};

class IXAppMessageTarget {
 public:
  virtual int32_t HandleMessage(const Message* msg) = 0;
  virtual ~IXAppMessageTarget() = default;
};

// Null clears the target.
void ZelSetAppMessageTarget(IXAppMessageTarget* target);
IXAppMessageTarget* ZelGetAppMessageTarget();
