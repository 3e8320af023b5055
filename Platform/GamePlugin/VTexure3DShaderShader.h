#pragma once
// The game plug-in's shader of the overhead display planes: the screen size
// it scales the planes by (recorded: the last size and the calls).
class VTexure3DShaderShader {
public:
    static void SetViewRate(float width, float height) {
        s_fWidth = width;
        s_fHeight = height;
        ++s_iCalls;
    }
    static float GetViewWidth() { return s_fWidth; }
    static float GetViewHeight() { return s_fHeight; }
    static int GetViewRateCalls() { return s_iCalls; }
    static void ResetViewRate() {
        s_fWidth = s_fHeight = 0.0f;
        s_iCalls = 0;
    }

private:
    static inline float s_fWidth = 0.0f;
    static inline float s_fHeight = 0.0f;
    static inline int s_iCalls = 0;
};
