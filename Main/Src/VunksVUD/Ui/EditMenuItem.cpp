/*
 * Builds and runs menu rows that show a label and a value: a plain one, one that steps through
 * options with two arrows, and one with a pressable icon. Create makes the object, runs Setup to
 * store keys and add touch zones, then hands the row to its owner. Initialize makes the texts and
 * sprites from what Setup stored, so settings that shape them must be in place before it. After
 * that LogicUpdate follows input and the caller's selection, GraphicUpdate places, colours and
 * enables everything anew each frame, and CleanUp takes the sprites out of the scene.
 */
#include "VunksVUD/Ui/EditMenuItem.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/MenuDecorations.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XLog.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(EditMenuItem, "EditMenuItem", CLSID_EditMenuItem, &g_VunksVUDUnit, 0);
XEntityClass EditMenuItem::s_Class(&s_EditMenuItem_Record, TextMenuItem::StaticClass(), &ZelFactory<EditMenuItem>);
ZEL_CLASS_RECORD(OptionMenuItem, "OptionMenuItem", CLSID_OptionMenuItem, &g_VunksVUDUnit, 0);
// The parent class given here is what makes an option row count as an edit row too;
// EditMenuItem::Initialize tests for this class with IsKindOf to leave room for the arrows.
XEntityClass OptionMenuItem::s_Class(&s_OptionMenuItem_Record, EditMenuItem::StaticClass(),
                                     &ZelFactory<OptionMenuItem>);
ZEL_CLASS_RECORD(RemoveTeamMenuItem, "RemoveTeamMenuItem", CLSID_RemoveTeamMenuItem, &g_VunksVUDUnit, 0);
XEntityClass RemoveTeamMenuItem::s_Class(&s_RemoveTeamMenuItem_Record, EditMenuItem::StaticClass(),
                                         &ZelFactory<RemoveTeamMenuItem>);

namespace {
constexpr uint8_t kDecorationSceneBin = 28;
constexpr XColor4ub kValueShadow{0, 0, 0, 255};
}  // namespace

// Returns an empty pointer when the resource is missing or of another type, so callers have to
// test the result; the row name serves only the warning. A null parent is allowed and leaves the
// set unattached.
ZelPtr<XSpriteSetInstance> CreateMenuSpriteSet(const char* name, IXResourceInstance* parent, const XString& row) {
  ZelPtr<IXResourceInstance> held = GrmMakeInstance(name, kDecorationSceneBin);
  if (!held || held->GetType() != kResourceTypeSpriteSet) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "%s: no sprite set \"%s\": the row draws without it\n", row.c_str(),
                name);
    return {};
  }
  // The type test above is what makes this downcast valid.
  ZelPtr<XSpriteSetInstance> sprites(static_cast<XSpriteSetInstance*>(held.Get()));
  if (parent) parent->AttachChild(sprites.Get());
  return sprites;
}

// Asks the node for its present parent instead of relying on the row's, so a null node or one that
// was never attached is simply left alone. The caller's own hold on the node is not released.
void DetachMenuNode(IXResourceInstance* node) {
  if (node)
    if (IXResourceInstance* parent = node->GetParent()) parent->DetachChild(node);
}

// ---- EditMenuItem --------------------------------------------------------------------------------

EditMenuItem::EditMenuItem() = default;

EditMenuItem::~EditMenuItem() = default;

ZelPtr<EditMenuItem> EditMenuItem::Create(const char* name, const char* labelKey, const char* valueKey,
                                          BaseWindow* owner, float width, float textSize, float labelFraction,
                                          float valueFraction) {
  ZelPtr<EditMenuItem> item = CreateByClassId<EditMenuItem>(CLSID_EditMenuItem);
  if (!item) return {};
  // Setup comes before AddChild, so the owner never receives a row without its keys and zones.
  item->Setup(name, labelKey, valueKey, kJustifyRight, owner, width, textSize, labelFraction, valueFraction);
  if (owner) owner->AddChild(item.Get());
  return item;
}

