#pragma once
// The in-world gauges: a monster's health gauge and a player's circular
// stamina gauge, each a small movie shown on a plane above its owner. Both
// size the plane from the owner's bounding box (x 2.3; 200 without a box)
// and differ only in their movie.
#include <cstdint>

#include "UI/Framework/VUserInterfaceScaleformPanel.h"

class CMoverEx;

class MinionMonsterDisplay_cl : public VUserInterfaceScaleformPanel {
public:
    static constexpr float kSizeFactor = 2.3f;
    static constexpr float kSizeWithoutBox = 200.0f;
    static constexpr const char* kShaderLibrary = "shaders\\GameSystem.ShaderLib";
    static constexpr const char* kTechnique = "TexturePlanEffect";

    // "GUI\normal_monster_hp.gfx", or ".swf" without compiled movies.
    MinionMonsterDisplay_cl();

    // The quad with the extra state bits (value 3).
    bool CreateQuadMesh(VCompiledTechnique* technique, VTextureObject* texture) override;
    // Keeps the key, owner and offset, sizes the plane, loads the technique
    // and builds the quad and its mesh object; false when either fails.
    virtual bool InitForOwner(std::uint32_t key, CMoverEx* owner, float offsetX, float offsetY, float offsetZ);

    // Half the box diagonal x 2.3, or 200 x 2.3 for an owner without a valid box.
    static float PlaneSizeOf(const CMoverEx* owner);

protected:
    explicit MinionMonsterDisplay_cl(const char* movieStem);
};

class StaminaDisplay_cl : public MinionMonsterDisplay_cl {
public:
    static constexpr float kOffsetZ = 40.0f;

    // "GUI\stamina.gfx", or ".swf" without compiled movies.
    StaminaDisplay_cl();
    // Calls the movie's "SetProgressCircle" with the two values; false
    // without a loaded movie.
    bool SetProgressCircle(int a, int b);

    // The player's side: showing creates the gauge once (keyed by the
    // player's ID, 40 units above) and sets its progress; hiding removes it.
    static void ShowForPlayer(CMoverEx* player, bool show, int a, int b);
};
