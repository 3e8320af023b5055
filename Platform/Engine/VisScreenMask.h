#pragma once
// A full-screen 2-D overlay. Nothing is drawn: the mask keeps its settings
// and records each change in a small ring for tests.
#include <cstddef>
#include <string>
#include <vector>

#include "Engine/VRefCounter.h"

class VCompiledTechnique;

class VisScreenMask_cl : public VRefCounter {
public:
    static constexpr std::size_t kJournalSize = 64;

    explicit VisScreenMask_cl(const char* texture);
    ~VisScreenMask_cl() override;

    void SetTargetSize(float width, float height);
    void SetPos(float x, float y);
    void SetTransparency(int type);
    // Colour as 0xAARRGGBB.
    void SetColor(unsigned color);
    void SetVisible(bool visible);

    // The technique the mask is drawn with (held; null: the default).
    void SetTechnique(VCompiledTechnique* technique);
    VCompiledTechnique* GetTechnique() const { return m_spTechnique.GetPtr(); }

    const std::string& GetTexture() const { return m_texture; }
    bool IsVisible() const { return m_visible; }
    unsigned GetColor() const { return m_color; }
    unsigned GetAlpha() const { return m_color >> 24; }
    int GetTransparency() const { return m_transparency; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }

    // The recorded changes, oldest first, as "Name(args)".
    std::vector<std::string> GetJournal() const;
    // Every mask of the process: how many were made and how many of them
    // were released (deleted with their last reference) so far.
    static int GetCreatedCount();
    static int GetReleasedCount();

private:
    void Record(std::string line);

    std::string m_texture;
    VSmartPtr<VCompiledTechnique> m_spTechnique;
    float m_width = 0.0f, m_height = 0.0f, m_x = 0.0f, m_y = 0.0f;
    int m_transparency = 0;
    unsigned m_color = 0xFFFFFFFFu;
    bool m_visible = true;
    std::string m_ring[kJournalSize];
    std::size_t m_count = 0;
};
