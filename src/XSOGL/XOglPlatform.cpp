/*
 * Keeps one pointer to the table of SDL calls in force, through which the screen and window code
 * reaches SDL.
 */
#include "XSOGL/XOglPlatform.h"

namespace {
// Filled by position: GetDrawableSize and GetWindowSize share a signature, so swapping them would
// still compile.
const XOglPlatform g_Sdl = {
    &SDL_GL_MakeCurrent,    &SDL_GL_GetCurrentWindow, &SDL_GL_GetCurrentContext, &SDL_GL_GetProcAddress,
    &SDL_GL_GetDrawableSize, &SDL_GetWindowSize,      &SDL_SetWindowSize,        &SDL_GetWindowPosition,
    &SDL_SetWindowPosition, &SDL_GetWindowFlags,       &SDL_SetWindowFullscreen,  &SDL_RaiseWindow,
    &SDL_GetDisplayBounds,  &SDL_GetNumDisplayModes,   &SDL_GetDisplayMode,
};
// Null is turned into g_Sdl on assignment, so XOglPlatformCalls can dereference this unchecked.
const XOglPlatform* g_Active = &g_Sdl;
}  // namespace

const XOglPlatform& XOglSdlPlatform() { return g_Sdl; }
const XOglPlatform& XOglPlatformCalls() { return *g_Active; }
void XOglUsePlatform(const XOglPlatform* table) { g_Active = table ? table : &g_Sdl; }
