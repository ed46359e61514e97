// Support for the control tests: the engine and the game's front-end classes started once, a
// task manager, and the resources the controls make by name ("NULL", a "Font" whose glyph
// widths the tests know, box meshes with clips of known lengths) filed as a test bundle, on a
// display of 1024 x 768.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "Xrm/XBaseResourceDescriptor.h"
#include "XrmMeshContent.h"

class BaseScreen;
class FrontendMan;
class IXResourceInstance;
class XMultiTexFont;
class TaskMan;
struct PadState;

namespace ControlsTest {

constexpr const char* kBundle = "ControlsTest";

// The test's task manager (made by main).
TaskMan* Tasks();

// A box mesh with the clips every box layout looks up, each of the given length, and whether
// the mesh takes an instance colour.
struct FixtureMesh {
  const char* name;
  std::vector<XMeshClip> clips;
  bool instanceColour = false;
  std::vector<XMeshLocator> locators = {};
  // Off: the clips blend by weight on the graph (their times readable by ClipTime) even with
  // locators, which are then graph nodes only.
  bool paperClips = true;
};
// The standard clips of a box ("Width" 1.0, "Height" 2.0, "Skew" 4.0, "BorderScale" 8.0 s).
std::vector<XMeshClip> BoxClips();
// The slider bar's ("SliderHeight" 1.5, "SliderMovement" 3.0 s).
std::vector<XMeshClip> SliderClips();

// Files "NULL", "Font" (when withFont; over font, or the test fonts' standard one when null),
// the meshes and the further descriptors as the test bundle, after the previous one is
// unloaded; sets the display to 1024 x 768 and forgets the boxes' look-ups.
void LoadResources(const std::vector<FixtureMesh>& meshes, bool withFont = true,
                   const std::vector<ZelPtr<XBaseResourceDescriptor>>& extra = {}, XMultiTexFont* font = nullptr);
// The meshes of every box graphic with the standard clips, and the slider bar.
std::vector<FixtureMesh> BoxMeshes();
void UnloadResources();

// The clip time that the last SetAnimTime gave clip index of the mesh instance (-1 without).
float ClipTime(IXResourceInstance* mesh, uint32_t index);

// The pad record the screen's input pass reads while a ScreenWorld runs.
PadState& Pad();

// Where the screen's input pass sees the pointer: display x and y, in steps of a 256th of the
// display's width and height (4 and 3 points on the fixture's display).
void SetPointer(float x, float y);
// n frames at the test's clock, 20 ms each: the layout edges' pass (when there is an edge
// manager), the task tree's graphic pass and a logic tick.
void RunFrames(uint32_t& timeMs, uint32_t n);

// A front-end manager as the task tree's root with one screen under it, and the hooks a
// screen's input pass asks (the pad from Pad(), no game running). Stop kills the tree and
// takes the hooks back.
struct ScreenWorld {
  void Start();
  void Stop();
  // One input pass of the screen at timeMs with the pointer at the display centre, its button
  // held or not (a release is reported when it was held before).
  void Input(uint32_t timeMs, bool down);
  // The callbacks the front end has queued.
  uint32_t Queued() const;
  ZelPtr<FrontendMan> frontEnd;
  ZelPtr<BaseScreen> screen;
};

// A fixture whose set-up files every box graphic with the standard clips and the font.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace ControlsTest
