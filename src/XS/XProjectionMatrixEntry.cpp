/*
 * Registers the class as a container derived from XMatrixEntry; the matrix belongs to that base,
 * so the stock container initialiser is enough and there is no InitClass here.
 */
#include "XS/XProjectionMatrixEntry.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XProjectionMatrixEntry, "XProjectionMatrixEntry", CLSID_XProjectionMatrixEntry, &g_XSUnit,
                 0);
XContainerClass XProjectionMatrixEntry::s_Class(&s_XProjectionMatrixEntry_Record, XMatrixEntry::StaticClass(),
                                                &ZelFactory<XProjectionMatrixEntry>, kZelCategoryContainer,
                                                &XContainerClass::Initialize);
