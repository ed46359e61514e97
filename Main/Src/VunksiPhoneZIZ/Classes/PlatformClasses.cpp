/*
 * Hands XAudioMan's class object to ZelRegisterClass, the one class registered here.
 */
#include "VunksiPhoneZIZ/Classes/PlatformClasses.h"

#include "VunksiPhoneZIZ/Classes/XAudioMan.h"

void RegisterPlatformClasses() { ZelRegisterClass(XAudioMan::StaticClass()); }