// Only stores the value's key and layout; the value text itself is made in Initialize. The base
// class takes text size before width, the reverse of the order here.
void EditMenuItem::Setup(const char* name, const char* labelKey, const char* valueKey, uint32_t valueJustification,
                         BaseWindow* owner, float width, float textSize, float labelFraction, float valueFraction) {
  TextMenuItem::Setup(name, labelKey, kJustifyLeft, owner, textSize, width, labelFraction);
  m_ValueKey = valueKey ? valueKey : "";
  m_ValueFraction = valueFraction;
  m_ValueJustification = valueJustification;
  // The value zone has no callback and spans the whole row, one text size high.
  AddFingerPoints(kZoneValue, false, {}, 0, 0, width, textSize);
}

void EditMenuItem::Initialize() {
  TextMenuItem::Initialize();
  const XString shown = ShownValue(m_ValueKey.c_str());
  // With width 400, fraction 0.5 and text size 20 the value may take 200; an option row gets 200 -
  // 40 = 160, or 200 - 64 = 136 with the extra arrow room.
  float limit = GetWidth() * m_ValueFraction;
  // An option row leaves room for its arrows.
  if (ZelGetObjectClass()->IsKindOf(OptionMenuItem::StaticClass()))
    limit -= GetTextSize() * (m_ExtraArrowRoom ? 3.2f : 2.0f);
  // On a repeated Initialize the old text must leave the task manager first, or it would stay
  // there as a second child of the row.
  if (m_ValueText) {
    if (TaskMan* tasks = TaskMan::GetInstance()) tasks->RemoveChild(this, m_ValueText.Get());
    m_ValueText.Reset();
  }
  m_ValueText = MakeText(shown.c_str(), {0, 0, 0}, kValueShadow, limit);
}

uint32_t EditMenuItem::LogicUpdate(uint32_t timeMs) {
  TextMenuItem::LogicUpdate(timeMs);
  return 20;
}

uint32_t EditMenuItem::GraphicUpdate(uint32_t timeMs) {
  TextMenuItem::GraphicUpdate(timeMs);
  // The local pointer holds the text until the draw is over, even if the member is reset
  // meanwhile.
  ZelPtr<LimitedSizeText> value = m_ValueText;
  if (value) DrawText(timeMs, value.Get(), m_ValueJustification, true, m_ValueColour, m_ValueFraction);
  return 0;
}

// Literal values are shown as they stand, with null as an empty string; others are treated as keys
// and looked up.
XString EditMenuItem::ShownValue(const char* value) const {
  return m_LiteralValues ? XString(value ? value : "") : LookUpText(value);
}

// The key is stored even when there is no text yet, so a value set before Initialize is the one
// Initialize shows.
void EditMenuItem::SetValueText(const char* key) {
  m_ValueKey = key ? key : "";
  const XString shown = ShownValue(m_ValueKey.c_str());
  if (m_ValueText) m_ValueText->SetText(shown.c_str());
}

// Stored as well as applied, because GraphicUpdate passes the stored colour with every draw.
void EditMenuItem::SetValueColour(XColor4ub colour) {
  m_ValueColour = colour;
  if (m_ValueText) m_ValueText->SetColour(colour);
}

// Nothing is stored here, so the call has an effect only once the label text exists.
void EditMenuItem::SetLabelColour(XColor4ub colour) {
  if (m_LabelText) m_LabelText->SetColour(colour);
}

XVector2f EditMenuItem::GetValueSize() {
  if (!m_ValueText) return {0, 0};
  const float s = GetTextSize();
  // The size depends on the scale, so the present text size is applied before measuring; the text
  // keeps that scale afterwards. Without a text the size is 0 by 0.
  m_ValueText->SetScale({s, s, s}, true);
  return m_ValueText->GetSize();
}

// ---- OptionMenuItem ------------------------------------------------------------------------------

OptionMenuItem::OptionMenuItem() = default;

OptionMenuItem::~OptionMenuItem() = default;

ZelPtr<OptionMenuItem> OptionMenuItem::Create(const char* name, const char* labelKey, const char* const* options,
                                              uint32_t count, int32_t* selection, float width, float textSize,
                                              float labelFraction, float valueFraction, float arrowFactor,
                                              BaseWindow* owner, bool extraArrowRoom) {
  ZelPtr<OptionMenuItem> item = CreateByClassId<OptionMenuItem>(CLSID_OptionMenuItem);
  if (!item) return {};
  // A negative factor marks a static row, whose arrows are drawn but take no presses: -1.5 gives a
  // static row with factor 1.5. The sign is removed because the factor later scales the arrow
  // height.
  if (arrowFactor < 0) {
    item->m_Static = true;
    arrowFactor = -arrowFactor;
  }
  // Has to be set before Initialize, which reads it when it limits the value's width.
  item->m_ExtraArrowRoom = extraArrowRoom;
  item->Setup(name, labelKey, options, count, selection, width, textSize, labelFraction, valueFraction, arrowFactor,
              owner);
  if (owner) owner->AddChild(item.Get());
  return item;
}

