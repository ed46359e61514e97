// Writes the seed inputs of AccountEntryFuzz into the folder given on the command line: for each
// account screen, the entries' cases of the tests (the separators, "%", "\" and a leading blank,
// the texts at and one past each field's size in ASCII and in several-byte characters) and
// broken UTF-8 (a lone continuation byte, a cut sequence, an overlong form, a surrogate, a
// character past U+FFFF), handed over whole, appended and set from code.
#include <cstdint>
#include <string>

#include "AccountEntryInput.h"
#include "SeedFiles.h"

namespace {

std::string Repeat(const std::string& piece, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += piece;
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  using namespace AccountEntryInput;
  const std::string eAcute = "\xC3\xA9";
  // Texts offered to every entry in turn.
  const struct {
    const char* name;
    std::string text;
  } texts[] = {
      {"plain", "alice@example.org"},
      {"caret", "a^b"},
      {"bar", "a|b@c"},
      {"percent", "50%off"},
      {"backslash", "a\\b"},
      {"leading-blank", " alice"},
      {"inner-blank", "Ann Lee"},
      {"chars-31", std::string(31, 'u')},
      {"chars-32", std::string(32, 'u')},
      {"e-acute-15-and-one", Repeat(eAcute, 15) + "p"},
      {"e-acute-16", Repeat(eAcute, 16)},
      {"e-acute-31", Repeat(eAcute, 31)},
      {"bytes-255", std::string(243, 'e') + "@example.com"},
      {"bytes-256", std::string(244, 'e') + "@example.com"},
      {"e-acute-127-and-one", Repeat(eAcute, 127) + "e"},
      {"e-acute-128", Repeat(eAcute, 128)},
      {"lone-continuation", "ab\x80" "cd"},
      {"cut-sequence", "ab\xE2\x82"},
      {"overlong", "a\xC0\xAF" "b"},
      {"surrogate", "a\xED\xA0\x80" "b"},
      {"past-bmp", "a\xF0\x9F\x98\x80"},
      {"invalid-byte", "\xFF\xFE"},
      {"zero-inside", std::string("ab\0cd", 5)},
  };
  // Entries 0 to 3 cover every entry of every screen (the index is taken modulo the count).
  for (uint8_t screen = 0; screen < 5; ++screen) {
    for (const auto& t : texts) {
      Input in;
      in.screen = screen;
      for (uint8_t entry = 0; entry < 4; ++entry) in.steps.push_back({entry, kWhole, t.text});
      const std::string name = "screen" + std::to_string(screen) + "-" + t.name;
      if (!FuzzSeeds::Save(folder, name.c_str(), Write(in))) return 1;
    }
    // A text grown in pieces past its field, then replaced from code by a shorter one.
    Input grown;
    grown.screen = screen;
    for (uint8_t entry = 0; entry < 4; ++entry) {
      for (int i = 0; i < 5; ++i) grown.steps.push_back({entry, kAppended, Repeat(eAcute, 7)});
      grown.steps.push_back({entry, kFromCode, "x"});
    }
    grown.steps.resize(kMaxSteps);
    const std::string name = "screen" + std::to_string(screen) + "-grown";
    if (!FuzzSeeds::Save(folder, name.c_str(), Write(grown))) return 1;
  }
  return 0;
}
