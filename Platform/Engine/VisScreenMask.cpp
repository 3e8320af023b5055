/*
 * Keeps the settings of a screen overlay and a text journal of how they were changed. Each setter
 * stores its value and then passes a formatted line to Record, which writes into a fixed ring that
 * GetJournal unrolls. Two process-wide counters follow construction and destruction.
 */
#include "Engine/VisScreenMask.h"

#include <cstdio>

#include "Engine/VisMeshBuffer.h"

namespace {
int g_iMasksCreated = 0;
int g_iMasksReleased = 0;
}  // namespace

VisScreenMask_cl::VisScreenMask_cl(const char* texture) : m_texture(texture ? texture : "") {
    ++g_iMasksCreated;
    Record("Create(" + m_texture + ")");
}

VisScreenMask_cl::~VisScreenMask_cl() { ++g_iMasksReleased; }

int VisScreenMask_cl::GetCreatedCount() { return g_iMasksCreated; }
int VisScreenMask_cl::GetReleasedCount() { return g_iMasksReleased; }

void VisScreenMask_cl::SetTargetSize(float width, float height) {
    m_width = width;
    m_height = height;
    char line[96];
    std::snprintf(line, sizeof line, "SetTargetSize(%g,%g)", width, height);
    Record(line);
}

void VisScreenMask_cl::SetPos(float x, float y) {
    m_x = x;
    m_y = y;
    char line[96];
    std::snprintf(line, sizeof line, "SetPos(%g,%g)", x, y);
    Record(line);
}

void VisScreenMask_cl::SetTransparency(int type) {
    m_transparency = type;
    Record("SetTransparency(" + std::to_string(type) + ")");
}

void VisScreenMask_cl::SetColor(unsigned color) {
    m_color = color;
    char line[48];
    std::snprintf(line, sizeof line, "SetColor(%08X)", color);
    Record(line);
}

void VisScreenMask_cl::SetVisible(bool visible) {
    m_visible = visible;
    Record(visible ? "SetVisible(1)" : "SetVisible(0)");
}

// m_count is the total ever recorded, not the number still held. After 70 records n is 64 and i
// runs from 6 to 69, reading slots 6 to 63 and then 0 to 5, so the oldest surviving line comes
// first.
std::vector<std::string> VisScreenMask_cl::GetJournal() const {
    std::vector<std::string> out;
    const std::size_t n = m_count < kJournalSize ? m_count : kJournalSize;
    for (std::size_t i = m_count - n; i < m_count; ++i) out.push_back(m_ring[i % kJournalSize]);
    return out;
}

void VisScreenMask_cl::Record(std::string line) { m_ring[m_count++ % kJournalSize] = std::move(line); }

// A null technique is recorded with empty brackets, as SetTechnique().
void VisScreenMask_cl::SetTechnique(VCompiledTechnique* technique) {
    m_spTechnique = technique;
    Record(std::string("SetTechnique(") + (technique ? technique->GetName() : "") + ")");
}
