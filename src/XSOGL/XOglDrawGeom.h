// The draw action's handlers of the geometry classes and their vertex-data sets: client arrays
// pointed at the sets' data (coordinates and normals skinned on the processor for skin
// shapes), then one draw call per primitive list, strip or fan, each after a flush of the
// shadow state. Counts and indices are checked against the arrays first: a geometry that
// would read past them is not drawn.
#pragma once
#include "XCtr/IXAction.h"

class ZelClass;

namespace XOglDrawGeom {

ZelResult OnCoord3sSet(XActionBase* action, XContainer* object);
ZelResult OnCoord3fSet(XActionBase* action, XContainer* object);
ZelResult OnCoord4fSet(XActionBase* action, XContainer* object);
ZelResult OnNormal3fSet(XActionBase* action, XContainer* object);
ZelResult OnColor4fSet(XActionBase* action, XContainer* object);
ZelResult OnColor4ubSet(XActionBase* action, XContainer* object);
ZelResult OnConstColorSet(XActionBase* action, XContainer* object);
ZelResult OnTexCoord2sSet(XActionBase* action, XContainer* object);
ZelResult OnTexCoord2fSet(XActionBase* action, XContainer* object);
ZelResult OnTexCoord3fSet(XActionBase* action, XContainer* object);
ZelResult OnMultiTexCoordSet(XActionBase* action, XContainer* object);
ZelResult OnIndexSet(XActionBase* action, XContainer* object);
ZelResult OnIndexSet8(XActionBase* action, XContainer* object);
ZelResult OnWeightSet(XActionBase* action, XContainer* object);

ZelResult OnPointSet(XActionBase* action, XContainer* object);
ZelResult OnLineSet(XActionBase* action, XContainer* object);
ZelResult OnTriangleSet(XActionBase* action, XContainer* object);
ZelResult OnTriangleStripSet(XActionBase* action, XContainer* object);
ZelResult OnLineStripSet(XActionBase* action, XContainer* object);
ZelResult OnTriangleFanSet(XActionBase* action, XContainer* object);
ZelResult OnIndexedPointSet(XActionBase* action, XContainer* object);
ZelResult OnIndexedLineSet(XActionBase* action, XContainer* object);
ZelResult OnIndexedTriangleSet(XActionBase* action, XContainer* object);
ZelResult OnIndexedTriangleStripSet(XActionBase* action, XContainer* object);
ZelResult OnIndexedLineStripSet(XActionBase* action, XContainer* object);
ZelResult OnIndexedTriangleFanSet(XActionBase* action, XContainer* object);

// Whether geometry of this class is compiled into display lists (the kinds whose drawing ends
// in the list tail).
bool IsCompiled(const ZelClass* cls);

}  // namespace XOglDrawGeom
