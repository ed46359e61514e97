#include "VunksiPhoneZIZ/Classes/SocialNetworkViewManager.h"

#include "VunksiPhoneZIZ/Classes/MainThreadQueue.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"

void SocialNetworkTick() {}
bool SocialNetworkIsViewVisible() { return false; }
bool SocialNetworkIsViewActive() { return false; }

void SocialNetworkCancel(uint32_t) {
  MainThreadQueue::Get().Post([] { OSXInput::GetInstance()->CaptureMouse(); });
}
