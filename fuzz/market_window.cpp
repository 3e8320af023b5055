// The market window with its three movie values bound, given movie events
// with any arguments (numbers, flags and texts), message box answers, search
// answers and own listings of any records, and frames at any server time.
// Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzByteReader.h"
#include "FuzzGameContainer.h"
#include "Manager/CItemExchangeManager.h"
#include "Network/Records/ExchangeRecords.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"

namespace {

using Scaleform::GFx::Value;

// Turns each input into a run of operations on one market window that lives as long as the
// process. The first input starts the game container and binds the window's clips, and later
// inputs reuse both. Op bytes from 0xD8 up feed listings, own registrations, timer updates, box
// answers or keys, while lower ones fire a movie callback with decoded arguments. Because the
// window and the exchange manager outlive an input, each full run ends by closing the window and
// clearing the records.
struct MarketFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
    ExchangeDialog_cl* market = nullptr;
};

// The lambda runs on the first call only. Without a panel the market pointer stays null, which the
// entry point checks before it uses anything.
MarketFuzzWorld& MarketFuzzSetup() {
    static MarketFuzzWorld world = [] {
        MarketFuzzWorld w;
        const fuzzpanel::GameContainer container = fuzzpanel::StartGameContainer();
        w.panel = container.panel;
        w.movie = container.movie;
        if (w.panel) w.market = w.panel->GetDialogAs<ExchangeDialog_cl>(ExchangeDialog_cl::kWindowIndex);
        return w;
    }();
    return world;
}

// Three of four selector bytes give a number or flag. A multiple of four gives a text of 0 to 199
// raw bytes, so zero bytes and broken encodings occur.
Value MarketFuzzArg(fuzzinput::ByteReader& in) {
    if (in.Byte() % 4 != 0) return fuzzpanel::NumberOrFlag(in);
    std::string text;
    const unsigned length = in.Byte() % 200;
    for (unsigned i = 0; i < length; ++i) text.push_back(static_cast<char>(in.Byte()));
    return Value(text);
}

std::uint64_t MarketFuzzTime(fuzzinput::ByteReader& in) {
    std::uint64_t value = 0;
    in.Bytes(&value, sizeof(value));
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MarketFuzzWorld& world = MarketFuzzSetup();
    if (!world.market || !world.panel) return 0;
    fuzzinput::ByteReader in{data, size};
    // The root clip is made first because the search and entry clips are added beneath it.
    if (!world.market->IsLoaded()) {
        world.market->RegisterCallbacks();
        const Value root = UiMovie::AddClip(UiMovie::Root(world.movie), "ExchangeDialog");
        UiMovie::FireExternalInterface(world.movie, "onLoadExchange", {root});
        UiMovie::FireExternalInterface(world.movie, "onLoadExchangeSearch", {UiMovie::AddClip(root, "ExchangeSearch")});
        UiMovie::FireExternalInterface(world.movie, "onLoadExchangeEntry", {UiMovie::AddClip(root, "ExchangeEntry")});
    }
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    if (!world.market->IsOpen()) world.market->Open(nullptr);
    const auto table = ExchangeDialog_cl::CallbackTable();
    while (in.More()) {
        const std::uint8_t op = in.Byte();
        // The ranges are tested from the top down, and each branch ends with continue, so a later
        // test needs only its lower bound.
        if (op >= 0xF8) {
            STExchangeItem listing;
            listing.saleId = in.Byte() % 8;
            listing.endTime = MarketFuzzTime(in);
            // Gives ids from -2 to 253, so negative and zero ids are covered too.
            listing.item.itemId = static_cast<std::int32_t>(in.Byte()) - 2;
            listing.item.count = in.Byte();
            market.AddSearchResult(&listing);
            world.market->SetSearchPages(static_cast<int>(in.Byte()) - 2, static_cast<int>(in.Byte()) - 2);
            world.market->RefreshSearchResult();
            continue;
        }
        if (op >= 0xF0) {
            STExchangeMyItem own;
            own.saleId = in.Byte() % 8;
            own.item.serial = in.Byte() % 8;
            own.item.count = in.Byte() % 3;
            // The two times are read independently, so a registration can expire before it opens.
            own.openTime = MarketFuzzTime(in);
            own.expireTime = MarketFuzzTime(in);
            market.UpdateRegistration(&own);
            world.market->RefreshMyList();
            continue;
        }
        if (op >= 0xE8) {
            world.market->UpdateRemainTimers(static_cast<std::int64_t>(MarketFuzzTime(in)));
            continue;
        }
        if (op >= 0xE0) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->AnswerCurrent((op & 1) != 0);
            continue;
        }
        if (op >= 0xD8) {
            (void)(op & 1 ? world.market->OnEnterKey() : world.market->OnEscKey());
            // A key may have closed the window, so it is reopened for the operations that follow.
            if (!world.market->IsOpen()) world.market->Open(nullptr);
            continue;
        }
        const UICallbackEntry& entry = table[op % table.size()];
        // Load events are skipped because random arguments would replace the clips bound above.
        if (std::string(entry.name).rfind("onLoad", 0) == 0) continue;
        const unsigned count = in.Byte() % 8;
        std::vector<Value> args;
        for (unsigned i = 0; i < count; ++i) args.push_back(MarketFuzzArg(in));
        UiMovie::FireExternalInterface(world.movie, entry.name, args);
    }
    if (world.market->IsOpen()) world.market->Close();
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
    // Records left here would reach the next input, and a crash could then depend on more than its
    // own bytes.
    market.ClearSearchResults();
    market.ClearRegistrations();
    UiMovie::ClearJournal();
    return 0;
}
