// What the asynchronous mode's older-style menus share: their legacy list box, the guard that
// keeps a second match request from starting, and the push of a screen that may not be built.
#pragma once
#include <cstddef>
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelGuid.h"
#include "XMath/XValueTypes.h"

class BaseScreen;
class ListBox;
class SaveDictionaryStore;

namespace OnlineScreenParts {

// The boxes' fill colour packed from red, green, blue and alpha bytes (red lowest).
constexpr uint32_t Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | (g << 8) | (b << 16) | (a << 24); }
// The menus' blue.
constexpr uint32_t kMenuBlue = Rgba(50, 156, 253, 190);

// A legacy titled list box ("Title") under the screen's root window at a design position and
// size, filled with colour; null when the box cannot be made.
ListBox* AddMenuBox(BaseScreen& screen, const char* name, const XVector3& position, float width, float height,
                    uint32_t colour);

// Whether a request to start or open a match must be ignored now: the match helper has one
// pending, the web service is busy, or a match is being entered, played or left.
bool IsMatchRequestBlocked();

// The row a list screen keeps selected in the store under key, marker standing for none (the key
// is set to marker first where it has no value): whether one is kept, saved then its name. No
// store keeps none.
bool ReadKeptSelection(SaveDictionaryStore* store, const XString& key, const XString& marker, XString& saved);
// Keeps value under key and saves the store; nothing without a store.
void KeepSelection(SaveDictionaryStore* store, const XString& key, const char* value);

// Pushes the entry of that name and class id and shows it, unless its class is not a screen
// that can be made (then it is logged and the current screen stays).
void PushScreenIfBuilt(const char* name, const _ZELGUID& clsid);
// The same for an entry of its own, which it takes (deleted when nothing is pushed).
void PushScreenIfBuilt(FrontendMan::ScreenStack* entry);

// A pop-up on the screen with "FEText.Yes" running yes and "FEText.No" only closing it.
void AskYesNo(BaseScreen* screen, const char* message, const ZelPtr<FrontEndCallback>& yes);
// A pop-up with one button that only closes it.
void Tell(BaseScreen* screen, const char* title, const char* message, const char* button);

// A text field of a web-service record, read no further than its bytes: the fields need not end
// in a zero.
XString Field(const char* text, size_t bytes);
// Whether the GUID field is the signed-in user's (an empty one never is).
bool IsUser(const char* guid, size_t bytes);

// The live edge of that name, or a new one at P(base) + fraction x |P(to) - P(from)| scaled by the
// display's aspect factor of the axis (so a length measured on the other axis keeps its look on
// every screen shape).
EdgeId AspectRelative(const char* name, const char* base, const char* from, const char* to, float fraction,
                      uint32_t axis);

}  // namespace OnlineScreenParts
