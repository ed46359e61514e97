#include "VunksiPhoneZIZ/Classes/OSXMouse.h"

OSXMouse* OSXMouse::GetInstance() {
  static OSXMouse s_Mouse;
  return &s_Mouse;
}
