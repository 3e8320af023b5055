// Textures, dye materials and surfaces of a mover's meshes. The stand-in keeps
// the names on the body or the item and writes one journal line per call.
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CMover.h"

namespace {
// A null target means the mover's own body. The result is a reference, so the callers' changes
// land on the item or body itself.
MeshSurfaces& SurfacesOf(CItem* target, MeshSurfaces& body) { return target ? target->GetSurfaces() : body; }
std::string TargetName(const CItem* target) {
    // An item of type 3 with id 77 is written as "item3:77".
    return target ? "item" + std::to_string(target->GetType()) + ":" + std::to_string(target->GetID()) : "body";
}
// Turns null into an empty string, since neither std::string nor a %s argument may be given a null
// pointer.
const char* Text(const char* s) { return s ? s : ""; }
}  // namespace

void CMover::ChangeTexture(CItem* target, const char* material, const char* file) {
    SurfacesOf(target, m_Appearance.body).SetTexture(Text(material), Text(file));
    AppearanceJournal::Add("ChangeTexture %u %s %s %s", GetID(), TargetName(target).c_str(), Text(material), Text(file));
}

void CMover::ChangeTexture2(CItem* target, const char* material, const char* file) {
    SurfacesOf(target, m_Appearance.body).SetTexture2(Text(material), Text(file));
    AppearanceJournal::Add("ChangeTexture2 %u %s %s %s", GetID(), TargetName(target).c_str(), Text(material),
                           Text(file));
}

// Reads the body's surfaces only; a texture set on an item through ChangeTexture does not show up
// here.
std::string CMover::GetDeffuseTextureFilePath(const char* material) const {
    return m_Appearance.body.GetTexture(Text(material));
}

void CMover::ChangeMaterial(int slot, const char* material, bool on) {
    // Switching a slot on replaces its former material, and switching it off removes the entry
    // whatever material is passed. The journal line is written in both cases.
    if (on)
        m_Appearance.dyeMaterials[slot] = Text(material);
    else
        m_Appearance.dyeMaterials.erase(slot);
    AppearanceJournal::Add("ChangeMaterial %u %d %s %d", GetID(), slot, Text(material), on ? 1 : 0);
}

std::string CMover::GetChangedMaterial(int slot) const {
    // find is used because operator[] would add an entry and cannot be called on a const map. A
    // slot without a changed material gives an empty string.
    auto it = m_Appearance.dyeMaterials.find(slot);
    return it == m_Appearance.dyeMaterials.end() ? std::string() : it->second;
}

void CMover::ShowSurface(CItem* target, const char* material, bool show) {
    SurfacesOf(target, m_Appearance.body).ShowSurface(Text(material), show);
    AppearanceJournal::Add("ShowSurface %u %s %s %d", GetID(), TargetName(target).c_str(), Text(material), show ? 1 : 0);
}
