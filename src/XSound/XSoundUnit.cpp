#include "XSound/XSoundUnit.h"

#include "XBase/XBaseIds.h"
#include "XSound/SoundInstance.h"

XUnit g_XSoundUnit = {"XSound", nullptr, nullptr, &GUID_XSound, 0, 0, false};

void RegisterXSoundUnit() { ZelRegisterUnit(&g_XSoundUnit); }

void RegisterXSoundClasses() { ZelRegisterClass(SoundInstance::StaticClass()); }
