// A grid cell that sets an option: its name on the left and, on the right, a value the player
// taps (or activates with the select key) to step through the values, wrapping at the end.
// Four kinds: an On/Off switch, a number (a range with a step, optionally one more value shown
// as the infinity sign, or a list of up to ten values), three crate levels, and a count of 0 to
// 3 with an unset value shown as "?". Only a cycle fires the value-changed callback.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class Q7_StaticText;

class Q7_SelectorGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_SelectorGridItem, XEntityClass)

 public:
  using Kind = GridItemStruct_Selector::Kind;
  static constexpr uint32_t kMaxListCount = GridItemStruct_Selector::kMaxListCount;
  static constexpr int32_t kUnsetCount = -1, kMostCount = 3;

  Q7_SelectorGridItem();
  ~Q7_SelectorGridItem() override;

  // Null for a missing record, one without parent window or not of grid type 12.
  static ZelPtr<Q7_SelectorGridItem> Create(const BaseGridStruct* desc);
  static Q7_SelectorGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_SelectorGridItem*>(window); }
  // The keys of the switch's and the levels' texts.
  static void CollectTextKeys(std::vector<std::string>& keys);

  // The base's, then the name text and the value text (which cycles the value when tapped).
  void Initialize() override;
  void CleanUp() override;
  // The select key: one cycle, unless the value text is disabled.
  void Activate() override;
  // The base's, then the name (the key's text; "ERROR" and the given text when that is empty,
  // or when a new cell's record has no key), the kind, the callback and the kind's values of a selector record.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;

  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;
  void OnScaleChanged() override;

  // One step forward, wrapping at the end, then the value-changed callback.
  void CycleValue();
  // Sets and shows a value from outside, by the kind's rules; fires nothing.
  void SetValue(int32_t value);
  // The switch 1 or 0, the number or the count, the level 0 to 2; -1 for any other kind.
  int32_t GetValue() const;
  // A disabled value text neither takes taps nor lets the select key cycle.
  void SetValueEnabled(bool enabled);
  bool IsValueEnabled() const;
  // What the value text shows for the present value.
  XString GetValueText() const;

  uint32_t GetKind() const { return m_Kind; }
  const XString& GetOptionName() const { return m_OptionName; }
  int32_t GetMinimum() const { return m_Minimum; }
  int32_t GetMaximum() const { return m_Maximum; }
  uint32_t GetListCount() const { return m_ListCount; }
  uint32_t GetListPosition() const { return m_ListPosition; }
  Q7_StaticText* GetNameText() const { return m_NameText.Get(); }
  Q7_StaticText* GetValueTextControl() const { return m_ValueText.Get(); }

 private:
  void CreateTexts();
  void RefreshTexts();
  void LayOutTexts();
  void ShowValue();
  void MoveListPositionTo(int32_t value);

  ZelPtr<Q7_StaticText> m_NameText;
  ZelPtr<Q7_StaticText> m_ValueText;
  uint32_t m_Kind = GridItemStruct_Selector::kNumber;
  XString m_OptionName;
  int32_t m_Minimum = 0, m_Maximum = 0, m_Step = 1;
  int32_t m_List[kMaxListCount] = {};
  uint32_t m_ListCount = 0;
  uint32_t m_ListPosition = 0;
  int32_t m_Value = 0;
  bool m_Infinity = false;
  bool m_SwitchOn = true;
  bool m_ValueTextDisabled = false;
  int32_t m_Level = 1;
  ZelPtr<FrontEndCallback> m_ValueChanged;
  XString m_LevelTexts[3];
  XVector3 m_NamePosition{0, 0, 0}, m_ValuePosition{0, 0, 0};
  XVector2f m_NameSize{0, 0}, m_ValueSize{0, 0};
};
