// The descriptor of a mesh resource: its animation clips and its locators. Headless stand-in:
// the clips and locators are given in memory (no archive form of their own yet), and its
// instances come from the mesh pool.
#pragma once
#include <vector>

#include "Xrm/XMeshInstance.h"
#include "Xrm/XPooledDescriptor.h"

class XMeshDescriptor : public XPooledDescriptor<XMeshInstance, kResourceTypeMesh> {
  ZEL_DECLARE_CLASS(XMeshDescriptor, ZelClass)

 public:
  const char* GetTypeName() const override { return "Mesh"; }

  const std::vector<XMeshClip>& GetClips() const { return m_Clips; }
  const std::vector<XMeshLocator>& GetLocators() const { return m_Locators; }
  void SetClips(const std::vector<XMeshClip>& clips) { m_Clips = clips; }
  void SetLocators(const std::vector<XMeshLocator>& locators) { m_Locators = locators; }

 private:
  std::vector<XMeshClip> m_Clips;
  std::vector<XMeshLocator> m_Locators;
};
