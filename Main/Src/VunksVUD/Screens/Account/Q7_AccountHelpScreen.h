// The account help page behind the sign-in screen's "?": one text that explains the online
// account, fitted into a box under the logo, and the way back. The back key, the standard back
// button and a controller's back button all return to the screen below (the sign-in screen,
// which is made anew from the signed-in account). The page uses none of the template's title,
// guides or panels: it lays out its own box on edges of its own.
#pragma once
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/ZelPtr.h"

class Q7_AccountHelpScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_AccountHelpScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AccountHelpScreen";
  static constexpr const char* kHelpKey = "FEText.MainNewSignIn";
  // Window names.
  static constexpr const char* kBackingBoxName = "Backing Box";
  static constexpr const char* kLogoName = "LogoMesh";
  static constexpr const char* kTextName = "SearchPanelTitle";
  static constexpr const char* kBackName = "BackButton";
  static constexpr int32_t kLogoGraphic = 234;  // kGraphicID_GameLogoNoIn
  // The controller button that presses "BackButton".
  static constexpr int32_t kBackPadButton = 2;

  Q7_AccountHelpScreen();
  ~Q7_AccountHelpScreen() override;

  // Pushes the entry "Q7_AccountHelpScreen" and shows it at once; nothing without a front end.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  // The plain screen's set-up (not the template's), the back callback, the box, the logo and
  // the text, then the navigation.
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  // The base's, then "BackButton" selected and pressed by the controller's back button.
  void SetupNavigation() override;

  BaseWindow* GetText() const { return m_Text.Get(); }

 private:
  // The box's four edges and the box.
  void BuildBackground();
  // The padding, the inner and the logo's edges, the logo and the text.
  void BuildContent();

  ZelPtr<BaseWindow> m_BackingBox;
  ZelPtr<BaseWindow> m_Logo;
  ZelPtr<BaseWindow> m_Text;
  // The layout's edges, held while the page lives.
  std::vector<EdgeId> m_Edges;
};
