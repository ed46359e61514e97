#include "Xrm/XSpriteSetInstance.h"

#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XSpriteSetInstance, "XSpriteSetInstance", CLSID_XSpriteSetInstance, &g_XrmUnit, 0);
ZelClass XSpriteSetInstance::s_Class(&s_XSpriteSetInstance_Record, XResourceInstance::StaticClass(),
                                     &ZelFactory<XSpriteSetInstance>, kZelCategoryPlain, nullptr);

void XSpriteSetInstance::SetSource(uint32_t textureWidth, uint32_t textureHeight, int32_t sceneBin) {
  m_TextureWidth = textureWidth;
  m_TextureHeight = textureHeight;
  SetSceneBin(sceneBin);
}
