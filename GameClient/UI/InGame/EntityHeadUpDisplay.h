#pragma once
// An overhead display: the texture on a plane above an object, drawn off
// screen by the overhead display manager from the display's data. Each
// display has its object id and kind (0 and 1 character plates, 2 speech
// bubble, 3 target marker) and registers under them with the manager while
// it lives; the manager's queues hold only the id and kind and look the data
// up when they draw.
//
// The displays the HUD owns (UI/InGame/HeadUpDisplay_cl.h) carry, besides that
// movie kind (the movie slot: 0 and 1 the stat movie, 2 the speech-bubble
// movie, 3 the target-marker movie), their HUD kind (0 character name plate,
// 1 speech bubble, 2 private-shop sign, 4 portal name, 5 monster target
// marker) and follow their target by id: a mover looked up again in every
// Update (gone: hidden, nothing read), or for portal names an event box of
// the loaded world.
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/VRefCounter.h"
#include "UI/InGame/HeadUpDisplayRecords.h"

class HeadUpPlan3DObject;
class VCompiledTechnique;
class VisMeshBuffer_cl;
class VisMeshBufferObject_cl;
class VTextureObject;
class hkvVec3;

class EntityHeadUpDisplay {
public:
    static constexpr int kKindCharacter = 0;
    static constexpr int kKindCharacterOther = 1;
    static constexpr int kKindSpeechBubble = 2;
    static constexpr int kKindTargetMarker = 3;

    // The stat record, the speech block and the marker block
    // (UI/InGame/HeadUpDisplayRecords.h); the display's texture sits in the block of
    // its movie slot.
    using CharacterData = HeadUpDisplayStatInfo;
    using SpeechData = HeadUpDisplaySpeechInfo;
    using MarkerData = HeadUpDisplayMarkerInfo;

    // Registers with the manager; the texture is sized by the movie of the
    // kind.
    EntityHeadUpDisplay(std::uint32_t objectId, int kind);
    // Leaves the manager's queues and registry.
    virtual ~EntityHeadUpDisplay();
    EntityHeadUpDisplay(const EntityHeadUpDisplay&) = delete;
    EntityHeadUpDisplay& operator=(const EntityHeadUpDisplay&) = delete;

    std::uint32_t GetObjectID() const { return m_dwObjectID; }
    // The movie slot (see above).
    int GetKind() const { return m_iKind; }
    int GetMovieSlot() const { return m_iKind; }
    CharacterData& GetCharacterData() { return m_Character; }
    SpeechData& GetSpeechData() { return m_Speech; }
    MarkerData& GetMarkerData() { return m_Marker; }
    const CharacterData& GetCharacterData() const { return m_Character; }
    const SpeechData& GetSpeechData() const { return m_Speech; }
    const MarkerData& GetMarkerData() const { return m_Marker; }
    // The texture of the movie slot's block.
    VTextureObject* GetTexture() const;

    // Asks the manager to draw the display again from its stat record (not
    // for speech bubbles, which ask through their own request).
    void RequestRedraw();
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

    // ===== Overhead display objects =====
    static constexpr int kDisplayCharacter = 0;
    static constexpr int kDisplaySpeechBubble = 1;
    static constexpr int kDisplayPrivateShop = 2;
    static constexpr int kDisplayPortal = 4;
    static constexpr int kDisplayMonsterMarker = 5;
    // Displays farther than 4000 units from the main camera's eye are not
    // drawn (squared distance).
    static constexpr float kMaxDistanceSquared = 16000000.0f;

    // The classes' parameter blocks, one table: the class, its movie slot
    // and the six floats handed to its scene objects as shader data (width,
    // height, near, far, offset x, offset y). Width and height become the
    // movie's authored size whenever a display of the class makes its render
    // resources with the movie loaded.
    enum DisplayClass { kClassCharacter = 0, kClassSpeechBubble, kClassPortal, kClassMonster, kClassCount };
    struct ClassParams {
        const char* className;
        int movieSlot;
        float block[6];
    };
    static ClassParams& GetClassParams(DisplayClass displayClass);
    // The table's listed values again (tests).
    static void ResetClassParams();

    int GetDisplayKind() const { return m_iDisplayKind; }
    void SetDisplayKind(int kind) { m_iDisplayKind = kind; }
    // The id of the followed object (0: none).
    std::uint32_t GetTargetID() const { return m_dwTargetID; }
    void SetTargetID(std::uint32_t id) { m_dwTargetID = id; }
    float GetHeightOffset() const { return m_fHeightOffset; }
    void SetHeightOffset(float offset) { m_fHeightOffset = offset; }
    // A new key for a reused display: its queued draws of the old id go and
    // it registers with the manager under the new one.
    void SetObjectID(std::uint32_t id);

