/*
 * Builds a menu's rows and lays them out as a vertical stack. Every add operation creates a row
 * with the menu as its parent and passes it through Append, which records a plain pointer in
 * m_Items; that order is both the drawing order and the index order for the selection.
 * GraphicUpdate works out from m_FirstShown and m_VisibleHeight which rows get a place, and hides
 * the others. Focus is answered by GetCurrentItem, which starts at m_Selected and passes over
 * disabled rows. Since m_Items does not own the rows, code that removes a row takes it out of the
 * list before it leaves the window tree.
 */
#include "VunksVUD/Ui/ScrolledMenu.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/JoinGameMenuItem.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/YesNoMenuItem.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XResourceInstance.h"

// The record carries the class id that Create passes to CreateByClassId, and the class object
// below it refers to the record and to the factory, so the three must stay in step.
ZEL_CLASS_RECORD(ScrolledMenu, "ScrolledMenu", CLSID_ScrolledMenu, &g_VunksVUDUnit, 0);
XEntityClass ScrolledMenu::s_Class(&s_ScrolledMenu_Record, GroupWindow::StaticClass(), &ZelFactory<ScrolledMenu>);

namespace {
constexpr uint8_t kLocatorSceneBin = 28;
// The share of the row each side of an edit row gets by default.
constexpr float kEditFraction = 0.49f;
}  // namespace

// Four is a starting capacity, not a limit; the list grows when more rows are added.
ScrolledMenu::ScrolledMenu() { m_Items.reserve(4); }

ScrolledMenu::~ScrolledMenu() = default;

// Returns null without a parent or when the class id yields no object. The name, place, height and
// justification are set before AddChild, so the parent receives a menu that is already filled in.
ZelPtr<ScrolledMenu> ScrolledMenu::Create(const char* name, const XVector3& position, uint32_t justification,
                                          BaseWindow* parent, float visibleHeight) {
  if (!parent) return {};
  ZelPtr<ScrolledMenu> menu = CreateByClassId<ScrolledMenu>(CLSID_ScrolledMenu);
  if (!menu) return {};
  menu->SetPosition(position.x, position.y, position.z);
  menu->m_VisibleHeight = visibleHeight;
  menu->SetName(name);
  menu->m_Justification = justification;
  parent->AddChild(menu.Get());
  return menu;
}

// Makes the empty scene node that carries the menu's position and hangs it under the parent's
// node. If the node can't be made, m_Locator stays null, which the other methods check for.
void ScrolledMenu::Initialize() {
  GroupWindow::Initialize();
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance("NULL", &made, kLocatorSceneBin, 0) >= 0 && made) {
    // m_Locator takes its own reference first; only then is the one from the creation call given
    // back. The other way round the node could be gone before it is stored.
    m_Locator = made;
    made->Release();
  }
  if (m_Locator && m_Parent)
    if (IXResourceInstance* node = m_Parent->pResource()) node->AttachChild(m_Locator.Get());
}

// Undoes Initialize: the node leaves the scene, then the row pointers are dropped before the base
// class cleans up, so m_Items can't be left pointing at rows that have gone.
void ScrolledMenu::CleanUp() {
  if (m_Locator)
    if (IXResourceInstance* parent = m_Locator->GetParent()) parent->DetachChild(m_Locator.Get());
  m_Items.clear();
  GroupWindow::CleanUp();
}

// Null until Initialize has made the node. A menu placed inside this one attaches its own node
// here.
IXResourceInstance* ScrolledMenu::pResource() { return m_Locator.Get(); }

uint32_t ScrolledMenu::LogicUpdate(uint32_t timeMs) {
  GroupWindow::LogicUpdate(timeMs);
  // The window position reaches the scene node only here, so a SetPosition on the menu shows after
  // the next logic update.
  if (m_Locator) m_Locator->SetPosition(GetPosition(), false);
  return 20;
}

// Adds up text sizes from m_FirstShown on. A row counts when the rows before it have used less
// than the visible height minus 10. With a height of 100 and text sizes of 30, the sums before
// each row are 0, 30, 60 and 90; 90 is not below 90, so three rows count.
uint32_t ScrolledMenu::CountShownItems() {
  uint32_t n = 0;
  float used = 0;
  for (size_t i = m_FirstShown; i < m_Items.size(); ++i) {
    if (!(used < m_VisibleHeight - 10.0f)) break;
    used += m_Items[i]->GetTextSize();
    ++n;
  }
  return n;
}

