// Support for the grid cell tests: a front end with one screen over the box meshes and the test
// font, the clock overridden, a text manager holding the test's own texts, and helpers that
// place a cell at the display centre, run frames of its whole task subtree and press it
// through the screen's pointer pass.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "ControlsFixture.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/TextMan.h"
#include "XBase/ZelPtr.h"

class BaseGridItem;
class BaseGridStruct;
class BaseScreen;
class BaseWindow;
class TaskObject;

namespace GridCellTest {

struct Receiver {
  int calls = 0;
  void Run() { ++calls; }
};

class CellFixture : public ControlsTest::Controls {
 protected:
  CellFixture();
  ~CellFixture() override;
  void SetUp() override;
  void TearDown() override;

  // The record's parent becomes the screen's root window.
  BaseWindow* Root() const;
  void Adopt(BaseGridStruct& desc) const;
  // Sizes the cell, puts it at the display centre, shows it and runs a frame and a quiet input
  // pass (the first pass of a screen only starts its pointer tracking).
  void Place(BaseGridItem& cell, float width, float height);
  // One graphic update of the task and, after it, of every task below it.
  void Frame(TaskObject& task);
  // The same 20 ms later.
  void Next(TaskObject& task);
  // An input pass with the pointer at the display centre, held or not, then the next frame of
  // a control's subtree.
  void Pass(TaskObject& control, bool down);
  // An input pass with the pointer at (x, y) from the display centre, held or not, then a frame
  // and a logic tick of the cell; with swiping the screen drags its pages meanwhile.
  void Tick(BaseGridItem& cell, bool down, bool swiping = false, float x = 0, float y = 0);
  // A press and release at (x, y) and a frame after it.
  void Click(BaseGridItem& cell, float x = 0, float y = 0);
  // Runs what the front end has queued.
  void RunQueue();
  // A text of the test's own section of the text store.
  static void AddText(const char* key, const char* text);

  VunksTest::TestFontImp m_Font;
  ControlsTest::ScreenWorld m_World;
  BaseScreen* m_Screen = nullptr;
  ZelPtr<TextMan> m_Texts;
  uint32_t m_Time = 0;
};

}  // namespace GridCellTest
