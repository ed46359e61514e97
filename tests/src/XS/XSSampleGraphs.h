// A graph set that holds every scene-graph class of the catalogue at least once with values off
// their defaults, for the archive tests and as a seed of the archive fuzz targets: a scene whose
// shared shape sits under two groups, a skin driven by a tree of bones, and a selector of the
// containers that are no nodes.
#pragma once
#include "XBase/ZelGuid.h"
#include "XBase/ZelPtr.h"
#include "XS/XBinSelector.h"
#include "XS/XBone.h"
#include "XS/XContainerSelector.h"
#include "XS/XGraphSet.h"
#include "XS/XScreenText.h"
#include "XS/XShape.h"
#include "XS/XSkin.h"
#include "XS/XTexCoord3fSet.h"
#include "XS/XTexFont.h"

namespace XSTest {

// The graph types of the sample set.
extern const _ZELGUID kSceneGraphType;
extern const _ZELGUID kDataGraphType;

struct Catalogue {
  ZelPtr<XGraphSet> set;  // items: scene "Scene", data "Data", scene "Shared" (the shared shape)
  ZelPtr<XBinSelector> scene;
  ZelPtr<XContainerSelector> data;
  ZelPtr<XShape> shared;         // a child of two groups of the scene, and the set's third graph
  ZelPtr<XSkin> skin;            // skeleton: bone 0 over bones 1 and 2, bone 1 over bone 3
  ZelPtr<XBone> bones[4];
  ZelPtr<XTexFont> font;         // the screen text's font and a sprite shape's shader
  ZelPtr<XTexCoord3fSet> uvw;    // the point set's texture coordinates and a stage of a multi set
  ZelPtr<XScreenText> text;
};

// Builds the catalogue. Run-time fields (display-list entries, skinned coordinates, API
// handles, sprite bookkeeping) are set too, so that a copy read from an archive shows them at
// their defaults.
Catalogue MakeCatalogue();

}  // namespace XSTest
