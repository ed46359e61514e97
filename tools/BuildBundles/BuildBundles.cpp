// Builds the game's resource bundles and the files beside them from the text sources in Data/:
//
//   BuildBundles bundle <Data> <Path> <out.bdl> [<depfile>]
//       the bundle of Data/bundles/<Path>.bundle, its resources drawn from Data/art/; the
//       depfile lists every source it read, so that only the bundles of a changed source are
//       built again
//   BuildBundles strings <Data> <out.zel>
//       the bundle string tables: the game's scene names, its callback names and the custom-data
//       texts of Data/bundles/CustomData.txt
//   BuildBundles check <Data> <stamp>
//       the names of the bundles the program can hold loaded at once (Data/bundles/LoadSets.txt)
//       through the name index: none alike, none refused, the index's nodes not used up
//   BuildBundles font <font file> <out.zel>
//       the debug overlay's 16 x 16-cell font picture as an image archive
//   BuildBundles picture <Data> <art> <out.zel> [<scale>]
//       a picture the game opens by name ("<name>.tga" is found as "<name>.tga.zel"), drawn
//       from Data/art/<art>.art at the base size times the scale (1 to 4, default 1); a side
//       that is not a power of two is padded to one
//
// The same sources give the same bytes. Any failure names the file or the resource and leaves
// no output behind; the exit code is then 1.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ArtPalette.h"
#include "ArtSource.h"
#include "BundleArchive.h"
#include "BundleBudget.h"
#include "BundleManifest.h"
#include "BundleRules.h"
#include "DebugFontImage.h"
#include "NamedPicture.h"
#include "ResourceMaker.h"
#include "VunksVUD/App/ResourceNames.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XImage.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XrmUnit.h"

namespace {

void StartEngine() {
  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterXrmUnit();
  RegisterXSAnimUnit();
  RegisterXrmClasses();
  RegisterXSAnimClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "BuildBundles: %s\n", message.c_str());
  return 1;
}

// The non-comment lines of a list file, trimmed.
bool ReadList(const std::string& path, std::vector<std::string>* out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  for (std::string line; std::getline(in, line);) {
    if (const size_t c = line.find("//"); c != std::string::npos) line.erase(c);
    const size_t a = line.find_first_not_of(" \t\r"), b = line.find_last_not_of(" \t\r");
    if (a != std::string::npos) out->push_back(line.substr(a, b - a + 1));
  }
  return true;
}

std::string ManifestPath(const std::string& data, const std::string& bundle) {
  return data + "/bundles/" + bundle + ".bundle";
}

// The manifest of a bundle with its twin followed: the entries and the texture scale.
bool LoadBundle(const std::string& data, const std::string& bundle, BundleManifest* manifest, uint32_t* scale,
                std::vector<std::string>* read, std::string* error) {
  const std::string path = ManifestPath(data, bundle);
  read->push_back(path);
  if (!manifest->Load(path, error)) return false;
  *scale = 1;
  if (!manifest->twin.empty()) {
    BundleManifest twin;
    const std::string twinPath = ManifestPath(data, manifest->twin);
    read->push_back(twinPath);
    if (!twin.Load(twinPath, error)) return false;
    if (!twin.twin.empty()) {
      *error = path + ": its twin " + manifest->twin + " is a twin itself";
      return false;
    }
    manifest->entries = twin.entries;
    *scale = 2;
  }
  return true;
}

int BuildBundle(const std::string& data, const std::string& bundle, const std::string& out, const std::string& depfile) {
  std::string error;
  BundleManifest manifest;
  uint32_t scale = 1;
  std::vector<std::string> read;
  if (!LoadBundle(data, bundle, &manifest, &scale, &read, &error)) return Fail(error);
  ArtPalette palettes;
  const std::string palettePath = data + "/art/Palettes.txt";
  const std::string customPath = data + "/bundles/CustomData.txt";
  read.push_back(palettePath);
  read.push_back(customPath);
  std::vector<std::string> custom;
  if (!palettes.Load(palettePath, &error) || !ReadList(customPath, &custom, &error)) return Fail(error);
  ResourceMaker maker(palettes, data + "/art", scale, custom);
  std::vector<ZelPtr<XBaseResourceDescriptor>> descriptors;
  std::vector<BundleRules::NamedResource> names;
  for (const BundleEntry& e : manifest.entries) {
    ZelPtr<XBaseResourceDescriptor> d = maker.Make(e, &error);
    if (!d) return Fail(manifest.where + ":" + std::to_string(e.line) + ": " + error);
    for (const std::string& breach : BundleBudget::Check(e.name, d.Get()))
      error += manifest.where + ":" + std::to_string(e.line) + ": " + breach + "\n";
    descriptors.push_back(d);
    names.push_back({e.name, bundle});
  }
  for (const std::string& problem : BundleRules::CheckLoadedTogether(bundle, names)) error += problem + "\n";
  if (!error.empty()) return Fail(error);
  if (!BundleArchive::SaveFile(out, BundleArchive::WriteBundle(descriptors), &error)) return Fail(error);
  if (!depfile.empty()) {
    std::ostringstream deps;
    deps << out << ":";
    for (const std::string& p : read) deps << " \\\n  " << p;
    for (const std::string& p : maker.Sources()) deps << " \\\n  " << p;
    deps << "\n";
    const std::string text = deps.str();
    if (!BundleArchive::SaveFile(depfile, std::vector<uint8_t>(text.begin(), text.end()), &error)) return Fail(error);
  }
  return 0;
}

