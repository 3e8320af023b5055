// The option window's movie events with any arguments, decoded from the
// input and fired while the window is open (and now and then while it is
// closed): indexes of tabs, rows, colours, channels and resolutions, texts of
// any length and numbers of any size must store nothing they should not and
// never crash.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzRoot.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "UI/Dialog/System/OptionDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

#include "FuzzByteReader.h"

namespace {

using Scaleform::GFx::Value;

using OptionFuzzReader = fuzzinput::ByteReader;

struct OptionFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    OptionDialog_cl* window = nullptr;
};

OptionFuzzWorld& OptionFuzzSetup() {
    static OptionFuzzWorld world = [] {
        OptionFuzzWorld w;
        CDebugLog::SetEcho(false);
        UiMovie::SetJournalCapacity(0);
        UIManager& ui = UIManager::GetInstance();
        ui.PreInit();
        ui.Init();
        InGamePanel_cl* panel = GetInGamePanel();
        // The container's movie without its file: the panel finds it by name.
        w.movie = UiMovie::CreateMovie("GUI\\GameContainer.gfx");
        const Value root = UiMovie::Root(w.movie);
        UiMovie::FireExternalInterface(w.movie, "onLoadGameContainer", {root});
        w.window = panel ? panel->GetDialogAs<OptionDialog_cl>(OptionDialog_cl::kWindowIndex) : nullptr;
        return w;
    }();
    return world;
}

Value OptionFuzzValue(OptionFuzzReader& in) {
    switch (in.Byte() % 6) {
    case 0: return Value();
    case 1: return Value((in.Byte() & 1) != 0);
    case 2: {
        std::int32_t v;
        in.Bytes(&v, sizeof(v));
        return Value(v);
    }
    case 3: {
        double v;
        in.Bytes(&v, sizeof(v));
        return Value(v);
    }
    case 4: {
        // Up to 1020 bytes of UTF-8 or anything else.
        std::string text(static_cast<std::size_t>(in.Byte()) * 4, '\0');
        for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(in.Byte() | 0x20);
        return Value(text);
    }
    default: {
        std::wstring text(in.Byte(), L'\0');
        for (auto& c : text) c = static_cast<wchar_t>(0x20 + in.Byte());
        return Value(text);
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OptionFuzzWorld& world = OptionFuzzSetup();
    if (!world.window) return 0;
    const auto table = OptionDialog_cl::CallbackTable();
    OptionFuzzReader in{data, size};
    // Apply and revert save the option files: into the fuzz root.
    qmfuzz::InFuzzRoot inRoot;
    COptionManager& options = COptionManager::GetInstance();
    const COptionManager saved = options;
    const auto load = [&] {
        // A closing through the panel unloads the window's movie.
        if (world.window->IsLoaded()) return;
        world.window->RegisterCallbacks();
        UiMovie::FireExternalInterface(world.movie, "onLoadOptionSetting",
                                       {UiMovie::AddClip(UiMovie::Root(world.movie), "OptionRoot")});
    };
    load();
    if (!world.window->IsOpen()) world.window->Open(nullptr);
    while (in.More()) {
        load();
        const std::uint8_t op = in.Byte();
        if (op == 0xFF) {
            // Closed events must leave the groups alone.
            if (world.window->IsOpen()) world.window->Close();
            else world.window->Open(nullptr);
            continue;
        }
        const UICallbackEntry& entry = table[1 + op % (table.size() - 1)];
        // Buttons that close through the panel are fired like any other.
        const unsigned count = in.Byte() % 4;
        std::vector<Value> args;
        for (unsigned i = 0; i < count; ++i) args.push_back(OptionFuzzValue(in));
        UiMovie::FireExternalInterface(world.movie, entry.name, args);
        options.ResetCapture();
    }
    if (world.window->IsOpen()) world.window->Close();
    options = saved;
    UiMovie::ClearJournal();
    return 0;
}
