// What the game-style editor's files share: the save's styles read safely (an element may be
// null, and a null element is no style), a style's stored and shown names, a style's weapon
// entries by weapon id, and the rule table's text keys.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "XBase/XString.h"

class SchemeData;
class WeaponSchemeData;

namespace GameStylesEditor {

using TeamEditor::Save;

// The style at index i of the save's list; null when out of range, null, or without a save.
SchemeData* StyleAt(uint32_t i);
// The style's stored SchemeName text ("" for none).
const char* StoredName(const SchemeData* style);
// The text of a key (the key itself without a text manager).
XString LookUp(const char* key);
// The weapon entry of weapon id w; null when the style has none there.
WeaponSchemeData* WeaponEntryOf(const SchemeData* style, uint32_t weapon);
// The rule labels' keys.
void CollectRuleTextKeys(std::vector<std::string>& keys);

}  // namespace GameStylesEditor
