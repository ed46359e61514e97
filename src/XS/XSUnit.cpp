/*
 * Puts the scene-graph unit into the engine's registries. One path files the unit record and an
 * init/shutdown pair that creates and destroys the state manager singleton; the other walks two
 * fixed tables, the class objects and the action handler records, and hands each entry to the
 * matching registration call. Both tables are function-local statics, built on first use and
 * exposed as spans, so other code can walk the same lists that registration uses. The registries
 * receive pointers to objects with static storage, so nothing here is allocated or freed.
 */
#include "XS/XSUnit.h"

#include "XS/XActionHandlers.h"
#include "XS/XAlphaTest.h"
#include "XS/XAttribute.h"
#include "XS/XBillboardSpriteSet.h"
#include "XS/XBinModifier.h"
#include "XS/XBinSelector.h"
#include "XS/XBlendModeGL.h"
#include "XS/XBloomShape.h"
#include "XS/XBlurEffect.h"
#include "XS/XBone.h"
#include "XS/XBoundAction.h"
#include "XS/XCalculateMipMapsAction.h"
#include "XS/XCamera.h"
#include "XS/XChildSelector.h"
#include "XS/XCloneAction.h"
#include "XS/XColor4444Set.h"
#include "XS/XColor4fSet.h"
#include "XS/XColor4ubSet.h"
#include "XS/XColorSet.h"
#include "XS/XCompareGraphsAction.h"
#include "XS/XConstColorSet.h"
#include "XS/XContainerSelector.h"
#include "XS/XCoord3fSet.h"
#include "XS/XCoord3psSet.h"
#include "XS/XCoord3sSet.h"
#include "XS/XCoord3sSet_1uScale.h"
#include "XS/XCoord3sSet_4fScale.h"
#include "XS/XCoord4fSet.h"
#include "XS/XCoord4psSet.h"
#include "XS/XCoord4sSet.h"
#include "XS/XCoordSet.h"
#include "XS/XCore.h"
#include "XS/XCullFace.h"
#include "XS/XCullSortAction.h"
#include "XS/XCustomizeTexturesAction.h"
#include "XS/XDepthSpriteSet.h"
#include "XS/XDepthTest.h"
#include "XS/XDetail.h"
#include "XS/XDetailSwitch.h"
#include "XS/XDisplayList.h"
#include "XS/XDrawAction.h"
#include "XS/XDrawMask.h"
#include "XS/XExportAttribute.h"
#include "XS/XExportAttributeBool.h"
#include "XS/XExportAttributeFloat.h"
#include "XS/XExportAttributeInt.h"
#include "XS/XExportAttributeString.h"
#include "XS/XExternalReference.h"
#include "XS/XFillMode.h"
#include "XS/XFocusBlurShape.h"
#include "XS/XGatherSceneAction.h"
#include "XS/XGenericTextureGen.h"
#include "XS/XGeoSet.h"
#include "XS/XGeometry.h"
#include "XS/XGraphFilter.h"
#include "XS/XGraphFilterContext.h"
#include "XS/XGraphSet.h"
#include "XS/XGroup.h"
#include "XS/XIgnoreVertexAlpha.h"
#include "XS/XImage.h"
#include "XS/XIndexArray.h"
#include "XS/XIndexSet.h"
#include "XS/XIndexSet8.h"
#include "XS/XIndexedGeoSet.h"
#include "XS/XIndexedLineSet.h"
#include "XS/XIndexedLineStripSet.h"
#include "XS/XIndexedPointSet.h"
#include "XS/XIndexedQuadSet.h"
#include "XS/XIndexedTriangleFanSet.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XIndexedTriangleStripSet.h"
#include "XS/XInteriorNode.h"
#include "XS/XInterleavedGeoSet.h"
#include "XS/XJointTransform.h"
#include "XS/XLightingEnable.h"
#include "XS/XLineSet.h"
#include "XS/XLineStipple.h"
#include "XS/XLineStripSet.h"
#include "XS/XLineWidth.h"
#include "XS/XMaterial.h"
#include "XS/XMatrix.h"
#include "XS/XMatrixEntry.h"
#include "XS/XMultiIndexSet.h"
#include "XS/XMultiPageSpriteSet.h"
#include "XS/XMultiShader.h"
#include "XS/XMultiTexCoordSet.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XMultiTexShader.h"
#include "XS/XMultiTextureStage.h"
#include "XS/XNgcSkinCoordSet.h"
#include "XS/XNode.h"
#include "XS/XNormal3bSet.h"
#include "XS/XNormal3fSet.h"
#include "XS/XNormal3sSet.h"
#include "XS/XNormal3sSet_1uScale.h"
#include "XS/XNormal4bSet.h"
#include "XS/XNormal4fSet.h"
#include "XS/XNormalSet.h"
#include "XS/XOglTextureMap.h"
#include "XS/XMultiIndexSetAction.h"
#include "XS/XOptimizeAttributesAction.h"
#include "XS/XInitTransparencyAction.h"
#include "XS/XOptimizeTexturesAction.h"
#include "XS/XUpdateTransparencyAction.h"
#include "XS/XPS2SkinnedTriSet.h"
#include "XS/XPS2SkinnedTriStripSet.h"
#include "XS/XPalette.h"
#include "XS/XPaletteWeightSet.h"
#include "XS/XParameterChunk.h"
#include "XS/XParticleSet.h"
#include "XS/XPerPixelAlphaBlend.h"
#include "XS/XPivotTransform.h"
#include "XS/XPlaneAlignedSpriteSet.h"
#include "XS/XPlatformSelector.h"
#include "XS/XPointSet.h"
#include "XS/XPointSize.h"
#include "XS/XPointSpriteSet.h"
#include "XS/XPolygonOffset.h"
#include "XS/XProjectionMatrixEntry.h"
#include "XS/XProxy.h"
#include "XS/XQuadSet.h"
#include "XS/XQuatTransform.h"
#include "XS/XRenderCopy.h"
#include "XS/XRenderSetTarget.h"
#include "XS/XResourceManager.h"
#include "XS/XResourceRequestHandler.h"
#include "XS/XScene.h"
#include "XS/XSceneCamera.h"
#include "XS/XSceneFunc.h"
#include "XS/XScissorMode.h"
#include "XS/XScreenCopy.h"
#include "XS/XScreenText.h"
#include "XS/XSearchAction.h"
#include "XS/XSetShaderAttributeAction.h"
#include "XS/XShadeMode.h"
#include "XS/XShader.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XSkeleton.h"
#include "XS/XSkin.h"
#include "XS/XSkinShape.h"
#include "XS/XSpriteSet.h"
#include "XS/XStateManager.h"
#include "XS/XStateManagerSingleton.h"
#include "XS/XStencilTest.h"
#include "XS/XStringTable.h"
#include "XS/XSwitch.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTexCoord2sSet.h"
#include "XS/XTexCoord3fSet.h"
#include "XS/XTexCoord4sSet.h"
#include "XS/XTexCoordSet.h"
#include "XS/XTexFont.h"
#include "XS/XTextureGen.h"
#include "XS/XTextureMap.h"
#include "XS/XTextureMatrix.h"
#include "XS/XTexturePlacement2D.h"
#include "XS/XTexturePlacement2DParameters.h"
#include "XS/XTextureStage.h"
#include "XS/XTgaLoader.h"
#include "XS/XTransform.h"
#include "XS/XTraversalMask.h"
#include "XS/XTriangleFanSet.h"
#include "XS/XTriangleSet.h"
#include "XS/XTriangleStripSet.h"
#include "XS/XUnfilteredDisplayList.h"
#include "XS/XUpdateAction.h"
#include "XS/XVerifyAction.h"
#include "XS/XVertexDataSet.h"
#include "XS/XViewPlaneAlignTransform.h"
#include "XS/XWeightSet.h"
#include "XS/XZBufferWriteEnable.h"
#include "XS/XZelInfoNode.h"

