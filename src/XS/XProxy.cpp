/*
 * Registers the marker as a container derived from XNode, with the stock initialiser in place of
 * an InitClass.
 */
#include "XS/XProxy.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XProxy, "XProxy", CLSID_XProxy, &g_XSUnit, 0);
XContainerClass XProxy::s_Class(&s_XProxy_Record, XNode::StaticClass(), &ZelFactory<XProxy>,
                                kZelCategoryContainer, &XContainerClass::Initialize);
