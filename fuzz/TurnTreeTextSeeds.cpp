// Writes the seed inputs of TurnTreeTextFuzz into the folder given on the command line: the
// texts of the turn records the format tests build, and small texts of the reader's bounds.
#include <string>

#include "Main/Async/TurnRecordSamples.h"
#include "SeedFiles.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Online/DataStruct.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = true;
  uint32_t n = 0;
  std::unique_ptr<AsyncTurnRecord> records[] = {AsyncTest::AcceptedRecord(), AsyncTest::FullRecord(3)};
  for (const auto& record : records) {
    DataStructTree tree;
    WriteStateTree(*record, "11112222-3333-4444-5555-666677778888", tree);
    std::string text;
    if (tree.WriteText(&text) != DataStructTree::kOk) return 1;
    const std::string name = "turn-" + std::to_string(n++) + ".txt";
    ok = FuzzSeeds::Save(folder, name.c_str(), text) && ok;
  }
  const char* small[] = {
      R"({"TS" : {"0" : {"TN" : "A"}, "1" : {"TN" : "B"}, "2" : {"TN" : "C"}}})",
      R"({"L" : {"SOT" : {"LCEC" : 3, "LCE" : {"0" : {"X" : "^0000803F", "TY" : 0}, "2" : {"TY" : 1}, "7" : {}}}}})",
      R"({"L" : {"EOT" : {"GSN" : 1, "GR" : {"0" : {"VI" : 6, "TY" : 3}}, "AS" : 1, "SG" : {"0" : {"WCL" : 3}}}}})",
      R"({"MT" : 4294967297, "NTP" : -1, "PBS" : 2, "PD" : {"0" : {"PC" : 2, "PCO" : 1}, "1" : {"PC" : 0}}})",
  };
  for (const char* text : small) {
    const std::string name = "bounds-" + std::to_string(n++) + ".txt";
    ok = FuzzSeeds::Save(folder, name.c_str(), text) && ok;
  }
  return ok ? 0 : 1;
}
