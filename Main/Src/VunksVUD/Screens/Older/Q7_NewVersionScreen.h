// The what's-new greeting after an update: on a framed box a title thanking the player for this
// version (the version in red), a sub-title, four feature lines, a welcome Vunk, a screenshot
// and "LET ME IN!". Dismissing it, by the button or the back key, remembers in the settings
// that it was seen and returns to the screen below.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "XBase/XString.h"

class Q7_NewVersionScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(Q7_NewVersionScreen, XEntityClass)

 public:
  static constexpr int32_t kFeatureCount = 4;
  static constexpr const char* kShownKey = "NewVersionScreenShown";
  static constexpr const char* kScreenShot = "bundles:/Frontend/BrontalPackImages/NewVersionScreenShot1.tga";
  static constexpr int32_t kGraphicID_WelcomeVunk = 271;

  Q7_NewVersionScreen();
  ~Q7_NewVersionScreen() override;

  static void ScreenStackPush();
  // The single live what's-new screen, or null.
  static Q7_NewVersionScreen* GetInstance() { return s_Instance; }
  static void CollectTextKeys(std::vector<std::string>& keys);

  // "Thanks for downloading Version" and the bundle version in red, then "!".
  static XString MakeTitleText();
  // Four lines "- " + the text of "NewFeature1".."NewFeature4" + a line break; empty without
  // the text manager.
  static XString MakeFeatureText();

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  // The button's and the back key's callback.
  void OnDismiss();

 private:
  static inline Q7_NewVersionScreen* s_Instance = nullptr;
  static constexpr uint32_t kEdgeCount = 23;
  EdgeRelativeOffset m_Edges[kEdgeCount];
};
