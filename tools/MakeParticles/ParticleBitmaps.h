// The particle bitmaps, drawn in code: a soft round glow, a spark streak, a 2 x 2 atlas of smoke
// puffs, a 4 x 4 atlas of debris chips, a 4 x 4 flame sequence, a snowflake, a water droplet and
// a bubble. Atlas cells run row by row from the top left (cell 0), as the particle materials cut
// them. Pixels are r g b a, rows from the top; the same name always gives the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ParticleBitmap {
  uint32_t width = 0, height = 0;
  uint32_t cells = 1;  // cells on a side
  std::vector<uint8_t> pixels;
};

// The names the bundle manifests give as a bitmap's source ("particle:<name>").
const std::vector<std::string>& ParticleBitmapNames();
// False for a name that is not one of them.
bool DrawParticleBitmap(const std::string& name, ParticleBitmap* out);