ZelPtr<OptionMenuItem> OptionMenuItem::CreateDisabled(const char* name, const char* labelKey,
                                                      const char* const* options, uint32_t count, int32_t* selection,
                                                      float width, float textSize, float labelFraction,
                                                      float valueFraction, float arrowFactor, BaseWindow* owner,
                                                      bool extraArrowRoom) {
  ZelPtr<OptionMenuItem> item = CreateByClassId<OptionMenuItem>(CLSID_OptionMenuItem);
  if (!item) return {};
  // The one difference from Create. GraphicUpdate reads this flag each frame when it sets the
  // arrows' state and their zones.
  item->SetFlag(kFlagDisabled, true);
  if (arrowFactor < 0) {
    item->m_Static = true;
    arrowFactor = -arrowFactor;
  }
  item->m_ExtraArrowRoom = extraArrowRoom;
  item->Setup(name, labelKey, options, count, selection, width, textSize, labelFraction, valueFraction, arrowFactor,
              owner);
  if (owner) owner->AddChild(item.Get());
  return item;
}

// A selection passed in is kept as a pointer and is read and written later, so the caller's
// integer must outlive the row's use of it.
void OptionMenuItem::Setup(const char* name, const char* labelKey, const char* const* options, uint32_t count,
                           int32_t* selection, float width, float textSize, float labelFraction, float valueFraction,
                           float arrowFactor, BaseWindow* owner) {
  // Without a selection of the caller's, the count names the last option, which is shown.
  if (options && !selection) {
    // A count of 3 means index 3 is shown and four options are read, so the array needs count + 1
    // entries in this case.
    m_CurrentIndex = static_cast<int32_t>(count);
    ++count;
  } else if (selection) {
    m_CurrentIndex = *selection;
  }
  // Pointing at the row's own index lets Select write through one pointer in both cases, and
  // LogicUpdate recognises it as nothing to watch.
  m_Selection = selection ? selection : &m_CurrentIndex;
  // Cleared here because SetOptions leaves the list as it is when it gets null or a count of 0.
  m_Options.clear();
  SetOptions(options, count);
  // Needed for the case where SetOptions returned early. The caller's integer is not corrected: a
  // selection of 9 among 4 options shows index 3 and stays 9 until a step is made.
  m_CurrentIndex = Clamp(m_CurrentIndex);
  const char* shown = m_Options.empty() ? kNoOptions : m_Options[static_cast<size_t>(m_CurrentIndex)].c_str();
  EditMenuItem::Setup(name, labelKey, shown, 0, owner, width, textSize, labelFraction, valueFraction);
  m_ArrowFactor = arrowFactor;
}

int32_t OptionMenuItem::Clamp(int32_t index) const {
  // An empty list has no valid index, and std::clamp must not be given an upper bound of -1.
  // Callers therefore test for an empty list before they use the result as an index.
  if (m_Options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int32_t>(m_Options.size()) - 1);
}

// Replaces the whole list and copies the strings, so the caller's array is not needed afterwards;
// null entries become empty strings. Null or a count of 0 changes nothing.
void OptionMenuItem::SetOptions(const char* const* options, uint32_t count) {
  if (!options || count == 0) return;
  m_Options.assign(count, XString());
  for (uint32_t i = 0; i < count; ++i) m_Options[i] = options[i] ? options[i] : "";
  m_CurrentIndex = Clamp(m_CurrentIndex);
  // Before Initialize there is no strip and no text to refresh; Initialize refreshes the value
  // itself at its end.
  if (m_Strip) RefreshValueText();
}

void OptionMenuItem::RefreshValueText() {
  if (m_Options.empty()) return SetValueText(kNoOptions);
  const XString& key = m_Options[static_cast<size_t>(Clamp(m_CurrentIndex))];
  SetValueText(key.c_str());
}