// Class records refer to this object by address, as XScene's does, and so does the auto-init entry
// below. It therefore has to remain one object with static storage and external linkage; a copy
// would be a different unit to any code that compares addresses. It is not const because
// registration receives a plain pointer to it.
XUnit g_XSUnit = {"XS", nullptr, nullptr, &GUID_XS, 0, 0, false};

namespace {
// Passes on the result of Create, so the caller of the auto-init entry sees a failed creation
// instead of a unit that seems ready. The wrapper gives the entry a plain function without
// parameters to point to.
ZelResult InitStateManager() { return XStateManagerSingleton::Create(); }
// Counterpart of InitStateManager: it ends the singleton that Create set up, and likewise returns
// the result instead of dropping it.
ZelResult ShutdownStateManager() { return XStateManagerSingleton::Destroy(); }
// The initialisers are positional, and the init and shutdown functions have the same type, so the
// compiler would accept them swapped; keep init before shutdown. The entry names g_XSUnit as its
// unit and is local to this file, so other code reaches it only through the pointer that
// RegisterXSUnit hands over. A further subsystem of the unit needs its own entry here and its own
// Register call there.
XAutoInit g_StateManagerEntry = {nullptr,   "StateManager", &InitStateManager, &ShutdownStateManager, 0,
                                 &g_XSUnit, false};
}  // namespace

