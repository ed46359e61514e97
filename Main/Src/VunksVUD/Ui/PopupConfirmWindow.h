// The legacy prompts: a boxed message with one to three answer buttons (legacy static texts)
// under it, or a title, an optional picture and an exit button. A button's answer closes the
// pop-up first and then runs the caller's callback; the pop-up answers once. While open, the
// screen's touches reach its message, so a long message can be dragged.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/PopupWindow.h"
#include "XBase/ZelPtr.h"

class StaticText;
class XSpriteSetInstance;

class PopupConfirmWindow : public PopupWindow {
  ZEL_DECLARE_CLASS(PopupConfirmWindow, XEntityClass)

 public:
  enum Kind : uint32_t {
    kYesNo = 0,       // "Yes" and "No" side by side
    kOkCancel = 1,    // "Ok" and "Cancel" side by side
    kTwoChoice = 2,   // two caller-given texts, stacked
    kThreeChoice = 3, // three caller-given texts, stacked
    kNotice = 4,      // a title and an exit button
    kPicture = 5,     // a title, a picture and an exit button
  };
  // What the kind-5 prompt hands its message: a blank, three line breaks of the text markup, a
  // blank, so that the picture has room.
  static constexpr const char* kPictureText = " \\n\\n\\n ";
  static constexpr float kPictureWidth = 154.0f, kPictureHeight = 72.0f;
  static constexpr float kTitleMaxWidth = 350.0f;
  // The wrappers' sizes.
  static constexpr float kPromptTextSize = 20.0f, kPromptButtonSize = 25.0f;
  static constexpr float kNoticeButtonSize = 30.0f, kNoticeTopReserve = 30.0f;

  PopupConfirmWindow();
  ~PopupConfirmWindow() override;

  // A prompt of kind under parent at position (relative to it). A button size of 0 is the text
  // size. Kinds above 5 have no buttons. The keys name the buttons' (and the title's) texts
  // where the kind does not fix them.
  static ZelPtr<PopupConfirmWindow> Create(const char* name, const XVector3& position, const char* message,
                                           uint32_t kind, BaseWindow* parent, float textSize, float buttonSize,
                                           float topReserve, const char* firstKey, const char* secondKey,
                                           const char* thirdKey, uint8_t entityFlag);

  // The wrappers: each on the screen's root window with text size 20, made the screen's pop-up.
  // A button with a callback closes the pop-up, then runs it; one without only closes it.
  static ZelPtr<PopupConfirmWindow> CreatePrompt(const char* name, const char* message, uint32_t kind,
                                                 BaseScreen* screen, const ZelPtr<FrontEndCallback>& first,
                                                 const ZelPtr<FrontEndCallback>& second, bool closeOnAnswer);
  static ZelPtr<PopupConfirmWindow> CreateTwoChoice(const char* name, const char* message, const char* firstKey,
                                                    const char* secondKey, BaseScreen* screen,
                                                    const ZelPtr<FrontEndCallback>& first,
                                                    const ZelPtr<FrontEndCallback>& second, bool closeOnAnswer);
  static ZelPtr<PopupConfirmWindow> CreateThreeChoice(const char* name, const char* message, const char* firstKey,
                                                      const char* secondKey, const char* thirdKey,
                                                      BaseScreen* screen, const ZelPtr<FrontEndCallback>& first,
                                                      const ZelPtr<FrontEndCallback>& second,
                                                      const ZelPtr<FrontEndCallback>& third, bool closeOnAnswer);
  static ZelPtr<PopupConfirmWindow> CreateNotice(const char* name, const char* titleKey, const char* message,
                                                 uint8_t entityFlag, BaseScreen* screen,
                                                 const ZelPtr<FrontEndCallback>& exit);
  static ZelPtr<PopupConfirmWindow> CreatePicture(const char* name, const char* titleKey, const char* pictureName,
                                                  uint8_t entityFlag, BaseScreen* screen,
                                                  const ZelPtr<FrontEndCallback>& exit);

  // The window's update, then the screen's touch handed to the message.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override { return PopupWindow::GraphicUpdate(timeMs); }
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override { PopupWindow::Initialize(); }
  void CleanUp() override;
  void Close() override { PopupWindow::Close(); }

  // The text keys the prompts look up themselves.
  static void CollectTextKeys(std::vector<std::string>& keys);

  uint32_t GetKind() const { return m_Kind; }
  // The buttons: 0 first (the title of kinds 4 and 5), 1 second (their exit button), 2 third.
  StaticText* GetButton(uint32_t index) const;
  XSpriteSetInstance* GetPicture() const { return m_Picture.Get(); }

 private:
  // The wrappers' common part: the prompt on the screen's root window, registered, its
  // buttons' callbacks set, shown.
  static ZelPtr<PopupConfirmWindow> Wrap(const char* name, const XVector3& position, const char* message,
                                         uint32_t kind, BaseScreen* screen, float buttonSize, float topReserve,
                                         const char* firstKey, const char* secondKey, const char* thirdKey,
                                         uint8_t entityFlag, const ZelPtr<FrontEndCallback>* callbacks,
                                         uint32_t callbackCount, bool closeOnAnswer);
  StaticText* AddButton(uint32_t index, const char* name, const char* key, const XVector3& position,
                        uint32_t justification, float size, const float* maxWidth);
  // The buttons (and title) of kind under the message, a the text size, c the button size.
  void LayOutButtonsFor(uint32_t kind, float a, float c, const char* firstKey, const char* secondKey,
                        const char* thirdKey);
  void MakePicture(const std::string& name);

  uint32_t m_Kind = 0;
  ZelPtr<StaticText> m_Buttons[3];
  ZelPtr<XSpriteSetInstance> m_Picture;
};
