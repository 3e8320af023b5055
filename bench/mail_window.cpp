// The mail window's list at its largest: a received-mail list answer carries
// at most 127 mails (its count is a byte of 127 at most), each with a title
// of 40 units, a body of 400, money and an attached item.
//
// MailListAnswer: the answer's 127 mails added to the received list (each
// replacing the record of its id, as a list asked for again brings them
// back), then the open window's list drawn again: sorted, "ClearList", one
// "AddMailInfoData" a mail, "ValidateList" and the quick menu's mail alarm.
// The movie calls go to the UI stand-in with its journal off.
//
// "budget%" is the share of a 120 Hz frame (8.33 ms) one answer takes.
//
// budget: MailListAnswer cpu_us < 1000 us (an eighth of the frame)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchMovieRoot.h"
#include "BenchPanel.h"
#include "BenchWorld.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Network/Records/MailRecords.h"
#include "System/LoadTimeObjects.h"
#include "UI/Dialog/Community/MailMainDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

constexpr int kMails = 127;

struct MailFixture {
    MailFixture() {
        RunLoadTimeList();
        RegisterGamePluginTypes();
        CDebugLog::SetEcho(false);
        const qmbench::ShownPanel shown = qmbench::ShowInGamePanel();
        if (!shown) return;
        UiMovie::FireExternalInterface(shown.movie, "onLoadMail", {UiMovie::AddClip(shown.root, "MailClip")});
        window = shown.panel->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
        UiMovie::SetJournalCapacity(0);
        for (int i = 0; i < kMails; ++i) {
            STMailInfo mail;
            mail.mailId = 900000 + static_cast<std::uint64_t>((i * 37) % kMails);
            mail.peer.characterId = 5000 + static_cast<std::uint32_t>(i);
            mail.peer.characterClass = static_cast<std::uint8_t>(1 + i % 9);
            mail.peer.name = L"Sender" + std::to_wstring(i);
            mail.title = std::wstring(36, L't') + std::to_wstring(1000 + i);
            mail.text = std::wstring(400, L'b');
            mail.money = 100 + static_cast<std::uint64_t>(i);
            mail.items[0].itemId = 1000 + i % 50;
            mail.items[0].count = 1;
            mail.items[0].serial = 70000 + i;
            mail.mailTime = 1700000000 + static_cast<std::uint64_t>((i * 7919) % 100000);
            mail.storageEndTime = 1700000000 + 30 * 86400;
            mails.push_back(mail);
        }
        if (window) {
            window->SetCurrentTab(0);
            window->AddReceivedMails(mails, 1);
        }
    }
    ~MailFixture() {
        if (window) window->ResetMailLists();
        UIManager::GetInstance().Shutdown();
        UiMovie::ResetAll();
    }
    MailFixture(const MailFixture&) = delete;
    MailFixture& operator=(const MailFixture&) = delete;

    qmbench::MovieRoot movieRoot;
    MailMainDialog_cl* window = nullptr;
    std::vector<STMailInfo> mails;
};

void MailListAnswer(benchmark::State& state) {
    MailFixture fixture;
    if (!fixture.window) {
        state.SkipWithError("the mail window is missing");
        return;
    }
    for (auto _ : state) {
        fixture.window->AddReceivedMails(fixture.mails, 1);
        fixture.window->RefreshMailList();
    }
    if (fixture.window->GetMails(0).size() != static_cast<std::size_t>(kMails))
        state.SkipWithError("the received list did not hold the 127 mails");
    state.counters["mails"] = static_cast<double>(fixture.window->GetMails(0).size());
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(MailListAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
