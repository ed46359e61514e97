/*
 * Keeps one path string, with null stored as empty; setting it again invalidates pointers handed
 * out earlier.
 */
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"

#include <string>

namespace {
std::string& Path() {
  static std::string path;
  return path;
}
}  // namespace

const char* AppBundlePath() { return Path().c_str(); }
void SetAppBundlePath(const char* path) { Path() = path ? path : ""; }
