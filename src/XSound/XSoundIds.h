// The identifiers of the XSound unit. Chosen once and never changed: archives and saves
// record class ids. The audio manager's class lives in the platform layer; the engine
// creates it by this id.
#pragma once
#include "XBase/ZelGuid.h"

ZEL_GUID(IID_IXAudioMan, 0x74fc0652, 0x3f5e, 0x4950, 0x93, 0x59, 0xd3, 0xfd, 0x08, 0x8e, 0xbf, 0x87);
ZEL_GUID(CLSID_XAudioMan, 0x6ee5c0f1, 0x5ee4, 0x43a4, 0x9b, 0x06, 0xb9, 0x9a, 0x48, 0xa8, 0xe1, 0x11);
