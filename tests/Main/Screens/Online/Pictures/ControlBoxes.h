// What the online screens' picture programs compare beside the whole frame: the rectangles of
// named controls of the current screen, each compared with the picture on its own, since half a
// percent of a frame can hide a small control.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Support/GamePicture.h"
#include "Support/PictureFrame.h"
#include "Support/ProgramRun.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"

namespace VunksTest {

// A control's rectangle in a frame's pixels: columns from the left, rows from the bottom.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The visible text control of that text under w, depth first.
inline BaseWindow* FindShownText(BaseWindow* w, const std::string& text) {
  if (!w || !w->IsVisible()) return nullptr;
  if (const Q7_StaticText* t = Q7_StaticText::Cast(w); t && text == t->GetText().c_str()) return w;
  for (uint32_t i = 0; i < w->GetChildCount(); ++i)
    if (BaseWindow* found = FindShownText(w->GetChild(i), text)) return found;
  return nullptr;
}

// The rectangle of the current screen's visible window of that name (under its root or its
// panels), in the pixels of a width x height frame of a display of the same size; empty when
// there is none. "@<key>" names the text control showing the game's text of that key (a text
// button, whose window name comes from a counter of the whole program).
inline Box WindowBox(const std::string& name, int width, int height) {
  const FrontendMan* man = FrontendMan::GetInstance();
  BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
  if (!screen) return {};
  BaseWindow* w = nullptr;
  const bool byText = name.rfind('@', 0) == 0;
  const std::string text = byText ? BaseGridItem::LookUpText(name.c_str() + 1, true).c_str() : "";
  for (BaseWindow* root : {screen->GetRootWindow(), screen->GetPanelParentWindow()})
    if (!w && root)
      w = byText ? FindShownText(root, text) : root->GetName() == name.c_str() ? root : root->FindChild(name.c_str());
  if (!w || !w->IsVisible()) return {};
  const XVector3 at = w->GetAbsolutePosition();
  const XVector2f size = w->GetSize();
  Box b;
  b.x0 = std::max(0, static_cast<int>(std::floor(at.x - size.x / 2 + width / 2.0f)));
  b.x1 = std::min(width, static_cast<int>(std::ceil(at.x + size.x / 2 + width / 2.0f)));
  b.y0 = std::max(0, static_cast<int>(std::floor(at.y - size.y / 2 + height / 2.0f)));
  b.y1 = std::min(height, static_cast<int>(std::ceil(at.y + size.y / 2 + height / 2.0f)));
  return b;
}

// The rectangles the online roads' client printed for a shot ("road box <name> x0 y0 x1 y1"; a
// name may hold the %-escapes of its spaces).
inline std::map<std::string, Box> PrintedBoxes(const std::string& out) {
  std::map<std::string, Box> boxes;
  const std::regex line("road box (@?[A-Za-z0-9_%.]+) ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+)\n");
  for (std::sregex_iterator m(out.begin(), out.end(), line), end; m != end; ++m)
    boxes[(*m)[1]] = Box{std::stoi((*m)[2]), std::stoi((*m)[3]), std::stoi((*m)[4]), std::stoi((*m)[5])};
  return boxes;
}

inline std::map<std::string, Box> Boxes(const std::vector<std::string>& controls, int width, int height) {
  std::map<std::string, Box> boxes;
  for (const std::string& c : controls) boxes[c] = WindowBox(c, width, height);
  return boxes;
}

// The frame against folder/name.png within the renderer's tolerance over each named control's
// own rectangle (the whole frame is compared by the caller). A frame the program saved in a
// window leaves out what WindowOnlyPixel leaves out (the pointer over a control at the centre).
inline void ExpectControls(const Frame& frame, const std::string& folder, const char* name,
                           const std::map<std::string, Box>& boxes, const std::vector<std::string>& controls,
                           Near near, bool inAWindow = false) {
  Frame expected;
  ASSERT_TRUE(ReadPng(folder + "/" + name + ".png", expected)) << name;
  ASSERT_TRUE(frame.width == expected.width && frame.height == expected.height) << name;
  for (const std::string& control : controls) {
    const auto it = boxes.find(control);
    ASSERT_NE(it, boxes.end()) << control << " of " << name;
    const Box& b = it->second;
    ASSERT_TRUE(b.x1 > b.x0 && b.y1 > b.y0) << control << " of " << name << " is not shown";
    std::vector<bool> area(static_cast<size_t>(frame.width) * frame.height, false);
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x)
        area[static_cast<size_t>(y) * frame.width + x] = !inAWindow || !WindowOnlyPixel(frame, expected, x, y);
    EXPECT_EQ(Mismatch(frame, expected, &area, near), "") << control << " of " << name;
  }
}

