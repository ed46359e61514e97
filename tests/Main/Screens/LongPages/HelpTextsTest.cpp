// The English texts of the long pages, read from the table the build packs: every keyboard page
// names the default key of each action it teaches (as the key-mapping screen names the key),
// and the credits name every library, font and tool the program is built with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Support/EngineTest.h"
#include "VunksVUD/Screens/Q7_HowToPlayScreen.h"
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

namespace {

// key = text, comments and blank lines left out.
std::map<std::string, std::string> ReadTable(const std::string& path) {
  std::map<std::string, std::string> table;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    const size_t eq = line.find(" = ");
    if (eq == std::string::npos) continue;
    table[line.substr(0, eq)] = line.substr(eq + 3);
  }
  return table;
}

const std::map<std::string, std::string>& EnglishFrontEnd() {
  static const std::map<std::string, std::string> table =
      ReadTable(std::string(VUNKS_SOURCE_DIR) + "/Data/data/Language/EnglishFE.txt");
  return table;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string WithoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// Whether text names the key: a one-character name as a word of its own, a longer one
// anywhere (spaces and letter case ignored, so "RIGHTSHIFT" is "right Shift").
bool Names(const std::string& text, const std::string& name) {
  const std::string t = Lower(text), n = Lower(name);
  if (n.size() == 1) {
    for (size_t at = t.find(n); at != std::string::npos; at = t.find(n, at + 1)) {
      const bool before = at == 0 || !std::isalnum(static_cast<unsigned char>(t[at - 1]));
      const bool after = at + 1 >= t.size() || !std::isalnum(static_cast<unsigned char>(t[at + 1]));
      if (before && after) return true;
    }
    return false;
  }
  return WithoutSpaces(t).find(WithoutSpaces(n)) != std::string::npos;
}

// The name the key-mapping screen shows: a text key's text (or its last part while it has
// none), else the key's own name.
std::string KeyName(uint32_t code) {
  std::string name = OSXKeyboard::GetInstance()->GetKeyDisplayName(code);
  if (name.rfind("FE.Text.Keyboard.", 0) != 0) return name;
  const auto found = EnglishFrontEnd().find(name);
  return found != EnglishFrontEnd().end() ? found->second : name.substr(name.rfind('.') + 1);
}

TEST(HelpTexts, EveryKeyboardPageNamesTheDefaultKeyOfEachActionItTeaches) {
  VunksTest::InFreshProcess([] {
    ASSERT_FALSE(EnglishFrontEnd().empty());
    OSXInputMapper* mapper = OSXInputMapper::GetInstance();
    mapper->SetDefaults();
    using M = OSXInputMapper;
    const std::map<std::string, std::vector<int32_t>> pages = {
        {"FE.Tut.Dpad.CamMove", {kIGACameraUp, kIGACameraDown, kIGACameraLeft, kIGACameraRight}},
        {"FE.Tut.Dpad.CamZoom", {kIGAZoomIn, kIGAZoomOut}},
        {"FE.Tut.Dpad.Walk", {kIGALeft, kIGARight, kIGAJump}},
        {"FE.Tut.Dpad.WeapPanel", {kIGAVunkPanel, kIGAShowCardsPanel}},
        {"FE.Tut.Dpad.WeapPanel2", {kIGAVunkPanel}},
        {"FE.Tut.Dpad.Fuse",
         {kIGAFuseToggle, kIGAFuseTime1, kIGAFuseTime2, kIGAFuseTime3, kIGAFuseTime4, kIGAFuseTime5}},
        {"FE.Tut.Dpad.Aim1", {kIGAUp, kIGADown, kIGAFire}},
        {"FE.Tut.Dpad.AimReticle", {kIGAFire}},
    };
    // Every keyboard page of the screen is in the table.
    const Q7_HowToPlayScreen::Page* table = Q7_HowToPlayScreen::GetPages(Q7_HowToPlayScreen::Variant::kDpad);
    for (uint32_t p = 0; p < Q7_HowToPlayScreen::kPageCount; ++p) {
      const std::string body = table[p].bodyKey ? table[p].bodyKey : "";
      if (body.rfind("FE.Tut.Dpad.", 0) != 0) continue;
      EXPECT_EQ(pages.count(body), 1u) << body;
    }
    for (const auto& [key, actions] : pages) {
      SCOPED_TRACE(key);
      const auto text = EnglishFrontEnd().find(key);
      ASSERT_NE(text, EnglishFrontEnd().end());
      for (int32_t action : actions) {
        const std::string name = KeyName(mapper->GetKeyForAction(action));
        ASSERT_FALSE(name.empty()) << M::GetActionName(action);
        EXPECT_TRUE(Names(text->second, name)) << M::GetActionName(action) << " on \"" << name << "\": " << text->second;
      }
    }
  });
}

TEST(HelpTexts, TheCreditsNameEveryLibraryFontAndToolTheProgramIsBuiltWith) {
  const auto credits = EnglishFrontEnd().find("FEXText.OSXCredits");
  ASSERT_NE(credits, EnglishFrontEnd().end());
  for (const char* name : {"SDL2", "Mesa", "OpenAL Soft", "libsndfile", "libsamplerate", "FreeType", "fontconfig",
                           "libpng", "zlib", "expat", "libsigc++", "ICU", "nlohmann-json", "DejaVu", "espeak-ng"})
    EXPECT_NE(credits->second.find(name), std::string::npos) << name;
  // Each with its licence on the line below it.
  size_t licences = 0;
  for (size_t at = credits->second.find("licence"); at != std::string::npos;
       at = credits->second.find("licence", at + 1))
    ++licences;
  size_t gnu = 0;
  for (size_t at = credits->second.find("GNU "); at != std::string::npos; at = credits->second.find("GNU ", at + 1))
    ++gnu;
  EXPECT_EQ(licences + gnu, 15u);
}

}  // namespace
