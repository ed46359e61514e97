// Draws every sprite set, bitmap and mesh of bundles through the engine's renderer off-screen
// into one PNG sheet per bundle, and reviews the pictures:
//   ContactSheet <runtime tree> <sheet folder> [/PALETTE:<palette file>] [/SIZES:<name list>] <bundle>...
// where a bundle is a storage path ("bundles:/Startup.bdl"); the palette file is the drawing
// style's (Data/art/Palettes.txt): a theme's bundle (a theme definition's bundle) is held to the
// house and that theme's colours, every other bundle to the house colours. The name list's size
// lines (with the creature classes' and the mine's collision sizes from the code and the tree's
// class file) give the sizes the models must be drawn at. Prints one line per fault; exits 1
// when there is any, 2 on bad arguments or when nothing can be drawn.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ContentEngine.h"
#include "ContentGate.h"
#include "ContentNames.h"
#include "SheetDrawing.h"
#include "SheetPalette.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace {

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The palettes a bundle's pictures are drawn in: the house palette, and a theme's own for the
// bundle of that theme.
std::vector<std::string> BundlePalettes(const std::string& bundle, const std::vector<ThemeMan::ThemeInfo>& themes) {
  std::vector<std::string> names = {ArtPalette::kHouse};
  for (const ThemeMan::ThemeInfo& t : themes)
    if (bundle == t.filePath.c_str()) names.emplace_back(t.name);
  return names;
}

std::string SheetName(const std::string& bundle) {
  std::string name = bundle.substr(bundle.find_last_of("/:") + 1);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return name + ".png";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: ContactSheet <runtime tree> <sheet folder> [/PALETTE:<file>] [/SIZES:<name list>] <bundle>...\n");
    return 2;
  }
  const std::string tree = argv[1], folder = argv[2];
  ArtPalette palettes;
  bool havePalettes = false;
  std::vector<std::string> bundles;
  ContentChecks::NameSet sizes;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("/PALETTE:", 0) == 0) {
      std::string error;
      if (!palettes.Load(arg.substr(9), &error)) {
        std::fprintf(stderr, "ContactSheet: %s\n", error.c_str());
        return 2;
      }
      havePalettes = true;
    } else if (arg.rfind("/SIZES:", 0) == 0) {
      std::ifstream list(arg.substr(7), std::ios::binary);
      std::ostringstream text;
      text << list.rdbuf();
      ContentChecks::ReadNameList(text.str(), arg.substr(7), {}, sizes);
      if (!list || !ContentChecks::AddCodeSizes(tree, sizes)) {
        std::fprintf(stderr, "ContactSheet: cannot read the sizes of %s\n", arg.substr(7).c_str());
        return 2;
      }
    } else {
      bundles.push_back(arg);
    }
  }
  ContentChecks::ContentEngine engine;
  ContactSheet::SheetRenderer renderer;
  std::string error;
  if (!engine.Start() || !renderer.Open(error)) {
    std::fprintf(stderr, "ContactSheet: nothing can be drawn: %s\n", error.empty() ? "the engine did not start" : error.c_str());
    return 2;
  }
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  XGraphicalResourceManager* grm = engine.Manager();
  std::vector<uint8_t> bytes;
  if (ReadFile(ContentChecks::TreeFile(tree, "bundles:/BundleStrings.zel"), bytes))
    grm->LoadBundleStringTables("bundles:/BundleStrings.zel", bytes.data(), static_cast<uint32_t>(bytes.size()));
  size_t faults = 0;
  const std::vector<ThemeMan::ThemeInfo> themes = ContentChecks::ReadThemes(tree);
  for (const std::string& bundle : bundles) {
    if (!ReadFile(ContentChecks::TreeFile(tree, bundle), bytes) ||
        grm->LoadBundle(bundle.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size())) < 0) {
      std::printf("%s: cannot be loaded\n", bundle.c_str());
      ++faults;
      continue;
    }
    const std::vector<ContactSheet::Cell> cells =
        ContactSheet::DrawResources(grm, renderer, ContentChecks::BundleNames(bytes));
    const std::string sheet = folder + "/" + SheetName(bundle);
    if (!ContactSheet::WritePng(sheet, ContactSheet::LayOut(cells))) {
      std::printf("%s: the sheet %s cannot be written\n", bundle.c_str(), sheet.c_str());
      ++faults;
    }
    std::vector<ContactSheet::Rgb> colours;
    if (havePalettes) {
      const std::vector<std::string> names = BundlePalettes(bundle, themes);
      for (const std::string& name : names)
        if (!palettes.HasPalette(name)) {
          std::printf("%s: the palette file has no palette %s\n", bundle.c_str(), name.c_str());
          ++faults;
        }
      colours = ContactSheet::DrawnColours(palettes, names);
    }
    std::vector<std::string> found = ContactSheet::Review(cells, colours);
    for (const std::string& f : ContactSheet::CheckSizes(cells, sizes.sizes)) found.push_back(f);
    for (const std::string& f : found) {
      std::printf("%s: %s\n", bundle.c_str(), f.c_str());
      ++faults;
    }
    std::printf("%s: %zu pictures on %s\n", bundle.c_str(), cells.size(), sheet.c_str());
    grm->UnloadBundle(bundle.c_str());
  }
  return faults ? 1 : 0;
}
