#pragma once
// The plug-in's head-up display services the client calls for effects that
// play once in the world (hit effects): an effect file made at a point,
// turned by an orientation (yaw, pitch, roll in degrees). Each request is
// written to the appearance journal as "HudParticle <file> (x,y,z) <yaw>".
class VisParticleEffect_cl;
class hkvVec3;

class GameHUD {
public:
    // The new effect, or null when the file does not load.
    static VisParticleEffect_cl* CreateParticleEffect(const char* file, const hkvVec3& position,
                                                      const hkvVec3& orientation);
};
