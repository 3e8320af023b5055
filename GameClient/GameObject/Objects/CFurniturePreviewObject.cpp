/*
 * Holds one preview model and the details of the picture it is for. Each load first empties the
 * model holder, so a failed load leaves no trace of the previous furniture. The capture details
 * are separate: LoadModel does not touch them, and SetCapture does not touch the model.
 */
#include "GameObject/Objects/CFurniturePreviewObject.h"

#include <utility>

#include "Engine/TextConvert.h"
#include "GamePlugin/AppearanceJournal.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"

CFurniturePreviewObject* g_pFurniturePreview = nullptr;

bool CFurniturePreviewObject::LoadModel(const TB_MYROOM_FURNITURE& row, const hkvVec3& position) {
    if (m_Model.IsLoaded()) m_Model.Release();
    m_Model.Reset();
    const std::string name = TextConvert::WideToUtf8(row.modelName);
    const int kind = static_cast<int>(row.modelKind);
    // On failure the row, position and visibility are not applied; the journal line is the only
    // record of the name and kind that were tried.
    if (!m_Model.Load(kind, name.c_str())) {
        AppearanceJournal::Add("FurniturePreview load failed %s kind %d", name.c_str(), kind);
        return false;
    }
    m_Model.SetFurnitureRow(&row);
    m_Model.SetPosition(position);
    m_Model.SetVisible(true);
    AppearanceJournal::Add("FurniturePreview load %s kind %d (%g,%g,%g)", name.c_str(), kind,
                           static_cast<double>(position.x), static_cast<double>(position.y),
                           static_cast<double>(position.z));
    return true;
}

void CFurniturePreviewObject::SetVisible(bool visible) {
    m_Model.SetVisible(visible);
    AppearanceJournal::Add("FurniturePreview visible %d", visible ? 1 : 0);
}

void CFurniturePreviewObject::SetCapture(long frame, std::string fileName, std::uint32_t itemId) {
    m_iFrame = frame;
    m_strFileName = std::move(fileName);
    m_dwItemId = itemId;
}