// Places the rows by their centres, with y = 0 in the middle of the visible height. With a height
// of 100 and rows 20 high, y starts at 50, the first row sits at 40, the second at 20 and the
// third at 0.
uint32_t ScrolledMenu::GraphicUpdate(uint32_t timeMs) {
  GroupWindow::GraphicUpdate(timeMs);
  if (m_Items.empty()) return 0;
  const uint32_t n = CountShownItems();
  // All rows are hidden first, so that a row which no longer fits doesn't stay on screen from an
  // earlier frame; the loop below brings back those that count.
  for (BaseMenuItem* item : m_Items) item->SetShown(false);
  const bool visible = IsVisible();
  float y = m_VisibleHeight * 0.5f;
  for (uint32_t i = m_FirstShown; i < m_FirstShown + n; ++i) {
    BaseMenuItem* item = m_Items[i];
    y -= item->GetHeight() * 0.5f;
    // A counted row follows the menu's own visibility, so hiding the menu hides its rows as well.
    item->SetShown(visible);
    item->SetPosition(0, y, 0);
    // The half height is taken off once before and once after placing, so rows of different
    // heights touch without overlapping.
    y -= item->GetHeight() * 0.5f;
  }
  m_LastUpdateTime = timeMs;
  return 0;
}

// Uses the same count as GraphicUpdate, so the sum is the height of the stack as drawn: three rows
// of 20 give 60, whatever the visible height.
float ScrolledMenu::GetContentHeight() {
  const uint32_t n = CountShownItems();
  float height = 0;
  for (uint32_t i = m_FirstShown; i < m_FirstShown + n; ++i) height += m_Items[i]->GetHeight();
  return height;
}

// Null only for an empty menu. With three rows and index 2 selected, the rows are tried in the
// order 2, 0, 1. m_Selected itself is not changed, so a row that is enabled again becomes current
// again.
BaseWindow* ScrolledMenu::GetCurrentItem() {
  const size_t n = m_Items.size();
  if (n == 0) return nullptr;
  for (size_t i = 0; i < n; ++i) {
    // The remainder also brings an index past the end back into the list, which matters because
    // SetSelectedIndex stores its argument unchecked.
    BaseMenuItem* item = m_Items[(m_Selected + i) % n];
    if (!item->HasFlag(kFlagDisabled, true)) return item;
  }
  return m_Items[m_Selected % n];
}

BaseWindow* ScrolledMenu::GetFocusableChild() { return GetCurrentItem(); }

// The index is stored as given, even when it is past the last row; GetCurrentItem wraps it when it
// is used.
uint32_t ScrolledMenu::SetSelectedIndex(uint32_t index) {
  m_Selected = index;
  return NumChildren();
}

// Searches from the end and compares pointers. A window that is not a row of this menu leaves the
// selection as it was.
void ScrolledMenu::SelectItem(BaseWindow* item) {
  for (size_t i = m_Items.size(); i-- > 0;)
    if (m_Items[i] == item) {
      m_Selected = static_cast<uint32_t>(i);
      return;
    }
}

// A null name is treated as an empty one, and a name that matches no row changes nothing. After
// removing one of four rows the selected index is 2, the last of the three left; an emptied menu
// goes back to 0.
void ScrolledMenu::RemoveItem(const char* name) {
  // The name is copied because the caller may pass the row's own name, which could vanish with the
  // row while it is still needed below.
  const XString wanted(name ? name : "");
  auto it = std::find_if(m_Items.begin(), m_Items.end(), [&](BaseMenuItem* item) { return item->GetName() == wanted; });
  if (it == m_Items.end()) return;
  m_Items.erase(it);
  m_Selected = m_Items.empty() ? 0 : static_cast<uint32_t>(m_Items.size() - 1);
  RemoveChildByName(wanted.c_str());
}

// Works on a copy of the list and empties m_Items first, so the menu holds no pointer to a row
// while the rows are being removed one by one.
void ScrolledMenu::Clear() {
  const std::vector<BaseMenuItem*> items = m_Items;
  m_Items.clear();
  for (BaseMenuItem* item : items) {
    // Copied for the same reason as in RemoveItem: the string must outlive the row it came from.
    const XString name = item->GetName();
    RemoveChildByName(name.c_str());
  }
  m_Selected = 0;
  m_FirstShown = 0;
}

// The qualified call runs the EdgeCollectionEntity version directly, even for a row class that has
// its own.
void ScrolledMenu::SetTextSize(float size) {
  for (BaseMenuItem* item : m_Items) item->EdgeCollectionEntity::SetTextSize(size);
}

