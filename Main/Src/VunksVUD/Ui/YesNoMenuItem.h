// The legacy menu row that toggles between yes and no, marked by an icon row of its own. Only
// its creator is here so far: the row itself is not built, its class stays pending, and the
// creator makes nothing.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/TextMenuItem.h"

class YesNoMenuItem : public TextMenuItem {
 public:
  // A row under owner; none until the row is built.
  static ZelPtr<YesNoMenuItem> Create(const char* name, const char* labelKey, BaseWindow* owner,
                                      const ZelPtr<FrontEndCallback>& callback, bool flag, float width,
                                      float textSize);
};
