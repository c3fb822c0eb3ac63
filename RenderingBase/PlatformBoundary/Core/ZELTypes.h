#pragma once
// Basic types of the platform. The toolkit's 64-bit style words were declared with a
// compiler-specific 64-bit type; standard C++ reserves that spelling, so it is ZELUInt64 here.
#include <cstdint>

using ZELUInt64 = std::uint64_t;
using HRESULT = long;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
// Failure codes are 32-bit words with the top bit set, so they read below zero only
// once taken as 32-bit signed numbers; a 64-bit long would keep them positive and
// FAILED would never see a failure.
constexpr HRESULT E_FAIL = static_cast<std::int32_t>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<std::int32_t>(0x80070057u);
constexpr HRESULT E_NOINTERFACE = static_cast<std::int32_t>(0x80004002u);
static_assert(E_FAIL < 0 && E_INVALIDARG < 0 && E_NOINTERFACE < 0, "failures read below zero");

inline bool SUCCEEDED(HRESULT rc) { return rc >= 0; }
inline bool FAILED(HRESULT rc) { return rc < 0; }
