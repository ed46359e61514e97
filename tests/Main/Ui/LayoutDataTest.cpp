// The layout texts of the game's data (Data/common/FrontEnd): every block closed and taking
// exactly its own lines, every text key they name in the English string tables, the windows
// their screens look up there by name, and on a 480 x 320 display every window inside the
// display and clear of every other; and the packed file the build makes holds them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontEndParserMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/StaticText.h"
#include "XBase/Zelmo.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// A window a screen adds itself beside its layout, about the display's centre: between four
// named edges when they are given (moved up by raise), else at the fixed place.
struct Area {
  const char* name;
  float left, right, bottom, top;
  const char* edges[4] = {};  // left, right, bottom, top
  float raise = 0.0f;
};

// The screen base's back button in the bottom-left guide corner.
const Area kBackButton{"back button", 0, 0, 0, 0,
                       {"LeftButtonGuideLeft", "LeftButtonGuideRight", "BottomButtonGuideBottom",
                        "BottomButtonGuideTop"}};

// The layout texts by file number, with the windows their screens look up by name and those
// they add themselves. The older options menu's two boxes as drawn at 480 x 320: centred at
// 85 and -8, as high as their four rows (72) and wider than the display; the sound and
// quick-game screens add their rows inside the box of their layout. The start screen has no
// back button: its box between the inner guides raised 33, its options, gift and coins in the
// bottom guide band and the maker's icon in the top right guide corner (as wide as the corner).
struct LayoutFile {
  int32_t number;
  std::vector<const char*> lookedUp;
  std::vector<Area> added;
};
const Area kStartMenu{"menu box", 0, 0, 0, 0,
                      {"LeftButtonGuideRight", "RightButtonGuideLeft", "BottomButtonGuideTop", "TopButtonGuideBottom"},
                      33.0f};
const Area kStartIcons{"bottom icons", 0, 0, 0, 0,
                       {"LeftButtonGuideLeft", "RightButtonGuideRight", "BottomButtonGuideBottom",
                        "BottomButtonGuideTop"}};
const Area kStartMakerIcon{"maker's icon", 0, 0, 0, 0,
                           {"RightButtonGuideLeft", "RightButtonGuideRight", "TopButtonGuideBottom",
                            "TopButtonGuideTop"}};
const LayoutFile kLayouts[] = {
    {177, {}, {kStartMenu, kStartIcons, kStartMakerIcon}},
    {178, {}, {{"ManageStylesTeam", -250, 250, 85 - 36, 85 + 36}, {"OptionsHowTo", -250, 250, -8 - 36, -8 + 36},
               kBackButton}},
    {182, {"Sound"}, {kBackButton}},
    {193, {"Difficulty"}, {kBackButton}}};

// Where the area lies on the display now.
Area Placed(const Area& a) {
  if (!a.edges[0]) return a;
  Area at = a;
  float* sides[4] = {&at.left, &at.right, &at.bottom, &at.top};
  for (int i = 0; i < 4; ++i) {
    bool found = false;
    *sides[i] = ScreenEdgeManager::FindEdgePosition(a.edges[i], &found);
    EXPECT_TRUE(found) << a.edges[i];
  }
  if (at.left > at.right) std::swap(at.left, at.right);
  if (at.bottom > at.top) std::swap(at.bottom, at.top);
  at.bottom += a.raise;
  at.top += a.raise;
  return at;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::string SourcePath(int32_t number) {
  return std::string(VUNKS_DATA_SOURCE) + "/common/" + ParserMan::GetFileName(number);
}

// Every key of the English string tables.
std::set<std::string> EnglishKeys() {
  std::set<std::string> keys;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VUNKS_DATA_SOURCE) + "/data/Language")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("English", 0) != 0) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      const size_t at = line.find(" = ");
      if (at != std::string::npos && line.rfind("//", 0) != 0) keys.insert(line.substr(0, at));
    }
  }
  return keys;
}

