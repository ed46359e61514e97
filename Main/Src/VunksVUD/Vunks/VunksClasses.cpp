/*
 * Hands the static class objects of the creature, its managers, its mesh base and the three Q7_
 * classes to ZelRegisterClass, one call after another, whenever RegisterVunksClasses is called.
 */
#include "VunksVUD/Vunks/VunksClasses.h"

#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkBox.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksVUD/Vunks/Q7_VunkGridItem.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"

void RegisterVunksClasses() {
  ZelRegisterClass(Vunk::StaticClass());
  ZelRegisterClass(VunkMan::StaticClass());
  ZelRegisterClass(BaseVunkMesh::StaticClass());
  ZelRegisterClass(VunkClassMan::StaticClass());
  ZelRegisterClass(Q7_VunkControl::StaticClass());
  ZelRegisterClass(Q7_VunkGridItem::StaticClass());
  ZelRegisterClass(Q7_VunkBox::StaticClass());
}
