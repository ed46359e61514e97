// Benchmark support for the card faces: the resources a face asks for by name, made in memory
// and filed under the bundle name given (the scene's null, the text of the test font, the face's
// locator mesh with its entry clip, the used mark and the 46 card pictures); the program stops
// when they cannot be filed.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Ui/Q7_DrawCard.h"
#include "XBase/ZelPtr.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"

namespace CardBench {

// The cards a face can show, 1 to 46.
constexpr int kCards = 46;

// extra: further resources filed with them (a screen's controls').
inline void LoadCardResources(const char* bundle, std::vector<ZelPtr<XBaseResourceDescriptor>> extra = {}) {
  std::vector<ZelPtr<XBaseResourceDescriptor>> held = std::move(extra);
  held.emplace_back(XrmTest::MakeDescriptor<XNullDescriptor>("NULL").Get());
  held.emplace_back(XrmTest::MakeText("Font").Get());
  ZelPtr<XMeshDescriptor> locator = XrmTest::MakeDescriptor<XMeshDescriptor>(Q7_DrawCard::kLocatorResource);
  XrmTest::SetMeshContent(locator.Get(), {{XString("In"), 0.3f}}, {{XString("Locator1")}}, false);
  held.emplace_back(locator.Get());
  held.emplace_back(XrmTest::MakeSpriteSet("BulletHole", 128, 128).Get());
  for (int card = 1; card <= kCards; ++card) {
    const std::string name = std::string(PlayingCardTable[card].name) + "Card";
    held.emplace_back(XrmTest::MakeSpriteSet(name.c_str(), 128, 128).Get());
  }
  std::vector<XBaseResourceDescriptor*> all;
  for (auto& d : held) {
    if (!d) std::abort();
    all.push_back(d.Get());
  }
  if (GetGraphicalResourceManager()->LoadBundleDescriptors(bundle, all.data(), static_cast<uint32_t>(all.size())) !=
      ZEL_OK)
    std::abort();
}

}  // namespace CardBench