// Does not check the index: SelectPrevious and SelectNext work out one that is in range. The new
// index is written to the caller's integer before the text changes, so LogicUpdate finds both
// equal and does no second refresh.
void OptionMenuItem::Select(int32_t index, bool left) {
  m_CurrentIndex = index;
  if (m_Selection) *m_Selection = index;
  if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayCursorSelectSound();
  RefreshValueText();
  if (m_Strip) m_Strip->SetPressed(left, !left, false);
}

void OptionMenuItem::SelectPrevious() {
  if (m_Options.empty()) return;
  const int32_t n = static_cast<int32_t>(m_Options.size());
  const int32_t current = Clamp(m_CurrentIndex);
  // Wraps at the front: with 4 options, 0 becomes 4 - 1 = 3 and 2 becomes 1. A single option is
  // selected again, sound included.
  Select((current == 0 ? n : current) - 1, true);
}

void OptionMenuItem::SelectNext() {
  if (m_Options.empty()) return;
  const int32_t n = static_cast<int32_t>(m_Options.size());
  const int32_t current = Clamp(m_CurrentIndex);
  // Wraps at the end: with 4 options, 3 goes to 0.
  Select(current < n - 1 ? current + 1 : 0, false);
}

// The zone's callback holds the row until it has run, so that a step queued just before the row
// goes never reaches a freed row; clean-up drops the zones and with them the hold.
void OptionMenuItem::OnArrowZone(ZelPtr<OptionMenuItem> held, int32_t step) {
  // Only the sign matters; MakeArrows binds -1 and 1, so a press moves by one option.
  if (step < 0)
    held->SelectPrevious();
  else
    held->SelectNext();
}

float OptionMenuItem::GetArrowHeight() { return m_ArrowFactor * GetTextSize(); }

// Without the sprite set there is neither a strip nor an arrow zone, and the row shows just its
// texts.
void OptionMenuItem::MakeArrows() {
  IXResourceInstance* parentNode = m_Parent ? m_Parent->pResource() : nullptr;
  m_Sprites = CreateMenuSpriteSet(kSpriteSetName, parentNode, m_Name);
  if (!m_Sprites) return;
  // The anchors at the two ends of the value's share of the row, each arrow inside it.
  const float width = GetWidth(), share = width * m_ValueFraction;
  // Offsets count from the row's middle. Width 400 and fraction 0.5 give a share of 200 centred at
  // 100, so the value runs from 0 to 200 and its right end is the row's own.
  const float centre = width * (1 - m_ValueFraction) / 2;
  // Half an arrow's width. Moving each anchor inwards by it puts the arrow's outer side on the end
  // of the share.
  const float half = OptionArrowStrip::kArrowAspect * (GetArrowHeight() - 2);
  const XVector3 left{centre - share / 2 + half, 0, 0}, right{centre + share / 2 - half, 0, 0};
  m_Strip = std::make_unique<OptionArrowStrip>(m_Sprites.Get(), left, right, false, true);
  if (m_Static) return;
  // Each callback keeps a counted hold on the row, so the row cannot be freed while its zones
  // exist.
  ZelPtr<OptionMenuItem> self(this);
  using Step = GenericCallback::TwoParam<OptionMenuItem, ZelPtr<OptionMenuItem>, int32_t>;
  AddFingerPoints(kZonePrevious, false, Step::Make(&OptionMenuItem::OnArrowZone, this, self, -1), left.x, 0, 2 * half,
                  2 * (GetArrowHeight() - 2));
  AddFingerPoints(kZoneNext, false, Step::Make(&OptionMenuItem::OnArrowZone, this, self, 1), right.x, 0, 2 * half,
                  2 * (GetArrowHeight() - 2));
}

// The order matters: the base class makes the value text, MakeArrows makes the strip, and the last
// call shows the current option, which may have changed since Setup stored a key.
void OptionMenuItem::Initialize() {
  EditMenuItem::Initialize();
  MakeArrows();
  RefreshValueText();
}

uint32_t OptionMenuItem::LogicUpdate(uint32_t timeMs) {
  EditMenuItem::LogicUpdate(timeMs);
  // Follows changes the caller makes to its own integer, without the select sound. The clamped
  // index is compared, so an out-of-range 9 among 4 options refreshes the text once, to index 3,
  // and not on every update.
  if (m_Selection && m_Selection != &m_CurrentIndex) {
    const int32_t wanted = Clamp(*m_Selection);
    if (wanted != m_CurrentIndex) {
      m_CurrentIndex = wanted;
      RefreshValueText();
    }
  }
  return 20;
}

