/*
 * Keeps one option value in the form its kind asks for and mirrors it in a text child. Setup,
 * SetValue and CycleValue change the value and then push it to the text through ShowValue, which
 * does nothing until CreateTexts has made that text; CreateTexts reads the present value itself,
 * so a value set earlier still appears. Changes of size, scale, state and visibility all go
 * through RefreshTexts, which lays out both texts again. A tap on the value text and Activate both
 * end in CycleValue.
 */
#include "VunksVUD/Ui/Q7_SelectorGridItem.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_SelectorGridItem, "Q7_SelectorGridItem", CLSID_Q7_SelectorGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_SelectorGridItem::s_Class(&s_Q7_SelectorGridItem_Record, BaseGridItem::StaticClass(),
                                          &ZelFactory<Q7_SelectorGridItem>);

namespace {
constexpr const char* kInfinitySign = "\xE2\x88\x9E";  // U+221E
constexpr const char* kTextSizeEdge = "SmallFont";
constexpr uint8_t kTextLayer = 31;
constexpr uint32_t kNameColourSet = 2, kValueColourSet = 5, kValueBoxStyle = 7;
constexpr const char* kLevelKeys[3] = {"FEText.LowCrates", "FEText.MediumCrates", "FEText.HighCrates"};
constexpr const char* kOnKey = "FEText.On";
constexpr const char* kOffKey = "FEText.Off";

XString Number(int32_t value) {
  XString text;
  text.Format("%d", value);
  return text;
}
// The levels and counts that SetValue takes: below and above the range give its ends.
int32_t ClampLevel(int32_t level) { return std::clamp(level, 0, 2); }
// For example, -5 becomes the unset -1 and 7 becomes 3.
int32_t ClampCount(int32_t count) {
  return std::clamp(count, Q7_SelectorGridItem::kUnsetCount, Q7_SelectorGridItem::kMostCount);
}
}  // namespace

Q7_SelectorGridItem::Q7_SelectorGridItem() {
  m_BoxStyle = 1;
  // Looked up once: a later change of language does not reach them.
  for (uint32_t i = 0; i < 3; ++i) m_LevelTexts[i] = TextMan::Localise(kLevelKeys[i]);
}

void Q7_SelectorGridItem::CollectTextKeys(std::vector<std::string>& keys) {
  keys.push_back(kOnKey);
  keys.push_back(kOffKey);
  for (const char* key : kLevelKeys) keys.push_back(key);
}

// The texts are child windows and go with the tree; the references let go of them here.
Q7_SelectorGridItem::~Q7_SelectorGridItem() = default;

ZelPtr<Q7_SelectorGridItem> Q7_SelectorGridItem::Create(const BaseGridStruct* desc) {
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_SelectorGridItem, kGrid_Selector, desc);
  // A null cell stays null through the cast, so a record CreateCell refuses gives null here.
  return ZelPtr<Q7_SelectorGridItem>(Cast(cell.Get()));
}

void Q7_SelectorGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  const auto* d = dynamic_cast<const GridItemStruct_Selector*>(desc);
  // Any other record has had the base's set-up only; name, kind and values stay as they were.
  if (!d) return;
  // A key's text replaces the name; a record without the key flag leaves the name as it was.
  // A name still empty then (a key with no text, or no key on a new cell) is marked, so that
  // the missing text is seen.
  if (d->nameIsKey)
    if (TextMan* texts = TextMan::GetInstance()) m_OptionName = texts->GetTextOrEmpty(d->nameText.c_str());
  if (m_OptionName.IsEmpty()) {
    // Nothing separates the two parts: a given text of Foo is shown as ERRORFoo.
    m_OptionName = "ERROR";
    m_OptionName.Append(d->nameText.c_str());
  }
  m_Kind = d->kind;
  m_ValueTextDisabled = d->valueTextDisabled != 0;
  m_ValueChanged = d->valueChangedCallback;
  switch (m_Kind) {
    case GridItemStruct_Selector::kSwitch: m_SwitchOn = d->switchOn != 0; break;
    case GridItemStruct_Selector::kNumber:
      m_Value = d->value;
      m_Minimum = d->minimum;
      m_Maximum = d->maximum;
      m_Step = d->step;
      m_Infinity = d->infinity != 0;
      // With a given maximum of 10, the value 11 stands for infinity, and a given value of -1
      // becomes 11.
      if (m_Infinity) {
        // One value above the given maximum stands for infinity; a negative value starts there.
        ++m_Maximum;
        if (m_Value < 0) m_Value = m_Maximum;
      }
      // The slots hold ten values: a longer count is cut to them.
      m_ListCount = std::min(d->listCount, kMaxListCount);
      if (m_ListCount != 0) {
        // The list's first and last entries replace the given range; with the infinity flag set,
        // it is then the last entry that is shown as the sign.
        m_Minimum = d->valueList[0];
        std::copy(d->valueList, d->valueList + m_ListCount, m_List);
        // Needs the entries copied first, since it searches m_List.
        MoveListPositionTo(m_Value);
        m_Maximum = m_List[m_ListCount - 1];
      }
      break;
    case GridItemStruct_Selector::kLevel: m_Level = ClampLevel(d->level); break;
    case GridItemStruct_Selector::kCount: m_Value = ClampCount(d->value); break;
    default: break;
  }
  if (m_ValueText) m_ValueText->SetFlag(kFlagDisabled, m_ValueTextDisabled);
  ShowValue();
}

