#include "VunksiPhoneZIZ/Classes/OSXInput.h"

OSXInput* OSXInput::GetInstance() {
  static OSXInput s_Input;
  return &s_Input;
}
