/*
 * Keeps game objects registered as live from construction to destruction, and their narrow and
 * wide names in step.
 */
#include "GamePlugin/CGameObject.h"

#include "Engine/TextConvert.h"
#include "Engine/VLiveObjects.h"

CGameObject::CGameObject() { VLiveObjects::Add(this, VLiveObjects::GameObject); }

// Written out because a defaulted copy would skip the registration; the copy registers its own
// address, which its destructor later removes.
CGameObject::CGameObject(const CGameObject& other)
    : m_dwID(other.m_dwID),
      m_byType(other.m_byType),
      m_dwStatus(other.m_dwStatus),
      m_iSectorID(other.m_iSectorID),
      m_strName(other.m_strName),
      m_strNameW(other.m_strNameW) {
    VLiveObjects::Add(this, VLiveObjects::GameObject);
}

CGameObject::~CGameObject() { VLiveObjects::Remove(this); }

void CGameObject::SetName(const char* name) {
    m_strName = name ? name : "";
    m_strNameW = TextConvert::Utf8ToWide(m_strName);
}

void CGameObject::SetNameW(const wchar_t* name) {
    m_strNameW = name ? name : L"";
    m_strName = TextConvert::WideToUtf8(m_strNameW);
}
