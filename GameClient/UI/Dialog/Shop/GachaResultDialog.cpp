// The gacha result window: the staging of each result on the effect scene,
// the result cards, the list of all results, stepping and the use again.
#include <algorithm>
#include <string>

#include "Engine/Vision.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Objects/CGachaEffectObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/GachaDialogs_cl.h"
#include "UI/Dialog/Shop/GachaRules.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UI/InGame/InGameWindows.h"

// Presents the results of a draw and offers another one. Results are added to m_Results before the
// window opens; Open then starts PlayEffect for the current one, Update waits for its effect
// object to finish, and ShowResult puts up the card. Stepping past the last result, skipping, or a
// staging without an effect object leads to ShowAllResults instead. m_bStaging says that a staging
// is running, and m_bAtEnd that nothing is left to step to. Close resets the results, the capsule
// and the preview, so SetGachaItem has to be called again for the next draw.
QM_REGISTER_INGAME_UI(GachaResultDialog_cl);

namespace GachaResultParts {

// What one staging needs: the id and model for the effect object and the sound played with it.
struct GradeEntry {
    std::uint32_t objectId;
    const char* model;
    const char* sound;
};
// The position in this table is the grade, so the order matters: 0 is silver, 1 is gold and 2 is
// bronze.
constexpr GradeEntry kGrades[] = {
    {99990, "Item\\Gacha\\Gacha_Silver\\Gacha_Silver", "Gacha_System_Act_Silver"},
    {99991, "Item\\Gacha\\Gacha_Gold\\Gacha_Gold", "Gacha_System_Act_Gold"},
    {99992, "Item\\Gacha\\Gacha_Bronze\\Gacha_Bronze", "Gacha_System_Act_Bronze"},
};
// A grade outside the table, such as -1 or 3, gives null. PlayEffect then has no object and no
// sound, and the next Update goes straight to the list.
const GradeEntry* GradeOf(int grade) {
    return grade >= 0 && grade < static_cast<int>(std::size(kGrades)) ? &kGrades[grade] : nullptr;
}

constexpr std::uint32_t kTexts[5] = {45312, 45316, 45314, 45315, 53307};
constexpr std::uint32_t kCountText = 45313;
constexpr std::uint32_t kCardText = 45311, kBroochText = 45310, kCommonText = 45309;
constexpr std::uint8_t kCardType = 5, kBroochType = 52;
// Limit for the ticket count shown and used for a plural draw, not for the real count in the
// inventory.
constexpr int kMaxTickets = 10;
constexpr float kYaw = 45.0f;
constexpr std::uint32_t kEndStage = 3;
constexpr int kAdultAge = 15;

std::wstring CardImagePath(const TB_AKASHIC_RECORDS& card) {
    // Both conditions must hold for the young image: age 14 with age grade 2 gets it, while age
    // 15, or age grade 1, gets the normal one.
    const bool young = CGeneral::GetInstance().m_iAge < kAdultAge && card.ageGrade > 1;
    return (young ? card.youngImageName : card.imageName) + L".png";
}

// Puts the name in brackets in green and sets the text after it to white, for insertion into the
// result messages.
std::wstring Decorated(const std::wstring& name) {
    return L"<font color='#86F457'>[" + name + L"]<font color='#FFFFFF'>";
}

}  // namespace GachaResultParts

std::span<const UICallbackEntry> GachaResultDialog_cl::CallbackTable() {
    using W = GachaResultDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadGachaResult"),
        UICallback<&W::OnNextResult>("onNextResult", "*"),
        UICallback<&W::OnClickSkip>("onClickSkip", "*"),
        UICallback<&W::OnClickUsePlural>("onClickUsePlural", "*"),
        UICallback<&W::OnClickUse>("onClickUse", "*"),
        UICallback<&W::OnClickCloseResult>("onClickCloseResult", "*"),
        UICallback<&W::OnSlotOver>("onSlotOver", "n*"),
        UICallback<&W::OnSlotOut>("onSlotOut", "*"),
    };
    return kTable;
}

// Unlike the use window, which is busy only after a confirmation, this one carries the bit from
// construction on, and its Close does not take it away.
GachaResultDialog_cl::GachaResultDialog_cl() { m_dwAttribute |= GachaUseDialog_cl::kBusyOption; }

