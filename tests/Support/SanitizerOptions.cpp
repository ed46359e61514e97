// Linked into every test program of a sanitizer build (tests/CMakeLists.txt): the suppression
// files of tests/ apply however the program is started (ctest, the whole-program shuffled runs,
// by hand or under a debugger), and UBSan's reports carry the stack they were found on. Options
// in the environment (LSAN_OPTIONS, TSAN_OPTIONS, UBSAN_OPTIONS) are read after these and win.
#ifndef VUNKS_SUPPRESSIONS_DIR
#error "VUNKS_SUPPRESSIONS_DIR names the folder of lsan.supp and tsan.supp"
#endif

#define VUNKS_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used))

#if defined(__SANITIZE_ADDRESS__)
VUNKS_SANITIZER_HOOK const char* __lsan_default_options() {
  return "suppressions=" VUNKS_SUPPRESSIONS_DIR "/lsan.supp:print_suppressions=0";
}
VUNKS_SANITIZER_HOOK const char* __ubsan_default_options() { return "print_stacktrace=1"; }
#endif

#if defined(__SANITIZE_THREAD__)
VUNKS_SANITIZER_HOOK const char* __tsan_default_options() {
  return "suppressions=" VUNKS_SUPPRESSIONS_DIR "/tsan.supp";
}
#endif
