// One-dimensional value noise for the cosmetic motion of the liquids and the bubbles: a hash of
// each integer blended towards the next along a polynomial cosine.
#pragma once

// For u >= 0 (callers pass magnitudes); about -1 to 1.
float ValueNoise1D(float u);