GachaResultDialog_cl::~GachaResultDialog_cl() {
    // Covers destruction without a Destroy call, so that the engine keeps no pointer to a dead
    // handler.
    if (m_bCallbacksRegistered) {
        Vision::Callbacks().OnWorldDeInit.DeregisterCallback(this);
        Vision::Callbacks().OnBeforeSceneUnloaded.DeregisterCallback(this);
    }
}

void GachaResultDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kMovieName);
    if (!m_bCallbacksRegistered) {
        Vision::Callbacks().OnWorldDeInit.RegisterCallback(this);
        Vision::Callbacks().OnBeforeSceneUnloaded.RegisterCallback(this);
        m_bCallbacksRegistered = true;
    }
}

void GachaResultDialog_cl::Destroy() {
    if (m_bCallbacksRegistered) {
        Vision::Callbacks().OnWorldDeInit.DeregisterCallback(this);
        Vision::Callbacks().OnBeforeSceneUnloaded.DeregisterCallback(this);
        m_bCallbacksRegistered = false;
    }
    // The preview is released while the window still exists, before the base class tears it down.
    _ClosePreview();
    InGameWindow_cl::Destroy();
    m_Results.clear();
}

void GachaResultDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    // Name and size must match what _OpenPreview passes, because the preview draws into this
    // bitmap.
    InvokeRoot("RegisterBitmapResToDialog", {kWindowIndex, kPreviewBitmap, kPreviewWidth, kPreviewHeight});
}

// Called by the use window just before it sends the draw; a repeated draw from this window keeps
// the same values.
void GachaResultDialog_cl::SetGachaItem(std::uint32_t itemId, int kind) {
    m_uGachaItemId = itemId;
    m_iGachaKind = kind;
}

// Also ends the staging flag and rewinds the index, so that new results start from the first one.
void GachaResultDialog_cl::ClearResults() {
    m_bStaging = false;
    m_iCurrentIndex = 0;
    m_Results.clear();
    InvokeRoot("Clear");
}

void GachaResultDialog_cl::AddResult(const STTwoU32& result) {
    // The second number is read as signed, so 0xFFFFFFFF becomes grade -1, which has no staging
    // entry.
    m_Results.push_back(GachaResultEntry{result.first, static_cast<std::int32_t>(result.second)});
}

void GachaResultDialog_cl::GetCurrentResult() {
    if (m_Results.empty()) return;
    // The index is held within the list: with 3 results, -1 gives 0 and 5 gives 2. OnNextResult
    // can leave it one past the end.
    const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(std::max(m_iCurrentIndex, 0)), m_Results.size() - 1);
    PlayEffect(m_Results[index].grade);
}

