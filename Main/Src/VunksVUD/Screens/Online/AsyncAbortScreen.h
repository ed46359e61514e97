// The pop-up that tells the player they were signed out of the web service during an
// asynchronous game, with one Exit button. The game stays paused while it exists; Exit only
// records the press, for the flow that opened it to read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/TextBlock.h"
#include "XBase/ZelPtr.h"

class BaseWindow;
class ListBox;

class AsyncAbortScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(AsyncAbortScreen, XEntityClass)

 public:
  static constexpr const char* kName = "AsyncAbortScreen";
  static constexpr const char* kBoxName = "AbortInfoBox";
  static constexpr const char* kMessageKey = "FEText.AsyncSignedOut";
  static constexpr const char* kExitKey = "Text.Exit";

  AsyncAbortScreen() = default;
  ~AsyncAbortScreen() override;

  // Appends the pop-up's entry and shows it at once.
  static void ScreenStackPush();
  // The open pop-up, null while none is.
  static AsyncAbortScreen* GetInstance() { return s_Open; }
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void OnExit() { m_ExitPressed = true; }
  bool IsExitPressed() const { return m_ExitPressed; }

  ListBox* GetInfoBox() const;
  BaseWindow* GetExitButton() const { return m_Exit.Get(); }
  const TextBlock& GetTextBlock() const { return m_Text; }

 private:
  void CreatePopup();

  ZelPtr<BaseWindow> m_Box, m_Info, m_Exit;
  TextBlock m_Text;
  bool m_ExitPressed = false;
  // Whether this pop-up holds its pause (taken once in Initialize, given back once).
  bool m_Paused = false;
  static inline AsyncAbortScreen* s_Open = nullptr;
};
