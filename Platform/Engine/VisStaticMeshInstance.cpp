#include "Engine/VisStaticMeshInstance.h"

#include "Engine/VLiveObjects.h"

VisSurface_cl::VisSurface_cl(std::string name) : m_name(std::move(name)) {
    VLiveObjects::Add(this, VLiveObjects::Surface);
}

VisSurface_cl::~VisSurface_cl() { VLiveObjects::Remove(this); }

VisStaticMeshInstance_cl::VisStaticMeshInstance_cl(const char* name, int submeshCount) {
    const std::string base = name ? name : "";
    for (int i = 0; i < submeshCount; ++i)
        m_surfaces.push_back(std::make_unique<VisSurface_cl>(base + "_" + std::to_string(i)));
    VLiveObjects::Add(this, VLiveObjects::StaticMeshInstance);
}

VisStaticMeshInstance_cl::~VisStaticMeshInstance_cl() { VLiveObjects::Remove(this); }

VisSurface_cl* VisStaticMeshInstance_cl::GetSurface(int index) const {
    if (index < 0 || index >= GetSubmeshCount()) return nullptr;
    return m_surfaces[static_cast<std::size_t>(index)].get();
}
