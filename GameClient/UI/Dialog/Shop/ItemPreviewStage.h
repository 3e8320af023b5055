#pragma once
// The try-on stage shared by the premium shop and the market: an off-screen
// scene far from the world, rendered into the movie's "cashshop_preview"
// image, with its two backdrops, the mouse drag that turns the model or
// moves the camera height, the wheel that moves the camera nearer or
// farther, and the prefab entry that follows the model.
#include <memory>

#include "Engine/hkvMath.h"

class MoverPreviewComponent;
class VScaleformMovieInstance;

class ItemPreviewStage {
public:
    static constexpr const char* kBitmapName = "cashshop_preview";
    static constexpr int kBitmapWidth = 1200, kBitmapHeight = 1080;
    static constexpr const char* kStagePrefab = "World/Prefabs/Mistvalen/Cashshop/Cashshop.vprefab";
    static constexpr const char* kBackdropPrefab = "World/Prefabs/Mistvalen/Cashshop/CashShop_BG2.vprefab";
    static constexpr float kFarAway = -10000.0f;
    static constexpr float kDragStep = 18.0f;
    static constexpr float kWheelFactor = -0.1f;
    static constexpr float kEntryRise = 500.0f;
    static constexpr int kLeftButton = 0, kRightButton = 1;
    static hkvVec3 FarAway() { return hkvVec3(kFarAway, kFarAway, kFarAway); }

    ItemPreviewStage();
    ~ItemPreviewStage();
    ItemPreviewStage(const ItemPreviewStage&) = delete;
    ItemPreviewStage& operator=(const ItemPreviewStage&) = delete;

    // Builds the renderer when it is down (true then): the texture, both
    // backdrops at the far position, the first one current.
    bool Open(VScaleformMovieInstance* movie, int screenWidth, int screenHeight);
    // Ends the light grid, detaches the model and drops the renderer.
    void Close();
    bool IsUp() const { return m_pComponent != nullptr; }
    MoverPreviewComponent* Component() const { return m_pComponent.get(); }

    // A press over the stage: left turns, right moves the height. True when
    // a drag started (the movie takes the mouse).
    bool OnMouseDown(int button, bool overStage, float x, float y);
    // A release anywhere. True when no drag is left (the movie gives the
    // mouse back).
    bool OnMouseUp(int button);
    void OnWheel(float delta, bool overStage);
    bool IsTurning() const { return m_bDragTurn; }
    bool IsMovingHeight() const { return m_bDragHeight; }
    // One frame: the drags (at most kDragStep a frame), the held buttons,
    // then the current backdrop follows the model (when there is one).
    void Frame(float seconds, float mouseX, float mouseY, const hkvVec3* model);

private:
    std::unique_ptr<MoverPreviewComponent> m_pComponent;
    bool m_bDragTurn = false;
    bool m_bDragHeight = false;
    float m_fLastX = 0.0f;
    float m_fLastY = 0.0f;
};