// ---- Values ------------------------------------------------------------------------------------

void Q7_SelectorGridItem::MoveListPositionTo(int32_t value) {
  // Searches from the end, so of equal entries the last is taken: in 5, 10, 10 the value 10 gives
  // position 2. A value not in the list leaves the position alone.
  for (uint32_t i = m_ListCount; i-- > 0;)
    if (m_List[i] == value) {
      m_ListPosition = i;
      return;
    }
}

XString Q7_SelectorGridItem::GetValueText() const {
  switch (m_Kind) {
    case GridItemStruct_Selector::kSwitch: return TextMan::Localise(m_SwitchOn ? kOnKey : kOffKey);
    case GridItemStruct_Selector::kNumber:
      return m_Infinity && m_Value == m_Maximum ? XString(kInfinitySign) : Number(m_Value);
    case GridItemStruct_Selector::kLevel: return m_LevelTexts[ClampLevel(m_Level)];
    case GridItemStruct_Selector::kCount: return m_Value == kUnsetCount ? XString("?") : Number(m_Value);
    default: return XString("");
  }
}

int32_t Q7_SelectorGridItem::GetValue() const {
  switch (m_Kind) {
    case GridItemStruct_Selector::kSwitch: return m_SwitchOn ? 1 : 0;
    case GridItemStruct_Selector::kNumber:
    case GridItemStruct_Selector::kCount: return m_Value;
    case GridItemStruct_Selector::kLevel: return m_Level;
    default: return -1;
  }
}

void Q7_SelectorGridItem::ShowValue() {
  if (m_ValueText) m_ValueText->SetText(GetValueText().c_str(), false);
}

void Q7_SelectorGridItem::SetValue(int32_t value) {
  switch (m_Kind) {
    // Zero and negative values switch it off.
    case GridItemStruct_Selector::kSwitch: m_SwitchOn = value > 0; break;
    case GridItemStruct_Selector::kNumber:
      // Not held to the range: a value from outside it, or from outside the list, is kept and
      // shown as given.
      m_Value = value;
      MoveListPositionTo(value);
      break;
    case GridItemStruct_Selector::kLevel: m_Level = ClampLevel(value); break;
    case GridItemStruct_Selector::kCount: m_Value = ClampCount(value); break;
    default: return;
  }
  ShowValue();
}

void Q7_SelectorGridItem::CycleValue() {
  switch (m_Kind) {
    case GridItemStruct_Selector::kSwitch:
      m_SwitchOn = !m_SwitchOn;
      ShowValue();
      break;
    case GridItemStruct_Selector::kNumber:
      // With the list 5, 10, 20 the value 10 at position 1 goes to 20; 20 is the maximum, so the
      // next cycle gives 5.
      if (m_ListCount != 0) {
        // From the maximum, or from the last entry after a value from outside the list, back
        // to the first entry.
        if (m_Value >= m_Maximum || m_ListPosition + 1 >= m_ListCount)
          m_ListPosition = 0;
        else
          ++m_ListPosition;
        SetValue(m_List[m_ListPosition]);
      } else if (m_Value >= m_Maximum) {
        SetValue(m_Minimum);
      } else {
        // A step ends at the maximum, so one it does not reach in whole steps still wraps.
        const int64_t next = static_cast<int64_t>(m_Value) + std::max(m_Step, 1);
        SetValue(static_cast<int32_t>(std::min<int64_t>(next, m_Maximum)));
      }
      break;
    case GridItemStruct_Selector::kLevel:
      m_Level = (ClampLevel(m_Level) + 1) % 3;
      ShowValue();
      break;
    case GridItemStruct_Selector::kCount:
      // The unset value is part of the round: -1, 0, 1, 2, 3, -1.
      m_Value = m_Value >= kMostCount ? kUnsetCount : m_Value + 1;
      ShowValue();
      break;
    default: break;
  }
  if (m_ValueChanged) {
    // The local reference holds the callback through the call even if m_ValueChanged is replaced
    // meanwhile.
    ZelPtr<FrontEndCallback> callback = m_ValueChanged;
    callback->Queue(GetName().c_str(), -1);
  }
}

bool Q7_SelectorGridItem::IsValueEnabled() const {
  // Once the text exists its own flag decides; until then the stored wish does, which CreateTexts
  // hands on.
  return m_ValueText ? !m_ValueText->HasFlag(kFlagDisabled, true) : !m_ValueTextDisabled;
}

