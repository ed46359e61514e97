/*
 * Keeps one replaceable view pointer that is never null, so Get dereferences it unchecked.
 */
#include "VunksVUD/Framework/MatchInputView.h"

namespace {
IMatchInputView g_NoMatch;
IMatchInputView* g_View = &g_NoMatch;
}  // namespace

IMatchInputView& IMatchInputView::Get() { return *g_View; }

void IMatchInputView::Install(IMatchInputView* view) { g_View = view ? view : &g_NoMatch; }
