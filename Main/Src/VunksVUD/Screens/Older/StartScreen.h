// The older main menu: a framed list of Play, customisation and the online turn-based mode over
// the front-end backdrop, with the options cog, the gift button, the coin count and the
// developer's icon (the store page). Registered with its own stack entry; no live menu pushes it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"

class ListBox;

class StartScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(StartScreen, XEntityClass)

 public:
  // "FrontEnd/StartScreen.txt" in the parser's table.
  static constexpr int32_t kLayoutText = 177;
  static constexpr const char* kMenuName = "MainMenu";
  static constexpr float kMenuRaise = 33.0f;
  static constexpr int32_t kAdvertLocation = 3;
  static constexpr int32_t kGraphicID_Cog = 16, kGraphicID_Gift = 17;

  StartScreen();
  ~StartScreen() override;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void CleanUp() override;

  void OnPlay();
  void OnCustomisation();
  void OnPlayClashvales();
  void OnOptions();
  void OnGift();
  void OnMoreGames();

  ListBox* GetMenuBox() const { return m_MenuBox.Get(); }
  bool HasRequestedAdverts() const { return m_AdvertRequested; }

 private:
  void BuildMenu();
  void AddGraphic(const char* name, const char* top, const char* bottom, const char* left, const char* right,
                  uint32_t alignment, int32_t graphic, void (StartScreen::*press)());
  void AddCoinsLabel(uint32_t coins);

  ZelPtr<ListBox> m_MenuBox;
  bool m_AdvertRequested = false;
  EdgeFixedOffset m_MenuTop, m_MenuBottom;
  EdgeRelativeOffset m_ItemSize, m_PadSize, m_GiftEdge, m_GoldTextEdge;
  EdgeRelativeOffset m_CogRight, m_GiftLeft, m_GiftRight, m_IconLeft;
};
