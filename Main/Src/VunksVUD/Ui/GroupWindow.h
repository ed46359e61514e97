// The containers of the legacy menu toolkit. GroupWindow groups child windows under one name and
// position; a confirm press that reaches it also fires its own callback. WindowBox is a group
// drawn on a background box (a style-1 MenuBox) that hangs from a locator node following the
// window, itself hung at the node "MenuLocator" of a "MenuWipes" instance under the parent's
// node; the children's nodes hang under the locator. FlagsBox is a box holding the "Flags" sprite
// set and a cursor over five cells.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindow.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class MenuBox;
class XSpriteSetInstance;

class GroupWindow : public BaseWindow {
  ZEL_DECLARE_CLASS(GroupWindow, XEntityClass)

 public:
  GroupWindow();
  ~GroupWindow() override;

  // A group under parent (required), placed at position.
  static ZelPtr<GroupWindow> Create(const char* name, const XVector3& position, BaseWindow* parent);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override { BaseWindow::Initialize(); }
  void CleanUp() override { BaseWindow::CleanUp(); }
  // The window's dispatch (its own callback when the cursor is over it, else the children
  // holding the cursor); after a child's press, the group's callback as well. It fires once.
  void OnCross() override;
};

class WindowBox : public GroupWindow {
  ZEL_DECLARE_CLASS(WindowBox, XEntityClass)

 public:
  static constexpr int32_t kBoxStyle = 1;
  static constexpr uint8_t kLocatorSceneBin = 26;

  WindowBox();
  ~WindowBox() override;

  // A box of size at position; the title and the two further colours are stored (the box
  // draws none of them). Added to parent when there is one.
  static ZelPtr<WindowBox> Create(const char* name, const XVector3& position, const char* title,
                                  const XVector2f& size, uint32_t colour, float titleSize, uint32_t secondColour,
                                  uint32_t borderColour, BaseWindow* parent);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Re-places the locator when the window moved; sizes, colours and shows the background box.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override;
  void Show() override { BaseWindow::Show(); }
  IXResourceInstance* pResource() override;

  // Low byte red; applied at the next graphic update.
  void SetColour(uint32_t rgba) { m_Colour = rgba; }
  // The second and border colours and the border switch are kept, not drawn.
  void SetSecondColour(uint32_t rgba) { m_SecondColour = rgba; }
  void SetBorderColour(uint32_t rgba) { m_BorderColour = rgba; }
  void SetBorder(bool on) { m_Border = on; }
  void SetBackgroundShown(bool shown) { m_BackgroundShown = shown; }
  void SetLayerOffset(int32_t offset) { m_LayerOffset = offset; }
  void SetTitle(const char* title) { m_Title = title ? title : ""; }
  void SetTitleSize(float size) { m_TitleSize = size; }
  void SetStyleNumber(int32_t style) { m_StyleNumber = style; }

  uint32_t GetColour() const { return m_Colour; }
  uint32_t GetSecondColour() const { return m_SecondColour; }
  uint32_t GetBorderColour() const { return m_BorderColour; }
  bool IsBorderOn() const { return m_Border; }
  const XString& GetTitle() const { return m_Title; }
  float GetTitleSize() const { return m_TitleSize; }
  int32_t GetStyleNumber() const { return m_StyleNumber; }
  bool IsBackgroundShown() const { return m_BackgroundShown; }
  IXResourceInstance* GetLocator() const { return m_Locator.Get(); }
  IXResourceInstance* GetWipeNode() const { return m_Wipe.Get(); }
  MenuBox* GetBackgroundBox() const { return m_Box.Get(); }
  // How many times the locator was placed since the box was made.
  uint32_t GetLocatorMoveCount() const { return m_LocatorMoves; }

 protected:
  void PlaceLocator();

  XVector3 m_LastPosition{-20.44f, -99.056396f, 22.0f};
  uint32_t m_Colour = 0xFFFFFFFF;
  uint32_t m_SecondColour = 0xFFFFFFFF;
  uint32_t m_BorderColour = 0xFFFFFFFF;
  bool m_Border = true;
  float m_TitleSize = 0;
  XString m_Title{"WindowBoxCtor"};
  int32_t m_LayerOffset = 0;
  bool m_BackgroundShown = true;
  int32_t m_StyleNumber = -1;
  ZelPtr<IXResourceInstance> m_Locator;
  ZelPtr<MenuBox> m_Box;
  ZelPtr<IXResourceInstance> m_Wipe;
  uint32_t m_LocatorMoves = 0;
};

class FlagsBox : public WindowBox {
  ZEL_DECLARE_CLASS(FlagsBox, XEntityClass)

 public:
  static constexpr uint32_t kFlagCount = 15, kFrameCount = 6, kCellCount = 5;
  static constexpr float kCellWidth = 74.0f, kCellHeight = 37.0f;

  FlagsBox();
  ~FlagsBox() override;

  static ZelPtr<FlagsBox> Create(const char* name, const XVector3& position, const char* title, uint32_t colour,
                                 uint32_t secondColour, BaseWindow* parent);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override;
  bool HasCursorOver() override { return m_HasFocus && IsVisible(); }
  bool IsActive() override { return m_HasFocus && IsVisible(); }
  // The window's dispatch alone.
  void OnCross() override { BaseWindow::OnCross(); }
  BaseWindow* pCurrentCursor() override { return nullptr; }
  void CursorDown();
  void CursorLeft();
  void CursorRight();

  uint32_t GetColumns() const;
  uint32_t GetRows() const;
  uint32_t GetCursor() const { return m_Cursor; }
  void SetHasFocus(bool on) { m_HasFocus = on; }
  XSpriteSetInstance* GetFlags() const { return m_Flags.Get(); }

 private:
  ZelPtr<XSpriteSetInstance> m_Flags;
  bool m_HasFocus = false;
  uint32_t m_Cursor = 0;
};