uint32_t OptionMenuItem::GraphicUpdate(uint32_t timeMs) {
  EditMenuItem::GraphicUpdate(timeMs);
  const float height = GetArrowHeight();
  const bool disabled = HasFlag(kFlagDisabled, true);
  // A single option leaves nothing to step to, so its arrows are dimmed as on a disabled row; a
  // static row keeps full opacity.
  const bool enabled = m_Static || !(m_Options.size() == 1 || disabled);
  const bool visible = IsVisible();
  if (m_Sprites && m_Strip) {
    m_Sprites->SetPosition(GetPosition(), false);
    // The box appears only on rows whose box zone has been given a callback.
    m_Strip->SetBoxShown(HasFingerPointsCallback(kZoneBox));
    const XColor4ub colour{255, 255, 255, static_cast<uint8_t>(enabled ? 255 : 100)};
    // A static row never added the arrow zones, so they are not asked about.
    const bool left = !m_Static && IsFingerPointsActive(kZonePrevious);
    const bool right = !m_Static && IsFingerPointsActive(kZoneNext);
    m_Strip->SetPressed(left, right, IsFingerPointsActive(kZoneBox));
    m_Sprites->SetVisible(visible && !m_ArrowsHidden);
    m_Strip->Update(timeMs, colour, enabled && !disabled, height);
    if (!m_Static) {
      // Each arrow's zone over the arrow, wherever the strip has moved it.
      const float half = OptionArrowStrip::kArrowAspect * (height - 2);
      // Worked out each frame with the same formula as in MakeArrows, because the text size can
      // change and ShiftArrows can move the anchors.
      for (const auto& [zone, anchor] :
           {std::pair{kZonePrevious, m_Strip->GetLeftAnchor()}, std::pair{kZoneNext, m_Strip->GetRightAnchor()}}) {
        SetFingerPointsOffset(zone, anchor.x, anchor.y);
        SetFingerPointsWidth(zone, 2 * half);
        SetFingerPointsHeight(zone, 2 * (height - 2));
      }
    }
  }
  if (!m_Static) {
    // Hidden arrows, or a hidden row, take no press.
    const bool arrowsOn = enabled && !m_ArrowsHidden && visible && m_Strip;
    EnableFingerPoints(kZonePrevious, arrowsOn);
    EnableFingerPoints(kZoneNext, arrowsOn);
  }
  // Unlike the arrow zones, this one does not depend on the arrows being shown.
  EnableFingerPoints(kZoneBox, enabled && visible);
  return 0;
}

void OptionMenuItem::CleanUp() {
  // With no options left, a step that still arrives returns at once from SelectPrevious or
  // SelectNext.
  m_Options.clear();
  // The strip was built on a plain pointer to the sprite set, so it goes first.
  m_Strip.reset();
  DetachMenuNode(m_Sprites.Get());
  EditMenuItem::CleanUp();
}

// Null until Initialize has run, and also when the sprite set could not be made.
IXResourceInstance* OptionMenuItem::pResource() { return m_Sprites.Get(); }

void OptionMenuItem::SetBoxColour(XColor4ub colour) {
  if (m_Strip) m_Strip->SetBoxColour(colour);
}

// The press zones follow at the next graphic update, which reads the anchors back from the strip.
// Before the strip exists the shift has no effect.
void OptionMenuItem::ShiftArrows(float dx) {
  if (m_Strip) m_Strip->MoveBy(dx);
}

// ---- RemoveTeamMenuItem --------------------------------------------------------------------------

RemoveTeamMenuItem::RemoveTeamMenuItem() = default;

RemoveTeamMenuItem::~RemoveTeamMenuItem() = default;

ZelPtr<RemoveTeamMenuItem> RemoveTeamMenuItem::Create(const char* name, const char* labelKey, const char* valueKey,
                                                      BaseWindow* owner, const ZelPtr<FrontEndCallback>& callback,
                                                      float width, float textSize, float labelFraction,
                                                      float valueFraction, bool wholeWidth, int32_t tag) {
  ZelPtr<RemoveTeamMenuItem> item = CreateByClassId<RemoveTeamMenuItem>(CLSID_RemoveTeamMenuItem);
  if (!item) return {};
  item->Setup(name, labelKey, valueKey, owner, callback, width, textSize, labelFraction, valueFraction, wholeWidth,
              tag);
  if (owner) owner->AddChild(item.Get());
  return item;
}

