// The mail windows' movie events with any arguments, decoded from the input:
// the mailbox's mail ids in any text, the write window's receiver, title
// and body of any length, drops and right clicks on any index, the read
// window's buttons over whatever mail it shows. Nothing may crash or store
// a text longer than its record holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzByteReader.h"
#include "FuzzGameContainer.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/Dialog/Community/MailMainDialog_cl.h"
#include "UI/Dialog/Community/MailReadDialog_cl.h"
#include "UI/Dialog/Community/MailWriteDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using Scaleform::GFx::Value;

// Filled once by the setup. The three windows stay null when there is no panel, and the entry
// point checks them before use.
struct MailFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
    MailMainDialog_cl* mailbox = nullptr;
    MailWriteDialog_cl* write = nullptr;
    MailReadDialog_cl* read = nullptr;
};

// The static initialiser runs once, so the movie and windows carry over from one input to the
// next. That is why the entry point loads the windows only when needed and tidies up at its end.
MailFuzzWorld& MailFuzzSetup() {
    static MailFuzzWorld world = [] {
        MailFuzzWorld w;
        const fuzzpanel::GameContainer container = fuzzpanel::StartGameContainer();
        w.panel = container.panel;
        w.movie = container.movie;
        const Value root = UiMovie::Root(w.movie);
        if (w.panel) {
            w.mailbox = w.panel->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
            w.write = w.panel->GetDialogAs<MailWriteDialog_cl>(MailWriteDialog_cl::kWindowIndex);
            w.read = w.panel->GetDialogAs<MailReadDialog_cl>(MailReadDialog_cl::kWindowIndex);
        }
        return w;
    }();
    return world;
}

// Makes one event argument. The first byte picks an empty value, a number of any bits, a short
// text close to a number, a long narrow text or a long wide text, so handlers also meet types they
// do not expect.
Value MailFuzzValue(fuzzinput::ByteReader& in) {
    switch (in.Byte() % 5) {
    case 0: return Value();
    case 1: {
        double v;
        in.Bytes(&v, sizeof(v));
        return Value(v);
    }
    case 2: {
        // Digits, signs and anything else: the mail id readers.
        std::string text(in.Byte() % 40, '\0');
        // The literal has 14 characters, so the remainder never reaches its terminator: 11 gives
        // '+' and 13 gives 'x'. Up to 39 digits can follow one another, far more than a 64-bit
        // number holds.
        for (char& c : text) c = static_cast<char>("0123456789-+ x"[in.Byte() % 14]);
        return Value(text);
    }
    case 3: {
        std::string text(static_cast<std::size_t>(in.Byte()) * 4, '\0');
        // Setting bit 0x20 rules out zero and the other codes below 0x20, so the text keeps its
        // full length of up to 1020 bytes.
        for (char& c : text) c = static_cast<char>(in.Byte() | 0x20);
        return Value(text);
    }
    default: {
        std::wstring text(static_cast<std::size_t>(in.Byte()) * 3, L'\0');
        // Codes run from 0x20 to 0x11F, past what a single byte can hold.
        for (auto& c : text) c = static_cast<wchar_t>(0x20 + in.Byte());
        return Value(text);
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MailFuzzWorld& world = MailFuzzSetup();
    if (!world.mailbox || !world.write || !world.read) return 0;
    fuzzinput::ByteReader in{data, size};
    const Value root = UiMovie::Root(world.movie);
    // Callbacks are registered before the load event is fired, so the event finds its handler.
    // Later inputs skip this while the window stays loaded.
    if (!world.write->IsLoaded()) {
        world.write->RegisterCallbacks();
        UiMovie::FireExternalInterface(world.movie, "onLoadMailWrite", {UiMovie::AddClip(root, "WriteRoot")});
    }
    if (!world.read->IsLoaded()) {
        world.read->RegisterCallbacks();
        UiMovie::FireExternalInterface(world.movie, "onLoadMailRead", {UiMovie::AddClip(root, "ReadRoot")});
    }
    // A received mail to open, take, save and delete.
    STMailInfo mail;
    // A fixed id, while money, state flags and kind come from the input.
    mail.mailId = 101;
    mail.money = in.Byte();
    mail.stateFlags = in.Byte();
    mail.mailKind = in.Byte() % 6;
    world.mailbox->AddReceivedMails({mail}, 1);
    // Joins the three callback tables into one list, so that a single byte can pick an event of
    // any mail window.
    std::vector<UICallbackEntry> entries;
    for (const auto table : {MailMainDialog_cl::CallbackTable(), MailWriteDialog_cl::CallbackTable(),
                             MailReadDialog_cl::CallbackTable()})
        for (const UICallbackEntry& e : table) entries.push_back(e);
    // Each round takes at least one byte, so the loop ends with the input.
    while (in.More()) {
        const std::uint8_t op = in.Byte();
        if (op >= 0xF0) {
            // Op 0xF0 is 240, which divides by 3 and toggles window 28; 0xF1 toggles 29 and 0xF2
            // toggles 30.
            const int index = op % 3 == 0 ? 28 : op % 3 == 1 ? 29 : 30;
            world.panel->Toggle(index, nullptr);
            continue;
        }
        if (op >= 0xE0) {
            // Slots run from -8 to 247, so both negative and too large indexes occur. An odd op
            // goes to the write window, an even one to the read window.
            const int slot = static_cast<int>(in.Byte()) - 8;
            if (op & 1) (void)world.write->OnRClickIcon(slot);
            else (void)world.read->OnOverSlot(slot);
            continue;
        }
        const UICallbackEntry& entry = entries[op % entries.size()];
        // Load events were already fired above with a real clip; firing them again with made-up
        // arguments would replace that start. No argument bytes are read for a skipped event.
        if (std::string(entry.name).rfind("onLoad", 0) == 0) continue;
        const unsigned count = in.Byte() % 4;
        std::vector<Value> args;
        for (unsigned i = 0; i < count; ++i) args.push_back(MailFuzzValue(in));
        UiMovie::FireExternalInterface(world.movie, entry.name, args);
        // Checked after every event, so a text over its limit is caught at the event that stored
        // it.
        const STMailSendRequest& sent = world.write->GetSendRecord();
        if (sent.receiverName.size() > MailWriteDialog_cl::kReceiverUnits ||
            sent.title.size() > MailWriteDialog_cl::kTitleUnits || sent.text.size() > MailWriteDialog_cl::kContentUnits)
            std::abort();
    }
    for (int index : {28, 29, 30})
        if (auto* d = dynamic_cast<QuillmarchDialogBase_cl*>(world.panel->GetDialog(index)); d && d->IsOpen())
            world.panel->Toggle(index, nullptr);
    // Drops the mail added above, so the next input does not start with it in the lists.
    world.mailbox->ResetMailLists();
    UiMovie::ClearJournal();
    return 0;
}