// A row with finger points on its main zone needs extra room of 0.3 text sizes: a width of 200 at
// text size 20 counts as 206. An empty menu returns kNoWidth, not 0.
float ScrolledMenu::GetMaxItemWidth() {
  float widest = kNoWidth;
  for (BaseMenuItem* item : m_Items) {
    float w = item->GetWidth();
    if (item->IsFingerPointsEnabled(kZoneMain)) w += 0.3f * item->GetTextSize();
    widest = std::max(widest, w);
  }
  return widest;
}

// ---- Rows ----------------------------------------------------------------------------------------

float ScrolledMenu::Scaled(float size) const { return m_ScaleToDisplay ? ScaleToDisplayY(size) : size; }

// The common end of every add operation. A row that could not be made is not listed and gives
// null. The list and the caller get plain pointers, so neither keeps the row alive; the caller
// must not use the pointer after the row is removed.
template <class T>
T* ScrolledMenu::Append(const ZelPtr<T>& item, const ZelPtr<FrontEndCallback>& callback, bool bind) {
  if (!item) return nullptr;
  if (bind) item->SetCallback(callback);
  m_Items.push_back(item.Get());
  return item.Get();
}

// Limits only the upper end: with 3 options a selection of 5 becomes 2, while a negative one stays
// as it is. With no options or a null pointer nothing is written.
void ScrolledMenu::LowerSelection(int32_t* selection, uint32_t count) {
  if (selection && count > 0 && *selection > static_cast<int32_t>(count) - 1) *selection = static_cast<int32_t>(count) - 1;
}

// A blank row is only a gap of the given height, so it is appended without a callback.
BaseMenuItem* ScrolledMenu::AddBlankItem(const char* name, float height) {
  return Append(BaseMenuItem::Create(name, Scaled(height), this), {}, false);
}

TextMenuItem* ScrolledMenu::AddTextItem(const char* name, const char* labelKey, const ZelPtr<FrontEndCallback>& callback,
                                        float textSize) {
  // A width of 0 is passed on, meaning that the caller gave none.
  return AddTextItemWithWidth(name, labelKey, callback, textSize, 0);
}

TextMenuItem* ScrolledMenu::AddTextItemWithWidth(const char* name, const char* labelKey,
                                                 const ZelPtr<FrontEndCallback>& callback, float textSize,
                                                 float width) {
  return Append(TextMenuItem::Create(name, labelKey, m_Justification, this, Scaled(textSize), width, 1.0f), callback,
                true);
}

MultiTextMenuItem* ScrolledMenu::AddMultiTextItem(const char* name, const MultiTextMenuItem::Column* columns,
                                                  uint32_t count, const ZelPtr<FrontEndCallback>& callback,
                                                  float width, float textSize) {
  return Append(MultiTextMenuItem::Create(name, columns, count, this, Scaled(textSize), width, 1.0f), callback, true);
}

EditMenuItem* ScrolledMenu::AddEditItem(const char* name, const char* labelKey, const char* valueKey,
                                        const ZelPtr<FrontEndCallback>& callback, float width, float textSize) {
  return AddEditItemWithFractions(name, labelKey, valueKey, callback, width, textSize, kEditFraction, kEditFraction);
}

EditMenuItem* ScrolledMenu::AddEditItemWithFractions(const char* name, const char* labelKey, const char* valueKey,
                                                     const ZelPtr<FrontEndCallback>& callback, float width,
                                                     float textSize, float labelFraction, float valueFraction) {
  return Append(EditMenuItem::Create(name, labelKey, valueKey, this, width, Scaled(textSize), labelFraction,
                                     valueFraction),
                callback, true);
}

// VolumeItem::Create takes no text size, so it is set afterwards, and the row has to be checked
// for null here before Append does so.
VolumeItem* ScrolledMenu::AddVolumeItem(const char* name, const char* labelKey, int32_t* value,
                                        const ZelPtr<FrontEndCallback>& callback, float width, float textSize) {
  ZelPtr<VolumeItem> item = VolumeItem::Create(name, labelKey, value, this, width);
  if (item) item->EdgeCollectionEntity::SetTextSize(Scaled(textSize));
  return Append(item, callback, true);
}

OptionMenuItem* ScrolledMenu::AddOptionItem(const char* name, const char* labelKey, const char* const* options,
                                            uint32_t count, int32_t* selection, float width, float textSize,
                                            float labelFraction, float valueFraction, float arrowFactor,
                                            const ZelPtr<FrontEndCallback>& callback, int32_t, bool extraArrowRoom) {
  LowerSelection(selection, count);
  return Append(OptionMenuItem::Create(name, labelKey, options, count, selection, width, Scaled(textSize),
                                       labelFraction, valueFraction, arrowFactor, this, extraArrowRoom),
                callback, true);
}

