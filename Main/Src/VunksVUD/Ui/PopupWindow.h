// The legacy toolkit's modal message: a window of the front-end window tree that shows a boxed
// message (a PopUp entity) and, when made with an answer callback, answers it when the player
// touches anywhere on the screen. While open it is its screen's pop-up window, so presses reach
// only it. It answers once: the first press disables it, and a closed pop-up closes no more.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class BaseScreen;
class PopUp;
class PopupWindow;

// What a pop-up's press queues: the first press of an open pop-up takes its answer (the pop-up
// disables its zone and buttons at once) and queues this callback, which holds the pop-up until
// the answer (inner) has run; every later press queues nothing.
class PopupAnswerCallback : public FrontEndCallback {
 public:
  PopupAnswerCallback(PopupWindow* window, FrontEndCallback* answer) : m_Window(window), m_Answer(answer) {}
  ~PopupAnswerCallback() override;
  static ZelPtr<FrontEndCallback> Make(PopupWindow* window, const ZelPtr<FrontEndCallback>& answer);

  void Queue(const char* sender, int32_t id) override;
  void execute() override;
  bool IsReceiver(const void* object) const override;
  // The pop-up is going: later presses find nothing to answer.
  void Detach() { m_Window = nullptr; }

  FrontEndCallback* GetAnswer() const { return m_Answer.Get(); }

 private:
  PopupWindow* m_Window;  // not counted, but for the hold below
  ZelPtr<PopupWindow> m_Held;
  ZelPtr<FrontEndCallback> m_Answer;
};

class PopupWindow : public BaseWindow {
  ZEL_DECLARE_CLASS(PopupWindow, XEntityClass)

 public:
  static constexpr float kDefaultTextSize = 13.0f;
  static constexpr float kAreaHeight = 220.0f;
  static constexpr float kTopReserveScale = 1.3f;

  PopupWindow();
  ~PopupWindow() override;

  // A pop-up on the screen's root window at (0, 0, 0), made the screen's pop-up; with an answer
  // callback a touch anywhere answers it. Null without a screen or root window.
  static ZelPtr<PopupWindow> Create(const char* name, const char* text, BaseScreen* screen,
                                    const ZelPtr<FrontEndCallback>& answer, bool closeOnAnswer);
  // A pop-up under parent, without callback or screen.
  static ZelPtr<PopupWindow> CreateAt(const char* name, const XVector3& position, const char* text,
                                      BaseWindow* parent);
  // Closes the window of that name under the screen's root window (nothing when none bears it),
  // and forgets it as the screen's pop-up when it was that.
  static void CloseByName(const char* name, BaseScreen* screen);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override;
  // Hides the message, releases it, forgets the screen's reference and leaves the window tree.
  // Closing a closed pop-up does nothing.
  void Close() override;
  // Shown again, a pop-up can be answered again.
  void Show() override;
  // The message box's node, under which the buttons hang.
  IXResourceInstance* pResource() override;
  bool IsParentAPopUp() override { return true; }
  // The answer: queues the main callback, then closes (or, without a return window, hides).
  // Nothing without an answer callback, or once hidden or closed.
  void RunCallback() override;

  // A fresh message of the default sizes shows text; the window's own text is kept.
  void ReplaceText(const char* text);
  XVector3 GetLinePosition(uint32_t index) const;
  uint32_t GetLineCount() const;

  // Takes the answer of a press: false when the pop-up has answered, is hidden or is closed;
  // otherwise it disables itself (zone and buttons) and answers nothing more until shown again.
  bool TakeAnswer();
  bool HasAnswered() const { return m_Answered; }
  bool IsClosed() const { return m_Closed; }

  PopUp* GetMessage() const { return m_Message.Get(); }
  BaseWindow* GetReturnWindow() const { return m_ReturnWindow; }
  BaseScreen* GetOwnerScreen() const { return m_OwnerScreen; }
  bool GetCloseOnAnswer() const { return m_CloseOnAnswer; }
  bool HasAnswerCallback() const { return m_HasAnswerCallback; }
  float GetBottomReserve() const { return m_BottomReserve; }
  float GetTopReserve() const { return m_TopReserve; }
  float GetTextSize() const { return m_TextSize; }
  uint8_t GetEntityFlag() const { return m_EntityFlag; }
  const XString& GetText() const { return m_Text; }

 protected:
  // The owner screen's pop-up becomes this window.
  void RegisterWith(BaseScreen* screen);
  void ForgetScreenReference();
  // Zone 0 answers while the pop-up is open, shown and not answered.
  void UpdateAnswerZone();
  // The answer callback made for a press (kept so that the pop-up can detach it when it goes).
  ZelPtr<FrontEndCallback> MakeAnswer(const ZelPtr<FrontEndCallback>& answer);
  ZelPtr<PopUp> MakeMessage(const char* text, uint8_t flag, float textSize, float bottomReserve, float topReserve);

  ZelPtr<PopUp> m_Message;
  uint8_t m_EntityFlag = 0;
  XString m_Text;
  BaseWindow* m_ReturnWindow = nullptr;  // not counted
  BaseScreen* m_OwnerScreen = nullptr;   // not counted
  bool m_CloseOnAnswer = true;
  bool m_HasAnswerCallback = false;
  float m_BottomReserve = 0;
  float m_TopReserve = 0;
  float m_TextSize = kDefaultTextSize;
  bool m_Answered = false;
  bool m_Closed = false;
  std::vector<ZelPtr<PopupAnswerCallback>> m_Answers;
};
