#include "UI/MoverPreviewComponent.h"

#include <algorithm>
#include <cstdio>

#include "Engine/Vision.h"

#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CMover.h"

namespace MoverPreviewJournal {

std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(v));
    return buffer;
}

}  // namespace MoverPreviewJournal

MoverPreviewComponent::MoverPreviewComponent(void*, int mode) : m_iMode(mode) { ++s_iLiveCount; }

MoverPreviewComponent::~MoverPreviewComponent() {
    --s_iLiveCount;
    Note("Delete");
}

void MoverPreviewComponent::Note(std::string line) {
    CDebugLog::ShowLog(2, "MoverPreviewComponent>> %s", line.c_str());
    if (s_Journal.size() >= kJournalCapacity) s_Journal.pop_front();
    s_Journal.push_back(std::move(line));
}

bool MoverPreviewComponent::InitPreview(VScaleformMovieInstance* movie, const char* bitmapName, int textureWidth,
                                        int textureHeight, int screenWidth, int screenHeight, int mode) {
    (void)movie;
    Note("Init " + std::string(bitmapName ? bitmapName : "") + " " + std::to_string(textureWidth) + "x" +
         std::to_string(textureHeight) + " screen " + std::to_string(screenWidth) + "x" +
         std::to_string(screenHeight) + " " + std::to_string(mode));
    return true;
}

void MoverPreviewComponent::SetUpStage(VScaleformMovieInstance* movie, const char* bitmapName, int textureWidth,
                                       int textureHeight, const hkvVec3& stage, const hkvVec3& backdrop) {
    InitPreview(movie, bitmapName, textureWidth, textureHeight, Vision::Video::GetXRes(), Vision::Video::GetYRes(),
                1);
    SpawnPrefab(kStagePrefab, stage);
    SpawnPrefab(kBackdropPrefab, backdrop);
    SelectRenderTarget(0);
}

float MoverPreviewComponent::ClampDragStep(float move, float limit) { return std::clamp(move, -limit, limit); }

void MoverPreviewComponent::MoveCamera(float tilt, float zoom) {
    namespace J = MoverPreviewJournal;
    Note("MoveCamera " + J::Number(tilt) + " " + J::Number(zoom));
}

void MoverPreviewComponent::SpawnPrefab(const char* path, const hkvVec3& p) {
    namespace J = MoverPreviewJournal;
    Note("SpawnPrefab " + std::string(path ? path : "") + " " + J::Number(p.x) + "," + J::Number(p.y) + "," +
         J::Number(p.z));
}

void MoverPreviewComponent::SelectRenderTarget(int index) { Note("SelectRenderTarget " + std::to_string(index)); }

void MoverPreviewComponent::SetPreviewMover(CMover* mover, void*, float) {
    m_uMoverId = mover ? mover->GetID() : 0;
    Note(mover ? "SetPreviewMover " + std::to_string(m_uMoverId) : std::string("SetPreviewMover none"));
}

void MoverPreviewComponent::FitCamera(float height, float, float, float) {
    Note("FitCamera " + MoverPreviewJournal::Number(height));
}

void MoverPreviewComponent::BeginLightGrid() { Note("BeginLightGrid"); }
void MoverPreviewComponent::EndLightGrid() { Note("EndLightGrid"); }

void MoverPreviewComponent::TurnYaw(float delta) {
    if (m_iMode != 0 && m_iMode != 2 && m_iMode != 3) return;
    CPlayer* mover = g_pObjectMng && m_uMoverId ? g_pObjectMng->GetPlayer(m_uMoverId) : nullptr;
    if (!mover) return;
    const hkvVec3 o = mover->GetOrientation();
    mover->SetOrientation(o.x + delta, o.y, o.z);
    Note("TurnYaw " + MoverPreviewJournal::Number(delta));
}

void MoverPreviewComponent::MoveCamera(float height, float distance) {
    m_fCameraHeight = std::clamp(m_fCameraHeight + height * 0.002f, 0.1f, 0.8f);
    m_fCameraDistance = std::clamp(m_fCameraDistance + distance, 0.0f, 2.5f);
    Note("MoveCamera " + MoverPreviewJournal::Number(m_fCameraHeight) + " " +
         MoverPreviewJournal::Number(m_fCameraDistance));
}

void MoverPreviewComponent::SetControlState(int code, bool pressed) {
    if (code < 0 || code >= kControls) return;
    m_bControls[code] = pressed;
    Note("ControlState " + std::to_string(code) + " " + (pressed ? "1" : "0"));
}

void MoverPreviewComponent::Update(float) {}
