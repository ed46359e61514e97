// The identifiers of the XRender unit. Chosen once and never changed: archives and saves
// record class ids.
#pragma once
#include "XBase/ZelGuid.h"

ZEL_GUID(IID_IXRenderManager, 0x6542a2cb, 0x20d9, 0x42b7, 0x9b, 0x3b, 0x80, 0xef, 0x46, 0xb4, 0x41, 0x02);
