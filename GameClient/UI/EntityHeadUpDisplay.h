#pragma once
// An overhead display: the texture on a plane above an object, drawn off
// screen by the overhead display manager from the display's data. Each
// display has its object id and kind (0 and 1 character plates, 2 speech
// bubble, 3 target marker) and registers under them with the manager while
// it lives; the manager's queues hold only the id and kind and look the data
// up when they draw.
#include <cstdint>
#include <string>

#include "Engine/VRefCounter.h"

class VCompiledTechnique;
class VisMeshBuffer_cl;
class VTextureObject;

class EntityHeadUpDisplay {
public:
    static constexpr int kKindCharacter = 0;
    static constexpr int kKindCharacterOther = 1;
    static constexpr int kKindSpeechBubble = 2;
    static constexpr int kKindTargetMarker = 3;

    // Character data: six texts (two for the league icon, four stat texts),
    // colour, echelon icon, enemy value (-1 none), rank points, the gauge and
    // point flags and the point info.
    struct CharacterData {
        std::wstring texts[6];
        std::uint32_t colour = 0;
        std::wstring echelonIcon;
        int enemy = -1;
        int rankPoints = 0;
        bool gaugeVisible = false;
        bool pointVisible = false;
        int pointInfo = 0;
    };
    // Speech data: up to three lines, two numbers and the line count.
    struct SpeechData {
        std::wstring lines[3];
        int numbers[2] = {};
        int lineCount = 0;
    };
    struct MarkerData {
        int markerType = 0;
    };

    // Registers with the manager; the texture is sized by the movie of the
    // kind.
    EntityHeadUpDisplay(std::uint32_t objectId, int kind);
    // Leaves the manager's queues and registry.
    virtual ~EntityHeadUpDisplay();
    EntityHeadUpDisplay(const EntityHeadUpDisplay&) = delete;
    EntityHeadUpDisplay& operator=(const EntityHeadUpDisplay&) = delete;

    std::uint32_t GetObjectID() const { return m_dwObjectID; }
    int GetKind() const { return m_iKind; }
    CharacterData& GetCharacterData() { return m_Character; }
    SpeechData& GetSpeechData() { return m_Speech; }
    MarkerData& GetMarkerData() { return m_Marker; }
    const CharacterData& GetCharacterData() const { return m_Character; }
    const SpeechData& GetSpeechData() const { return m_Speech; }
    const MarkerData& GetMarkerData() const { return m_Marker; }
    VTextureObject* GetTexture() const { return m_pTexture.GetPtr(); }

    // Asks the manager to draw the display again (not for speech bubbles,
    // which ask through their own request).
    void RequestRedraw();
    // Shown or hidden; hiding also hides the plane.
    void SetShown(bool shown);
    bool IsShown() const { return m_bShown; }
    void SetVisibleFlag(bool visible);
    bool GetVisibleFlag() const { return m_bVisibleFlag; }
    bool IsPlaneVisible() const { return m_uPlaneVisibleMask != 0; }

    // The plane: four vertices of position and texture coordinate, 20 bytes
    // apart, the unit square in the x-z plane, drawn with the engine's
    // default render state of transparency kind 9 and flag 1; false when the
    // buffer cannot be made. The technique is set when given; the plane shows
    // the display's texture (channel 0).
    struct QuadVertex {
        float x, y, z, u, v;
    };
    static constexpr int kQuadVertices = 4;
    static constexpr int kPlaneTransparency = 9;
    static constexpr unsigned kPlaneStateFlags = 1;
    static const QuadVertex kQuad[kQuadVertices];
    bool CreateQuadMesh(VCompiledTechnique* technique, const char* parameter);
    VisMeshBuffer_cl* GetMesh() const { return m_pMesh.GetPtr(); }

private:
    std::uint32_t m_dwObjectID;
    int m_iKind;
    CharacterData m_Character;
    SpeechData m_Speech;
    MarkerData m_Marker;
    VSmartPtr<VTextureObject> m_pTexture;
    VSmartPtr<VisMeshBuffer_cl> m_pMesh;
    bool m_bShown = true;
    bool m_bVisibleFlag = true;
    unsigned m_uPlaneVisibleMask = 0xFFFFFFFFu;
};