void GachaResultDialog_cl::_CloseSelf() {
    if (!IsOpen()) return;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

void GachaResultDialog_cl::ForceClose() {
    // Gives the input back first, because _CloseSelf does nothing when the window is closed or
    // there is no panel.
    if (LocalPlayer::Exists()) (void)LocalPlayer::SetUIInputLock(true, this);
    _CloseSelf();
}

void GachaResultDialog_cl::_OpenPreview() {
    InGamePanel_cl* panel = GetInGamePanel();
    // At most one preview exists; it is kept from one result to the next until _ClosePreview.
    if (!panel || m_pPreview) return;
    m_pPreview = std::make_unique<MoverPreviewComponent>(nullptr, 0);
    float fovX = 0.0f, fovY = 0.0f;
    MoverPreviewComponent::GetMainFieldOfView(fovX, fovY);
    (void)m_pPreview->InitWithTargetSize(panel->GetMovieInstance(), kPreviewBitmap, kPreviewWidth, kPreviewHeight,
                                         Vision::Video::GetXRes(), Vision::Video::GetYRes(), fovX, fovY, true);
}

CGachaEffectObject* GachaResultDialog_cl::GetEffectObject() const {
    return m_uEffectObjectId != 0 && g_pObjectMng ? g_pObjectMng->GetGachaEffectObject(m_uEffectObjectId) : nullptr;
}

// The id is forgotten even without a preview. Otherwise the light grid is ended and the mover
// detached before the component is destroyed.
void GachaResultDialog_cl::_ClosePreview() {
    m_uEffectObjectId = 0;
    if (!m_pPreview) return;
    m_pPreview->EndLightGrid();
    m_pPreview->SetPreviewMover(nullptr, nullptr, -1.0f);
    m_pPreview.reset();
}

// Starts the staging of one grade; the card itself follows later from Update. The first call opens
// the preview, and later calls clear away the previous object first.
void GachaResultDialog_cl::PlayEffect(int grade) {
    namespace P = GachaResultParts;
    if (!m_pPreview) {
        _OpenPreview();
    } else if (m_uEffectObjectId != 0) {
        // The id can outlive the object, so the registry is asked again before the old one is
        // reset and hidden.
        if (CGachaEffectObject* shown = GetEffectObject()) {
            shown->Reset();
            shown->SetVisibleEquipItem(false);
        }
        m_uEffectObjectId = 0;
        m_pPreview->SetPreviewMover(nullptr, nullptr, -1.0f);
    }
    // Kind 0 gets no effect object. The staging flag is still set, so the next Update ends it and
    // shows the list of all results.
    if (m_iGachaKind == 0) {
        m_bStaging = true;
        InvokeRoot("SetVisibleEffectScene", {true});
        return;
    }
    CGachaEffectObject* made = CreateEffectObject(grade);
    m_uEffectObjectId = made ? made->GetID() : 0;
    if (made) made->SetVisibleEquipItem(true);
    // Without a preview the object is not displayed, and Update treats the staging as over.
    if (made && m_pPreview) {
        m_pPreview->SetPreviewMover(made, nullptr, -1.0f);
        m_pPreview->BeginLightGrid();
    }
    m_bStaging = true;
    InvokeRoot("SetVisibleEffectScene", {true});
    if (const P::GradeEntry* entry = P::GradeOf(grade)) {
        CUISoundManager::PlayActSound(entry->sound, 4);
        // The name is kept so that Close, the cancel key and a skip can stop the sound early.
        m_sStagingSound = entry->sound;
    }
}

CGachaEffectObject* GachaResultDialog_cl::CreateEffectObject(int grade) {
    namespace P = GachaResultParts;
    const P::GradeEntry* entry = P::GradeOf(grade);
    if (!entry || !g_pObjectMng) return nullptr;
    // The name comes from the table id: grade 1 gives "99991_GachaEffect".
    const std::string name = std::to_string(entry->objectId) + "_GachaEffect";
    CGachaEffectObject* object =
        g_pObjectMng->CreateGachaEffectObject(hkvVec3(0.0f, 0.0f, 0.0f), entry->objectId, 0, entry->model, name.c_str());
    if (!object) return nullptr;
    object->SetLocalControl(false);
    // Widening character by character is enough here, since the name holds only digits and ASCII
    // letters.
    const std::wstring wide(name.begin(), name.end());
    object->SetNameW(wide.c_str());
    object->SetYaw(P::kYaw);
    object->SetGrade(grade);
    object->LoadEffects();
    object->Start(P::kEndStage);
    return object;
}

// Hides the scene but leaves the sound alone; callers that cut a staging short stop it themselves,
// while a staging that ends by itself lets it play out.
void GachaResultDialog_cl::_EndStaging() {
    m_bStaging = false;
    InvokeRoot("SetVisibleEffectScene", {false});
}

void GachaResultDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (!m_bStaging) return;
    // The effect object goes with the world: the staging then ends.
    if (CGachaEffectObject* shown = GetEffectObject(); m_pPreview && shown) {
        m_pPreview->Update(seconds);
        // The card waits until the effect has run to its end, and the same frame then switches
        // from scene to card.
        if (!shown->IsFinished()) return;
        _EndStaging();
        ShowResult(m_iCurrentIndex);
        return;
    }
    // Reached when there is no preview or no object: an unknown grade, kind 0, or an object that
    // went away. The single card is skipped in favour of the list.
    _EndStaging();
    InvokeRoot("Clear");
    ShowAllResults(m_iGachaKind);
}

void GachaResultDialog_cl::_CapsuleHeader() {
    namespace P = GachaResultParts;
    const GachaRules::Capsule capsule = GachaRules::Find(m_uGachaItemId);
    const std::wstring icon = GachaRules::IconPath(capsule.item, capsule.script);
    // An id without a table row gets an empty frame path instead of a lookup on null.
    const std::wstring frame = capsule.item ? GachaRules::FramePath(capsule.item) : std::wstring();
    int count = 0;
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>()) {
        count = inventory->GetItemCount(m_uGachaItemId);
        // With 23 capsules left the ticket count is 10, while the movie also receives the full 23.
        // Without an inventory the last ticket count stays.
        m_iTicketCount = std::min(count, P::kMaxTickets);
    }
    const std::wstring tickets = std::to_wstring(m_iTicketCount);
    InvokeRoot("SetGachaTicket", {icon, frame, FormatUITextW(P::kCountText, {tickets.c_str()}), count});
}