    // Makes the render resources of the class; false when they cannot be
    // made.
    virtual bool Init() { return false; }
    // Per-frame placement and visibility; always true.
    virtual bool Update() { return true; }
    // Stores the flag and mirrors it; hiding sets the scene object's mask to
    // 0 at once, showing takes effect at the next Update.
    virtual void SetVisible(bool visible);
    void OnVisibleChanged(bool visible) { SetVisibleFlag(visible); }
    VisMeshBufferObject_cl* GetSceneObject() const { return m_spSceneObject.GetPtr(); }
    // The stat record's setters: texts and values, then a redraw (the gauge
    // ratios need none: the planes read them every frame).
    void SetDisplayInfo(const std::wstring& leagueText1, const std::wstring& leagueText2, const std::wstring& statText1,
                        const std::wstring& statText2, const std::wstring& statText3, const std::wstring& statText4,
                        int colourType, int rankPoints, const std::wstring& echelonIcon);
    void SetGaugeVisible(bool visible);
    void SetGaugeRatios(double hp, double superArmour);
    void SetPointInfo(bool visible, int value);
    void SetEnemyState(int state);
    // The stat record reset (see CharacterData::Reset); the texture goes.
    void ResetStat();

protected:
    // The character display keeps its own copy of the colour type.
    virtual void OnColourTypeSet(int colourType) { (void)colourType; }
    void SetTexture(VTextureObject* texture);
    void SetSceneObject(VisMeshBufferObject_cl* object);
    // The main camera's eye; false without the main camera.
    static bool GetCameraEye(hkvVec3& eye);
    // ===== end of overhead display objects =====

private:
    std::uint32_t m_dwObjectID;
    int m_iKind;
    int m_iDisplayKind = 0;
    std::uint32_t m_dwTargetID = 0;
    float m_fHeightOffset = 0.0f;
    VSmartPtr<VisMeshBufferObject_cl> m_spSceneObject;
    CharacterData m_Character;
    SpeechData m_Speech;
    MarkerData m_Marker;
    VSmartPtr<VisMeshBuffer_cl> m_pMesh;
    bool m_bShown = true;
    bool m_bVisibleFlag = true;
    unsigned m_uPlaneVisibleMask = 0xFFFFFFFFu;
};

// A display drawn as a textured quad in the scene.
class HeadUpDisplay3D_base : public EntityHeadUpDisplay {
public:
    static constexpr const char* kShaderLibrary = "shaders\\GameSystem.ShaderLib";
    static constexpr const char* kTechnique = "Texture3DEffect";
    static constexpr int kPreferredFormat = 66;
    static constexpr int kFallbackFormat = 2;
    static constexpr unsigned kTextureResourceFlag = 0x200;
    static constexpr unsigned kRenderOrder = 0x20020;
    static constexpr unsigned kObjectFlag = 0x20;

    HeadUpDisplay3D_base(std::uint32_t objectId, int movieSlot, std::uint32_t targetId, float heightOffset);
    // The texture ("RenderTexture", sized by the block or the movie's
    // authored size, format 66 where the device renders to it, else 2), the
    // quad mesh with the plane technique and the scene object (mask all,
    // the block as shader data, order 0x20020 sub-order 0, flag 0x20).
    bool CreateRenderResources(float* block);
};

// A character's name plate (kind 0) or a private shop's sign (kind 2), with
// its HP and super-armour gauge planes.
class CharacterHeadUpDisplay : public HeadUpDisplay3D_base {
public:
    CharacterHeadUpDisplay(std::uint32_t objectId, std::uint32_t targetId, float heightOffset);
    ~CharacterHeadUpDisplay() override;
    // The planes when missing ("Textures\\HPGauge.dds" 150 x 9 at (-77, 41),
    // "Textures\\SAGauge.dds" 150 x 5 at (-77, 29)), then the render resources.
    bool Init() override;
    bool Update() override;
    void SetVisible(bool visible) override;
    int GetColourType() const { return m_iColourType; }
    HeadUpPlan3DObject* GetHpPlane() const { return m_pHpPlane.get(); }
    HeadUpPlan3DObject* GetSuperArmourPlane() const { return m_pSuperArmourPlane.get(); }

protected:
    void OnColourTypeSet(int colourType) override { m_iColourType = colourType; }

private:
    void Hide();
    // The plate comes into view or goes: one appearance-journal line
    // ("NamePlate <id> shown 1|0") for each change.
    void _NoteShown(bool shown);
    int m_iColourType = 0;
    int m_iShownNoted = -1;  // -1: nothing noted yet
    std::unique_ptr<HeadUpPlan3DObject> m_pHpPlane;
    std::unique_ptr<HeadUpPlan3DObject> m_pSuperArmourPlane;
};

// A portal's name (kind 4) over an event box of the loaded world, found by
// the box id.
class PortalHeadUpDisplay : public HeadUpDisplay3D_base {
public:
    PortalHeadUpDisplay(std::uint32_t boxId, float heightOffset);
    bool Init() override;
    bool Update() override;
    // The text as stat text 3 in colour type 5, then a redraw.
    bool SetPortalText(const std::wstring& text);
};

// A quest target marker (kind 5) over a monster.
class MonsterHeadUpDisplay : public HeadUpDisplay3D_base {
public:
    MonsterHeadUpDisplay(std::uint32_t objectId, float heightOffset);
    bool Init() override;
    bool Update() override;
    // The marker block's type and object id, a marker redraw, then the type.
    void SetMarkerType(int type, std::uint32_t objectId);
    int GetMarkerType() const { return m_iMarkerType; }

private:
    int m_iMarkerType = 0;
};
