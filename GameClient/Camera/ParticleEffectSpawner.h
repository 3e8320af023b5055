#pragma once
// The one place game code puts a one-shot particle effect into the world by
// file name. It applies the player's particle options: a detail level by the
// distance from the camera, a cap on the live particle groups, a cull
// distance, a custom distance fade, and a decal component for effects whose
// groups are decals. Each request is written to the appearance journal as
// "HudParticle <file> (x,y,z) <yaw>".
class VisParticleEffect_cl;
class VisParticleEffectFile_cl;
class hkvVec3;

class ParticleEffectSpawner {
public:
    // More live particle groups than this and no effect is made.
    static constexpr int kMaxLiveGroups = 1000;
    // The resource-flag bits set on every effect file the spawner loads.
    static constexpr unsigned kFileResourceFlags = 0x0F00u;

    // The effect of the file at the position, turned by the orientation (yaw,
    // pitch, roll in degrees), answering to the object key when one is given;
    // owned by the engine's effect collection and removed once it finishes. Null for an empty name, "0", a file that does
    // not load, or an effect the cap or the cull refuses.
    static VisParticleEffect_cl* CreateParticleEffect(const char* file, const hkvVec3& position,
                                                      const hkvVec3& orientation, const char* objectKey = nullptr);
    // An instance of a loaded file with the options applied; the cull and
    // the cap are asked for by their flags.
    static VisParticleEffect_cl* CreateInstance(VisParticleEffectFile_cl* file, const hkvVec3& position,
                                                const hkvVec3& orientation, unsigned seed, bool applyCull,
                                                bool applyCap);
    // The detail level for the particle visibility option at that distance
    // from the camera.
    static int DetailLevel(int option, float distance);
    // The smaller of the particle and object visibility distances.
    static float CullDistance();
    // The application's end: the engine's effect collection lets go of the
    // effects only it still holds.
    static void Release();
};
