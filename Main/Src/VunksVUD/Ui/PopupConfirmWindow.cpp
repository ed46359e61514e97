/*
 * Builds a message box with up to three text buttons, or a titled notice or picture with an exit
 * button, and ties each button to an answer. The public creators differ only in kind, texts and
 * sizes, and all go through Wrap, which calls Create, hooks up the callbacks and shows the window.
 * Create stores the sizes, adds the window to its parent and only then lays out the buttons,
 * because their places come from the measured message. Text, buttons and picture share one render
 * layer above the box. CleanUp undoes the links between buttons, answers and window.
 */
#include "VunksVUD/Ui/PopupConfirmWindow.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/PopUp.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XLog.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(PopupConfirmWindow, "PopupConfirmWindow", CLSID_PopupConfirmWindow, &g_VunksVUDUnit, 0);
XEntityClass PopupConfirmWindow::s_Class(&s_PopupConfirmWindow_Record, PopupWindow::StaticClass(),
                                         &ZelFactory<PopupConfirmWindow>);

namespace {

// The buttons' texts that the kinds fix.
constexpr const char* kYesKey = "Prompt.Yes";
constexpr const char* kNoKey = "Prompt.No";
constexpr const char* kOkKey = "Prompt.Ok";
constexpr const char* kCancelKey = "Prompt.Cancel";
constexpr const char* kExitKey = "Text.Exit";

// Justification values handed to StaticText; the exit button is the one placed by its right side.
constexpr uint32_t kCentred = 0, kRightAligned = 8;

}  // namespace

PopupConfirmWindow::PopupConfirmWindow() = default;

// After CleanUp the picture is already gone and nothing happens here. This covers a window
// destroyed without it, whose sprite set would otherwise stay attached to its parent node.
PopupConfirmWindow::~PopupConfirmWindow() {
  if (m_Picture)
    if (IXResourceInstance* parent = m_Picture->GetParent()) parent->DetachChild(m_Picture.Get());
}

// Appends to the list and leaves earlier entries alone. Titles and choice texts come from the
// callers, so their keys are not among these.
void PopupConfirmWindow::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {kYesKey, kNoKey, kOkKey, kCancelKey, kExitKey});
}

// Null for an index of 3 or more, and for a slot the window's kind leaves empty.
StaticText* PopupConfirmWindow::GetButton(uint32_t index) const { return index < 3 ? m_Buttons[index].Get() : nullptr; }

// Fills one of the three slots, replacing what it held; index is not checked, so it must be below
// 3. A null maxWidth selects the full-width text, otherwise the text is limited to *maxWidth.
StaticText* PopupConfirmWindow::AddButton(uint32_t index, const char* name, const char* key, const XVector3& position,
                                          uint32_t justification, float size, const float* maxWidth) {
  // The same layer as the message's own text, one above its box: with message layer 2 the box
  // draws in 60 and the button in 61.
  const uint8_t layer = static_cast<uint8_t>((m_Message ? m_Message->GetLayer() : 0) + PopUp::kFirstLayer + 1);
  m_Buttons[index] = maxWidth ? StaticText::Create(name, key, position, true, justification, size, 0, *maxWidth, this,
                                                   layer, true)
                              : StaticText::CreateFullWidth(name, key, position, true, justification, size, 0, this,
                                                            layer, true);
  return m_Buttons[index].Get();
}

// Makes the window without callbacks and without showing it; Wrap does both. The result is empty
// when the class factory gives nothing.
ZelPtr<PopupConfirmWindow> PopupConfirmWindow::Create(const char* name, const XVector3& position, const char* message,
                                                      uint32_t kind, BaseWindow* parent, float textSize,
                                                      float buttonSize, float topReserve, const char* firstKey,
                                                      const char* secondKey, const char* thirdKey,
                                                      uint8_t entityFlag) {
  // A button size of 0 means the buttons take the text size.
  const float a = textSize, c = buttonSize == 0 ? textSize : buttonSize;
  std::string pictureName;
  // For a picture the message argument carries the sprite set's name. It is kept aside for
  // MakePicture and the fixed text takes its place in the box.
  if (kind == kPicture) {
    pictureName = message ? message : "";
    message = kPictureText;
  }
  ZelPtr<PopupConfirmWindow> window = CreateByClassId<PopupConfirmWindow>(CLSID_PopupConfirmWindow);
  if (!window) return {};
  window->SetPosition(position.x, position.y, position.z);
  window->m_Text = message ? message : "";
  window->SetName(name);
  window->SetFocusable(false);
  window->m_TopReserve = topReserve;
  window->m_TextSize = a;
  window->m_EntityFlag = entityFlag;
  window->m_Kind = kind;
  // Room below the text: one button row, or one row per stacked choice. With text size 20 and
  // button size 30, a notice reserves 54, a Yes/No prompt 56, two choices 86 and three choices
  // 116.
  switch (kind) {
    case kNotice:
    case kPicture: window->m_BottomReserve = 1.2f * a + c; break;
    case kThreeChoice: window->m_BottomReserve = 1.3f * a + 3 * c; break;
    case kTwoChoice: window->m_BottomReserve = 1.3f * a + 2 * c; break;
    default: window->m_BottomReserve = 1.3f * a + c; break;
  }
  // The text, sizes and reserves must be set by now, and the layout has to follow, since it reads
  // the message's box and line positions.
  if (parent) parent->AddChild(window.Get());
  window->LayOutButtonsFor(kind, a, c, firstKey, secondKey, thirdKey);
  if (!pictureName.empty()) window->MakePicture(pictureName);
  return window;
}

