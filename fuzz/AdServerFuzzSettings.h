// The advert server the request fuzz target and its seeds share: the check-word constant, the
// minimum version, and adverts for locations 1 and 3 (one with every text, one with none).
#pragma once
#include <vector>

#include "Adverts/AdServerCore.h"

namespace AdServerFuzz {

constexpr uint32_t kAddress = 0x7f000001, kConstant = 0x3c5a96e1;
constexpr uint16_t kFirstPort = 40000;

inline Adverts::AdSettings Settings() {
  Adverts::AdSettings s;
  s.checkConstant = kConstant;
  s.minimumVersion = 0x110015;
  s.imageBase = "https://127.0.0.1:6681";
  return s;
}

inline std::vector<Adverts::Advert> AdvertList() {
  Adverts::Advert full;
  full.location = 3;
  full.id = "menu";
  full.body = "New levels";
  full.label1 = "Open";
  full.url1 = "https://example.org/";
  full.label2 = "Later";
  full.frequencyHours = 24;
  full.image = {1};
  full.imageName = "advert3.png";
  Adverts::Advert bare;
  bare.location = 1;
  return {full, bare};
}

}  // namespace AdServerFuzz
