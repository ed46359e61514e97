// The older credits: a framed box "Credits" holding a scrolling text block of the credits and
// this build's date and time, closed with the back key, which reports the whole seconds spent
// here (game clock, so a paused task tree stops the count). Registered with its own stack entry
// (FrontendMan::ShowCredits pushes it); no live menu opens it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/TextBlock.h"
#include "XBase/XString.h"

class BaseMenuItem;
class ListBox;

class CreditsScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(CreditsScreen, XEntityClass)

 public:
  static constexpr const char* kBoxName = "Credits";
  static constexpr const char* kCreditsKey = "FEXText.Credits";
  static constexpr float kBoxWidth = 390.0f, kBoxHeight = 190.0f;
  static constexpr float kWrapWidth = 385.0f;

  CreditsScreen();
  ~CreditsScreen() override;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);
  // "Mmm dd yyyy hh:mm:ss" of this build, then ":F".
  static XString MakeBuildLine();
  // The credits' text (its key when it has none) followed by the build line.
  static XString MakeText();

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void OnBack();

  ListBox* GetBox() const { return m_Box.Get(); }
  BaseMenuItem* GetSpacer() const { return m_Spacer; }
  const TextBlock& GetTextBlock() const { return m_Text; }
  uint32_t GetStartTime() const { return m_StartTime; }

 private:
  ZelPtr<ListBox> m_Box;
  BaseMenuItem* m_Spacer = nullptr;  // a row of the box's menu: the window tree holds it
  TextBlock m_Text;
  uint32_t m_StartTime = 0;
};
