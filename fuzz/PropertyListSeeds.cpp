// Writes the seed inputs of PropertyListFuzz into the folder given on the command line: the
// shapes of settings files, legacy settings files and the save bindings table.
#include <cmath>
#include <cstdio>
#include <string>

#include "VunksVUD/Data/PlistValue.h"
#include "VunksVUD/Data/PropertyListWriter.h"

namespace {
// Gives false when the writer refuses the value, before any file is opened, so a refused value
// leaves no empty seed behind.
bool Save(const std::string& folder, const char* name, const PlistValue& v) {
  std::string text;
  if (PropertyListWriter::Write(v, text) != ZEL_OK) return false;
  const std::string path = folder + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose stands first so that the file is closed even after a short write; buffered bytes may
  // reach the disk only here, so a failed close fails the save.
  return std::fclose(f) == 0 && ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  PlistValue settings;
  settings.Set("O8d1c2e4f", PlistValue::Unsigned(2891665653u));
  // 2^64 - 1, the largest unsigned 64-bit value; the one above, 2891665653, already exceeds a
  // signed 32-bit integer.
  settings.Set("O1234abc", PlistValue::Unsigned(18446744073709551615ull));
  settings.Set("Oabcdef01", PlistValue::Data("\x10\x20\x30\x40\x50", 5));
  PlistValue legacy;
  legacy.Set("bMusic", PlistValue::Boolean(false));
  legacy.Set("Volume", PlistValue::Signed(-7));
  legacy.Set("Scale", PlistValue::Real(0.75));
  // Holds characters that XML text must escape, such as < and &.
  legacy.Set("Name", PlistValue::String("Old <name> & \"more\""));
  legacy.Set("When", PlistValue::Date("2024-01-02T03:04:05Z"));
  PlistValue list = PlistValue::Array();
  // An infinity has no decimal digits, unlike the 0.75 above.
  list.Append(PlistValue::Real(-INFINITY));
  list.Append(PlistValue::Dict());
  list.Append(PlistValue::Array());
  legacy.Set("List", list);
  PlistValue table;
  table.Set("CurrentUser", PlistValue::String("Alice"));
  table.Set("0f8e6a2c-91b4-4d3e-8c5a-7b2d1e0f9a36",
            PlistValue::String("0f8e6a2c-91b4-4d3e-8c5a-7b2d1e0f9a36"));
  // The chain stops at the first failed save, leaving later seeds unwritten and the exit code 1.
  const bool ok = Save(folder, "settings.xml", settings) && Save(folder, "legacy.xml", legacy) &&
                  Save(folder, "bindings.xml", table) &&
                  Save(folder, "empty.xml", PlistValue::Dict());
  return ok ? 0 : 1;
}
