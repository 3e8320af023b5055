#pragma once
// Loading-screen tips: per loading key (the world being entered) the tip
// texts and loading images the loading screen picks from at random.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CLoadingTipManager {
public:
    static CLoadingTipManager& GetInstance() {
        static CLoadingTipManager instance;
        return instance;
    }
    // One entry per loading key of "tb_Loading" (the first row of a key
    // wins): the text ids of the "tb_Loading_String" rows of its tip group
    // and the ids of the "tb_Loading_Img" rows of its image group.
    void Init();
    void Release() { m_Entries.clear(); }

    // The loading key the plain pick uses (-1: none, e.g. back to the login).
    void SetTarget(int loadingKey) { m_iTarget = loadingKey; }
    int GetTarget() const { return m_iTarget; }

    // Empties both, then picks a random tip text and a random first image
    // path of the target's entry; a missing entry, empty list or missing row
    // leaves the value empty.
    void GetTip(std::wstring& tip, std::string& image) const;
    // The same for the entry of `key`, with an independent random pick of a
    // second (cover) image path.
    void GetTipFor(int key, std::wstring& tip, std::string& image, std::string& cover) const;

    int GetEntryCount() const { return static_cast<int>(m_Entries.size()); }

private:
    struct Entry {
        std::vector<std::uint32_t> tipTextIds;
        std::vector<std::uint16_t> imageIds;
    };
    const Entry* _Find(int key) const;

    std::map<int, Entry> m_Entries;
    int m_iTarget = -1;
};