int BuildStrings(const std::string& data, const std::string& out) {
  std::string error;
  std::vector<std::string> custom;
  if (!ReadList(data + "/bundles/CustomData.txt", &custom, &error)) return Fail(error);
  std::vector<std::string> scenes, callbacks;
  for (const GameSceneName& s : kGameSceneNames) scenes.push_back(s.name);
  for (const char* c : kGameCallbackNames) callbacks.push_back(c);
  if (!BundleArchive::SaveFile(out, BundleArchive::WriteStringTables({}, scenes, callbacks, custom), &error))
    return Fail(error);
  return 0;
}

int CheckLoadSets(const std::string& data, const std::string& stamp) {
  std::string error;
  std::vector<std::string> lines;
  if (!ReadList(data + "/bundles/LoadSets.txt", &lines, &error)) return Fail(error);
  std::vector<std::string> themes;
  for (const auto& f : std::filesystem::directory_iterator(data + "/bundles/Themes"))
    if (f.path().extension() == ".bundle") themes.push_back("Themes/" + f.path().stem().string());
  std::sort(themes.begin(), themes.end());
  std::string problems;
  uint32_t sets = 0;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string label;
    in >> label;
    std::vector<std::string> bundles;
    bool perTheme = false;
    for (std::string b; in >> b;) {
      if (b == "Themes/*")
        perTheme = true;
      else
        bundles.push_back(b);
    }
    const std::vector<std::string> variants = perTheme ? themes : std::vector<std::string>{""};
    for (const std::string& theme : variants) {
      std::vector<std::string> set = bundles;
      if (!theme.empty()) set.push_back(theme);
      std::vector<BundleRules::NamedResource> names;
      for (const std::string& bundle : set) {
        BundleManifest manifest;
        uint32_t scale = 1;
        std::vector<std::string> read;
        if (!LoadBundle(data, bundle, &manifest, &scale, &read, &error)) return Fail(error);
        for (const BundleEntry& e : manifest.entries) names.push_back({e.name, bundle});
      }
      const std::string setName = label + (theme.empty() ? "" : " with " + theme);
      for (const std::string& p : BundleRules::CheckLoadedTogether(setName, names)) problems += p + "\n";
      ++sets;
    }
  }
  if (!problems.empty()) return Fail(problems);
  const std::string text = std::to_string(sets) + " sets of bundles loaded together checked\n";
  if (!BundleArchive::SaveFile(stamp, std::vector<uint8_t>(text.begin(), text.end()), &error)) return Fail(error);
  return 0;
}

int BuildFont(const std::string& font, const std::string& out) {
  std::string error;
  std::vector<uint8_t> pixels;
  if (!DebugFontImage::Render(font, &pixels, &error)) return Fail(error);
  ZelPtr<XImage> image = ResourceMaker::MakeImage("DebugFont", pixels, DebugFontImage::kSize, DebugFontImage::kSize);
  if (!BundleArchive::SaveFile(out, BundleArchive::Write(image.Get()), &error)) return Fail(error);
  return 0;
}

// One picture drawn from its art source into an image archive.
int BuildPicture(const std::string& data, const std::string& art, const std::string& out, uint32_t scale) {
  std::string error;
  ArtPalette palettes;
  ArtSource source;
  if (!palettes.Load(data + "/art/Palettes.txt", &error) || !source.Load(data + "/art/" + art + ".art", &error))
    return Fail(error);
  ZelPtr<XImage> image = NamedPicture::Draw(source, palettes, art, &error, scale);
  if (!image) return Fail(error);
  if (!BundleArchive::SaveFile(out, BundleArchive::Write(image.Get()), &error)) return Fail(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 4 && args.size() <= 5 && args[0] == "bundle") {
    StartEngine();
    return BuildBundle(args[1], args[2], args[3], args.size() == 5 ? args[4] : std::string());
  }
  if (args.size() == 3 && args[0] == "strings") {
    StartEngine();
    return BuildStrings(args[1], args[2]);
  }
  if (args.size() == 3 && args[0] == "check") return CheckLoadSets(args[1], args[2]);
  if (args.size() == 3 && args[0] == "font") {
    StartEngine();
    return BuildFont(args[1], args[2]);
  }
  if ((args.size() == 4 || args.size() == 5) && args[0] == "picture") {
    const std::string scale = args.size() == 5 ? args[4] : "1";
    if (scale.size() != 1 || scale[0] < '1' || scale[0] > '4') {
      std::fprintf(stderr, "BuildBundles: the picture scale \"%s\" is not 1 to 4\n", scale.c_str());
      return 2;
    }
    StartEngine();
    return BuildPicture(args[1], args[2], args[3], static_cast<uint32_t>(scale[0] - '0'));
  }
  std::fprintf(stderr,
               "usage: BuildBundles bundle <Data> <Path> <out.bdl> [<depfile>]\n"
               "       BuildBundles strings <Data> <out.zel>\n"
               "       BuildBundles check <Data> <stamp>\n"
               "       BuildBundles font <font file> <out.zel>\n"
               "       BuildBundles picture <Data> <art> <out.zel> [<scale>]\n");
  return 2;
}
