/*
 * Defines the result codes, the identifier type and the root interface that COM-style classes
 * share. A caller asks an object for an interface by GUID and reads the outcome from a signed
 * HRESULT.
 */
#pragma once
// COM basics the client's interfaces are written with: result codes, GUIDs
// and IUnknown.
#include <cstdint>

#include "Win32/WinTypes.h"

using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
// The top bit makes each 0x8... code negative as a signed 32-bit value, so failures test as below
// zero.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

struct GUID {
    std::uint32_t a;
    std::uint16_t b, c;
    std::uint8_t d[8];
    bool operator==(const GUID&) const = default;
};
using REFIID = const GUID&;
using REFCLSID = const GUID&;
using LPCWSTR = const wchar_t*;

inline constexpr GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;

protected:
    // Protected and not virtual: code holding an IUnknown pointer cannot delete it and has to go
    // through Release.
    ~IUnknown() = default;
};