// Shows the card of one result; an index outside the list does nothing. The capsule header is
// refreshed first, so the remaining tickets are current when the use-again buttons read them.
void GachaResultDialog_cl::ShowResult(int index) {
    namespace P = GachaResultParts;
    if (m_Results.empty() || index < 0 || static_cast<std::size_t>(index) >= m_Results.size()) return;
    _CapsuleHeader();
    const bool several = m_Results.size() > 1;
    // With 3 results, index 1 still has a next one and index 2 has not; a single result never has.
    const bool hasNext = several && static_cast<std::size_t>(index) + 1 < m_Results.size();
    const GachaRules::Capsule result = GachaRules::Find(m_Results[static_cast<std::size_t>(index)].itemId);
    // The card sounds are tied to the movie: without a root value nothing is visible, so nothing
    // is heard.
    const bool sounds = GetRootValue() != nullptr;
    if (result.item && result.script && result.classify) {
        const std::uint8_t type = result.classify->useType;
        const std::wstring name = GachaRules::Name(result.script);
        const int grade = result.item->grade;
        // The use type picks one of three cards: akashic, broach or common. An akashic item
        // without its record shows no card.
        if (type == P::kCardType) {
            if (const TB_AKASHIC_RECORDS* card = CTableManager::FindAkashicRecords(result.item->key)) {
                const std::wstring cardName = GetUITextW(card->nameTextId);
                const std::wstring decorated = P::Decorated(cardName);
                InvokeRoot("SetAkashicResult", {several, P::CardImagePath(*card), cardName, card->specialFlag == 1,
                                                static_cast<int>(card->rank), static_cast<int>(card->rarity), card->hidden == 1,
                                                FormatUITextW(P::kCardText, {decorated.c_str()})});
                if (sounds) CUISoundManager::PlayActSound("Gacha_System_Get_Akashic", 4);
            }
        } else {
            const std::wstring decorated = P::Decorated(name);
            const std::wstring icon = GachaRules::IconPath(result.item, result.script);
            const std::wstring frame = GachaRules::FramePath(result.item);
            if (type == P::kBroochType) {
                // Broach grades are shown two lower than in the table, so grade 3 becomes 1.
                // ShowAllResults does the same for kind 2.
                InvokeRoot("SetBroochResult",
                           {several, icon, frame, grade - 2, FormatUITextW(P::kBroochText, {decorated.c_str()})});
                if (sounds) CUISoundManager::PlayActSound("Gacha_System_Get_Broach", 4);
            } else {
                InvokeRoot("SetCommonResult",
                           {several, icon, frame, grade, FormatUITextW(P::kCommonText, {decorated.c_str()}), true});
                if (sounds) CUISoundManager::PlayActSound("Gacha_System_Get_Normal", 4);
            }
        }
    }
    // Set even when no card could be shown, so a result with missing rows does not block the end.
    m_bAtEnd = !hasNext;
}

void GachaResultDialog_cl::ShowAllResults(int kind) {
    namespace P = GachaResultParts;
    InGamePanel_cl* panel = GetInGamePanel();
    // These early exits leave m_bAtEnd as it was, because no list was shown.
    if (!panel || kind == -1 || !GetRootValue()) return;
    _CapsuleHeader();
    VScaleformMovieInstance* instance = panel->GetMovieInstance();
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (movie) {
        Scaleform::GFx::Value list;
        movie->CreateArray(&list);
        for (const GachaResultEntry& entry : m_Results) {
            const GachaRules::Capsule result = GachaRules::Find(entry.itemId);
            // Entries without table rows are left out. A kind above 3 or below 0 drops them all,
            // and the movie receives an empty list.
            if (!result.item || !result.script || kind < 0 || kind > 3) continue;
            Scaleform::GFx::Value object;
            // Kind 1 lists akashic cards, whose objects carry other members than those of the
            // remaining kinds. An entry without a card record is left out.
            if (kind == 1) {
                const TB_AKASHIC_RECORDS* card = CTableManager::FindAkashicRecords(result.item->key);
                if (!card) continue;
                movie->CreateObject(&object);
                object.SetMember("IconPath", P::CardImagePath(*card));
                object.SetMember("ItemName", GetUITextW(card->nameTextId));
                object.SetMember("bCashAkashic", card->specialFlag == 1);
                object.SetMember("ItemRank", static_cast<int>(card->rank));
                object.SetMember("ItemRare", static_cast<int>(card->rarity));
                object.SetMember("bHidden", card->hidden == 1);
            } else {
                movie->CreateObject(&object);
                object.SetMember("IconPath", GachaRules::IconPath(result.item, result.script));
                object.SetMember("GradePath", GachaRules::FramePath(result.item));
                object.SetMember("ItemGrade", result.item->grade - (kind == 2 ? 2 : 0));
            }
            list.PushBack(object);
        }
        InvokeRoot("SetPluralResult", {kind, list});
    }
    // After the list there is nothing left to step to, whichever way it was reached.
    m_bAtEnd = true;
}