// Neither wrapper above runs from this function directly: it files the entry that holds their
// addresses. Classes are not touched here either; they go through RegisterXSClasses, so a program
// that wants the whole unit calls both functions.
void RegisterXSUnit() {
  ZelRegisterUnit(&g_XSUnit);
  // Without this call the entry would be an unreferenced object in this file, and the state
  // manager's create and destroy functions would not be reached through it.
  XAutoInit::Register(&g_StateManagerEntry);
}

// The table is the single list from which RegisterXSClasses works, so a new class needs its header
// included above and a line here, or that function will not register it. The span takes its length
// from the array, so there is no count to keep in step. Position says nothing about inheritance:
// XExportAttributeInt stands before XExportAttribute, while XExportAttributeString stands after
// it. List a class once, because a repeated line would make the loop register the same class
// object twice.
std::span<ZelClass* const> XSClasses() {
  // In the order of the unit's class list; the engine core initialises each class after its
  // base whatever the order.
  static ZelClass* const classes[] = {
      XOglTextureMap::StaticClass(),
      XTextureMap::StaticClass(),
      XMultiTextureStage::StaticClass(),
      XGenericTextureGen::StaticClass(),
      XTexturePlacement2DParameters::StaticClass(),
      XTexturePlacement2D::StaticClass(),
      XTextureMatrix::StaticClass(),
      XTextureGen::StaticClass(),
      XTextureStage::StaticClass(),
      XPalette::StaticClass(),
      XImage::StaticClass(),
      XBlendModeGL::StaticClass(),
      XPolygonOffset::StaticClass(),
      XLightingEnable::StaticClass(),
      XLineStipple::StaticClass(),
      XLineWidth::StaticClass(),
      XPointSize::StaticClass(),
      XFillMode::StaticClass(),
      XCullFace::StaticClass(),
      XScissorMode::StaticClass(),
      XShadeMode::StaticClass(),
      XDepthTest::StaticClass(),
      XZBufferWriteEnable::StaticClass(),
      XStencilTest::StaticClass(),
      XDrawMask::StaticClass(),
      XIgnoreVertexAlpha::StaticClass(),
      XPerPixelAlphaBlend::StaticClass(),
      XAlphaTest::StaticClass(),
      XMaterial::StaticClass(),
      XAttribute::StaticClass(),
      XStringTable::StaticClass(),
      XMultiTexFont::StaticClass(),
      XMultiTexFontPage::StaticClass(),
      XTexFont::StaticClass(),
      XMultiTexShader::StaticClass(),
      XMultiShader::StaticClass(),
      XSimpleShader::StaticClass(),
      XShader::StaticClass(),
      XShape::StaticClass(),
      XParameterChunk::StaticClass(),
      XCore::StaticClass(),
      XGroup::StaticClass(),
      XInteriorNode::StaticClass(),
      XNode::StaticClass(),
      XExternalReference::StaticClass(),
      XContainerSelector::StaticClass(),
      XMultiPageSpriteSet::StaticClass(),
      XPlaneAlignedSpriteSet::StaticClass(),
      XBillboardSpriteSet::StaticClass(),
      XDepthSpriteSet::StaticClass(),
      XSpriteSet::StaticClass(),
      XSceneCamera::StaticClass(),
      XRenderSetTarget::StaticClass(),
      XRenderCopy::StaticClass(),
      XProxy::StaticClass(),
      XSkeleton::StaticClass(),
      XBone::StaticClass(),
      XSkinShape::StaticClass(),
      XSkin::StaticClass(),
      XPlatformSelector::StaticClass(),
      XBinModifier::StaticClass(),
      XBinSelector::StaticClass(),
      XProjectionMatrixEntry::StaticClass(),
      XMatrixEntry::StaticClass(),
      XUnfilteredDisplayList::StaticClass(),
      XDisplayList::StaticClass(),
      XDetailSwitch::StaticClass(),
      XDetail::StaticClass(),
      XTraversalMask::StaticClass(),
      XViewPlaneAlignTransform::StaticClass(),
      XJointTransform::StaticClass(),
      XPivotTransform::StaticClass(),
      XTransform::StaticClass(),
      XQuatTransform::StaticClass(),
      XMatrix::StaticClass(),
      XChildSelector::StaticClass(),
      XSwitch::StaticClass(),
      XMultiIndexSet::StaticClass(),
      XIndexSet8::StaticClass(),
      XIndexSet::StaticClass(),
      XIndexArray::StaticClass(),
      XPaletteWeightSet::StaticClass(),
      XWeightSet::StaticClass(),
      XTexCoord4sSet::StaticClass(),
      XTexCoord2sSet::StaticClass(),
      XTexCoord3fSet::StaticClass(),
      XTexCoord2fSet::StaticClass(),
      XMultiTexCoordSet::StaticClass(),
      XConstColorSet::StaticClass(),
      XColor4444Set::StaticClass(),
      XColor4ubSet::StaticClass(),
      XColor4fSet::StaticClass(),
      XNormal4bSet::StaticClass(),
      XNormal4fSet::StaticClass(),
      XNormal3bSet::StaticClass(),
      XNormal3fSet::StaticClass(),
      XNormal3sSet_1uScale::StaticClass(),
      XNormal3sSet::StaticClass(),
      XCoord4fSet::StaticClass(),
      XNgcSkinCoordSet::StaticClass(),
      XCoord3sSet_1uScale::StaticClass(),
      XCoord3sSet_4fScale::StaticClass(),
      XCoord3sSet::StaticClass(),
      XCoord3fSet::StaticClass(),
      XTexCoordSet::StaticClass(),
      XColorSet::StaticClass(),
      XNormalSet::StaticClass(),
      XCoordSet::StaticClass(),
      XVertexDataSet::StaticClass(),
      XIndexedTriangleFanSet::StaticClass(),
      XIndexedTriangleStripSet::StaticClass(),
      XIndexedLineStripSet::StaticClass(),
      XIndexedQuadSet::StaticClass(),
      XIndexedTriangleSet::StaticClass(),
      XIndexedLineSet::StaticClass(),
      XIndexedPointSet::StaticClass(),
      XIndexedGeoSet::StaticClass(),
      XTriangleFanSet::StaticClass(),
      XTriangleStripSet::StaticClass(),
      XLineStripSet::StaticClass(),
      XQuadSet::StaticClass(),
      XPS2SkinnedTriStripSet::StaticClass(),
      XPS2SkinnedTriSet::StaticClass(),
      XTriangleSet::StaticClass(),
      XLineSet::StaticClass(),
      XPointSpriteSet::StaticClass(),
      XPointSet::StaticClass(),
      XGeoSet::StaticClass(),
      XScreenText::StaticClass(),
      XParticleSet::StaticClass(),
      XGeometry::StaticClass(),
      XUpdateTransparencyAction::StaticClass(),
      XTgaLoader::StaticClass(),
      XSetShaderAttributeAction::StaticClass(),
      XSearchAction::StaticClass(),
      XScene::StaticClass(),
      XResourceRequestHandler::StaticClass(),
      XResourceManager::StaticClass(),
      XOptimizeTexturesAction::StaticClass(),
      XOptimizeAttributesAction::StaticClass(),
      XMultiIndexSetAction::StaticClass(),
      XInitTransparencyAction::StaticClass(),
      XGraphSet::StaticClass(),
      XGraphFilter::StaticClass(),
      XGraphFilterContext::StaticClass(),
      XDrawAction::StaticClass(),
      XCullSortAction::StaticClass(),
      XCloneAction::StaticClass(),
      XBoundAction::StaticClass(),
      XStateManager::StaticClass(),
      XCamera::StaticClass(),
      XInterleavedGeoSet::StaticClass(),
      XScreenCopy::StaticClass(),
      XCoord4psSet::StaticClass(),
      XCoord4sSet::StaticClass(),
      XCoord3psSet::StaticClass(),
      XBlurEffect::StaticClass(),
      XBloomShape::StaticClass(),
      XFocusBlurShape::StaticClass(),
      XExportAttributeInt::StaticClass(),
      XExportAttribute::StaticClass(),
      XZelInfoNode::StaticClass(),
      XExportAttributeString::StaticClass(),
      XExportAttributeFloat::StaticClass(),
      XExportAttributeBool::StaticClass(),
      XSceneFunc::StaticClass(),
      XCompareGraphsAction::StaticClass(),
      XVerifyAction::StaticClass(),
      XUpdateAction::StaticClass(),
      XGatherSceneAction::StaticClass(),
      XCustomizeTexturesAction::StaticClass(),
      XCalculateMipMapsAction::StaticClass(),
  };
  // The span is only a pointer and a length. It remains valid after the return because the array
  // is static; with an automatic array it would dangle. The pointers in it are const, so callers
  // cannot replace an entry, but the class objects they lead to can still be changed.
  return classes;
}