void RemoveTeamMenuItem::Setup(const char* name, const char* labelKey, const char* valueKey, BaseWindow* owner,
                               const ZelPtr<FrontEndCallback>& callback, float width, float textSize,
                               float labelFraction, float valueFraction, bool wholeWidth, int32_t tag) {
  EditMenuItem::Setup(name, labelKey, valueKey, kJustifyRight, owner, width, textSize, labelFraction, valueFraction);
  m_WholeWidth = wholeWidth;
  // At text size 20 the zone is 24 high and either 24 wide or as wide as the row.
  const float square = 1.2f * textSize;
  AddFingerPoints(kZoneRemove, false, callback, 0, 0, wholeWidth ? width : square, square);
  m_Tag = tag;
}

void RemoveTeamMenuItem::Initialize() {
  EditMenuItem::Initialize();
  // The sprite set hangs under the parent window's node, if there is one; without a set no icon
  // row is made, and the updates skip it.
  m_Sprites = CreateMenuSpriteSet(kSpriteSetName, m_Parent ? m_Parent->pResource() : nullptr, m_Name);
  if (m_Sprites)
    m_IconRow = std::make_unique<MenuIconRow>(m_Sprites.Get(), XVector3{0, 0, 0}, GetTextSize() * 0.85f, 0, true, 1, 1);
}

uint32_t RemoveTeamMenuItem::LogicUpdate(uint32_t timeMs) {
  if (m_IconRow) {
    // Either a trigger or a zone still active presses the icons. Without an icon row the trigger
    // is not consumed here.
    if (ConsumeFingerPointsTrigger(kZoneRemove)) m_IconRow->Press();
    if (IsFingerPointsActive(kZoneRemove)) m_IconRow->Press();
  }
  EditMenuItem::LogicUpdate(timeMs);
  return 20;
}

uint32_t RemoveTeamMenuItem::GraphicUpdate(uint32_t timeMs) {
  EditMenuItem::GraphicUpdate(timeMs);
  const bool disabled = HasFlag(kFlagDisabled, true);
  const bool visible = IsVisible();
  const XColor4ub colour{255, 255, 255, static_cast<uint8_t>(disabled ? 100 : 255)};
  // Equals 0.85 of the text size, the factor Initialize used: text size 20 gives 17. Working it
  // out each frame lets the icons follow a changed text size.
  const float iconSize = GetTextSize() * 0.5f * 1.7f;
  if (m_Sprites) {
    m_Sprites->SetPosition(GetPosition(), false);
    m_Sprites->SetVisible(visible);
  }
  if (m_IconRow) m_IconRow->Update(timeMs, colour, iconSize);
  // A disabled or hidden row takes no press on its icon.
  EnableFingerPoints(kZoneRemove, !disabled && visible);
  // The second resource and second icon row are optional and independent of each other; each is
  // used only once it has been set.
  if (m_SecondResource) {
    m_SecondResource->SetPosition(GetPosition(), false);
    m_SecondResource->SetVisibility(visible);
  }
  if (m_SecondIconRow) m_SecondIconRow->Update(timeMs, colour, iconSize);
  return 0;
}

void RemoveTeamMenuItem::CleanUp() {
  DetachMenuNode(m_SecondResource.Get());
  m_SecondResource.Reset();
  m_SecondIconRow.reset();
  // Goes before the sprite set is detached, as it was built on a plain pointer to that set.
  m_IconRow.reset();
  DetachMenuNode(m_Sprites.Get());
  EditMenuItem::CleanUp();
}

IXResourceInstance* RemoveTeamMenuItem::pResource() { return m_Sprites.Get(); }

// The row does not attach the resource to the scene, but it moves and shows it with the row and
// detaches it in CleanUp.
void RemoveTeamMenuItem::SetSecondResource(IXResourceInstance* resource) { m_SecondResource = resource; }

// Takes ownership of the icon row. It is updated with the same colour and size as the first one,
// but LogicUpdate passes presses only to the first.
void RemoveTeamMenuItem::SetSecondIconRow(std::unique_ptr<MenuIconRow> row) { m_SecondIconRow = std::move(row); }
