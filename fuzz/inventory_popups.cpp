// The inventory's password popup, the name change popup and the costume
// extraction window fed movie events with any arguments decoded from the
// input: the password confirm with any count of numbers of any value, the
// cancel, the typed name in any text and length, the extraction button. No
// crash; the kept digits stay digits and the typed name stays within its
// 21 characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzByteReader.h"
#include "FuzzGameContainer.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/Dialog/Craft/ExtractionDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/NameChangeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using Scaleform::GFx::Value;

// Fires randomly chosen popup events with decoded arguments at three windows and aborts when a
// kept digit or the typed name leaves its limits. The windows are looked up once and reused, so
// their contents carry over between inputs. Each input first sets the password state and tries a
// password check, then fires events until its bytes run out, checking the limits after every one.
struct PopupFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    NameChangeDialog_cl* names = nullptr;
    ExtractionDialog_cl* extraction = nullptr;
};

PopupFuzzWorld& PopupFuzzSetup() {
    // Runs once per process; a missing panel leaves the pointers null, which the entry point
    // tests.
    static PopupFuzzWorld world = [] {
        PopupFuzzWorld w;
        const fuzzpanel::GameContainer container = fuzzpanel::StartGameContainer();
        InGamePanel_cl* panel = container.panel;
        w.movie = container.movie;
        if (panel) {
            w.inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
            w.names = panel->GetDialogAs<NameChangeDialog_cl>(NameChangeDialog_cl::kWindowIndex);
            w.extraction = panel->GetDialogAs<ExtractionDialog_cl>(ExtractionDialog_cl::kWindowIndex);
        }
        return w;
    }();
    return world;
}

Value PopupFuzzValue(fuzzinput::ByteReader& in) {
    switch (in.Byte() % 4) {
    case 0: return Value();
    case 1: {
        // Any bit pattern may arrive, so a password digit can be NaN, negative, fractional or far
        // above 9.
        double v;
        in.Bytes(&v, sizeof(v));
        return Value(v);
    }
    case 2: {
        // Even lengths from 0 to 510 bytes, kept raw: NULs and broken UTF-8 are part of the test.
        std::string text(static_cast<std::size_t>(in.Byte()) * 2, '\0');
        for (char& c : text) c = static_cast<char>(in.Byte());
        return Value(text);
    }
    default: {
        // Up to 63 characters, well past what the name field may keep, so the cut to the limit is
        // exercised.
        std::wstring text(in.Byte() % 64, L'\0');
        // Units span 0 to 0xFFFF, so lone surrogates can occur.
        for (auto& c : text) c = static_cast<wchar_t>(in.Byte() | (in.Byte() << 8));
        return Value(text);
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PopupFuzzWorld& world = PopupFuzzSetup();
    if (!world.inventory || !world.names || !world.extraction) return 0;
    fuzzinput::ByteReader in{data, size};
    // The event pick below uses % 4, which has to follow the length of this list.
    static const char* const kCalls[] = {"onClickInventoryPasswordPopupConfirmButton",
                                         "onClickInventoryPasswordPopupCancleButton",
                                         "onCashNameChangePopupSendButton", "onClickCostumeExtraction"};
    InventoryDialog_cl::SetTradePasswordState(in.Byte() % 5);
    (void)world.inventory->CheckTradePassword(in.Byte() % 9);
    while (in.More()) {
        const char* call = kCalls[in.Byte() % 4];
        // Zero to five arguments, so handlers also see calls with too few or too many.
        const unsigned count = in.Byte() % 6;
        std::vector<Value> args;
        for (unsigned i = 0; i < count; ++i) args.push_back(PopupFuzzValue(in));
        UiMovie::FireExternalInterface(world.movie, call, args);
        // Checked after each event, so a failure points at the event just fired.
        for (int d : world.inventory->GetKeptDigits())
            if (d < 0 || d > 9) std::abort();
        if (world.names->GetName().size() > NameChangeDialog_cl::kNameUnits) std::abort();
    }
    // The password state is static and would outlive this input, so it is put back to settled.
    InventoryDialog_cl::SetTradePasswordState(InventoryDialog_cl::kPasswordSettled);
    UiMovie::ClearJournal();
    return 0;
}
