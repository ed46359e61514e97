// Small layout texts that the reader's tests read and that seed the reader's fuzz target.
#pragma once
#include <string>
#include <vector>

namespace LayoutTextSamples {

// A table of named layout texts, each a complete input for the reader; a user walks the list or
// searches it by name. Sound texts stand beside broken ones, such as a block without its closing
// brace, a head with no lines after it and a head that is no known keyword.
struct Sample {
  const char* name;
  std::string text;
};

// The list is a function-local static, built on the first call, so a reference to a sample's text
// stays valid afterwards. Tests look samples up by name, so a renamed entry fails them.
inline const std::vector<Sample>& All() {
  static const std::vector<Sample> samples = {
      {"one-text", "StaticText\n{\nPositionX = 12\nText =Hello\n}\n"},
      {"crlf-runs", "\r\n\n\r\nStaticText\r\n{\r\nId =A\r\n}\r\n\r\n\r\n\n\nStaticText\r\n{\r\nId =B\r\n}\r\n"},
      {"lf-runs", "StaticText\n{\nId =A\n}\n\n\nStaticText\n{\nId =B\n}"},
      {"nested", "ListBox\n{\nId =Box\nStaticText\n{\nId =Label\n}\nSizeX = 150\n}\n"},
      {"box-colours", "WindowBox\n{\nBorderRed = 200\n}\nWindowBox\n{\nRed = 200\n}\n"},
      {"inset", "ListBox\n{\nInset\n}\n"},
      {"names", "StaticText\n{\nId = name\nTextSize = 14\n}\nWindowBox\n{\nTitle = Red team\n}\n"},
      {"no-keyword", "Button\n{\n}\n"},
      {"unclosed", "WindowBox\n{\nPositionX = 5\nSizeX = 7\n"},
      {"head-last", "GroupWindow\n{\n}\nStaticText"},
      {"groups", "GroupWindow\n{\nColour = 3\n}\nScrolledMenu\n{\nStaticText\n}\nStaticText\n{\nId =After\n}\n"},
      {"all-keys",
       "ListBox\n{\nBorderRed = 1\nBorderGreen = 2\nBorderBlue = 3\nRed = 4\nGreen = 5\nBlue = 6\nPositionX = -40\n"
       "PositionY = 20\nSizeX = 120\nSizeY = 60\nTextSize = 12\nTitle =T\nSelectable = true\nId =List\nFontSize = 3\n"
       "Justify = 4\nScrollable = false\nBorder = false\nSelected\n}\nScrolledMenu\n{\nJustify = 8\n"
       "ScrollHeight = 55\nPositionX = 3\nPositionY = 4\nSelectable = true\nId =Menu\n}\n"},
  };
  return samples;
}

}  // namespace LayoutTextSamples
