// The framed menu of the legacy screens: a window box holding one scrolled menu (named after the
// box with ".Menu") that it sizes every logic update, keeping its own height with a fixed height
// and following the menu's rows otherwise, and never narrower than the widest row.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/GroupWindow.h"

class ScreenControlStruct_ListBox;
class ScrolledMenu;

class ListBox : public WindowBox {
  ZEL_DECLARE_CLASS(ListBox, XEntityClass)

 public:
  // Room left and right of the widest row, and above and below the rows.
  static constexpr float kMarginX = 2.0f, kMarginY = 3.0f;
  static constexpr const char* kUnnamed = "NOT_SET";

  ListBox();
  ~ListBox() override;

  // A box under parent (required); the second and border colours are stored, not drawn.
  static ZelPtr<ListBox> Create(const char* name, const XVector3& position, const char* title, const XVector2f& size,
                                uint32_t colour, uint32_t secondColour, uint32_t borderColour,
                                uint32_t menuJustification, bool fixedHeight, BaseWindow* parent,
                                int32_t styleNumber);
  // A box from its description, under the description's parent (required).
  static ZelPtr<ListBox> CreateFromDescription(ScreenControlStruct_ListBox& desc);

  // The window part of the description, then the box's own fields.
  void Setup(const BaseScreenControlStruct& desc) override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // The box's menu, made as a child.
  void Initialize() override;
  void CleanUp() override;
  // The menu's current row.
  BaseWindow* GetFocusableChild() override;

  ScrolledMenu* GetMenu() const { return m_Menu; }
  bool HasFixedHeight() const { return m_FixedHeight; }
  uint32_t GetMenuJustification() const { return m_MenuJustification; }
  // The justification of the menu's rows (those added from now on).
  void SetMenuJustification(uint32_t justification);
  // A box of fixed height keeps its own height and shows the rows that fit; otherwise it
  // follows its rows.
  void SetFixedHeight(bool on) { m_FixedHeight = on; }

 private:
  uint32_t m_MenuJustification = 0;
  bool m_FixedHeight = false;
  float m_MarginX = kMarginX;
  float m_MarginY = kMarginY;
  ScrolledMenu* m_Menu = nullptr;  // a child window: the window tree holds it
};
