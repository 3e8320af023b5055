#pragma once
// A head-up gauge plane: a textured bar drawn in the scene beside a name
// plate (the HP and super-armour gauges). Its width follows a ratio between
// 0 and 1 and it keeps its left edge. Planes of one texture file share one
// quad mesh through a global cache, released at a world change.
#include "Engine/VRefCounter.h"

class VisMeshBufferObject_cl;
class hkvVec3;

class HeadUpPlan3DObject {
public:
    // The shader block of the "Texture3DEffect" technique: width, height,
    // near, far, centre offset x, offset y.
    static constexpr int kBlockSize = 6;
    enum BlockIndex { kWidth = 0, kHeight, kNear, kFar, kCentreX, kOffsetY };
    static constexpr const char* kShaderLibrary = "shaders\\GameSystem.ShaderLib";
    static constexpr const char* kTechnique = "Texture3DEffect";
    static constexpr unsigned kMeshResourceFlag = 0x200;
    static constexpr unsigned kRenderOrder = 0x20020;
    static constexpr int kSubOrder = -1;
    static constexpr unsigned kObjectFlag = 0x20;

    HeadUpPlan3DObject();
    virtual ~HeadUpPlan3DObject();
    HeadUpPlan3DObject(const HeadUpPlan3DObject&) = delete;
    HeadUpPlan3DObject& operator=(const HeadUpPlan3DObject&) = delete;

    // Builds or reuses the cached quad mesh of the texture file and makes the
    // scene object; false for no name or without the shader library.
    bool Create(const char* textureFile);
    // The block from the ratio, clamped to 0..1: width = base width x ratio,
    // centre x = offset x + width / 2, so the left edge stays at offset x.
    void SetGauge(float ratio);
    // The scene object's position and visibility mask (1 or 0); nothing
    // without a scene object.
    void SetPosition(const hkvVec3& position);
    void SetVisible(bool visible);

    void SetBaseWidth(float value) { m_fBaseWidth = value; }
    void SetBaseHeight(float value) { m_fBaseHeight = value; }
    void SetOffsetX(float value) { m_fOffsetX = value; }
    void SetOffsetY(float value) { m_fOffsetY = value; }
    float GetBaseWidth() const { return m_fBaseWidth; }
    float GetBaseHeight() const { return m_fBaseHeight; }
    float GetOffsetX() const { return m_fOffsetX; }
    float GetOffsetY() const { return m_fOffsetY; }

    const float* GetBlock() const { return m_Block; }
    VisMeshBufferObject_cl* GetSceneObject() const { return m_spSceneObject.GetPtr(); }

    // Quad meshes held by the cache now (tests).
    static int GetPlaneMeshCacheSize();

private:
    VSmartPtr<VisMeshBufferObject_cl> m_spSceneObject;
    float m_Block[kBlockSize] = {100.0f, 30.0f, 1000.0f, 5000.0f, 0.0f, 0.0f};
    float m_fBaseWidth = 200.0f;
    float m_fBaseHeight = 20.0f;
    float m_fOffsetX = -74.0f;
    float m_fOffsetY = 18.0f;
};

// Drops the cache's reference to every cached quad mesh; planes that still
// exist keep theirs through their scene objects.
void ReleasePlaneMeshCache();
