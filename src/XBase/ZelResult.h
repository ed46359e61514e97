// Result codes shared by every engine and game operation: 0 success, negative failure,
// positive success with a qualification.
#pragma once
#include <cstdint>

using ZelResult = int32_t;

inline constexpr ZelResult ZEL_OK = 0;
inline constexpr ZelResult ZEL_S_FALSE = 1;  // success with a qualification
inline constexpr ZelResult ZEL_E_NOTIMPL = static_cast<ZelResult>(0x80000001u);
inline constexpr ZelResult ZEL_E_INVALIDARG = static_cast<ZelResult>(0x80000003u);  // bad argument or name
inline constexpr ZelResult ZEL_E_NOINTERFACE = static_cast<ZelResult>(0x80000004u);
inline constexpr ZelResult ZEL_E_POINTER = static_cast<ZelResult>(0x80000005u);
inline constexpr ZelResult ZEL_E_FAIL = static_cast<ZelResult>(0x80000008u);

// Stream results.
inline constexpr ZelResult ZEL_E_STREAM_NODATA = static_cast<ZelResult>(0x90000001u);
inline constexpr ZelResult ZEL_E_STREAM_SEEKORIGIN = static_cast<ZelResult>(0x90000002u);
inline constexpr ZelResult ZEL_E_STREAM_SEEKRANGE = static_cast<ZelResult>(0x90000003u);
inline constexpr ZelResult ZEL_E_STREAM_OPEN = static_cast<ZelResult>(0x90000004u);

inline constexpr bool ZelSucceeded(ZelResult r) { return r >= 0; }
inline constexpr bool ZelFailed(ZelResult r) { return r < 0; }
