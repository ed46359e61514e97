#include "XS/XSUnit.h"

#include "XBase/XBaseIds.h"
#include "XS/XAttribute.h"
#include "XS/XBlendModeGL.h"
#include "XS/XColorSet.h"
#include "XS/XConstColorSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XCoordSet.h"
#include "XS/XCore.h"
#include "XS/XGeoSet.h"
#include "XS/XGeometry.h"
#include "XS/XGroup.h"
#include "XS/XImage.h"
#include "XS/XInteriorNode.h"
#include "XS/XMatrix.h"
#include "XS/XNode.h"
#include "XS/XNormalSet.h"
#include "XS/XOglTextureMap.h"
#include "XS/XPalette.h"
#include "XS/XParameterChunk.h"
#include "XS/XShader.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XStateManagerSingleton.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTexCoordSet.h"
#include "XS/XTextureGen.h"
#include "XS/XTextureMap.h"
#include "XS/XTextureStage.h"
#include "XS/XTransform.h"
#include "XS/XTriangleStripSet.h"
#include "XS/XVertexDataSet.h"
#include "XS/XWeightSet.h"
#include "XS/XZBufferWriteEnable.h"

XUnit g_XSUnit = {"XS", nullptr, nullptr, &GUID_XS, 0, 0, false};

namespace {
ZelResult InitStateManager() { return XStateManagerSingleton::Create(); }
ZelResult ShutdownStateManager() { return XStateManagerSingleton::Destroy(); }
XAutoInit g_StateManagerEntry = {nullptr,   "StateManager", &InitStateManager, &ShutdownStateManager, 0,
                                 &g_XSUnit, false};
}  // namespace

void RegisterXSUnit() {
  ZelRegisterUnit(&g_XSUnit);
  XAutoInit::Register(&g_StateManagerEntry);
}

void RegisterXSClasses() {
  // The order in which the classes are queued; the engine core initialises each class after
  // its base whatever the order.
  ZelRegisterClass(XOglTextureMap::StaticClass());
  ZelRegisterClass(XTextureMap::StaticClass());
  ZelRegisterClass(XTextureGen::StaticClass());
  ZelRegisterClass(XTextureStage::StaticClass());
  ZelRegisterClass(XPalette::StaticClass());
  ZelRegisterClass(XImage::StaticClass());
  ZelRegisterClass(XBlendModeGL::StaticClass());
  ZelRegisterClass(XZBufferWriteEnable::StaticClass());
  ZelRegisterClass(XAttribute::StaticClass());
  ZelRegisterClass(XSimpleShader::StaticClass());
  ZelRegisterClass(XShader::StaticClass());
  ZelRegisterClass(XShape::StaticClass());
  ZelRegisterClass(XParameterChunk::StaticClass());
  ZelRegisterClass(XCore::StaticClass());
  ZelRegisterClass(XGroup::StaticClass());
  ZelRegisterClass(XInteriorNode::StaticClass());
  ZelRegisterClass(XNode::StaticClass());
  ZelRegisterClass(XTransform::StaticClass());
  ZelRegisterClass(XMatrix::StaticClass());
  ZelRegisterClass(XWeightSet::StaticClass());
  ZelRegisterClass(XTexCoord2fSet::StaticClass());
  ZelRegisterClass(XConstColorSet::StaticClass());
  ZelRegisterClass(XCoord3fSet::StaticClass());
  ZelRegisterClass(XTexCoordSet::StaticClass());
  ZelRegisterClass(XColorSet::StaticClass());
  ZelRegisterClass(XNormalSet::StaticClass());
  ZelRegisterClass(XCoordSet::StaticClass());
  ZelRegisterClass(XVertexDataSet::StaticClass());
  ZelRegisterClass(XTriangleStripSet::StaticClass());
  ZelRegisterClass(XGeoSet::StaticClass());
  ZelRegisterClass(XGeometry::StaticClass());
}
