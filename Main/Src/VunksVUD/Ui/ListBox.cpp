/*
 * Builds a window box with a scrolled menu inside and keeps the two in step. The create functions
 * configure the box and add it to its parent; Initialize makes the menu, and until then the menu
 * pointer is null and the other methods pass over it. Each logic update reads the menu's
 * measurements, resizes the box and hands the resulting width and name back to the menu.
 */
#include "VunksVUD/Ui/ListBox.h"

#include <cfloat>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/UiClasses.h"

ZEL_CLASS_RECORD(ListBox, "ListBox", CLSID_ListBox, &g_VunksVUDUnit, 0);
XEntityClass ListBox::s_Class(&s_ListBox_Record, WindowBox::StaticClass(), &ZelFactory<ListBox>);

namespace {
constexpr const char* kMenuSuffix = ".Menu";
constexpr const char* kDescriptionTitle = "DEFUNCT";
}  // namespace

ListBox::ListBox() = default;

ListBox::~ListBox() = default;

ZelPtr<ListBox> ListBox::Create(const char* name, const XVector3& position, const char* title, const XVector2f& size,
                                uint32_t colour, uint32_t secondColour, uint32_t borderColour,
                                uint32_t menuJustification, bool fixedHeight, BaseWindow* parent,
                                int32_t styleNumber) {
  if (!parent) return {};
  ZelPtr<ListBox> box = CreateByClassId<ListBox>(CLSID_ListBox);
  if (!box) return {};
  box->SetName(name);
  box->SetPosition(position.x, position.y, position.z);
  box->SetTitleSize(1.0f);
  box->SetColour(colour);
  box->SetSecondColour(secondColour);
  box->SetBorderColour(borderColour);
  box->SetSize(size.x, size.y);
  box->SetTitle(title);
  box->m_MenuJustification = menuJustification;
  box->m_FixedHeight = fixedHeight;
  box->SetStyleNumber(styleNumber);
  parent->AddChild(box.Get());
  return box;
}

ZelPtr<ListBox> ListBox::CreateFromDescription(ScreenControlStruct_ListBox& desc) {
  // The description's own parent wins; the requested one is the fallback.
  BaseWindow* parent = desc.parent ? desc.parent : desc.requestedParent;
  if (!parent || !desc.IsOfType(kControl_ListBox)) return {};
  ZelPtr<ListBox> box = CreateByClassId<ListBox>(CLSID_ListBox);
  if (!box) return {};
  box->Setup(desc);
  parent->AddChild(box.Get());
  return box;
}

void ListBox::Setup(const BaseScreenControlStruct& desc) {
  WindowBox::Setup(desc);
  SetTitleSize(1.0f);
  // The type test must come before the cast below. Any other description gets only the default
  // title and leaves the menu fields as they were.
  if (!desc.IsOfType(kControl_ListBox)) return SetTitle(kDescriptionTitle);
  const auto& own = static_cast<const ScreenControlStruct_ListBox&>(desc);
  SetTitle(own.title ? own.title : kDescriptionTitle);
  m_MenuJustification = own.menuJustification;
  m_FixedHeight = own.fixedHeight != 0;
  SetStyleNumber(own.styleNumber);
}

void ListBox::Initialize() {
  WindowBox::Initialize();
  XString name = m_Name;
  name.Append(kMenuSuffix);
  ZelPtr<ScrolledMenu> menu =
      ScrolledMenu::Create(name.c_str(), {0, 0, 0}, m_MenuJustification, this, GetSize().y + 20.0f);
  m_Menu = menu.Get();
}

void ListBox::CleanUp() {
  // Cleared before the base clean-up, so that no method can reach the menu through a stale
  // pointer.
  m_Menu = nullptr;
  WindowBox::CleanUp();
}

void ListBox::SetMenuJustification(uint32_t justification) {
  m_MenuJustification = justification;
  if (m_Menu) m_Menu->SetJustification(justification);
}

BaseWindow* ListBox::GetFocusableChild() { return m_Menu ? m_Menu->GetCurrentItem() : nullptr; }

uint32_t ListBox::LogicUpdate(uint32_t timeMs) {
  WindowBox::LogicUpdate(timeMs);
  if (!m_Menu) return 20;
  float w = GetSize().x, h = GetSize().y;
  if (m_FixedHeight) {
    // With a height of 200 and a margin of 3 the rows get 194; in the other branch, content of 100
    // makes the box 106 high.
    m_Menu->SetVisibleHeight(h - 2 * m_MarginY);
  } else {
    // Every row from the first shown on counts while the content is measured.
    m_Menu->SetVisibleHeight(FLT_MAX);
    const float content = m_Menu->GetContentHeight();
    h = content + 2 * m_MarginY;
    m_Menu->SetVisibleHeight(content);
  }
  const float widest = m_Menu->GetMaxItemWidth() + 2 * m_MarginX;
  // The width starts from the current size and is written back, so it grows with the widest row
  // but does not shrink again: a widest row of 150 turns a box of 120 into 154.
  if (widest > w) w = widest;
  SetSize(w, h);
  m_Menu->SetWidth(w);
  // The menu's name follows a later renaming of the box; a box still called kUnnamed leaves it
  // alone.
  if (!(m_Name == kUnnamed)) {
    XString name = m_Name;
    name.Append(kMenuSuffix);
    m_Menu->SetName(name.c_str());
  }
  return 20;
}

uint32_t ListBox::GraphicUpdate(uint32_t timeMs) {
  WindowBox::GraphicUpdate(timeMs);
  // The order of the tests matters: the change is taken only when there is a menu to receive it
  // and a text size edge.
  if (m_Menu && m_Anchor.GetTextSizeEdge() >= 0 && m_Anchor.TakeAnyChange()) m_Menu->SetTextSize(GetTextSize());
  return 0;
}