void Q7_SelectorGridItem::SetValueEnabled(bool enabled) {
  m_ValueTextDisabled = !enabled;
  if (m_ValueText) m_ValueText->SetFlag(kFlagDisabled, !enabled);
}

void Q7_SelectorGridItem::Activate() {
  if (IsValueEnabled()) CycleValue();
}

// ---- Texts -------------------------------------------------------------------------------------

void Q7_SelectorGridItem::Initialize() {
  BaseGridItem::Initialize();
  // On a second Initialize the old texts leave the tree here; with the references emptied,
  // CreateTexts, which skips a text it still has, makes new ones.
  if (m_NameText) RemoveChild(m_NameText.Get());
  if (m_ValueText) RemoveChild(m_ValueText.Get());
  m_NameText.Reset();
  m_ValueText.Reset();
  CreateTexts();
}

void Q7_SelectorGridItem::CleanUp() {
  m_NameText.Reset();
  m_ValueText.Reset();
  BaseGridItem::CleanUp();
}

void Q7_SelectorGridItem::LayOutTexts() {
  // The name over the left three quarters, the value over the right 0.22 of the row.
  const float w = m_Width, h = m_Height;
  // Positions are centres measured from the middle of the cell. With a width of 200 the name is
  // 150 wide about -25 (from -100 to 50) and the value 44 wide about 78 (from 56 to 100), which
  // leaves a gap of 6.
  m_NameSize = {0.75f * w, 0.9f * h};
  m_NamePosition = {0.375f * w - 0.5f * w, 0, 0};
  m_ValueSize = {0.22f * w, h};
  m_ValuePosition = {0.5f * w - 0.11f * w, 0, 0};
}

void Q7_SelectorGridItem::CreateTexts() {
  LayOutTexts();
  const bool visible = IsVisible();
  auto make = [&](ScreenControlStruct_StaticText& desc, const char* name, const XVector3& position,
                  const XVector2f& size, uint32_t colourSet, const XString& text, uint32_t justification) {
    ControlParts::FillText(desc, name, text.c_str(), justification, kTextLayer, position, size, colourSet, visible);
    desc.textSize = 2 * m_Height;
  };
  if (!m_NameText) {
    ScreenControlStruct_StaticText desc;
    make(desc, "NameText", m_NamePosition, m_NameSize, kNameColourSet, m_OptionName, Q7_StaticText::kJustifyLeft);
    m_NameText = ControlParts::AddText(*this, desc);
  }
  if (!m_ValueText) {
    ScreenControlStruct_StaticText desc;
    const XString shown = GetValueText();
    make(desc, "ValueText", m_ValuePosition, m_ValueSize, kValueColourSet, shown, 0);
    // A standard button, which shows nothing while the text is disabled.
    desc.boxStyle = kValueBoxStyle;
    // A tap comes straight to CycleValue without asking IsValueEnabled, so it is the text's
    // disabled flag that has to hold it back.
    desc.callback = GenericCallback::ZeroParam<Q7_SelectorGridItem>::Make(&Q7_SelectorGridItem::CycleValue, this);
    m_ValueText = ControlParts::AddText(*this, desc);
  }
  // The flag is not set in the record above, so a wish stored before the text existed is applied
  // now.
  if (m_ValueText && m_ValueTextDisabled) m_ValueText->SetFlag(kFlagDisabled, true);
  // Also sets the text size edge, which is not part of the records filled above.
  RefreshTexts();
}

// May run as often as needed, also before the texts exist. The value is read again, so the
// switch's words are looked up anew, while the level words stay those of the constructor.
void Q7_SelectorGridItem::RefreshTexts() {
  LayOutTexts();
  const bool visible = IsVisible();
  if (m_NameText) {
    m_NameText->SetText(m_OptionName.c_str(), false);
    m_NameText->m_Anchor.SetTextSizeEdge(kTextSizeEdge);
    m_NameText->SetSize(m_NameSize.x, m_NameSize.y);
    m_NameText->SetPosition(m_NamePosition.x, m_NamePosition.y, m_NamePosition.z);
    m_NameText->SetJustification(Q7_StaticText::kJustifyLeft);
    m_NameText->SetShown(visible);
  }
  if (m_ValueText) {
    m_ValueText->SetText(GetValueText().c_str(), false);
    m_ValueText->m_Anchor.SetTextSizeEdge(kTextSizeEdge);
    m_ValueText->SetSize(m_ValueSize.x, m_ValueSize.y);
    m_ValueText->SetPosition(m_ValuePosition.x, m_ValuePosition.y, m_ValuePosition.z);
    m_ValueText->SetShown(visible);
  }
}

void Q7_SelectorGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  RefreshTexts();
}

void Q7_SelectorGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  RefreshTexts();
}

void Q7_SelectorGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  RefreshTexts();
}

void Q7_SelectorGridItem::OnScaleChanged() {
  BaseGridItem::OnScaleChanged();
  RefreshTexts();
}
