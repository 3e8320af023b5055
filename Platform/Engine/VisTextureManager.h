#pragma once
// The engine's texture manager: the down-scale step applied to textures as
// they load (0 full size, each step halves).
class VisTextureManager_cl {
public:
    static void SetDownScale(int steps);
    static int GetDownScale();
};
