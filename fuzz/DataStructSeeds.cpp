// Writes the seed inputs of DataStructFuzz into the folder given on the command line: the
// written texts of a turn state and of a wide object, and small texts for each merge rule. The
// turn state keeps its shape with 8 children and the last of each object, the wide object 512
// of its children: every input is read, written and read again, and the fuzzer's mutations of
// the full samples (38 KB and 137 KB) would spend their time on the bulk of the text.
#include <string>

#include "KeyedTreeSeeds.h"
#include "Main/Online/DataStructSamples.h"
#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  DataStructTree turnState, wide;
  DataStructSamples::BuildTurnState(turnState);
  DataStructSamples::BuildWideObject(wide);
  const std::pair<const char*, std::string> seeds[] = {
      {"turn-state.json", FuzzSeeds::TrimmedText(turnState, {.keep = 8, .listsOnly = false})},
      {"wide-object.json", FuzzSeeds::TrimmedText(wide, {.keep = 511})},
      {"example.json", "{\n\"VE\" : 5 \n,\n\"S\" : \n\t{\n\"MT\" : true\n\t}\n\n}\n"},
      {"kinds.json", R"({"r": 1.5, "s": "^0000803F", "o": {"s": 3, "p": {"b": false}}, "n": 1e39, "i": -12})"},
      {"reals.json", "{\"a\": \"^0000803F\", \"b\": \"\\u001f000020C0\", \"c\": \"^0000803f\", \"d\": \"^0000C07F\"}"},
      {"left-out.json", R"({"Comment": {"x": 1}, "list": [1, {"in": true}, [null]], "z": null, "k": "v"})"},
      {"escapes.json", R"({"q\"b\\": "line\nfeed\t\u0001 \u00e9 \ud83d\ude00", "": "", "e\u0000cut": "a\u0000b"})"},
      {"twice.json", R"({"a": "x", "a": 1, "a": "y", "bC": true, "cb": false})"},
      {"deep.json", "{\"a\":{\"a\":{\"a\":{\"a\":{\"a\":{\"a\":{\"a\":{\"a\":true}}}}}}}}"},
      {"broken.json", R"({"a": 1, "b": {"c": })"},
  };
  bool ok = true;
  for (const auto& [name, text] : seeds) ok = FuzzSeeds::Save(folder, name, text) && ok;
  return ok ? 0 : 1;
}