// Creates the buttons the kind needs and places them relative to the window. Buttons whose place
// depends on their own width are made at a provisional position, measured, then moved.
void PopupConfirmWindow::LayOutButtonsFor(uint32_t kind, float a, float c, const char* firstKey,
                                          const char* secondKey, const char* thirdKey) {
  // Distance from the last text line down to the button row: 55 for text size 20 and button size
  // 30.
  const float gap = 2 * a + 0.5f * c;
  const float boxWidth = m_Message ? m_Message->GetBoxWidth() : 0;
  const float textWidth = m_Message ? m_Message->GetTextWidth() : 0;
  const uint32_t lines = GetLineCount();
  const float firstY = GetLinePosition(0).y, lastY = GetLinePosition(lines ? lines - 1 : 0).y;
  // Empty slots are skipped, and the result is 0 until buttons exist, so it is called only after
  // they are made.
  const auto widest = [this](uint32_t count) {
    float w = 0;
    for (uint32_t i = 0; i < count; ++i)
      if (m_Buttons[i]) w = std::max(w, m_Buttons[i]->GetMeasuredWidth());
    return w;
  };
  switch (kind) {
    case kYesNo:
    case kOkCancel: {
      const bool yesNo = kind == kYesNo;
      const float y = lastY - gap;
      StaticText* first = AddButton(0, yesNo ? "Yes" : "Ok", yesNo ? kYesKey : kOkKey, {-0.3f * textWidth, y, 0},
                                    kCentred, c, nullptr);
      StaticText* second = AddButton(1, yesNo ? "No" : "Cancel", yesNo ? kNoKey : kCancelKey,
                                     {0.3f * textWidth, y, 0}, kCentred, c, nullptr);
      // Both buttons count as wide as the wider one plus 8. With widths 52 and 40, m is 60; in a
      // box 360 wide, Yes and No go to -70 and 70, which splits the free 240 into three gaps of
      // 80. OK and Cancel go further out, to -110 and 110.
      const float m = widest(2) + 8;
      const float x = yesNo ? 0.5f * m + (boxWidth - 2 * m) / 6 : m + (boxWidth - m) / 6;
      if (first) first->SetPosition(-x, y, 0);
      if (second) second->SetPosition(x, y, 0);
      break;
    }
    case kTwoChoice:
    case kThreeChoice: {
      const uint32_t count = kind == kTwoChoice ? 2 : 3;
      const char* names[3] = {"Ok", "Cancel", "Third"};
      const char* keys[3] = {firstKey, secondKey, thirdKey};
      // The choices are stacked downwards from the window's origin, one button size apart: 0, -30
      // and -60 for size 30. A missing key gives an empty text.
      for (uint32_t i = 0; i < count; ++i)
        AddButton(i, names[i], keys[i] ? keys[i] : "", {0, -static_cast<float>(i) * c, 0}, kCentred, c, nullptr);
      // A widest choice of 200 asks for a text width of at least 240. The message only notes the
      // change and lays itself out again at its next graphic update. The value replaces the
      // earlier minimum, and longer message lines still widen the box.
      if (m_Message) m_Message->SetMinWidth(1.2f * widest(count));
      break;
    }
    case kNotice:
    case kPicture: {
      const float maxWidth = kTitleMaxWidth;
      // The title takes slot 0 although it answers nothing, which is why Wrap starts these kinds'
      // callbacks at slot 1. With button size 30 it ends up 46 above the first text line.
      if (StaticText* title =
              AddButton(0, "Title", firstKey ? firstKey : "", {0, firstY - c + 10, 0}, kCentred, c, &maxWidth))
        title->SetPosition(0, firstY + 1.2f * c + 10, 0);
      // Drawn 5 smaller than the title and pulled in from the text's right side by a third of the
      // button size: with text width 340 and size 30 its x is 160, and its y is 45 below the last
      // line when the text size is 20.
      if (StaticText* exit =
              AddButton(1, "No", kExitKey, {0.5f * textWidth, lastY - gap, 0}, kRightAligned, c - 5, nullptr))
        exit->SetPosition(0.5f * textWidth - c / 3, lastY - gap + 10, 0);
      break;
    }
    default:
      break;  // no buttons
  }
}

