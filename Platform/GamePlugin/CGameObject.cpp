#include "GamePlugin/CGameObject.h"

#include "Engine/TextConvert.h"

void CGameObject::SetName(const char* name) {
    m_strName = name ? name : "";
    m_strNameW = TextConvert::Utf8ToWide(m_strName);
}

void CGameObject::SetNameW(const wchar_t* name) {
    m_strNameW = name ? name : L"";
    m_strName = TextConvert::WideToUtf8(m_strNameW);
}
