/*
 * Holds the null-terminated attribute tables that field records point to. A group names a category
 * and leads to a private list, so g_XSSchemaFromVersion2 reads as Schema, FromVersion, "2".
 */
#include "XS/XSFieldRecords.h"

namespace {
// The value text comes first and its name second, the reverse of the groups below.
const XBase::Attribute kFromVersion2[] = {{"2", "FromVersion"}, {nullptr, nullptr}};
const XBase::Attribute kFromVersion3[] = {{"3", "FromVersion"}, {nullptr, nullptr}};
const XBase::Attribute kFromVersion4[] = {{"4", "FromVersion"}, {nullptr, nullptr}};
const XBase::Attribute kFromVersion5[] = {{"5", "FromVersion"}, {nullptr, nullptr}};
const XBase::Attribute kMinimum0[] = {{"0", "min"}, {nullptr, nullptr}};
}  // namespace

const XBase::AttributeGroup g_XSSchemaFromVersion2[] = {{"Schema", kFromVersion2}, {nullptr, nullptr}};
const XBase::AttributeGroup g_XSSchemaFromVersion3[] = {{"Schema", kFromVersion3}, {nullptr, nullptr}};
const XBase::AttributeGroup g_XSSchemaFromVersion4[] = {{"Schema", kFromVersion4}, {nullptr, nullptr}};
const XBase::AttributeGroup g_XSSchemaFromVersion5[] = {{"Schema", kFromVersion5}, {nullptr, nullptr}};
// Shares its list with the Schema group; only the group name tells the two meanings apart.
const XBase::AttributeGroup g_XSObsoleteFromVersion2[] = {{"Obsolete", kFromVersion2}, {nullptr, nullptr}};
const XBase::AttributeGroup g_XSDomainMinimum0[] = {{"Domain", kMinimum0}, {nullptr, nullptr}};