// Repeats the draw from the result window with the same checks in the same order as the use
// window: room, sale period, then confirmation. Nothing happens without tickets.
void GachaResultDialog_cl::OnClickUseAgain(int n) {
    namespace P = GachaResultParts;
    if (m_iTicketCount <= 0) return;
    const GachaRules::Capsule capsule = GachaRules::Find(m_uGachaItemId);
    if (!capsule.item || !capsule.classify) return;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    // Shared by both refusal boxes: their first button closes the window, and any other leaves it
    // open.
    const auto closeOnFirst = [this](int button) {
        if (button == 0) _CloseSelf();
    };
    if (!GachaRules::HasRoom(capsule.classify->useType, n)) {
        box->ShowMessageBox(GachaRules::kNoRoomBox, GachaRules::kNoRoomBox, closeOnFirst);
        return;
    }
    if (GachaRules::IsPeriodOver(capsule.group)) {
        box->ShowMessageBox(GachaRules::kPeriodOverBox, GachaRules::kPeriodOverBox, closeOnFirst);
        return;
    }
    if (!capsule.script) return;
    const int message = GachaRules::KindOf(m_iGachaKind).message;
    const std::wstring name = GachaRules::Name(capsule.script);
    // With 5 tickets, n of 1 draws one and n of 5 draws the ticket count. With a single ticket
    // both ways give 1.
    const bool plural = n != 1 || m_iTicketCount == 1;
    box->ShowMessageBox(message, message, [this, n, plural](int button) {
        if (button != 0) return;
        // The shown results are no longer the end, since a new draw is on its way; OnEscKey then
        // answers true until the next end.
        m_bAtEnd = false;
        // A plural draw reads the ticket count when the box is answered, not when it was opened.
        const int count = plural ? m_iTicketCount : n;
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SHOP_GACHA(
            STIdBytePair{m_uGachaItemId, static_cast<std::uint8_t>(std::clamp(count, 0, 255))});
    }, name.c_str());
}

void GachaResultDialog_cl::Open(void* openData) {
    namespace P = GachaResultParts;
    InGameWindow_cl::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    if (!(m_dwState & eDialogState_Initialized)) {
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        InvokeRoot("SetText", {GetUITextW(P::kTexts[0]), GetUITextW(P::kTexts[1]), GetUITextW(P::kTexts[2]),
                               GetUITextW(P::kTexts[3]), GetUITextW(P::kTexts[4])});
        m_dwState |= eDialogState_Initialized;
    }
    // The inventory is put away while the results are staged; Close brings it back.
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(); inventory && inventory->IsOpen() && panel)
        panel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr);
    m_bAtEnd = false;
    if (LocalPlayer::Exists()) {
        (void)LocalPlayer::SetUIInputLock(false, this);
        LocalPlayer::StopMoving();
    }
    // Must come last: it begins staging at once and relies on the cleared end flag. Without
    // results nothing starts.
    GetCurrentResult();
}

void GachaResultDialog_cl::Close() {
    namespace P = GachaResultParts;
    InGameWindow_cl::Close();
    // Ends a staging that is still running, so that Update does not go on to show a card in a
    // closed window.
    _EndStaging();
    if (!m_sStagingSound.empty()) {
        CUISoundManager::StopSound(m_sStagingSound.c_str(), 2);
        m_sStagingSound.clear();
    }
    m_uGachaItemId = 0;
    m_iGachaKind = 0;
    // Results and preview are dropped here, so the next opening shows only what was added after
    // this.
    ClearResults();
    _ClosePreview();
    if (LocalPlayer::Exists()) (void)LocalPlayer::SetUIInputLock(true, this);
    InGamePanel_cl* panel = GetInGamePanel();
    // Toggled only if closed, because a toggle on an open inventory would close it.
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(); inventory && !inventory->IsOpen() && panel)
        panel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr);
}

