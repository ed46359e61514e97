// Checks gathered names against the bundles of a runtime tree: phase by phase (and theme by
// theme), the phase's bundles are read from the tree and loaded into a resource manager of the
// caller's, and every request of the phase must find a resource of its name and type, every
// clip and node in the form its look-up reads on a fresh instance; the bundle string tables must
// hold every scene name and resource creator, and every file asked for by name must be there.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ContentNames.h"

class XGraphicalResourceManager;

namespace ContentChecks {

// The file of a storage path ("bundles:/x.bdl", "preload:/…", "common:/…", "ROOT:/…") in the
// runtime tree, as the game mounts them; "" for a path of no mounted storage or one that climbs
// out of it.
std::string TreeFile(const std::string& runtimeTree, const std::string& storagePath);

// The names of the graphs of a bundle archive's root graph set (its resources), in order; empty
// for bytes that are no such archive.
std::vector<std::string> BundleNames(const std::vector<uint8_t>& bytes);

// One line per fault, each naming the resource and what asked for it; empty when all is there.
// grm is initialised and holds no bundle; it holds none again afterwards.
std::vector<std::string> CheckNames(const NameSet& set, const std::string& runtimeTree, XGraphicalResourceManager* grm);

}  // namespace ContentChecks
