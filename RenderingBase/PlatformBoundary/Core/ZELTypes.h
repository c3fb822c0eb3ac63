#pragma once
// Basic types of the platform. The toolkit's 64-bit style words were declared with a
// compiler-specific 64-bit type; standard C++ reserves that spelling, so it is ZELUInt64 here.
#include <cstdint>

using ZELUInt64 = std::uint64_t;
using HRESULT = long;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005L);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057L);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002L);

inline bool SUCCEEDED(HRESULT rc) { return rc >= 0; }
inline bool FAILED(HRESULT rc) { return rc < 0; }
