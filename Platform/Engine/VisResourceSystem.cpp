#include "Engine/VisResourceSystem.h"

#include <algorithm>

namespace {
struct ResourceState {
    std::vector<VisResourceSystem_cl::Registration> registrations;
    std::vector<std::string> journal;
};
ResourceState& State() {
    static ResourceState s;
    return s;
}
}  // namespace

bool VisResourceSystem_cl::RegisterResourceManager(VisResourceManager_cl* manager, unsigned viewerColor) {
    if (!manager) return false;
    auto& regs = State().registrations;
    if (std::any_of(regs.begin(), regs.end(), [&](const Registration& r) { return r.manager == manager; }))
        return false;
    regs.push_back({manager, viewerColor});
    Note("register " + manager->GetManagerName());
    return true;
}

bool VisResourceSystem_cl::UnregisterResourceManager(VisResourceManager_cl* manager) {
    auto& regs = State().registrations;
    auto it = std::find_if(regs.begin(), regs.end(), [&](const Registration& r) { return r.manager == manager; });
    if (!manager || it == regs.end()) return false;
    regs.erase(it);
    Note("unregister " + manager->GetManagerName());
    return true;
}

int VisResourceManager_cl::PurgeUnusedResources() {
    VisResourceSystem_cl::Note("purge " + m_name);
    return 0;
}

void VisResourceSystem_cl::UpdateResourceViewer() { Note("viewer"); }
void VisResourceSystem_cl::Note(const std::string& event) { State().journal.push_back(event); }
const std::vector<std::string>& VisResourceSystem_cl::GetJournal() { return State().journal; }
const std::vector<VisResourceSystem_cl::Registration>& VisResourceSystem_cl::GetRegistrations() {
    return State().registrations;
}
void VisResourceSystem_cl::Reset() {
    State().registrations.clear();
    State().journal.clear();
}
