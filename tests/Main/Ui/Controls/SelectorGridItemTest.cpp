// The selector cell in a 200 x 50 cell: a table of the four kinds stepped by cycles and set from
// outside, its name, the value-changed callback, and a disabled value text, with taps on the
// value text through the screen's pointer pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridCellFixture.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/Q7_SelectorGridItem.h"
#include "VunksVUD/Ui/Q7_StaticText.h"

namespace {

using GridCellTest::Receiver;
using Kind = GridItemStruct_Selector::Kind;

// Builds selector cells from records and checks what they show, what they return and how often
// they report a change. The free helpers fill a record, Make completes it and creates a placed
// cell, and Shown reads the value text back. Changes come from CycleValue, Activate or a tap,
// which count as changes by the user, or from SetValue, which does not. The callback count lives
// in the fixture and is shared by the cells Make creates, so tests drain the queue with RunQueue
// before reading it.
class SelectorCells : public GridCellTest::CellFixture {
 protected:
  void SetUp() override {
    CellFixture::SetUp();
    // The expected strings in the tests are these texts, not the keys; levels 0, 1 and 2 show Low,
    // Medium and High.
    AddText("FEText.On", "On");
    AddText("FEText.Off", "Off");
    AddText("FEText.LowCrates", "Low");
    AddText("FEText.MediumCrates", "Medium");
    AddText("FEText.HighCrates", "High");
    AddText("FEText.TurnTime", "Turn time");
  }
  // Takes the record by value, so the name and callback written here leave the caller's copy,
  // often a const table row, untouched. A name set by the caller is overwritten, which is why the
  // name test creates its cells directly.
  ZelPtr<Q7_SelectorGridItem> Make(GridItemStruct_Selector desc) {
    desc.name = "Option";
    desc.nameText = "FEText.TurnTime";
    desc.rotationMin = desc.rotationMax = 0;
    desc.valueChangedCallback = GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &m_Changed);
    Adopt(desc);
    ZelPtr<Q7_SelectorGridItem> cell = Q7_SelectorGridItem::Create(&desc);
    // An ASSERT macro cannot be used in a function that returns a value, so a failed creation is
    // recorded here and null is returned. Callers must check the pointer before using it.
    EXPECT_TRUE(cell);
    if (cell) Place(*cell, 200, 50);
    return cell;
  }
  // Reads the text from the control and checks that the cell's own GetValueText agrees. A missing
  // control fails the test but still yields an empty string instead of a null dereference. The
  // result is a copy, so a later cycle cannot change it.
  static std::string Shown(Q7_SelectorGridItem& cell) {
    Q7_StaticText* text = cell.GetValueTextControl();
    EXPECT_NE(text, nullptr);
    EXPECT_EQ(cell.GetValueText(), text ? text->GetText() : XString(""));
    return text ? text->GetText().c_str() : "";
  }
  // The callback holds this member's address; as part of the fixture it outlives the local cell
  // pointers of a test body.
  Receiver m_Changed;
};

// Leaves listCount at its default of 0, which makes the record a plain range; List builds on this
// by setting a count.
GridItemStruct_Selector Number(int32_t minimum, int32_t maximum, int32_t step, int32_t value, bool infinity = false) {
  GridItemStruct_Selector d;
  d.kind = Kind::kNumber;
  d.minimum = minimum;
  d.maximum = maximum;
  d.step = step;
  d.value = value;
  d.infinity = infinity ? 1 : 0;
  return d;
}

// The count is separate from the values so that a record can claim more entries than it holds,
// such as 12 with ten given. The copy stops at kMaxListCount, which keeps it inside the record's
// array.
GridItemStruct_Selector List(const std::vector<int32_t>& values, uint32_t count, int32_t value) {
  GridItemStruct_Selector d = Number(0, 0, 1, value);
  for (size_t i = 0; i < values.size() && i < GridItemStruct_Selector::kMaxListCount; ++i)
    d.valueList[i] = values[i];
  d.listCount = count;
  return d;
}