std::vector<XString> SplitLines(const std::string& text) {
  std::vector<XString> lines;
  uint32_t at = 0;
  for (;;) {
    XString line;
    const int32_t next =
        FrontEndParserMan::ReadLine(text.data() + at, line, static_cast<uint32_t>(text.size()) - at);
    lines.push_back(line);
    if (next < 0) break;
    at += static_cast<uint32_t>(next);
  }
  return lines;
}

bool IsBlank(const XString& line) {
  for (const char* c = line.c_str(); *c; ++c)
    if (!std::isspace(static_cast<unsigned char>(*c))) return false;
  return true;
}

bool IsHead(const XString& line) {
  for (const char* k : {"StaticText", "ScrolledMenu", "GroupWindow", "WindowBox", "ListBox"})
    if (std::strstr(line.c_str(), k)) return true;
  return false;
}

// The last line of the block whose head is at first, by its braces; -1 when it never closes.
int32_t BlockEnd(const std::vector<XString>& lines, int32_t first) {
  int32_t depth = 0;
  for (int32_t j = first + 1; j < static_cast<int32_t>(lines.size()); ++j) {
    if (std::strchr(lines[j].c_str(), '{')) ++depth;
    if (std::strchr(lines[j].c_str(), '}') && --depth == 0) return j;
  }
  return -1;
}

// The name of a property line's key ("Text" of "\tText =X") and its value.
bool Property(const XString& line, std::string& key, std::string& value) {
  const char* eq = std::strchr(line.c_str(), '=');
  if (!eq) return false;
  std::string k(line.c_str(), eq);
  while (!k.empty() && std::isspace(static_cast<unsigned char>(k.back()))) k.pop_back();
  size_t start = 0;
  while (start < k.size() && std::isspace(static_cast<unsigned char>(k[start]))) ++start;
  key = k.substr(start);
  value = eq + 1;
  return true;
}

struct Rect {
  BaseWindow* window;
  float left, right, bottom, top;
};

// Where a window stands on the display: a static text by its measured text, the others by
// their size about their position.
Rect RectOf(BaseWindow* w) {
  const XVector3 at = w->GetAbsolutePosition();
  if (auto* text = dynamic_cast<StaticText*>(w)) {
    const float width = text->GetMeasuredWidth(), height = text->GetTextSize();
    const uint32_t j = text->GetJustification();
    const float left = (j & StaticText::kJustifyLeft) ? at.x : (j & StaticText::kJustifyRight) ? at.x - width
                                                                                                : at.x - width / 2;
    return {w, left, left + width, at.y - height / 2, at.y + height / 2};
  }
  const XVector2f size = w->GetSize();
  return {w, at.x - size.x / 2, at.x + size.x / 2, at.y - size.y / 2, at.y + size.y / 2};
}

bool IsAncestor(BaseWindow* a, BaseWindow* b) {
  for (BaseWindow* p = b->GetParent(); p; p = p->GetParent())
    if (p == a) return true;
  return false;
}

void Collect(BaseWindow* w, std::vector<BaseWindow*>& out) {
  for (uint32_t i = 0; i < w->NumChildren(); ++i) {
    BaseWindow* c = w->GetChild(i);
    auto* box = dynamic_cast<ListBox*>(w);
    if (box && c == box->GetMenu()) continue;
    out.push_back(c);
    Collect(c, out);
  }
}

