/*
 * Keeps the registered resource managers, the resources each one holds by reference, and a bounded
 * journal of what happened to them. System-wide calls walk the registrations and hand the work to
 * each manager, which walks its own resources. Loads and unloads go through DoReload and DoUnload,
 * which keep the loaded flag and the journal in step with the virtual Reload and Unload. Managers
 * are registered as plain pointers and their destructor does not unregister them, so a manager
 * must be unregistered before it is destroyed.
 */
#include "Engine/VisResourceSystem.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace {
struct ResourceState {
    std::vector<VisResourceSystem_cl::Registration> registrations;
    // The frame's tick walks a copy (a manager may register or unregister
    // another while it ticks), kept from frame to frame so that it does not
    // allocate every frame.
    std::vector<VisResourceSystem_cl::Registration> ticking;
    std::vector<std::string> journal;
};
ResourceState& TheResourceState() {
    static ResourceState s;
    return s;
}
}  // namespace

bool VisResourceSystem_cl::RegisterResourceManager(VisResourceManager_cl* manager, unsigned viewerColor) {
    if (!manager) return false;
    auto& regs = TheResourceState().registrations;
    // Duplicates are told by address, not by name, so two managers may share a name; a lookup by
    // name then returns the one registered first.
    if (std::any_of(regs.begin(), regs.end(), [&](const Registration& r) { return r.manager == manager; }))
        return false;
    regs.push_back({manager, viewerColor});
    Note("register " + manager->GetManagerName());
    return true;
}

bool VisResourceSystem_cl::UnregisterResourceManager(VisResourceManager_cl* manager) {
    auto& regs = TheResourceState().registrations;
    auto it = std::find_if(regs.begin(), regs.end(), [&](const Registration& r) { return r.manager == manager; });
    if (!manager || it == regs.end()) return false;
    regs.erase(it);
    Note("unregister " + manager->GetManagerName());
    return true;
}

float VManagedResource::g_fGlobalTime = 0.0f;

// Does not look at the loaded flag first, so a loaded resource runs Reload again.
int VManagedResource::DoReload() {
    const int result = Reload();
    m_iResourceFlags |= FLAG_LOADED;
    VisResourceSystem_cl::Note("reload " + (m_pOwner ? m_pOwner->GetManagerName() : std::string()) + " " + m_strFilename);
    return result;
}

int VManagedResource::DoUnload() {
    if (!IsLoaded()) return 0;
    const int result = Unload();
    // Clears only this bit; flags set through AddResourceFlag survive an unload.
    m_iResourceFlags &= ~FLAG_LOADED;
    VisResourceSystem_cl::Note("unload " + (m_pOwner ? m_pOwner->GetManagerName() : std::string()) + " " + m_strFilename);
    return result;
}

void VManagedResource::SetNewMemSize(int kind, std::size_t bytes) {
    // Replaces the figure for that kind rather than adding to it; a kind outside 0..3 is ignored.
    if (kind >= 0 && kind < 4) m_iMemSize[kind] = bytes;
}