// Writes the one value to the field of each kind, so the same helper serves counts, levels and
// switches. A value of -1 leaves the switch off, and 7 gives a level that is out of range.
GridItemStruct_Selector OfKind(Kind kind, int32_t value) {
  GridItemStruct_Selector d;
  d.kind = kind;
  d.value = value;
  d.level = value;
  d.switchOn = value > 0 ? 1 : 0;
  return d;
}

TEST_F(SelectorCells, EachKindShowsItsValueCyclesWithWrapAndTakesValuesFromOutside) {
  // A step is a cycle ("c") or a SetValue of a number; each names what the value text shows
  // after it.
  struct Step {
    // Either exactly "c" or text that std::stoi can read; anything else throws.
    const char* op;
    const char* shown;
  };
  struct Case {
    const char* what;
    GridItemStruct_Selector desc;
    const char* first;
    std::vector<Step> steps;
  };
  const std::vector<int32_t> minutes = {15, 20, 30, 45, 60, 90};
  // Numbers set from outside are kept even beyond the maximum, while counts are held to -1 to 3
  // and levels to 0 to 2. With step 3 and maximum 10, 9 goes to 10 rather than 12, and the next
  // cycle to 0. With infinity on, maximum + 1 stands for it, so 11 shows the sign for a range
  // ending at 10. A list remembers its position when given a foreign value: from 30 at index 2,
  // setting 50 shows 50, and the next cycle shows index 3, which is 45.
  const Case cases[] = {
      {"a range wraps from its maximum to its minimum", Number(5, 50, 1, 49), "49",
       {{"c", "50"}, {"c", "5"}, {"c", "6"}}},
      {"infinity is one more value after the maximum", Number(0, 10, 1, 9, true), "9",
       {{"c", "10"}, {"c", "\xE2\x88\x9E"}, {"c", "0"}, {"11", "\xE2\x88\x9E"}}},
      {"a negative value starts on infinity", Number(0, 10, 1, -1, true), "\xE2\x88\x9E", {{"c", "0"}}},
      {"a step never passes the maximum", Number(0, 10, 3, 0), "0",
       {{"c", "3"}, {"c", "6"}, {"c", "9"}, {"c", "10"}, {"c", "0"}}},
      {"a value above the maximum cycles to the minimum", Number(0, 10, 3, 0), "0", {{"40", "40"}, {"c", "0"}}},
      {"a list cycles through its entries", List(minutes, 6, 45), "45",
       {{"c", "60"}, {"c", "90"}, {"c", "15"}, {"15", "15"}, {"c", "20"}}},
      {"after a value outside the list the last entry goes to the first", List(minutes, 6, 90), "90",
       {{"50", "50"}, {"c", "15"}}},
      {"after a value outside the list a middle entry goes on", List(minutes, 6, 30), "30",
       {{"50", "50"}, {"c", "45"}}},
      {"a list count above ten keeps ten", List({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 12, 9), "9",
       {{"c", "10"}, {"c", "1"}}},
      {"a count runs from unset to three", OfKind(Kind::kCount, -1), "?",
       {{"c", "0"}, {"c", "1"}, {"c", "2"}, {"c", "3"}, {"c", "?"}, {"7", "3"}, {"-5", "?"}}},
      {"a count out of range in the record is brought in", OfKind(Kind::kCount, 9), "3", {{"c", "?"}}},
      {"levels wrap from high to low", OfKind(Kind::kLevel, 1), "Medium",
       {{"c", "High"}, {"c", "Low"}, {"5", "High"}, {"-3", "Low"}, {"1", "Medium"}}},
      {"a level out of range in the record is brought in", OfKind(Kind::kLevel, 7), "High", {{"c", "Low"}}},
      {"a switch flips", OfKind(Kind::kSwitch, 1), "On", {{"c", "Off"}, {"3", "On"}, {"0", "Off"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The receiver is shared by all rows, so its count starts again for each cell.
    m_Changed.calls = 0;
    ZelPtr<Q7_SelectorGridItem> cell = Make(c.desc);
    ASSERT_TRUE(cell);
    EXPECT_EQ(Shown(*cell), c.first);
    int cycles = 0;
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.op);
      // Wrapped in std::string to compare characters; two const char pointers would compare
      // addresses.
      if (std::string(s.op) == "c") {
        cell->CycleValue();
        ++cycles;
      } else {
        cell->SetValue(std::stoi(s.op));
      }
      EXPECT_EQ(Shown(*cell), s.shown);
    }
    // Each cycle fires the value-changed callback once; SetValue never does.
    RunQueue();
    EXPECT_EQ(m_Changed.calls, cycles);
    cell->Close();
  }
}

TEST_F(SelectorCells, AListPositionIsTheLastEntryEqualToTheValue) {
  ZelPtr<Q7_SelectorGridItem> cell = Make(List({15, 20, 30, 45, 60, 90}, 6, 45));
  ASSERT_TRUE(cell);
  // 45 is at index 3, counting from zero. The record's own minimum and maximum are both 0 here, so
  // 15 and 90 below come from the list.
  EXPECT_EQ(cell->GetListPosition(), 3u);
  EXPECT_EQ(cell->GetMinimum(), 15);
  EXPECT_EQ(cell->GetMaximum(), 90);
  ZelPtr<Q7_SelectorGridItem> twice = Make(List({5, 10, 5, 20}, 4, 5));
  ASSERT_TRUE(twice);
  // 5 stands at indices 0 and 2, and the later one wins, so the next cycle would go on from index
  // 2.
  EXPECT_EQ(twice->GetListPosition(), 2u);
}

TEST_F(SelectorCells, GetValueGivesTheSwitchAsOneOrZeroAndTheLevelAsZeroToTwo) {
  ZelPtr<Q7_SelectorGridItem> on = Make(OfKind(Kind::kSwitch, 1));
  ZelPtr<Q7_SelectorGridItem> level = Make(OfKind(Kind::kLevel, 2));
  ZelPtr<Q7_SelectorGridItem> count = Make(OfKind(Kind::kCount, 2));
  GridItemStruct_Selector odd;
  // Matches none of the four kinds; a cell is still created, and GetValue answers -1 for it.
  odd.kind = 7;
  ZelPtr<Q7_SelectorGridItem> other = Make(odd);
  ASSERT_TRUE(on && level && count && other);
  EXPECT_EQ(on->GetValue(), 1);
  on->CycleValue();
  EXPECT_EQ(on->GetValue(), 0);
  EXPECT_EQ(level->GetValue(), 2);
  level->CycleValue();
  EXPECT_EQ(level->GetValue(), 0);
  EXPECT_EQ(count->GetValue(), 2);
  EXPECT_EQ(other->GetValue(), -1);
}

TEST_F(SelectorCells, TheNameIsTheKeysTextOrErrorWithTheGivenText) {
  struct Case {
    const char* name;
    uint8_t isKey;
    const char* shown;
  };
  // The prefix appears both for a key with no text and for a name not flagged as a key.
  for (const Case& c : {Case{"FEText.TurnTime", 1, "Turn time"}, Case{"FEText.Nothing", 1, "ERRORFEText.Nothing"},
                        Case{"Plain", 0, "ERRORPlain"}}) {
    SCOPED_TRACE(c.name);
    GridItemStruct_Selector desc;
    desc.nameText = c.name;
    desc.nameIsKey = c.isKey;
    Adopt(desc);
    ZelPtr<Q7_SelectorGridItem> cell = Q7_SelectorGridItem::Create(&desc);
    ASSERT_TRUE(cell);
    Place(*cell, 200, 50);
    EXPECT_STREQ(cell->GetOptionName().c_str(), c.shown);
    ASSERT_NE(cell->GetNameText(), nullptr);
    EXPECT_STREQ(cell->GetNameText()->GetText().c_str(), c.shown);
    cell->Close();
  }
  // Set up again from a record without the key flag, a cell keeps the name it has.
  GridItemStruct_Selector keyed;
  keyed.nameText = "FEText.TurnTime";
  Adopt(keyed);
  ZelPtr<Q7_SelectorGridItem> cell = Q7_SelectorGridItem::Create(&keyed);
  ASSERT_TRUE(cell);
  GridItemStruct_Selector plain;
  plain.nameText = "Plain";
  plain.nameIsKey = 0;
  Adopt(plain);
  // Unlike creation from an unflagged record, which gives the prefixed text, this second Setup
  // leaves the earlier name in place.
  cell->Setup(&plain);
  EXPECT_STREQ(cell->GetOptionName().c_str(), "Turn time");
  cell->Close();
}

TEST_F(SelectorCells, ATapOnTheValueCyclesItUnlessTheValueTextIsDisabled) {
  ZelPtr<Q7_SelectorGridItem> cell = Make(Number(0, 10, 1, 4));
  ASSERT_TRUE(cell);
  Q7_StaticText* value = cell->GetValueTextControl();
  ASSERT_NE(value, nullptr);
  // The value text covers the right 0.22 of the row.
  EXPECT_FLOAT_EQ(value->GetPosition().x, 78);
  EXPECT_FLOAT_EQ(value->GetSize().x, 44);
  EXPECT_FLOAT_EQ(cell->GetNameText()->GetPosition().x, -25);
  EXPECT_FLOAT_EQ(cell->GetNameText()->GetSize().x, 150);
  Click(*cell, 78, 0);
  RunQueue();
  EXPECT_EQ(Shown(*cell), "5");
  // Activate changes the value at once, so the text is read before the queue runs; only the
  // callback count needs the queue drained.
  cell->Activate();
  EXPECT_EQ(Shown(*cell), "6");
  RunQueue();
  EXPECT_EQ(m_Changed.calls, 2);

  // Disabling blocks the tap and Activate, but SetValue still changes the text, and the count
  // stays at the earlier 2.
  cell->SetValueEnabled(false);
  EXPECT_FALSE(cell->IsValueEnabled());
  Click(*cell, 78, 0);
  RunQueue();
  cell->Activate();
  EXPECT_EQ(Shown(*cell), "6");
  cell->SetValue(9);
  EXPECT_EQ(Shown(*cell), "9");
  RunQueue();
  EXPECT_EQ(m_Changed.calls, 2);

  // A record may start it disabled.
  GridItemStruct_Selector desc = Number(0, 10, 1, 4);
  desc.valueTextDisabled = 1;
  ZelPtr<Q7_SelectorGridItem> off = Make(desc);
  ASSERT_TRUE(off && off->GetValueTextControl());
  EXPECT_TRUE(off->GetValueTextControl()->HasFlag(BaseWindow::kFlagDisabled, false));
  off->Activate();
  EXPECT_EQ(Shown(*off), "4");
}

TEST_F(SelectorCells, TheRecordGivesItsDefaults) {
  GridItemStruct_Selector d;
  // Of the types 0 to 24, the record answers to 0 and 12 and no other.
  for (uint32_t type = 0; type < 25; ++type) EXPECT_EQ(d.IsOfType(type), type == 0 || type == 12) << type;
  // The helpers above set only some fields and rely on these defaults for the rest, so a changed
  // default can alter other tests too.
  EXPECT_EQ(d.kind, 1u);
  EXPECT_EQ(d.nameIsKey, 1);
  EXPECT_STREQ(d.nameText.c_str(), "Name Here");
  EXPECT_EQ(d.maximum, 100);
  EXPECT_EQ(d.step, 1);
  EXPECT_EQ(d.switchOn, 1);
  EXPECT_EQ(d.level, 1);
  EXPECT_EQ(d.boxStyle, 0u);
  EXPECT_EQ(d.colourSet, 2u);
  EXPECT_EQ(d.holdMs, 2000u);
  EXPECT_EQ(d.itemId, 9999u);
  EXPECT_EQ(d.listCount, 0u);
  GridItemStruct_Toggle t;
  EXPECT_TRUE(t.IsOfType(6) && t.IsOfType(0) && !t.IsOfType(12));
  EXPECT_EQ(t.initialState, 0);
}

}  // namespace
