// Feeds arbitrary bytes to the particle effects' text readers: the effect list (before the
// first zero byte) and an effect file (after it). The list names at most its table's effects,
// each a plain ".txt" file name of the particle folder; an effect has at most its table's
// layers, and the layers past those read keep what they held.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VunksVUD/World/ParticleMan.h"
#include "XBase/XLog.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (64u << 10)) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t zero = input.find('\0');
  const std::string list = input.substr(0, zero);
  const std::string effect = zero == std::string::npos ? std::string() : input.substr(zero + 1);

  XString names[ParticleMan::kMaxEffects];
  const uint32_t count = ParticleMan::ParseEffectList(list, names);
  Check(count <= ParticleMan::kMaxEffects);
  for (uint32_t i = 0; i < count; ++i)
    Check(ParticleMan::IsPlainFileName(names[i].c_str()) && std::string(names[i].c_str()).find(".txt") != std::string::npos);
  for (uint32_t i = count; i < ParticleMan::kMaxEffects; ++i) Check(names[i].IsEmpty());

  XString files[ParticleMan::kMaxLayers];
  uint32_t delays[ParticleMan::kMaxLayers];
  for (uint32_t& d : delays) d = 0xA5A5A5A5u;
  const uint32_t layers = ParticleMan::ParseEffectFile(effect, files, delays);
  Check(layers <= ParticleMan::kMaxLayers);
  for (uint32_t k = layers; k < ParticleMan::kMaxLayers; ++k) Check(delays[k] == 0xA5A5A5A5u);
  return 0;
}
