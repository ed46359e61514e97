/*
 * Builds the version 2 schema attribute as two nested lists, each closed by a null pair.
 */
#include "VunksVUD/Data/DataFields.h"

namespace {
// The value comes first, then the attribute's name.
const XBase::Attribute kFromVersion2[] = {{"2", "FromVersion"}, {nullptr, nullptr}};
}  // namespace

const XBase::AttributeGroup g_DataSchemaFromVersion2[] = {{"Schema", kFromVersion2}, {nullptr, nullptr}};