TEST(LayoutData, EveryLayoutTextReadsWholeAndFitsTheSmallestDisplay) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    FrontEndTest::LegacyResources resources("LayoutDataTest");
    ASSERT_TRUE(resources.loaded);
    const std::set<std::string> keys = EnglishKeys();
    ASSERT_FALSE(keys.empty());
    uint32_t present = 0;
    for (const LayoutFile& file : kLayouts) {
      std::string text;
      if (!ReadFile(SourcePath(file.number), text)) continue;
      ++present;
      const char* name = ParserMan::GetFileName(file.number);
      SCOPED_TRACE(name);
      ZelPtr<BaseScreen> screen = ui.OpenScreen(BaseScreen::StaticClass());
      BaseWindow* root = screen->GetRootWindow();
      const std::vector<XString> lines = SplitLines(text);
      const int32_t count = static_cast<int32_t>(lines.size());
      for (int32_t i = 0; i < count;) {
        if (!IsHead(lines[i])) {
          EXPECT_TRUE(IsBlank(lines[i])) << "line " << i + 1 << " is outside every block: " << lines[i].c_str();
          ++i;
          continue;
        }
        const int32_t end = BlockEnd(lines, i);
        EXPECT_NE(end, -1) << "the block at line " << i + 1 << " never closes";
        const int32_t used = FrontEndParserMan::ParseElement(lines.data() + i, count - i, root);
        EXPECT_EQ(used, end - i + 1) << "the block at line " << i + 1;
        i += used;
      }
      for (const XString& line : lines) {
        std::string key, value;
        if (!Property(line, key, value) || (key != "Text" && key != "Title")) continue;
        EXPECT_TRUE(keys.count(value)) << "\"" << value << "\" is no text key";
      }
      for (const char* looked : file.lookedUp) EXPECT_NE(root->FindChild(looked), nullptr) << looked;

      ui.Frames(2);
      std::vector<BaseWindow*> windows;
      Collect(root, windows);
      EXPECT_FALSE(windows.empty());
      std::vector<Rect> rects;
      for (BaseWindow* win : windows) rects.push_back(RectOf(win));
      for (const Rect& r : rects) {
        EXPECT_TRUE(r.left >= -240 && r.right <= 240 && r.bottom >= -160 && r.top <= 160)
            << r.window->GetName().c_str() << " leaves the display: " << r.left << ".." << r.right << " x "
            << r.bottom << ".." << r.top;
        EXPECT_GT(r.right - r.left, 0.0f) << r.window->GetName().c_str();
      }
      for (size_t a = 0; a < rects.size(); ++a)
        for (size_t b = a + 1; b < rects.size(); ++b) {
          const Rect &p = rects[a], &q = rects[b];
          if (IsAncestor(p.window, q.window) || IsAncestor(q.window, p.window)) continue;
          const bool apart = p.right <= q.left || q.right <= p.left || p.top <= q.bottom || q.top <= p.bottom;
          EXPECT_TRUE(apart) << p.window->GetName().c_str() << " overlaps " << q.window->GetName().c_str();
        }
      for (const Area& added : file.added) {
        const Area a = Placed(added);
        for (const Rect& r : rects) {
          const bool apart = r.right <= a.left || a.right <= r.left || r.top <= a.bottom || a.top <= r.bottom;
          EXPECT_TRUE(apart) << r.window->GetName().c_str() << " overlaps the screen's own " << a.name;
        }
      }
      screen->CleanUp();
      w.tasks->RemoveChild(w.frontEnd, screen.Get());
    }
    EXPECT_GE(present, 1u) << "the quick-game layout at least";
  });
}

TEST(LayoutData, ThePackedFileHoldsTheQuickGameLayoutAtItsNumber) {
  std::string packed, source;
  ASSERT_TRUE(ReadFile(std::string(VUNKS_DATA_DIR) + "/common/AllTxtFiles.bin", packed));
  ASSERT_TRUE(ReadFile(SourcePath(193), source));
  EXPECT_STREQ(ParserMan::GetFileName(193), "FrontEnd/QuickGame.txt");
  WithFrontEnd([&](World&) {
    ZelPtr<ParserMan> parser(static_cast<ParserMan*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_ParserMan))));
    ASSERT_TRUE(parser);
    ASSERT_EQ(parser->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()),
                                           static_cast<uint32_t>(packed.size())),
              ZEL_OK);
    ASSERT_EQ(parser->GetFileSize(193), source.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(parser->GetFileData(193)), source.size()), source);
    // The layouts not written yet are packed empty: they build nothing.
    for (const LayoutFile& file : kLayouts) {
      std::string text;
      if (!ReadFile(SourcePath(file.number), text)) {
        EXPECT_EQ(parser->GetFileSize(file.number), 0u);
      }
    }
  });
}

}  // namespace