// Failure is not fatal: when the name gives no sprite set, a warning is logged and the window
// stays up with its text and buttons.
void PopupConfirmWindow::MakePicture(const std::string& name) {
  const uint8_t layer = static_cast<uint8_t>((m_Message ? m_Message->GetLayer() : 0) + PopUp::kFirstLayer + 1);
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance(name.c_str(), &made, layer, 0) >= 0 && made) {
    // The type is checked before the cast. m_Picture takes its own reference, so the one that came
    // with the creation is released either way, and an instance of another type is dropped here.
    if (made->GetType() == kResourceTypeSpriteSet) m_Picture = static_cast<XSpriteSetInstance*>(made);
    made->Release();
  }
  if (!m_Picture) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "PopupConfirmWindow: %s: \"%s\" names no sprite set: no picture\n",
                m_Name.c_str(), name.c_str());
    return;
  }
  XSpriteSetInstance* picture = m_Picture.Get();
  picture->SetNumSprites(1);
  picture->SetNumFrames(1);
  // One frame covering the whole texture, in texture fractions.
  picture->EditFrameCoords()[0] = {0.0f, 0.0f};
  picture->EditFrameSizes()[0] = {1.0f, 1.0f};
  picture->EditEnables()[0] = 1;
  picture->EditFrameNumbers()[0] = 0;
  picture->EditRotations()[0] = 0;
  picture->EditPositions()[0] = {0, 0, 0};
  // Sprite sizes are half extents.
  picture->EditSizes()[0] = {kPictureWidth / 2, kPictureHeight / 2};
  picture->EditColors()[0] = {255, 255, 255, 255};
  // Attached to the window's own node, so the picture's zero position is relative to the window.
  if (IXResourceInstance* node = pResource()) node->AttachChild(picture);
}

// Every public creator ends here. The result is empty without a screen or root window, or when
// Create fails, and no callback is then attached.
ZelPtr<PopupConfirmWindow> PopupConfirmWindow::Wrap(const char* name, const XVector3& position, const char* message,
                                                    uint32_t kind, BaseScreen* screen, float buttonSize,
                                                    float topReserve, const char* firstKey, const char* secondKey,
                                                    const char* thirdKey, uint8_t entityFlag,
                                                    const ZelPtr<FrontEndCallback>* callbacks, uint32_t callbackCount,
                                                    bool closeOnAnswer) {
  RootWindow* root = screen ? screen->GetRootWindow() : nullptr;
  if (!root) return {};
  // Looked up before the new window joins the root, so the window to return to cannot be the
  // prompt itself or one of its buttons.
  BaseWindow* cursor = root->FindCursorOverWindow();
  ZelPtr<PopupConfirmWindow> window = Create(name, position, message, kind, root, kPromptTextSize, buttonSize,
                                             topReserve, firstKey, secondKey, thirdKey, entityFlag);
  if (!window) return {};
  window->SetParentScreen(screen);
  window->RegisterWith(screen);
  const ZelPtr<FrontEndCallback> close =
      GenericCallback::ZeroParam<PopupWindow>::Make(&PopupWindow::Close, window.Get());
  // The exit callback of a notice or picture belongs to its exit button, the second.
  const uint32_t firstButton = kind == kNotice || kind == kPicture ? 1 : 0;
  // Callbacks go to consecutive slots and those past the third are ignored. A button beyond
  // callbackCount gets no answer at all, not even the plain close, so the count should cover each
  // button that must respond.
  for (uint32_t i = 0; i < callbackCount && firstButton + i < 3; ++i) {
    StaticText* button = window->m_Buttons[firstButton + i].Get();
    if (!button) continue;
    // A null callback still gives a working button: it just closes the window. Otherwise the close
    // is paired with the caller's callback.
    const ZelPtr<FrontEndCallback> answer =
        callbacks[i] ? GenericCallback::TwinCallback::Make(close, callbacks[i]) : close;
    button->SetCallback(window->MakeAnswer(answer));
  }
  window->m_ReturnWindow = cursor;
  window->Show();
  window->m_CloseOnAnswer = closeOnAnswer;
  return window;
}