OptionMenuItem* ScrolledMenu::AddDisabledOptionItem(const char* name, const char* labelKey, const char* const* options,
                                                    uint32_t count, int32_t* selection, float width, float textSize,
                                                    float labelFraction, float valueFraction, float arrowFactor,
                                                    const ZelPtr<FrontEndCallback>& callback, int32_t,
                                                    bool extraArrowRoom) {
  LowerSelection(selection, count);
  return Append(OptionMenuItem::CreateDisabled(name, labelKey, options, count, selection, width, Scaled(textSize),
                                               labelFraction, valueFraction, arrowFactor, this, extraArrowRoom),
                callback, true);
}

// Only the text size is scaled; width and rightMargin are used as given. Take width 400, scaled
// size 20, a label measuring 5 at unit size, limits 0.2 and 0.5 and a margin of 10. The label
// needs 5 * 20 + 20 = 120, a share of 0.3. The value gets 1 - (0.025 + 0.3) = 0.675, or 0.625 with
// a callback, which takes one more text size.
OptionMenuItem* ScrolledMenu::AddFittedOptionItem(const char* name, const char* labelKey, const char* const* options,
                                                  uint32_t count, int32_t* selection, float width, float textSize,
                                                  float minLabelFraction, float maxLabelFraction, float rightMargin,
                                                  float arrowFactor, const ZelPtr<FrontEndCallback>& callback) {
  LowerSelection(selection, count);
  const float s = Scaled(textSize);
  float labelFraction = minLabelFraction, valueFraction = 1.0f - minLabelFraction;
  // A row without a width has nothing to share out.
  if (width > 0) {
    // The looked-up text is measured, not the key, so the label's share depends on the current
    // wording.
    const XString label = TextMenuItem::LookUpText(labelKey);
    const float lw = LimitedSizeText::MeasureWidth(label.c_str());
    // The extra s leaves one text size of space after the label. The upper limit is applied last,
    // so it wins if the two limits cross.
    labelFraction = std::min(std::max((lw * s + s) / width, minLabelFraction), maxLabelFraction);
    valueFraction = 1.0f - (rightMargin / width + labelFraction);
    if (callback) valueFraction -= s / width;
  }
  return Append(OptionMenuItem::Create(name, labelKey, options, count, selection, width, s, labelFraction,
                                       valueFraction, arrowFactor, this, false),
                callback, true);
}

// The callback goes in through Create, and Append is told not to bind, since binding there would
// put it on zone 0 too.
RemoveTeamMenuItem* ScrolledMenu::AddRemoveTeamItem(const char* name, const char* labelKey, const char* valueKey,
                                                    const ZelPtr<FrontEndCallback>& callback, bool wholeWidth,
                                                    float width, float textSize, float labelFraction,
                                                    float valueFraction, int32_t tag) {
  return Append(RemoveTeamMenuItem::Create(name, labelKey, valueKey, this, callback, width, Scaled(textSize),
                                           labelFraction, valueFraction, wholeWidth, tag),
                {}, false);
}

YesNoMenuItem* ScrolledMenu::AddYesNoItem(const char* name, const char* labelKey,
                                          const ZelPtr<FrontEndCallback>& callback, bool flag, float width,
                                          float textSize) {
  return Append(YesNoMenuItem::Create(name, labelKey, this, callback, flag, width, Scaled(textSize)), {}, false);
}

// Unlike LowerSelection this also raises negative selections: with 3 options -1 becomes 0 and 7
// becomes 2. No options is a case of its own because std::clamp requires its lower bound not to
// exceed the upper, which would be -1.
JoinGameMenuItem* ScrolledMenu::AddJoinGameItem(const char* name, const char* labelKey, const char* const* options,
                                                uint32_t count, int32_t* selection, float width, float textSize,
                                                bool flag, int32_t value, const ZelPtr<FrontEndCallback>& callback) {
  // The selection names an option: 0 to count - 1, and 0 when there is none.
  if (selection) *selection = count == 0 ? 0 : std::clamp(*selection, 0, static_cast<int32_t>(count) - 1);
  return Append(JoinGameMenuItem::Create(name, labelKey, options, count, selection, width, Scaled(textSize), this,
                                         flag, value, callback),
                {}, false);
}
