// The layout-text reader of the older screens: a data text of ParserMan's table describes
// windows of the older menu toolkit in blocks, and the reader makes them under a parent window.
//
// A block is a head line naming the element ("StaticText", "ScrolledMenu", "GroupWindow",
// "WindowBox" or "ListBox", the first of these found anywhere in the line), one line passed
// over (by convention "{"), property lines and a line holding "}". A property line belongs to
// the first key of the element's table found anywhere in it; its value is everything after the
// first "=". In "StaticText", "WindowBox" and "ListBox" blocks a line that matches no key is a
// nested block under this block's window; in the other two it is passed over. Each window is
// made at its head and takes the values read at its "}".
//
// The texts are outside data: a block never reads past the lines that are left, any number of
// lines is read, and blocks nested more than kMaxDepth deep are passed over line by line.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"
#include "XBase/XString.h"

class BaseScreen;
class BaseWindow;

class FrontEndParserMan : public BaseManager {
  ZEL_DECLARE_CLASS(FrontEndParserMan, XEntityClass)

 public:
  // The deepest block built; a block below it is passed over as one line.
  static constexpr uint32_t kMaxDepth = 32;
  // Texts with more lines than this are read whole, and logged as outside the usual size.
  static constexpr uint32_t kUsualLineCount = 512;

  FrontEndParserMan();
  ~FrontEndParserMan() override;

  // Null while none exists.
  static FrontEndParserMan* GetInstance();

  // The base's update; 20 ms to the next.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override { return TaskObject::GraphicUpdate(timeMs); }
  void Initialize() override {}
  void CleanUp() override {}

  // Builds every block of ParserMan's file with that number into parent. A file that is not
  // loaded (or an empty one) builds nothing. The reader keeps no state of its own, so these
  // work whether or not the manager exists.
  static void BuildLayout(int32_t fileNumber, BaseWindow* parent);
  // The same into the screen's root window.
  static void BuildLayoutForScreen(int32_t fileNumber, BaseScreen* screen);
  // The same from the text's bytes; name is what log lines call the text.
  static void BuildLayoutFromText(const char* text, uint32_t length, BaseWindow* parent, const char* name);

  // Reads one block from lines[0] under parent: the number of lines it took, at least 1 and at
  // most count.
  static int32_t ParseElement(const XString* lines, int32_t count, BaseWindow* parent);
  // One line of text (length bytes) into line, without its line ends; the offset of the next
  // line, or -1 at the end of the text.
  static int32_t ReadLine(const char* text, XString& line, uint32_t length);
};
