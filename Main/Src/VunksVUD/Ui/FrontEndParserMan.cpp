/*
 * Turns a layout text into windows: the text is split into lines, and a recursive block parser
 * makes a window for a block at its head line, collects the property lines into a set of values,
 * and applies them when the closing brace is reached. Tables per element decide which keys a line
 * is tested against, in what order, and whether an unmatched line may open a nested block. The
 * parser reports how many lines it took, and its callers advance by that number, so it has to be
 * at least 1 whenever lines are left. Apart from the pointer to the current manager, nothing
 * outlives a call.
 */
#include "VunksVUD/Ui/FrontEndParserMan.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/GroupWindow.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/StaticText.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(FrontEndParserMan, "FrontEndParserMan", CLSID_FrontEndParserMan, &g_VunksVUDUnit, 0);
XEntityClass FrontEndParserMan::s_Class(&s_FrontEndParserMan_Record, BaseManager::StaticClass(),
                                        &ZelFactory<FrontEndParserMan>);

namespace {

FrontEndParserMan* g_FrontEndParserMan = nullptr;

// The placeholder name a window carries from creation until its block closes, and keeps if the
// block gives no Id.
constexpr const char* kUnsetName = "NOT_SET_ID";
constexpr const char* kUnsetText = "NOT_SET!";
// The scene bin of a layout's static texts.
constexpr uint8_t kStaticTextLayer = 28;
// The palette positions of the boxes' fill, second and border colours, plain and inset.
constexpr int32_t kFillColour = 0, kBorderColour = 1, kSecondColour = 2;
// An Inset line swaps in these three entries in place of the plain ones above.
constexpr int32_t kInsetFill = 54, kInsetBorder = 55, kInsetSecond = 56;

// The values index both kKeywords and kElements, so the three must stay in the same order.
enum Element { kStaticText, kScrolledMenu, kGroupWindow, kWindowBox, kListBox, kElementCount };
// Tested in this order: the first found in the head line names the block.
constexpr const char* kKeywords[kElementCount] = {"StaticText", "ScrolledMenu", "GroupWindow", "WindowBox",
                                                  "ListBox"};

// What a property line sets.
enum Property {
  // The key is recognised but its value is ignored. Matching it also ends the search, so the line
  // is neither tested against later keys nor offered as a nested block.
  kNothing,
  kSelectable,
  kPositionX,
  kPositionY,
  kTextSize,
  kText,
  kMinWidth,
  kId,
  kJustify,
  kScrollHeight,
  kBorderRed,
  kBorderGreen,
  kBorderBlue,
  kRed,
  kGreen,
  kBlue,
  kSizeX,
  kSizeY,
  kTitle,
  kScrollable,
  kBorder,
  kInset,
};

// A line matches if text occurs anywhere in it, so a key that contains another key must stand
// earlier in its table. "TextSize=12" also contains "Text" and would set the caption if "Text"
// were tested first.
struct Key {
  const char* text;
  Property property;
};

// Each element's keys in the order a line is tested against them.
constexpr Key kStaticTextKeys[] = {{"Selectable", kSelectable}, {"PositionX", kPositionX}, {"PositionY", kPositionY},
                                   {"TextSize", kTextSize},     {"Text", kText},           {"MinWidth", kMinWidth},
                                   {"Id", kId},                 {"Justify", kJustify},     {"Selected", kNothing}};
constexpr Key kScrolledMenuKeys[] = {{"Justify", kJustify},       {"ScrollHeight", kScrollHeight},
                                     {"PositionX", kPositionX},   {"PositionY", kPositionY},
                                     {"Selectable", kSelectable}, {"Id", kId},
                                     {"Selected", kNothing}};
constexpr Key kGroupWindowKeys[] = {
    {"PositionX", kPositionX}, {"PositionY", kPositionY}, {"Id", kId}, {"Selected", kNothing}};
// The border colours come before the plain ones because "BorderRed" contains "Red". In the other
// order "BorderRed=40" would change the fill instead of the border.
constexpr Key kWindowBoxKeys[] = {{"BorderRed", kBorderRed}, {"BorderGreen", kBorderGreen}, {"BorderBlue", kBorderBlue},
                                  {"Red", kRed},             {"Green", kGreen},             {"Blue", kBlue},
                                  {"PositionX", kPositionX}, {"PositionY", kPositionY},     {"SizeX", kSizeX},
                                  {"SizeY", kSizeY},         {"TextSize", kTextSize},       {"Title", kTitle},
                                  {"Selectable", kSelectable}, {"Id", kId},                 {"Selected", kNothing},
                                  {"Inset", kInset}};
// "Border" stands after the three border colours for the same reason. TextSize and FontSize have
// no effect here, as Apply gives a list box a title size of 10 whatever the text says.
constexpr Key kListBoxKeys[] = {{"BorderRed", kBorderRed}, {"BorderGreen", kBorderGreen}, {"BorderBlue", kBorderBlue},
                                {"Red", kRed},             {"Green", kGreen},             {"Blue", kBlue},
                                {"PositionX", kPositionX}, {"PositionY", kPositionY},     {"SizeX", kSizeX},
                                {"SizeY", kSizeY},         {"TextSize", kNothing},        {"Title", kTitle},
                                {"Selectable", kSelectable}, {"Id", kId},                 {"FontSize", kNothing},
                                {"Justify", kJustify},     {"Scrollable", kScrollable},   {"Border", kBorder},
                                {"Selected", kNothing},    {"Inset", kInset}};

struct ElementInfo {
  const Key* keys;
  uint32_t keyCount;
  bool nests;         // a line that matches no key is a nested block
  float position;     // the default x and y
};

// The array's length is deduced from the argument, so a key added to a table is counted without a
// second edit.
template <size_t N>
constexpr ElementInfo Info(const Key (&keys)[N], bool nests, float position) {
  return {keys, static_cast<uint32_t>(N), nests, position};
}

constexpr ElementInfo kElements[kElementCount] = {
    Info(kStaticTextKeys, true, 0.0f), Info(kScrolledMenuKeys, false, 100.0f), Info(kGroupWindowKeys, false, 100.0f),
    Info(kWindowBoxKeys, true, 100.0f), Info(kListBoxKeys, true, 100.0f)};

// The values of one block, starting at the element's defaults.
struct Values {
  // Static texts start at 0, 0 and the other elements at 100, 100, matching the positions used in
  // Make. Apply writes these values even when the text never mentioned them, so a default here
  // decides what a closed block ends up with.
  explicit Values(Element kind)
      : x(kElements[kind].position),
        y(kElements[kind].position),
        fill(FrontEndPalette(kFillColour)),
        second(FrontEndPalette(kSecondColour)),
        border(FrontEndPalette(kBorderColour)) {}

