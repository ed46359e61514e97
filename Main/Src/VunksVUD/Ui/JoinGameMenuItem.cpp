#include "VunksVUD/Ui/JoinGameMenuItem.h"

ZelPtr<JoinGameMenuItem> JoinGameMenuItem::Create(const char*, const char*, const char* const*, uint32_t, int32_t*,
                                                  float, float, BaseWindow*, bool, int32_t,
                                                  const ZelPtr<FrontEndCallback>&) {
  return {};
}
