#pragma once
// The right-click menu the in-game panel opens over another player (in-game
// UI 111). It owns no movie: it draws through the panel's icon manager
// ("RightMenuOpen" with the labels, the action ids and the enabled flags,
// then "RightMenuType"(0); "RightMenuClose" on closing). It keeps the entries
// of the menu last opened (the handlers take entries out of it, such as the
// party invitation 10006 once the player is in a party) and the object id of
// the player it is open for.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"

class CPlayer;
class QuillmarchContextMenu_cl;

struct ContextMenuItem {
    bool enabled = true;
    int actionId = 0;
    int textId = 0;
    std::function<void(QuillmarchContextMenu_cl&)> callback;
};

class QuillmarchContextMenu_cl : public InGameWindow_cl<QuillmarchContextMenu_cl, 111, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "QuillmarchContextMenu_cl";
    static constexpr const char* kNoRootValue = "none";
    static constexpr int kPartyInviteEntry = 10006;
    static constexpr int kForceInviteEntry = 10013;
    static std::span<const UICallbackEntry> CallbackTable() { return {}; }

    void Create() override;
    // False (the entries kept) without the icon manager or when the movie
    // refuses the menu. Labels are cut to 79 UTF-16 units without splitting
    // a character; on success the panel goes to cursor mode and notes the
    // open menu.
    bool Open(std::vector<ContextMenuItem> items);
    // Runs the entry of the action id when it is enabled (true, nothing run,
    // for a disabled or unknown id); false, logged, when no menu was built.
    bool OnMenuClick(int actionId);
    // 0 closes the menu.
    void SetTarget(int objectId);
    CPlayer* GetTarget() const;
    int GetTargetId() const { return m_iTargetObjectId; }

    // Takes the entries of an action id out of the kept entries; true when
    // one was there.
    bool RemoveItem(int actionId);
    const std::vector<ContextMenuItem>& GetItems() const { return m_Items; }

private:
    std::vector<ContextMenuItem> m_Items;
    int m_iTargetObjectId = -1;
};