// At the end the answer depends on whether tickets remain. Before that it is true, and a running
// staging is cut short.
bool GachaResultDialog_cl::OnEscKey() {
    if (!IsOpen()) return false;
    if (m_bAtEnd) return m_iTicketCount > 0;
    if (m_bStaging) {
        _EndStaging();
        if (!m_sStagingSound.empty()) {
            CUISoundManager::StopSound(m_sStagingSound.c_str(), 2);
            m_sStagingSound.clear();
        }
        InvokeRoot("Clear");
        // Several results go to the list, while a single one still gets its own card.
        if (m_Results.size() > 1)
            ShowAllResults(m_iGachaKind);
        else
            ShowResult(m_iCurrentIndex);
    }
    return true;
}

void GachaResultDialog_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || !IsOpen()) return;
    if (data->m_pSender == &Vision::Callbacks().OnWorldDeInit ||
        data->m_pSender == &Vision::Callbacks().OnBeforeSceneUnloaded)
        ForceClose();
}

ScaleformListenerResult_t* GachaResultDialog_cl::OnNextResult(VOnExternalInterfaceCall*) {
    if (m_Results.empty()) return nullptr;
    // With 3 results the index goes from 0 to 1 and 2, each with its own staging; the next step
    // reaches 3 and shows the list.
    ++m_iCurrentIndex;
    InvokeRoot("Clear");
    if (static_cast<std::size_t>(m_iCurrentIndex) < m_Results.size())
        PlayEffect(m_Results[static_cast<std::size_t>(m_iCurrentIndex)].grade);
    else
        ShowAllResults(m_iGachaKind);
    return nullptr;
}

// A skip during a staging ends it as the cancel key does, then the list.
ScaleformListenerResult_t* GachaResultDialog_cl::OnClickSkip(VOnExternalInterfaceCall*) {
    if (m_bStaging) {
        _EndStaging();
        if (!m_sStagingSound.empty()) {
            CUISoundManager::StopSound(m_sStagingSound.c_str(), 2);
            m_sStagingSound.clear();
        }
    }
    InvokeRoot("Clear");
    // Unlike the cancel key, a skip goes to the list even for a single result.
    ShowAllResults(m_iGachaKind);
    return nullptr;
}

ScaleformListenerResult_t* GachaResultDialog_cl::OnClickUsePlural(VOnExternalInterfaceCall*) {
    // Passes the capped ticket count, so a plural use from here asks for 10 at most.
    OnClickUseAgain(m_iTicketCount);
    return nullptr;
}

ScaleformListenerResult_t* GachaResultDialog_cl::OnClickUse(VOnExternalInterfaceCall*) {
    OnClickUseAgain(1);
    return nullptr;
}

ScaleformListenerResult_t* GachaResultDialog_cl::OnClickCloseResult(VOnExternalInterfaceCall*) {
    _CloseSelf();
    return nullptr;
}

ScaleformListenerResult_t* GachaResultDialog_cl::OnSlotOver(VOnExternalInterfaceCall* call) {
    namespace P = GachaResultParts;
    const int slot = UIArgInt(call, 0);
    (void)RemoveShownTooltip();
    InGamePanel_cl* panel = GetInGamePanel();
    // The old tooltip has already been removed by now, so it disappears even when a drag prevents
    // a new one.
    if (panel && panel->IsDragging(true)) return nullptr;
    std::uint32_t itemId = 0;
    // Slot 10 stands for the capsule in the header. Results use their own index, and a draw of at
    // most 10 fills 0 to 9, so the two do not collide.
    if (slot == kCapsuleSlot)
        itemId = m_uGachaItemId;
    else if (slot >= 0 && static_cast<std::size_t>(slot) < m_Results.size())
        itemId = m_Results[static_cast<std::size_t>(slot)].itemId;
    const TB_ITEM* row = itemId ? CTableManager::FindItem(itemId) : nullptr;
    // An empty or unknown slot has no row and leaves the hover state unset.
    if (!row) return nullptr;
    m_dwState |= eDialogState_SlotHover;
    ShowItemToolTip(*row);
    return nullptr;
}

ScaleformListenerResult_t* GachaResultDialog_cl::OnSlotOut(VOnExternalInterfaceCall*) {
    m_dwState &= ~eDialogState_SlotHover;
    (void)RemoveShownTooltip();
    return nullptr;
}