// The pixels of a frame the program saved in a window that its comparison with expected keeps:
// all but what WindowOnlyPixel leaves out, the rectangles of the named controls (those whose
// pixels the run's timing moves) and the areas given.
inline std::vector<bool> KeptWindowArea(const Frame& frame, const Frame& expected, const std::map<std::string, Box>& boxes,
                                        const std::vector<std::string>& leftOut, const std::vector<Box>& areas = {}) {
  const auto inside = [](const Box& b, int x, int y) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; };
  std::vector<bool> area(static_cast<size_t>(frame.width) * frame.height, false);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      bool kept = !WindowOnlyPixel(frame, expected, x, y);
      for (const std::string& control : leftOut) {
        const auto it = boxes.find(control);
        if (it != boxes.end() && inside(it->second, x, y)) kept = false;
      }
      for (const Box& b : areas)
        if (inside(b, x, y)) kept = false;
      area[static_cast<size_t>(y) * frame.width + x] = kept;
    }
  return area;
}

// A shot the online roads' client saved in a window (shots/<name>.png, its controls' rectangles
// printed in out) against Window<name>.png: the whole window less what WindowOnlyPixel leaves
// out, the moving controls' rectangles and the moving areas, then each named control on its own;
// the pictures' rewrite variable writes the picture first.
inline void ExpectWindowShot(const PictureSet& pictures, const std::string& shots, const std::string& out,
                             const char* name, const std::vector<std::string>& controls,
                             const std::vector<std::string>& moving, const std::vector<Box>& movingAreas = {}) {
  Frame frame;
  ASSERT_TRUE(ReadPng(shots + "/" + name + ".png", frame)) << out;
  const std::string picture = std::string("Window") + name;
  if (const char* rewrite = std::getenv(pictures.rewrite); rewrite && *rewrite) {
    ASSERT_TRUE(WritePng(pictures.folder + "/" + picture + ".png", frame)) << picture;
  }
  DumpPicture(frame, pictures.dump, picture);
  Frame expected;
  ASSERT_TRUE(ReadPng(pictures.folder + "/" + picture + ".png", expected)) << picture;
  ASSERT_TRUE(frame.width == expected.width && frame.height == expected.height) << picture;
  const std::map<std::string, Box> boxes = PrintedBoxes(out);
  const std::vector<bool> area = KeptWindowArea(frame, expected, boxes, moving, movingAreas);
  EXPECT_EQ(Mismatch(frame, expected, &area, &NearLevel), "") << "the window's " << name;
  ExpectControls(frame, pictures.folder, picture.c_str(), boxes, controls, &NearLevel, true);
}

// A frame the program saved in a window against folder/name.png less what WindowOnlyPixel leaves
// out and less the rectangles of the named controls (those whose pixels the run's timing moves).
inline void ExpectWindowFrameLeavingOut(const Frame& frame, const std::string& folder, const std::string& name,
                                        const std::map<std::string, Box>& boxes,
                                        const std::vector<std::string>& leftOut, const std::string& what) {
  Frame expected;
  ASSERT_TRUE(ReadPng(folder + "/" + name + ".png", expected)) << name;
  ASSERT_TRUE(frame.width == expected.width && frame.height == expected.height) << name;
  const std::vector<bool> area = KeptWindowArea(frame, expected, boxes, leftOut);
  EXPECT_EQ(Mismatch(frame, expected, &area, &NearLevel), "") << what << " against " << name;
}

// The online roads' client (the program at client) playing scenario with values, its player's
// home at home: in the window of display, its shots written to shots, when shots is not empty,
// else headless; its output, the exit code checked.
inline std::string RunRoadClient(const char* client, const std::string& display, const std::string& home,
                                 const std::string& scenario, const std::string& shots,
                                 std::map<std::string, std::string> values) {
  std::map<std::string, std::string> env = WindowEnvironment(display, home + "/share");
  env["HOME"] = home;
  env["XDG_STATE_HOME"] = home + "/state";
  if (shots.empty()) {
    env["DISPLAY"] = "";
    env["SDL_VIDEODRIVER"] = "dummy";
  } else {
    values["window"] = "1";
    values["shots"] = shots;
  }
  std::vector<std::string> args{scenario};
  for (const auto& [k, v] : values) args.push_back(k + "=" + v);
  ShellTest::ProgramRun run(client, args, env);
  EXPECT_EQ(run.FinishWithin(150000), 0) << scenario << ":\n" << run.GetOutput();
  return run.GetOutput();
}

}  // namespace VunksTest
