/*
 * Makes the animation unit known to the engine in two steps: RegisterXSAnimUnit files the unit
 * record and its one auto-init entry, and RegisterXSAnimClasses passes the unit's classes on for
 * registration. The unit record is shared, since both the entry and the class records of the unit
 * point to it.
 */
#include "XSAnim/XSAnimUnit.h"

#include "XBase/XBaseIds.h"
#include "XSAnim/XAnimChannel.h"
#include "XSAnim/XAnimClip.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XAnimClipLibraryData.h"
#include "XSAnim/XAnimInfo.h"
#include "XSAnim/XAnimInstance.h"
#include "XSAnim/XAnimScheduler.h"
#include "XSAnim/XAttributeMap.h"
#include "XSAnim/XExpandedAnimInfo.h"
#include "XSAnim/XPaperClip.h"
#include "XSAnim/XPaperClipInstance.h"
#include "XSAnim/XPaperClipLibrary.h"
#include "XSAnim/XPaperNode.h"

XUnit g_XSAnimUnit = {"XSAnim", nullptr, nullptr, &GUID_XSAnim, 0, 0, false};

namespace {
// The animation unit needs no start-up work; the entry only marks the unit initialised.
ZelResult InitAnimation() { return ZEL_OK; }
XAutoInit g_VoodooEntry = {nullptr, "XSAnimVoodoo", &InitAnimation, nullptr, 0, &g_XSAnimUnit, false};
}  // namespace

void RegisterXSAnimUnit() {
  ZelRegisterUnit(&g_XSAnimUnit);
  XAutoInit::Register(&g_VoodooEntry);
}

// The table is a function-local static, so the StaticClass calls run on the first call and not
// during the program's static initialisation. The span stays valid afterwards because the table is
// never destroyed before exit.
std::span<ZelClass* const> XSAnimClasses() {
  static ZelClass* const classes[] = {
      XAnimInfo::StaticClass(),          XAttributeMap::StaticClass(),        XAnimChannel::StaticClass(),
      XAnimClip::StaticClass(),          XAnimClipLibraryData::StaticClass(), XAnimScheduler::StaticClass(),
      XAnimInstance::StaticClass(),      XAnimClipLibrary::StaticClass(),     XExpandedAnimInfo::StaticClass(),
      XPaperNode::StaticClass(),         XPaperClip::StaticClass(),           XPaperClipLibrary::StaticClass(),
      XPaperClipInstance::StaticClass(),
  };
  return classes;
}

// Goes through the same table that XSAnimClasses returns, so a class added there is registered
// without a change here.
void RegisterXSAnimClasses() {
  for (ZelClass* cls : XSAnimClasses()) ZelRegisterClass(cls);
}
