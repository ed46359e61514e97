// Test support: the content of mesh descriptors made in memory, as the game's fixtures describe
// their meshes: named clips with lengths and named locators. A mesh without locators gets a
// clip library of those clips (they animate nothing); a mesh with locators is a cut-out mesh
// whose paper nodes are the locators and whose paper clips are the clips. Either way the model
// graph holds one body shape and one group per locator, placed by its transform.
#pragma once
#include <vector>

#include "XBase/XString.h"
#include "XMath/XValueTypes.h"

class XMeshDescriptor;

// A clip of a test mesh; length in seconds.
struct XMeshClip {
  XString name;
  float length = 0.0f;
};
// A named point of a test mesh relative to its origin, with the 2x2 part of its cut-out node
// (m00, m01, m10, m11).
struct XMeshLocator {
  XString name;
  XVector3 offset{0.0f, 0.0f, 0.0f};
  float matrix[4] = {1.0f, 0.0f, 0.0f, 1.0f};
};

namespace XrmTest {

// Seconds per frame of the test meshes' paper clips.
inline constexpr float kTestPaperFrameTime = 0.001f;

// Gives the descriptor a graph set of that content and resolves it. With paperClips false a
// mesh with locators gets the clip library all the same (its clips blend by weight) and its
// locators are graph nodes only.
void SetMeshContent(XMeshDescriptor* mesh, const std::vector<XMeshClip>& clips,
                    const std::vector<XMeshLocator>& locators = {}, bool paperClips = true);

}  // namespace XrmTest
