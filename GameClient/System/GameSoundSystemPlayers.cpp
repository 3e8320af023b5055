// The players' 3-D sounds of the main project, as the player objects ask for
// them through their sound port: each started event gets a handle of its own
// (1 and up) by which the player asks whether it still plays, so that a sound
// queued behind it waits.
#include <cstddef>
#include <vector>

#include "Engine/VLiveObjects.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"

namespace {

class PlayerSoundEvents final : public IPlayerSound {
public:
    bool IsPlaying(int handle) override {
        for (const Played& played : m_Played)
            if (played.handle == handle) {
                const VFmodEvent* event = played.event.Get();
                return event && event->IsPlaying();
            }
        return false;
    }
    int PlaySound3D(const char* event, const hkvVec3& position) override {
        if (!event || !*event) return 0;
        return _Keep(GameSoundSystem::GetInstance().PlaySound3D(GameSoundSystem::kMainProject, event, position, nullptr,
                                                                0.0f, -1.0f, false));
    }
    void StopSound(int handle) override {
        for (const Played& played : m_Played)
            if (played.handle == handle) {
                if (VFmodEvent* event = played.event.Get())
                    GameSoundSystem::GetInstance().StopEventByHandle(event->GetHandle());
                return;
            }
    }
    int PlayObjectEvent(const char* event, int material, const hkvVec3& position) override {
        if (!event || !*event) return 0;
        return _Keep(
            GameSoundSystem::GetInstance().PlayObjectEvent(GameSoundSystem::kMainProject, event, material, position, -1.0f));
    }

private:
    using EventHandle = VLiveHandle<VFmodEvent, VTypedObject, VLiveObjects::TypedObject>;
    struct Played {
        int handle;
        EventHandle event;
    };
    // The events still playing are kept (at most kMaxKept, the oldest make
    // room); a finished or released event is forgotten at the next start.
    static constexpr std::size_t kMaxKept = 64;

    int _Keep(VFmodEvent* event) {
        if (!event) return 0;
        std::erase_if(m_Played, [](const Played& played) {
            const VFmodEvent* kept = played.event.Get();
            return !kept || !kept->IsPlaying();
        });
        if (m_Played.size() >= kMaxKept) m_Played.erase(m_Played.begin());
        if (++m_iLastHandle <= 0) m_iLastHandle = 1;
        m_Played.push_back({m_iLastHandle, EventHandle(event)});
        return m_iLastHandle;
    }

    std::vector<Played> m_Played;
    int m_iLastHandle = 0;
};

}  // namespace

IPlayerSound& GameSoundSystem::PlayerSounds() {
    static PlayerSoundEvents sounds;
    return sounds;
}