  bool selectable = false;
  float x, y;
  float textSize = 10.0f;
  XString text{kUnsetText};
  // In layout units as the text gives them; passed to SetMinTouchWidth for static texts only.
  float minWidth = 0;
  XString id{kUnsetName};
  int32_t justify = 0;
  float scrollHeight = 100.0f;
  // The text can change red, green and blue of fill and border one channel at a time; alpha stays
  // as the palette has it. No key sets second, which changes only through Inset.
  XColor4ub fill, second, border;
  float sizeX = 100.0f, sizeY = 100.0f;
  XString title{kUnsetText};
  bool scrollable = true;
  // Set by the "Border" key, but it drives SetBackgroundShown of a list box. The SetBorder call
  // depends on inset instead.
  bool frame = true;
  bool inset = false;
};

// A value as a terminated text of its own: atof and atoi stop at its end.
std::string ValueText(const char* value) { return value; }
float FloatValue(const char* value) { return static_cast<float>(std::atof(ValueText(value).c_str())); }
int32_t IntValue(const char* value) { return std::atoi(ValueText(value).c_str()); }
// Only the low eight bits are kept, so out-of-range numbers wrap instead of clamping: 300 becomes
// 44 and -1 becomes 255.
uint8_t ByteValue(const char* value) { return static_cast<uint8_t>(IntValue(value) & 0xFF); }
// Looks for lower-case "true" anywhere in the value. "True", "1" and an empty value all count as
// false.
bool BoolValue(const char* value) { return std::strstr(value, "true") != nullptr; }

// Writes one matched line into the block's values; no window is touched until Apply. A repeated
// key overwrites the earlier value, so the last line wins.
void Store(Property property, const char* line, Values& v) {
  // Handled before the search for "=", because the bare word is enough. It replaces all three
  // colours, so colour lines above it are lost while those below it adjust the inset colours.
  if (property == kInset) {
    v.inset = true;
    v.fill = FrontEndPalette(kInsetFill);
    v.second = FrontEndPalette(kInsetSecond);
    v.border = FrontEndPalette(kInsetBorder);
    return;
  }
  // A property line without "=" leaves the default in place.
  const char* equals = std::strchr(line, '=');
  if (!equals) return;
  const char* value = equals + 1;
  switch (property) {
    case kSelectable: v.selectable = BoolValue(value); break;
    case kPositionX: v.x = FloatValue(value); break;
    case kPositionY: v.y = FloatValue(value); break;
    case kTextSize: v.textSize = FloatValue(value); break;
    // Text, id and title are kept verbatim, including blanks after the first "=" and any further
    // "=": "Text=a=b" gives "a=b".
    case kText: v.text = value; break;
    case kMinWidth: v.minWidth = FloatValue(value); break;
    case kId: v.id = value; break;
    case kJustify: v.justify = IntValue(value); break;
    case kScrollHeight: v.scrollHeight = FloatValue(value); break;
    case kBorderRed: v.border.r = ByteValue(value); break;
    case kBorderGreen: v.border.g = ByteValue(value); break;
    case kBorderBlue: v.border.b = ByteValue(value); break;
    case kRed: v.fill.r = ByteValue(value); break;
    case kGreen: v.fill.g = ByteValue(value); break;
    case kBlue: v.fill.b = ByteValue(value); break;
    case kSizeX: v.sizeX = FloatValue(value); break;
    case kSizeY: v.sizeY = FloatValue(value); break;
    case kTitle: v.title = value; break;
    case kScrollable: v.scrollable = BoolValue(value); break;
    case kBorder: v.frame = BoolValue(value); break;
    case kNothing:
    case kInset: break;
  }
}

// Gives the differently typed results of the Create functions one common type, so Make can return
// any of them.
template <class T>
ZelPtr<BaseWindow> AsWindow(const ZelPtr<T>& window) {
  return ZelPtr<BaseWindow>(window.Get());
}

// The window of a block, made at its head with the element's creation values.
ZelPtr<BaseWindow> Make(Element kind, BaseWindow* parent) {
  // Without a parent nothing is made, but ParseBlock still reads the block to its end. The same
  // happens to blocks nested in a window that could not be created.
  if (!parent) return {};
  const XVector3 at{100.0f, 100.0f, 0.0f};
  const XVector2f size{100.0f, 100.0f};
  const uint32_t fill = PackColour(FrontEndPalette(kFillColour));
  const uint32_t second = PackColour(FrontEndPalette(kSecondColour));
  const uint32_t border = PackColour(FrontEndPalette(kBorderColour));
  switch (kind) {
    case kStaticText:
      return AsWindow(StaticText::CreateFullWidth(kUnsetName, kUnsetText, {0, 0, 0}, false, 0, 10.0f, 0, parent,
                                                  kStaticTextLayer, true));
    case kScrolledMenu: return AsWindow(ScrolledMenu::Create(kUnsetName, at, 0, parent, 100.0f));
    case kGroupWindow: return AsWindow(GroupWindow::Create(kUnsetName, at, parent));
    case kWindowBox:
      // The title size sits between fill and second colour here, while the list box call below
      // takes its three colours in a row.
      return AsWindow(WindowBox::Create(kUnsetName, at, kUnsetText, size, fill, 10.0f, second, border, parent));
    case kListBox:
      return AsWindow(ListBox::Create(kUnsetName, at, kUnsetText, size, fill, second, border, 0, true, parent, -1));
    case kElementCount: break;
  }
  return {};
}

// The values read, applied at the block's "}" in each element's order. The window is of the
// block's kind: it was made for it.
void Apply(Element kind, BaseWindow* window, const Values& v) {
  // Null when Make returned no window; the values read are then dropped.
  if (!window) return;
  switch (kind) {
    case kStaticText: {
      auto* text = static_cast<StaticText*>(window);
      text->SetJustification(static_cast<uint32_t>(v.justify));
      text->SetPosition(v.x, v.y, 0);
      text->SetFocusable(v.selectable);
      text->SetMinTouchWidth(v.minWidth);
      text->FitText();
      text->SetText(v.text.c_str());
      text->SetName(v.id.c_str());
      text->SetTextSize(v.textSize);
      break;
    }
    case kScrolledMenu: {
      auto* menu = static_cast<ScrolledMenu*>(window);
      menu->SetJustification(static_cast<uint32_t>(v.justify));
      menu->SetVisibleHeight(v.scrollHeight);
      menu->SetFocusable(v.selectable);
      menu->SetName(v.id.c_str());
      menu->SetPosition(v.x, v.y, 0);
      break;
    }
    case kGroupWindow:
      window->SetPosition(v.x, v.y, 0);
      // Group windows have no Selectable key, so focus is always switched off.
      window->SetFocusable(false);
      window->SetName(v.id.c_str());
      break;
    case kWindowBox: {
      auto* box = static_cast<WindowBox*>(window);
      box->SetPosition(v.x, v.y, 0);
      box->SetTitleSize(v.textSize);
      box->SetColour(PackColour(v.fill));
      box->SetSecondColour(PackColour(v.second));
      box->SetSize(v.sizeX, v.sizeY);
      box->SetTitle(v.title.c_str());
      box->SetFocusable(v.selectable);
      box->SetName(v.id.c_str());
      box->SetBorderColour(PackColour(v.border));
      // An inset box gets its border colour but has the border itself turned off.
      box->SetBorder(!v.inset);
      break;
    }
    case kListBox: {
      auto* box = static_cast<ListBox*>(window);
      box->SetPosition(v.x, v.y, 0);
      box->SetTitleSize(10.0f);
      box->SetColour(PackColour(v.fill));
      box->SetSecondColour(PackColour(v.second));
      box->SetBorderColour(PackColour(v.border));
      box->SetSize(v.sizeX, v.sizeY);
      box->SetTitle(v.title.c_str());
      box->SetFocusable(v.selectable);
      box->SetName(v.id.c_str());
      box->SetBackgroundShown(v.frame);
      box->SetBorder(!v.inset);
      box->SetMenuJustification(static_cast<uint32_t>(v.justify));
      // "Scrollable" defaults to true, so a list box has a fixed height unless the text says
      // otherwise.
      box->SetFixedHeight(v.scrollable);
      break;
    }
    case kElementCount: break;
  }
}

// A case-sensitive search through the whole line, indentation and value included. Heads, keys and
// closing braces are all recognised with it.
bool Holds(const XString& line, const char* text) { return std::strstr(line.c_str(), text) != nullptr; }

// One text being read: its name for the log, and whether the too-deep line has been logged.
struct Reading {
  const char* name;
  bool loggedDepth = false;
};

// Reads the block whose head is lines[0] and returns the lines it took. For "WindowBox", "{",
// "SizeX=200", "}" it starts at index 2, stores the size, meets the brace at index 3, applies the
// values and returns 4. Any line that is not a head returns 1, which lets callers pass over blank
// or unknown lines one at a time.
int32_t ParseBlock(const XString* lines, int32_t count, BaseWindow* parent, uint32_t depth, Reading& reading) {
  if (count <= 0) return 0;
  int32_t kind = 0;
  while (kind < kElementCount && !Holds(lines[0], kKeywords[kind])) ++kind;
  if (kind == kElementCount) return 1;
  // Bounds the recursion, since the nesting comes from the text. Top-level blocks are depth 1, so
  // depth 32 is still built and 33 is not. The test follows the keyword search, so ordinary lines
  // at that depth do not log.
  if (depth > FrontEndParserMan::kMaxDepth) {
    if (!reading.loggedDepth) {
      reading.loggedDepth = true;
      ZelLogPrint(kZelLogUnit, kZelLogWarning,
                  "FrontEndParserMan: %s: blocks nested more than %u deep are passed over\n", reading.name,
                  FrontEndParserMan::kMaxDepth);
    }
    return 1;
  }
  const Element element = static_cast<Element>(kind);
  const ElementInfo& info = kElements[element];
  // Made before the contents are read, because nested blocks need it as their parent.
  ZelPtr<BaseWindow> window = Make(element, parent);
  Values values(element);
  // The head and the line after it; a head on the last line takes only itself.
  int32_t i = 2;
  while (i < count) {
    const XString& line = lines[i];
    // Tested before the keys, so a line holding a brace ends the block even if it also holds a
    // property.
    if (Holds(line, "}")) {
      Apply(element, window.Get(), values);
      return i + 1;
    }
    const Key* key = nullptr;
    for (uint32_t k = 0; k < info.keyCount && !key; ++k)
      if (Holds(line, info.keys[k].text)) key = &info.keys[k];
    if (key) {
      // The whole line is handed over; Store finds the "=" itself.
      Store(key->property, line.c_str(), values);
      ++i;
    } else if (info.nests) {
      // The nested block gets only the lines that remain, so its result cannot carry i past count.
      // If a four-line block starts at i = 3, reading resumes at 7. Its own values are applied at
      // once, before this block's, which wait for the outer brace.
      i += ParseBlock(lines + i, count - i, window.Get(), depth + 1, reading);
    } else {
      ++i;
    }
  }
  // No "}": the window keeps its creation values and the block takes what is left.
  return count;
}

}  // namespace

