// The force, matching, recruit board and applicants windows' movie events
// with any arguments, decoded from the input, between force member changes,
// matching records, recruits and applicants of any values and the windows'
// ticks. Nothing may crash, and a recruit the board builds never holds a
// title or leader name longer than 20 units.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzByteReader.h"
#include "FuzzGameContainer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CForceMgr.h"
#include "Manager/CPartySearchManager.h"
#include "Network/Records/PartyRecords.h"
#include "Network/Records/RankingRecords.h"
#include "UI/Dialog/Party/ForceAutoMatchingDialog_cl.h"
#include "UI/Dialog/Party/ForceDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartyAutoSearchDialog_cl.h"
#include "UI/Dialog/Party/PartySearchDialog_cl.h"
#include "UI/Dialog/Party/PartySupporterDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using Scaleform::GFx::Value;

// The window pointers stay null when the container gives no panel or a lookup finds nothing; the
// test entry then returns before it reads any input.
struct PartyFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
    ForceDialog_cl* force = nullptr;
    ForceAutoMatchingDialog_cl* forceMatching = nullptr;
    PartyAutoSearchDialog_cl* partyMatching = nullptr;
    PartySearchDialog_cl* board = nullptr;
    PartySupporterDialog_cl* applicants = nullptr;
};

PartyFuzzWorld& PartyFuzzSetup() {
    // The static runs this lambda once, on the first input. The panel, movie and windows then live
    // on through all later inputs, which is why each run has to put shared state back at its end.
    static PartyFuzzWorld world = [] {
        PartyFuzzWorld w;
        const fuzzpanel::GameContainer container = fuzzpanel::StartGameContainer();
        w.panel = container.panel;
        w.movie = container.movie;
        const Value root = UiMovie::Root(w.movie);
        UiMovie::FireExternalInterface(w.movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")});
        if (w.panel) {
            w.force = w.panel->GetDialogAs<ForceDialog_cl>(ForceDialog_cl::kWindowIndex);
            w.forceMatching = w.panel->GetDialogAs<ForceAutoMatchingDialog_cl>(ForceAutoMatchingDialog_cl::kWindowIndex);
            w.partyMatching = w.panel->GetDialogAs<PartyAutoSearchDialog_cl>(PartyAutoSearchDialog_cl::kWindowIndex);
            w.board = w.panel->GetDialogAs<PartySearchDialog_cl>(PartySearchDialog_cl::kWindowIndex);
            w.applicants = w.panel->GetDialogAs<PartySupporterDialog_cl>(PartySupporterDialog_cl::kWindowIndex);
        }
        return w;
    }();
    return world;
}

std::uint32_t PartyFuzzU32(fuzzinput::ByteReader& in) {
    std::uint32_t v = 0;
    in.Bytes(&v, sizeof(v));
    return v;
}

// The first byte modulo 5 picks the kind of value and the following bytes fill it, so an event can
// get an argument of a type it does not expect.
Value PartyFuzzValue(fuzzinput::ByteReader& in) {
    switch (in.Byte() % 5) {
    case 0: return Value();
    case 1: {
        double v;
        in.Bytes(&v, sizeof(v));
        return Value(v);
    }
    case 2: return Value(static_cast<int>(PartyFuzzU32(in)));
    case 3: {
        // One length byte times 4 gives 0 to 1020 characters. They are taken raw, so NULs and
        // broken UTF-8 occur.
        std::string text(static_cast<std::size_t>(in.Byte()) * 4, '\0');
        for (char& c : text) c = static_cast<char>(in.Byte());
        return Value(text);
    }
    default: return Value((in.Byte() & 1) != 0);
    }
}

std::wstring PartyFuzzText(fuzzinput::ByteReader& in) {
    // 0 to 47 units, each from 0x20 to 0x11F: never a NUL that would cut the text short, and often
    // longer than the title limit checked at the end of the event loop.
    std::wstring text(in.Byte() % 48, L'\0');
    for (auto& c : text) c = static_cast<wchar_t>(0x20 + in.Byte());
    return text;
}

// The order of these reads is the input layout. Adding or moving one changes what every later byte
// of a stored input means.
STPartyMemberInfo PartyFuzzMember(fuzzinput::ByteReader& in) {
    STPartyMemberInfo m;
    // Only ids 0 to 5, so that members repeat within a list and later updates and removals often
    // hit one that exists.
    m.characterId = in.Byte() % 6;
    m.name = PartyFuzzText(in);
    m.byLevel = in.Byte();
    m.byClass = in.Byte();
    m.photoItemId = PartyFuzzU32(in);
    m.rankingPoint = PartyFuzzU32(in);
    m.mazeKey = PartyFuzzU32(in);
    // The cast lets values from 0x80000000 up arrive as negative, and hp is drawn independently of
    // maxHp, so it may exceed it.
    m.maxHp = static_cast<std::int32_t>(PartyFuzzU32(in));
    m.hp = static_cast<std::int32_t>(PartyFuzzU32(in));
    m.bLogin = in.Byte() & 1;
    in.Bytes(&m.location, sizeof(m.location));
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PartyFuzzWorld& world = PartyFuzzSetup();
    if (!world.force || !world.forceMatching || !world.partyMatching || !world.board || !world.applicants) return 0;
    fuzzinput::ByteReader in{data, size};
    const Value root = UiMovie::Root(world.movie);
    struct Load {
        QuillmarchUIBase_cl* ui;
        const char* call;
        const char* clip;
    };
    for (const Load& load : {Load{world.force, "onLoadForce", "ForceDialog"},
                             Load{world.forceMatching, "onLoadForceAutomatching", "ForceAutoMatchingDialog"},
                             Load{world.partyMatching, "onLoadPartyautomatching", "onLoadPartyautomatching"},
                             Load{world.board, "onLoadPartysearch", "PartySearchDialog"},
                             Load{world.applicants, "onLoadPartyfind", "onLoadPartyfind"}})
        if (!load.ui->IsLoaded()) {
            // The callbacks are registered before the load event is fired, so that the event finds
            // its handler. A window still loaded from an earlier input skips both steps.
            load.ui->RegisterCallbacks();
            UiMovie::FireExternalInterface(world.movie, load.call, {UiMovie::AddClip(root, load.clip)});
        }
    CForceMgr& force = CForceMgr::GetInstance();
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    // The tables are joined in this fixed order and an op indexes the result, so reordering them
    // or adding an entry changes which event a stored input fires.
    std::vector<UICallbackEntry> entries;
    for (const auto table : {ForceDialog_cl::CallbackTable(), ForceAutoMatchingDialog_cl::CallbackTable(),
                             PartyAutoSearchDialog_cl::CallbackTable(), PartySearchDialog_cl::CallbackTable(),
                             PartySupporterDialog_cl::CallbackTable()})
        for (const UICallbackEntry& e : table) entries.push_back(e);
    while (in.More()) {
        // The op byte splits three ways: 0xF8 and up toggles a window, 0xF0 to 0xF7 feeds records
        // or time, and anything lower fires a movie event.
        const std::uint8_t op = in.Byte();
        if (op >= 0xF8) {
            // The eight toggle ops cover all five windows: 0xF8 is 248, and 248 % 5 = 3 picks
            // index 45, while 0xFF picks 78.
            static constexpr int kIndexes[] = {78, 79, 47, 45, 46};
            world.panel->Toggle(kIndexes[op % 5], nullptr);
            continue;
        }
        if (op >= 0xF0) {
            switch (op & 7) {
            case 0: {
                STPartyInfo info;
                info.partyValueA = in.Byte() % 3;
                info.partyValueB = in.Byte() % 6;
                // Zero to three members, so an empty force is set as well, and two members may
                // share an id.
                for (int i = in.Byte() % 4; i > 0; --i) info.members.push_back(PartyFuzzMember(in));
                force.SetForceInfo(info);
                break;
            }
            case 1: force.UpdateMember(PartyFuzzMember(in)); break;
            case 2: force.UpdateMemberHp(in.Byte() % 6, PartyFuzzU32(in), PartyFuzzU32(in)); break;
            case 3: {
                STForceMatchingEnter matching;
                for (auto& slot : matching.members) slot = PartyFuzzMember(in);
                matching.lastValue = PartyFuzzU32(in);
                world.forceMatching->SetMatchingInfo(matching);
                // The id comes from the same 0 to 5 range as the slots just filled, so the removal
                // may match one slot, several or none.
                world.forceMatching->RemovePlayer(in.Byte() % 6);
                break;
            }
            case 4: {
                STPartyRecruitInfo recruit;
                // Eight possible ids make a recruit with an id already added a common case.
                recruit.recruitId = in.Byte() % 8;
                recruit.groupKind = in.Byte() % 4;
                recruit.portalId = PartyFuzzU32(in);
                recruit.lastValue = in.Byte() % 6;
                recruit.value = PartyFuzzU32(in);
                recruit.title = PartyFuzzText(in);
                search.AddRecruit(recruit);
                break;
            }
            case 5: {
                STPartyRecruitApplicant applicant;
                applicant.applicant = PartyFuzzMember(in);
                applicant.value = PartyFuzzU32(in);
                search.AddApplicant(applicant);
                break;
            }
            case 6: force.SetNoticePending(true); break;
            default: {
                // Steps of an eighth of a second, from 0 to 31.875; a byte of 20 gives 2.5. Zero
                // is a valid tick here.
                const float seconds = static_cast<float>(in.Byte()) / 8.0f;
                world.force->Update(seconds);
                world.forceMatching->Update(seconds);
                world.partyMatching->Update(seconds);
                break;
            }
            }
            continue;
        }
        const UICallbackEntry& entry = entries[op % entries.size()];
        // Load events bind a window to its clip, which was done above with a real clip, so they
        // are not fired with arbitrary values. A skipped op uses up just its own byte.
        if (std::string(entry.name).rfind("onLoad", 0) == 0) continue;
        // Zero to four arguments, whatever number the event expects.
        const unsigned count = in.Byte() % 5;
        std::vector<Value> args;
        for (unsigned i = 0; i < count; ++i) args.push_back(PartyFuzzValue(in));
        UiMovie::FireExternalInterface(world.movie, entry.name, args);
        // Runs for ops that are multiples of 16 and gives menu entries from -8 to 247, so negative
        // and far too large indexes are both tried.
        if (op % 16 == 0) world.force->OnContextMenuClick(static_cast<int>(in.Byte()) - 8);
        // The board is asked for a recruit after each fired event, because the leader name may
        // depend on state that the event or earlier records changed. The title offered can be up
        // to 47 units, so the limit is really put to the test.
        const STPartyRecruitInfo made = world.board->MakeRecruit(PartyFuzzText(in), 1, 1, 76);
        if (made.title.size() > PartySearchDialog_cl::kTitleUnits ||
            made.leaderName.size() > PartySearchDialog_cl::kTitleUnits)
            std::abort();
    }
    // Toggle opens a closed window, hence the IsOpen test. The indexes are those of kIndexes
    // above; a window added there has to be added here too, or it stays open into the next input.
    for (int index : {78, 79, 47, 45, 46})
        if (auto* d = dynamic_cast<QuillmarchDialogBase_cl*>(world.panel->GetDialog(index)); d && d->IsOpen())
            world.panel->Toggle(index, nullptr);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ResetState();
    // The managers are shared by all inputs in the process. Without this clearing, a run would
    // depend on the ones before it and a crash might not repeat from its input alone.
    force.Clear();
    search.ClearLists();
    search.ClearApplicants(false);
    search.Reset();
    UiMovie::ClearJournal();
    return 0;
}
