// Movie calls with any name and any arguments: decoded from the input and
// fired at the UI through the movie listener, as a movie would call it. The
// client must drop what does not fit and never crash on what does.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallbackCatalogue.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

#include "FuzzByteReader.h"

namespace {

using Scaleform::GFx::Value;

using Reader = fuzzinput::ByteReader;

// The state shared by all inputs: one movie and the list of names an op byte can choose from.
// Setup builds it once, so the UI keeps what earlier inputs did to it.
struct World {
    VScaleformMovieInstance* movie = nullptr;
    std::vector<std::string> names;
};

World& Setup() {
    static World world = [] {
        World w;
        CDebugLog::SetEcho(false);
        UIManager& ui = UIManager::GetInstance();
        ui.PreInit();
        ui.Init();
        w.movie = UiMovie::CreateMovie("GUI\\GameContainer.gfx");
        // Every catalogued callback name is taken, followed by an unknown and an empty one, so
        // that calls without a handler are tried too.
        for (const UICallbackTableRef& table : GetUICallbackCatalogue())
            for (const UICallbackEntry& entry : table.entries) w.names.push_back(entry.name);
        w.names.push_back("onNoSuchCall");
        w.names.push_back("");
        return w;
    }();
    return world;
}

// Decodes one argument: the first byte modulo 9 picks the kind, and the following bytes fill it
// where that kind needs data. The slot is the argument's position in its call.
Value ReadValue(Reader& in, World& world, unsigned slot) {
    switch (in.Byte() % 9) {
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
        std::string text(in.Byte(), '\0');
        in.Bytes(text.data(), text.size());
        return Value(text);
    }
    case 5: {
        std::wstring text(in.Byte() % 64, L'\0');
        for (auto& c : text) {
            // Each character takes four raw bytes, so values that are no valid code point occur as
            // well.
            std::uint32_t unit;
            in.Bytes(&unit, sizeof(unit));
            c = static_cast<wchar_t>(unit);
        }
        return Value(text);
    }
    case 6: {
        // Numbering by position gives clips within one call different names, while later calls use
        // the same names again.
        const std::string name = "clip" + std::to_string(slot);
        return UiMovie::AddClip(UiMovie::Root(world.movie), name.c_str());
    }
    case 7: {
        Value object;
        world.movie->GetGFxMovieInstance()->CreateObject(&object);
        return object;
    }
    default: {
        Value array;
        world.movie->GetGFxMovieInstance()->CreateArray(&array);
        return array;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& world = Setup();
    Reader in{data, size};
    while (in.More()) {
        const std::uint8_t op = in.Byte();
        // 0xFF and 0xFE are handled before a name is chosen, so they never stand for a callback.
        if (op == 0xFF) {
            if (InGamePanel_cl* panel = GetInGamePanel()) panel->UpdatePanel();
            continue;
        }
        if (op == 0xFE) {
            if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(in.Byte() % InGamePanel_cl::kDialogCount, nullptr);
            continue;
        }
        // The whole op picks the name and its top bit picks the route. With 100 names, 0x85 (133)
        // would send name 33 as an FSCommand.
        const std::string& name = world.names[op % world.names.size()];
        const unsigned count = in.Byte() % 8;
        std::vector<Value> args;
        for (unsigned i = 0; i < count; ++i) args.push_back(ReadValue(in, world, i));
        // The decoded arguments are passed on only by the other route, but their bytes have been
        // consumed either way.
        if (op & 0x80)
            UiMovie::FireFSCommand(world.movie, name.c_str(), "");
        else
            UiMovie::FireExternalInterface(world.movie, name.c_str(), args);
    }
    // Emptied after each input, so that the journal does not grow over a long run.
    UiMovie::ClearJournal();
    return 0;
}