// The latest manager constructed becomes the instance.
FrontEndParserMan::FrontEndParserMan() { g_FrontEndParserMan = this; }

FrontEndParserMan::~FrontEndParserMan() {
  // Cleared only if it still points here, so destroying an older manager does not unregister a
  // newer one.
  if (g_FrontEndParserMan == this) g_FrontEndParserMan = nullptr;
}

FrontEndParserMan* FrontEndParserMan::GetInstance() { return g_FrontEndParserMan; }

uint32_t FrontEndParserMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  return 20;
}

int32_t FrontEndParserMan::ReadLine(const char* text, XString& line, uint32_t length) {
  // ParserMan takes a signed length, so anything above 2147483647 is cut to that instead of
  // turning negative.
  const uint32_t limit = length > 0x7FFFFFFFu ? 0x7FFFFFFFu : length;
  return ParserMan::ReadLine(text, line, static_cast<int32_t>(limit));
}

int32_t FrontEndParserMan::ParseElement(const XString* lines, int32_t count, BaseWindow* parent) {
  Reading reading{"layout text"};
  // Returns 1 even when there is nothing to read, so a caller stepping by the result always moves
  // on.
  return lines && count > 0 ? ParseBlock(lines, count, parent, 1, reading) : 1;
}

void FrontEndParserMan::BuildLayoutFromText(const char* text, uint32_t length, BaseWindow* parent,
                                            const char* name) {
  if (!text || length == 0 || !parent) return;
  // All lines are collected first, because ParseBlock needs to index ahead and to know how many
  // are left.
  std::vector<XString> lines;
  uint32_t at = 0;
  for (;;) {
    XString line;
    const int32_t next = ReadLine(text + at, line, length - at);
    // Added before the end test: the call that returns -1 has still delivered the last line.
    lines.push_back(line);
    if (next < 0) break;
    // The offset is relative to the pointer passed in, so it is added to the running position.
    at += static_cast<uint32_t>(next);
  }
  Reading reading{name ? name : "layout text"};
  if (lines.size() > kUsualLineCount)
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "FrontEndParserMan: %s: %zu lines, more than the usual %u\n",
                reading.name, lines.size(), kUsualLineCount);
  const int32_t count = static_cast<int32_t>(lines.size());
  // Each top-level block is built straight under parent. Lines between blocks take one step each:
  // a four-line block and then a blank line move i from 0 to 4 to 5.
  for (int32_t i = 0; i < count;) i += ParseBlock(lines.data() + i, count - i, parent, 1, reading);
}

void FrontEndParserMan::BuildLayout(int32_t fileNumber, BaseWindow* parent) {
  ParserMan* parser = ParserMan::GetInstance();
  if (!parser) return;
  // Used only to name the text in log lines.
  const char* name = ParserMan::GetFileName(fileNumber);
  BuildLayoutFromText(reinterpret_cast<const char*>(parser->GetFileData(fileNumber)),
                      parser->GetFileSize(fileNumber), parent, name);
}

void FrontEndParserMan::BuildLayoutForScreen(int32_t fileNumber, BaseScreen* screen) {
  // A screen without a root window needs no test here, as BuildLayoutFromText returns on a null
  // parent.
  if (screen) BuildLayout(fileNumber, screen->GetRootWindow());
}