namespace {
// Equal length is required first, which also keeps the loop inside both names. Case and slash
// direction are then folded per character, so Tex\A.dds matches tex/a.DDS.
bool SameResourceName(std::string_view a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        auto fold = [](char c) {
            if (c == '\\') return '/';
            // tolower is undefined for negative values, which a plain char above 127 can have,
            // hence the cast.
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}
}  // namespace

VisResourceManager_cl::~VisResourceManager_cl() {
    // Gives back only the manager's references and does not call DoUnload.
    for (VManagedResource* r : m_Resources) r->Release();
}

// Each call adds one entry and one reference, and one RemoveResource call undoes it.
void VisResourceManager_cl::AddResource(VManagedResource* resource) {
    if (!resource) return;
    resource->AddRef();
    m_Resources.push_back(resource);
}

// Only searches what is already held and loads nothing. The first match in the order of adding is
// returned, without an extra reference for the caller.
VManagedResource* VisResourceManager_cl::LoadResource(const char* filename) const {
    if (!filename) return nullptr;
    for (VManagedResource* r : m_Resources)
        if (SameResourceName(r->GetFilename() ? std::string_view(r->GetFilename()) : std::string_view(), filename))
            return r;
    return nullptr;
}

bool VisResourceManager_cl::RemoveResource(VManagedResource* resource) {
    auto it = std::find(m_Resources.begin(), m_Resources.end(), resource);
    if (it == m_Resources.end()) return false;
    m_Resources.erase(it);
    // May drop the last reference, so the entry is erased first and the resource is not touched
    // afterwards.
    resource->Release();
    return true;
}

int VisResourceManager_cl::PurgeUnusedResources() {
    VisResourceSystem_cl::Note("purge " + m_name);
    int purged = 0;
    // Runs from the end so that removing entry i does not shift those still to be visited. With
    // three entries i takes 2, 1, 0; with none the loop ends at once.
    for (std::size_t i = m_Resources.size(); i-- > 0;) {
        VManagedResource* r = m_Resources[i];
        // A count of 1 is the manager's own reference; anything higher means the resource is still
        // in use elsewhere.
        if (r->GetRefCount() != 1) continue;
        // Has to come before the removal, which may destroy the resource.
        r->DoUnload();
        RemoveResource(r);
        ++purged;
    }
    return purged;
}

void VisResourceManager_cl::OnTickFunction(float) { ++m_iTicks; }

VisResourceManager_cl* VisResourceSystem_cl::GetResourceManagerByName(const char* name) {
    if (!name) return nullptr;
    for (const Registration& r : TheResourceState().registrations)
        if (r.manager->GetManagerName() == name) return r.manager;
    return nullptr;
}

void VisResourceSystem_cl::UpdateResourceViewer() { Note("viewer"); }

// Adds up kind 0 only; the other kinds are left out.
std::size_t VisResourceSystem_cl::GetAllResourceMemory() {
    std::size_t total = 0;
    for (const Registration& r : TheResourceState().registrations)
        for (int i = 0; i < r.manager->GetResourceCount(); ++i)
            if (const VManagedResource* resource = r.manager->GetResourceByIndex(i)) total += resource->GetMemSize(0);
    return total;
}

int VisResourceSystem_cl::PurgeAllResourceManager(int flags) {
    Note("purge all " + std::to_string(flags));
    int purged = 0;
    const auto registrations = TheResourceState().registrations;  // a purge may not change the list, but be safe
    for (const Registration& r : registrations) purged += r.manager->PurgeUnusedResources();
    return purged;
}
void VisResourceSystem_cl::TickResourceManagers(float timeDelta) {
    ResourceState& state = TheResourceState();
    // assign reuses the capacity of earlier frames. A manager unregistered during the loop is
    // still ticked from this copy, so it must stay alive until the loop ends; one registered
    // during the loop gets its first tick next frame.
    state.ticking.assign(state.registrations.begin(), state.registrations.end());
    for (const Registration& r : state.ticking) r.manager->OnTickFunction(timeDelta);
}
void VisResourceSystem_cl::Note(const std::string& event) {
    auto& journal = TheResourceState().journal;
    // At 4096 lines the oldest 2048 go in one step, so the costly shift at the front happens once
    // in 2048 notes rather than on each one.
    if (journal.size() >= MAX_JOURNAL) journal.erase(journal.begin(), journal.begin() + MAX_JOURNAL / 2);
    journal.push_back(event);
}
const std::vector<std::string>& VisResourceSystem_cl::GetJournal() { return TheResourceState().journal; }
const std::vector<VisResourceSystem_cl::Registration>& VisResourceSystem_cl::GetRegistrations() {
    return TheResourceState().registrations;
}
// Forgets the managers without destroying them or releasing their resources.
void VisResourceSystem_cl::Reset() {
    TheResourceState().registrations.clear();
    TheResourceState().journal.clear();
}
