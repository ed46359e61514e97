// Draws every sprite set, bitmap and mesh of bundles through the engine's renderer off-screen
// into one PNG sheet per bundle, and reviews the pictures:
//   ContactSheet <runtime tree> <sheet folder> [/PALETTE:<file>] [/SIZES:<name list>] <bundle>...
// where a bundle is a storage path ("bundles:/Startup.bdl"), the palette file holds one colour a
// line as three decimal numbers, and the name list's size lines (with the creature classes'
// collision sizes from the tree's class file) give the sizes the models must be drawn at. Prints one line per fault; exits 1 when there is any,
// 2 on bad arguments or when nothing can be drawn.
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
#include "Xrm/XGraphicalResourceManager.h"

namespace {

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool ReadPalette(const std::string& path, std::vector<ContactSheet::Rgb>& palette) {
  std::ifstream in(path);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    int r = 0, g = 0, b = 0;
    if (line.empty() || line[0] == '#') continue;
    if (!(words >> r >> g >> b) || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return false;
    palette.push_back({uint8_t(r), uint8_t(g), uint8_t(b)});
  }
  return true;
}

std::string SheetName(const std::string& bundle) {
  std::string name = bundle.substr(bundle.find_last_of("/:") + 1);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return name + ".png";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: ContactSheet <runtime tree> <sheet folder> [/PALETTE:<file>] <bundle>...\n");
    return 2;
  }
  const std::string tree = argv[1], folder = argv[2];
  std::vector<ContactSheet::Rgb> palette;
  std::vector<std::string> bundles;
  ContentChecks::NameSet sizes;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("/PALETTE:", 0) == 0) {
      if (!ReadPalette(arg.substr(9), palette)) {
        std::fprintf(stderr, "ContactSheet: cannot read the palette %s\n", arg.substr(9).c_str());
        return 2;
      }
    } else if (arg.rfind("/SIZES:", 0) == 0) {
      std::ifstream list(arg.substr(7), std::ios::binary);
      std::ostringstream text;
      text << list.rdbuf();
      ContentChecks::ReadNameList(text.str(), arg.substr(7), {}, sizes);
      if (!list || !ContentChecks::AddCreatureSizes(tree, sizes)) {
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
    std::vector<std::string> found = ContactSheet::Review(cells, palette);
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