// Passes no button keys, so it suits the Yes/No and OK/Cancel kinds, whose texts are fixed; the
// choice kinds would show empty buttons.
ZelPtr<PopupConfirmWindow> PopupConfirmWindow::CreatePrompt(const char* name, const char* message, uint32_t kind,
                                                            BaseScreen* screen, const ZelPtr<FrontEndCallback>& first,
                                                            const ZelPtr<FrontEndCallback>& second,
                                                            bool closeOnAnswer) {
  const ZelPtr<FrontEndCallback> callbacks[2] = {first, second};
  return Wrap(name, {0, 0, 0}, message, kind, screen, kPromptButtonSize, 0, nullptr, nullptr, nullptr, 0, callbacks,
              2, closeOnAnswer);
}

ZelPtr<PopupConfirmWindow> PopupConfirmWindow::CreateTwoChoice(const char* name, const char* message,
                                                               const char* firstKey, const char* secondKey,
                                                               BaseScreen* screen,
                                                               const ZelPtr<FrontEndCallback>& first,
                                                               const ZelPtr<FrontEndCallback>& second,
                                                               bool closeOnAnswer) {
  const ZelPtr<FrontEndCallback> callbacks[2] = {first, second};
  return Wrap(name, {0, 0, 0}, message, kTwoChoice, screen, kPromptButtonSize, 0, firstKey, secondKey, nullptr, 0,
              callbacks, 2, closeOnAnswer);
}

// The callbacks are gathered in button order, and the count given to Wrap must match the array's
// length.
ZelPtr<PopupConfirmWindow> PopupConfirmWindow::CreateThreeChoice(
    const char* name, const char* message, const char* firstKey, const char* secondKey, const char* thirdKey,
    BaseScreen* screen, const ZelPtr<FrontEndCallback>& first, const ZelPtr<FrontEndCallback>& second,
    const ZelPtr<FrontEndCallback>& third, bool closeOnAnswer) {
  const ZelPtr<FrontEndCallback> callbacks[3] = {first, second, third};
  return Wrap(name, {0, 0, 0}, message, kThreeChoice, screen, kPromptButtonSize, 0, firstKey, secondKey, thirdKey, 0,
              callbacks, 3, closeOnAnswer);
}

// The single callback goes to the exit button, and a null one leaves it closing the notice. The
// window sits 15 above the origin, and the top reserve keeps room for the title over the text.
ZelPtr<PopupConfirmWindow> PopupConfirmWindow::CreateNotice(const char* name, const char* titleKey,
                                                            const char* message, uint8_t entityFlag,
                                                            BaseScreen* screen,
                                                            const ZelPtr<FrontEndCallback>& exit) {
  return Wrap(name, {0, 15, 0}, message, kNotice, screen, kNoticeButtonSize, kNoticeTopReserve, titleKey, nullptr,
              nullptr, entityFlag, &exit, 1, true);
}

// The picture's name travels in Wrap's message argument, where Create picks it out by the kind.
ZelPtr<PopupConfirmWindow> PopupConfirmWindow::CreatePicture(const char* name, const char* titleKey,
                                                             const char* pictureName, uint8_t entityFlag,
                                                             BaseScreen* screen,
                                                             const ZelPtr<FrontEndCallback>& exit) {
  return Wrap(name, {0, 0, 0}, pictureName, kPicture, screen, kNoticeButtonSize, kNoticeTopReserve, titleKey, nullptr,
              nullptr, entityFlag, &exit, 1, true);
}

// The message box takes no input of its own, so the window passes the screen's touch to the text
// block. The touch state is passed on at each update, up as well as down, so the block also learns
// of the release.
uint32_t PopupConfirmWindow::LogicUpdate(uint32_t timeMs) {
  PopupWindow::LogicUpdate(timeMs);
  if (m_OwnerScreen && m_Message)
    m_Message->GetTextBlock().HandleTouch(m_OwnerScreen->IsTouchDown(), m_OwnerScreen->GetTouchX(),
                                          m_OwnerScreen->GetTouchY());
  return 20;
}

// The window holds its buttons and their answers are bound to the window, so this ring is broken
// here, before the base class cleans up.
void PopupConfirmWindow::CleanUp() {
  ForgetScreenReference();
  // The buttons let their answers go, so nothing is left holding the pop-up.
  for (ZelPtr<StaticText>& button : m_Buttons) {
    // Cleared explicitly because Reset gives up only this window's reference; a button held
    // elsewhere would keep its answer.
    if (button) button->SetCallback({});
    button.Reset();
  }
  // Taken off its parent node before the reference goes, since the node would otherwise keep
  // showing it.
  if (m_Picture) {
    if (IXResourceInstance* parent = m_Picture->GetParent()) parent->DetachChild(m_Picture.Get());
    m_Picture.Reset();
  }
  PopupWindow::CleanUp();
}
