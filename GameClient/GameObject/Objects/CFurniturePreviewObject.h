#pragma once
// The play scenes' furniture preview: one furniture model the screenshot tool
// puts where the local player stands, with what the picture is to be taken
// of (the engine frame it was asked in, the file name, the item). The game's
// scenes create it on activation and keep it in g_pFurniturePreview; the
// model is drawn by nothing here, its loads and hides go to the appearance
// journal.
#include <cstdint>
#include <string>

#include "Engine/hkvMath.h"
#include "GameObject/Objects/CBatchObject.h"

struct TB_MYROOM_FURNITURE;

class CFurniturePreviewObject {
public:
    CFurniturePreviewObject() = default;
    ~CFurniturePreviewObject() = default;  // the model releases itself
    CFurniturePreviewObject(const CFurniturePreviewObject&) = delete;
    CFurniturePreviewObject& operator=(const CFurniturePreviewObject&) = delete;

    // Releases the model held, loads the row's model (a model file or a
    // prefab) and places it at the position, shown. False when the row
    // names nothing loadable (the object is then empty).
    bool LoadModel(const TB_MYROOM_FURNITURE& row, const hkvVec3& position);
    // Hides the model (nothing to hide when none is loaded).
    void SetVisible(bool visible);
    // What the picture is of.
    void SetCapture(long frame, std::string fileName, std::uint32_t itemId);

    const CBatchObject& GetModel() const { return m_Model; }
    bool IsModelLoaded() const { return m_Model.IsLoaded(); }
    long GetFrame() const { return m_iFrame; }
    const std::string& GetFileName() const { return m_strFileName; }
    std::uint32_t GetItemId() const { return m_dwItemId; }

private:
    CBatchObject m_Model;
    long m_iFrame = 0;
    std::string m_strFileName;
    std::uint32_t m_dwItemId = 0;
};

// The preview of the active game scene; null outside one.
extern CFurniturePreviewObject* g_pFurniturePreview;
