// Test support for the mesh tests: a small model graph, a clip library over it, and mesh
// descriptors filed in memory (their graphs stay the objects made here) or through an archive.
//
//   Model { Body (shape), Arm (group over a transform) { Hand (shape) }, [selector group] }
//
// Both shapes use one simple shader whose first texture stage holds texture handle 7; each has
// a triangle set of its own.
#pragma once
#include <string>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XCtr/ZelArray.h"
#include "XS/XChildSelector.h"
#include "XS/XGraphSet.h"
#include "XS/XGroup.h"
#include "XS/XOglTextureMap.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTransform.h"
#include "XS/XTriangleSet.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XrmContainers.h"
#include "XrmFixture.h"

namespace XrmTest {

inline void AppendChild(XInteriorNode* parent, XContainer* child) {
  ZelAppendMFCtr(parent, XSFieldOffset(parent, &parent->m_Children), child);
}

struct Model {
  ZelPtr<XGroup> root;
  ZelPtr<XGroup> arm;
  ZelPtr<XTransform> armTransform;
  ZelPtr<XShape> body;
  ZelPtr<XShape> hand;
  ZelPtr<XSimpleShader> shader;
  ZelPtr<XOglTextureMap> stage;
  ZelPtr<XGroup> selector;
};

// With a selector name, a group of that name over a child selector with two children is added.
inline Model MakeModel(const char* selectorName = nullptr) {
  Model m;
  m.root = XrmMake<XGroup>();
  m.root->SetName(XString("Model"));
  m.shader = XrmMake<XSimpleShader>();
  m.stage = XrmMake<XOglTextureMap>();
  m.stage->SetApiHandle(7);
  m.shader->SetTextureStage(m.stage.Get());
  const auto shape = [&](const char* name) {
    ZelPtr<XShape> s = XrmMake<XShape>();
    s->SetName(XString(name));
    s->SetShader(m.shader.Get());
    ZelPtr<XTriangleSet> geometry = XrmMake<XTriangleSet>();
    s->SetGeometry(geometry.Get());
    return s;
  };
  m.body = shape("Body");
  m.hand = shape("Hand");
  m.arm = XrmMake<XGroup>();
  m.arm->SetName(XString("Arm"));
  m.armTransform = XrmMake<XTransform>();
  const XVector3 at{0.0f, 3.0f, 0.0f};
  m.armTransform->SetTranslate(&at);
  m.arm->SetCore(m.armTransform.Get());
  AppendChild(m.root.Get(), m.body.Get());
  AppendChild(m.root.Get(), m.arm.Get());
  AppendChild(m.arm.Get(), m.hand.Get());
  if (selectorName) {
    m.selector = XrmMake<XGroup>();
    m.selector->SetName(XString(selectorName));
    ZelPtr<XChildSelector> core = XrmMake<XChildSelector>();
    m.selector->SetCore(core.Get());
    for (int i = 0; i < 2; ++i) {
      ZelPtr<XGroup> child = XrmMake<XGroup>();
      AppendChild(m.selector.Get(), child.Get());
    }
    AppendChild(m.root.Get(), m.selector.Get());
  }
  return m;
}

// One key of a channel with its tangents (vectors in time and value).
inline AnimKey Key(float time, float value, float tangent) {
  AnimKey k;
  k.time = time;
  k.value = value;
  k.inX = tangent;
  k.inY = tangent;
  k.outX = tangent;
  k.outY = tangent;
  return k;
}

// A library over the model: the x of Arm's bounds centre, animated by each clip from 0 at its
// start to its duration at its end, in a straight line (both infinities constant). The clips keep their order
// (their names must sort in it).
inline ZelPtr<XAnimClipLibrary> MakeClips(const std::vector<std::pair<std::string, float>>& clips) {
  ZelPtr<XAnimClipLibrary> library(static_cast<XAnimClipLibrary*>(
      static_cast<IXAnimClipLibrary*>(XAnimClipLibrary::StaticClass()->CreateInstance())));
  library->SetName(XString("Clips"));
  library->SetNumAttributes(1);
  AttributeMapEntry* a = library->GetAttribute(0);
  a->path = "Arm";
  a->field = 0;  // XNode Bounds
  a->subEntry = 0;
  a->flags = 0;
  for (const auto& [name, duration] : clips) {
    AnimChannelTable* channels = nullptr;
    library->AddClip({XString(name.c_str()), duration}, &channels);
    AnimChannel& c = (*channels)[0];
    c.flags = kAnimChannelMustContribute;
    c.keys = {Key(0.0f, 0.0f, duration / 2.0f), Key(duration, duration, duration / 2.0f)};
  }
  library->Finalize();
  return library;
}

// The graph set of the model (and the clips, when given).
inline ZelPtr<XGraphSet> MakeGraphSet(const Model& m, IXAnimClipLibrary* clips = nullptr) {
  ZelPtr<XGraphSet> set(
      static_cast<XGraphSet*>(static_cast<IXGraphSet*>(XGraphSet::StaticClass()->CreateInstance())));
  set->AddGraph(GUID_GeometryGraph, m.root.Get(), XString("Model"));
  if (clips) set->AddGraph(GUID_AnimClipLibrary, clips, XString("Clips"));
  return set;
}

// A mesh of the graph set filed in memory as bundle name; the manager's descriptor.
inline XMeshDescriptor* FileMesh(XGraphicalResourceManager* grm, const char* name, IXGraphSet* set,
                                 uint16_t flags = 0) {
  ZelPtr<XMeshDescriptor> d = MakeDescriptor<XMeshDescriptor>(name);
  d->SetFlags(flags);
  d->SetGraphSet(set);
  d->ResolveGraphs();
  EXPECT_EQ(LoadDescriptors(name, {d.Get()}), ZEL_OK);
  return static_cast<XMeshDescriptor*>(grm->FindDescriptor(name));
}

inline XMeshInstance* Mesh(const ZelPtr<IXResourceInstance>& i) { return static_cast<XMeshInstance*>(i.Get()); }

}  // namespace XrmTest
