// Feeds arbitrary bytes as a theme definition, as the small-file reader hands it over (at most
// 4095 bytes, zero-terminated). Every count stays within its table and every name field is
// zero-terminated within it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Landscape/ThemeMan.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

template <size_t N>
bool Ended(const char (&field)[N]) {
  return std::memchr(field, 0, N) != nullptr;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4095) return 0;
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  auto info = std::make_unique<ThemeMan::ThemeInfo>();
  ThemeMan::ParseTheme(*info, text.data(), static_cast<uint32_t>(size));
  const ThemeMan::ThemeInfo& t = *info;
  Check(Ended(t.name) && Ended(t.splash));
  Check(t.emitterCount <= ThemeMan::kMaxEmitters && t.meshCount <= ThemeMan::kMaxMeshes &&
        t.animationCount <= ThemeMan::kMaxAnimations && t.gradientCount <= ThemeMan::kMaxGradientStops);
  for (uint32_t i = 0; i < t.emitterCount; ++i)
    Check(Ended(t.emitters[i].resourceName) && Ended(t.emitters[i].locatorName));
  for (uint32_t i = 0; i < t.meshCount; ++i)
    Check(t.meshes[i].animationCount <= ThemeMan::kMaxAnimations && t.meshes[i].locatorCount <= ThemeMan::kMaxLocators);
  return 0;
}