// Seventeen of these records belong to action classes that are also listed in XSClasses. The first
// one does not: it comes from XActionHandlers, which has no entry in the class table, so this list
// cannot be derived from the other. A new action with handlers needs a line in both tables; with
// only the class line, its class would be registered but its handler record would not be queued.
std::span<XComponentData* const> XSActionRecords() {
  // The MethodsRecord calls run once, when control first gets here, and the language makes that
  // first pass thread-safe. Later calls return the same pointers in the same order.
  static XComponentData* const records[] = {
      XActionHandlers::MethodsRecord(),
      XBoundAction::MethodsRecord(),
      XCullSortAction::MethodsRecord(),
      XDrawAction::MethodsRecord(),
      XGatherSceneAction::MethodsRecord(),
      XVerifyAction::MethodsRecord(),
      XUpdateAction::MethodsRecord(),
      XOptimizeTexturesAction::MethodsRecord(),
      XMultiIndexSetAction::MethodsRecord(),
      XInitTransparencyAction::MethodsRecord(),
      XUpdateTransparencyAction::MethodsRecord(),
      XOptimizeAttributesAction::MethodsRecord(),
      XSearchAction::MethodsRecord(),
      XSetShaderAttributeAction::MethodsRecord(),
      XCompareGraphsAction::MethodsRecord(),
      XCalculateMipMapsAction::MethodsRecord(),
      XCustomizeTexturesAction::MethodsRecord(),
      XCloneAction::MethodsRecord(),
  };
  // As with the class table, the result views static storage, so a caller may keep it and must not
  // free what it points to.
  return records;
}

// Works purely by queueing, so it has to run before the engine start that processes the queues. It
// keeps no flag of having run: a second call would hand over every class and every record again,
// so call it once. It returns nothing and has no failure path of its own.
void RegisterXSClasses() {
  // All classes go in before the first handler record. The loop uses table order and leaves
  // base-before-derived ordering to the engine, so sorting the table by inheritance is not needed.
  for (ZelClass* cls : XSClasses()) ZelRegisterClass(cls);
  // Handler records go through a different call from classes because they are separate objects:
  // registering an action's class does not by itself pass on its MethodsRecord.
  for (XComponentData* record : XSActionRecords()) XSQueueComponentRecord(record);
}
