// What a finished game hands back to the front end.
#pragma once
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/DataFields.h"

class GameFeedbackData : public XContainer {
  ZEL_DECLARE_CLASS(GameFeedbackData, XContainerClass)

 public:
  UIReturnScreen GetUIScreen() const { return static_cast<UIReturnScreen>(m_UIScreen); }
  void SetUIScreen(UIReturnScreen value) { m_UIScreen = value; }
  bool GetShowChallengeMessage() const { return m_ShowChallengeMessage; }
  void SetShowChallengeMessage(bool value) { m_ShowChallengeMessage = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_UIScreen = 0;  // the screen the front end shows when the game ends
  bool m_ShowChallengeMessage = false;
};
