#include "VunksVUD/Ui/YesNoMenuItem.h"

ZelPtr<YesNoMenuItem> YesNoMenuItem::Create(const char*, const char*, BaseWindow*, const ZelPtr<FrontEndCallback>&,
                                            bool, float, float) {
  return {};
}
