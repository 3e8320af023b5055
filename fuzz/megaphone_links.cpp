// The megaphone window's send on any message and any link objects, as the
// movie hands them over: members of any type, serials in any form, link
// places anywhere. The request keeps at most three links and 255 units of
// text, a link is either a cached item's with its label or empty, and a
// refused text builds nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Network/Records/ChatRecords.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Community/ServerRadioDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

#include "FuzzByteReader.h"

namespace {

using Scaleform::GFx::Value;
using Reader = fuzzinput::ByteReader;

// Checks the request that the megaphone window builds from a message and a value standing for the
// movie's link list. Each input first registers some item links with the chat window, because the
// request's links are looked up there. It then makes a text and a list that are often malformed
// and calls the builder directly, without firing a movie event. When the builder accepts them, the
// limits and every link are verified, and a broken rule aborts the run.
struct MegaphoneWorld {
    VScaleformMovieInstance* movie = nullptr;
    ServerRadioDialog_cl* window = nullptr;
    ChattingDialog_cl* chat = nullptr;
};

// The manager is initialised before the movie is created, and the panel is looked up last. A
// missing panel leaves both window pointers null.
MegaphoneWorld& Setup() {
    static MegaphoneWorld world = [] {
        MegaphoneWorld w;
        CDebugLog::SetEcho(false);
        UIManager& ui = UIManager::GetInstance();
        ui.PreInit();
        ui.Init();
        w.movie = UiMovie::CreateMovie("GUI\\GameContainer.gfx");
        InGamePanel_cl* panel = GetInGamePanel();
        w.window = panel ? panel->GetDialogAs<ServerRadioDialog_cl>(ServerRadioDialog_cl::kWindowIndex) : nullptr;
        w.chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) : nullptr;
        return w;
    }();
    return world;
}

std::wstring ReadWide(Reader& in, std::size_t max) {
    std::wstring text(in.Byte() % (max + 1), L'\0');
    for (auto& c : text) {
        std::uint16_t unit = 0;
        in.Bytes(&unit, sizeof(unit));
        // A quarter of the units become an opening bracket, a backslash or a closing bracket, and
        // the others a lowercase letter. For example, 12 gives an opening bracket, 8 a closing one
        // and 5 the letter f. Bracketed labels like the registered one can thus appear in the
        // text.
        c = static_cast<wchar_t>(unit % 4 == 0 ? L'[' + (unit % 3) : L'a' + unit % 26);
    }
    return text;
}

// The kind is chosen without regard to the member's name, so a place or a serial can arrive as a
// flag, a fraction or a text.
Value ReadMember(Reader& in) {
    switch (in.Byte() % 6) {
    case 0: return Value();
    case 1: return Value((in.Byte() & 1) != 0);
    case 2: {
        std::int32_t v = 0;
        in.Bytes(&v, sizeof(v));
        return Value(v);
    }
    case 3: {
        double v = 0;
        in.Bytes(&v, sizeof(v));
        return Value(v);
    }
    case 4: {
        std::string text(in.Byte() % 24, '\0');
        in.Bytes(text.data(), text.size());
        return Value(text);
    }
    default: return Value(std::to_string(in.Byte() % 8));  // a cached serial, or not
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MegaphoneWorld& world = Setup();
    if (!world.window || !world.chat || !world.movie) return 0;
    Reader in{data, size};
    // A few cached links (serials 1 to 7; their items have no rows here).
    for (int i = 0, n = in.Byte() % 8; i < n; ++i) {
        STItemInfo item;
        item.itemId = in.Byte();
        item.serial = 1 + in.Byte() % 7;
        world.chat->RegisterLink(L"[x]", 1, item, nullptr, nullptr, nullptr, false);
    }
    // Two parts of up to 255 units each can join to 510, which goes past the length limit as well
    // as staying below it.
    const std::wstring message = ReadWide(in, 255) + ReadWide(in, 255);
    Scaleform::GFx::Movie* movie = world.movie->GetGFxMovieInstance();
    Value links;
    if (in.Byte() & 1) {
        movie->CreateArray(&links);
        for (int i = 0, n = in.Byte() % 6; i < n; ++i) {
            Value object;
            movie->CreateObject(&object);
            static const char* const kNames[] = {"start", "size", "type", "id", "other"};
            // Names are drawn with repetition, so a member can be missing, or be set twice with
            // the later value kept.
            for (int k = 0, m = in.Byte() % 6; k < m; ++k) object.SetMember(kNames[in.Byte() % 5], ReadMember(in));
            // About one element in eight is a bare value in place of an object.
            links.PushBack(in.Byte() % 8 == 0 ? ReadMember(in) : object);
        }
    } else {
        links = ReadMember(in);
    }
    STChatMegaphoneRequest request;
    if (world.window->BuildRequest(message, links, request)) {
        // Up to five elements are offered above, so the limit of three is really put to the test.
        if (request.links.size() > 3 || request.megaphone.text.size() > ServerRadioDialog_cl::kMessageUnits)
            std::abort();
        for (const STChatLinkInfo& link : request.links) {
            const ChattingDialog_cl::ChatLink* cached = world.chat->FindLink(link.linkId);
            if (link.linkId != 0 && !cached) std::abort();
            // An id of 0 marks an empty link, so its text, start, size and type must be empty as
            // well.
            if (link.linkId == 0 && (!link.linkText.empty() || link.start || link.size || link.type))
                std::abort();
        }
    }
    UiMovie::ClearJournal();
    return 0;
}
