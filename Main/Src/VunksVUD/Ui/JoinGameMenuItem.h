// The legacy menu row that picks a network game from a list of options, marked by two icon rows
// of its own. Only its creator is here so far: the row itself is not built, its class stays
// pending, and the creator makes nothing.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/EditMenuItem.h"

class JoinGameMenuItem : public OptionMenuItem {
 public:
  // A row under owner; none until the row is built.
  static ZelPtr<JoinGameMenuItem> Create(const char* name, const char* labelKey, const char* const* options,
                                         uint32_t count, int32_t* selection, float width, float textSize,
                                         BaseWindow* owner, bool flag, int32_t value,
                                         const ZelPtr<FrontEndCallback>& callback);
};
