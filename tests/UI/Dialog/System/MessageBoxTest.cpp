// The message box service, observed where the player and the hosting movie
// would: the calls on the host movie, the log line of every request, the
// answers the callbacks receive and the keys. Boxes are answered through the
// host movie's "onMessageBoxClick" (uitest::AnswerBox), never by calling a
// stored callback.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/VInputCallbacks.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_TIME.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

using uitest::AnswerBox;
using UiMovie::EntryKind;
using uitest::TextRow;

// Texts.
enum : std::uint32_t {
    // The loaded text rows are these eight. Id 99, the second label of kTimedMissingLabel, is left
    // out on purpose so that its lookup fails.
    kTitle = 1, kBody = 2, kOk = 10, kCancel = 11, kRetry = 12, kSeconds = 20, kMinutes = 21, kLongBody = 30,
};
// Messages.
enum : int {
    kTwoButtons = 100, kOneButton = 101, kNoButtons = 102, kOther = 103, kTimed30 = 200, kTimedMinutes = 201,
    kTimedMissingLabel = 202, kTimedLong = 203, kLocked = MessageBoxDialog_cl::kKeyboardLockedBoxId,
};

// Builds a message row without a time limit. The key is cut to 16 bits, so ids must stay at or
// below 65535; 60203 still fits. Fields not set here stay zero through row{}, and a text id of 0
// means the button has no label.
TB_UI_POPUP Popup(int id, std::uint16_t b1, std::uint16_t b2, std::uint16_t b3, std::uint32_t body = kBody,
                  std::uint16_t title = kTitle) {
    TB_UI_POPUP row{};
    row.key = static_cast<std::uint16_t>(id);
    row.buttonTextId[0] = b1;
    row.buttonTextId[1] = b2;
    row.buttonTextId[2] = b3;
    row.bodyTextId = body;
    row.titleTextId = title;
    return row;
}

// Adds a time limit to a Popup row. The limit comes either from seconds (at most 255) or, with
// seconds 0, from the TB_TIME row named by timeKey. Only the first `buttons` labels are shown:
// kTimed30 has a Cancel text too, but its count of 1 gives [OK||].
TB_UI_POPUP Timed(int id, std::uint8_t buttons, std::uint8_t seconds, std::uint8_t timeKey, std::uint8_t format,
                  std::uint32_t body, std::uint16_t b2 = kCancel) {
    TB_UI_POPUP row = Popup(id, kOk, b2, 0, body);
    row.buttonCount = buttons;
    row.time = seconds;
    row.timeKey = timeKey;
    row.timeFormat = format;
    return row;
}

// The login panel hosts the boxes; the message and text rows are loaded.
class MessageBoxes : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        qmtest::LoadTableRows<TB_UI_STRING>({TextRow(kTitle, L"Title"), TextRow(kBody, L"Body {0} {1} {2} {3}"),
                                             TextRow(kOk, L"OK"), TextRow(kCancel, L"Cancel"),
                                             TextRow(kRetry, L"Retry"), TextRow(kSeconds, L"Wait {0} s"),
                                             TextRow(kMinutes, L"Wait {0}:{1}"), TextRow(kLongBody, L"{0}x")});
        std::vector<TB_UI_POPUP> popups = {Popup(kTwoButtons, kOk, kCancel, 0), Popup(kOneButton, kOk, 0, 0),
                                           Popup(kNoButtons, 0, 0, 0), Popup(kOther, kOk, kRetry, kCancel),
                                           Timed(kTimed30, 1, 30, 0, 0, kSeconds),
                                           Timed(kTimedMinutes, 0, 0, 5, 1, kMinutes),
                                           Timed(kTimedMissingLabel, 2, 10, 0, 0, kSeconds, 99),
                                           Timed(kTimedLong, 0, 10, 0, 0, kLongBody)};
        // Six of these ids are the blocking ones tested further down, and kLocked is the box that
        // ignores the keys. The cast is needed because a braced list in a range-for must have one
        // element type, and kLocked is an enum value among ints.
        for (int id : {511, 2124, 3011, 3012, 21020, static_cast<int>(kLocked), 60203}) popups.push_back(Popup(id, kOk, kCancel, 0));
        // The table receives its rows in ascending key order, whatever order they are listed in
        // above, so a new row can be added anywhere.
        std::sort(popups.begin(), popups.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        TB_TIME time{};
        time.key = 5;
        // kTimedMinutes takes its limit from here: 125.5 s is shown as 2 minutes and 5 seconds,
        // the half second being dropped.
        time.length = 125.5f;
        qmtest::LoadTableRows<TB_TIME>({time});

        // The rows are loaded before the panel opens, so its movie and the box service find their
        // texts. If one of the assertions below fails, gtest does not run the test body, so tests
        // use box without checking it.
        m_movie = uitest::ShowPanel("LoginPanel_cl");
        ASSERT_NE(m_movie, nullptr);
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        // Cleared last, so that what opening the panel wrote is gone and the expected call lists
        // start with the test's own first call.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }

public:
    // Public from here on, because the lambdas in kBoxCases are not members and reach the fixture
    // through a MessageBoxes reference. The rows are kept outside the fixture, so they are emptied
    // here to keep them from the next test.
    void TearDown() override {
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_TIME>({});
        UIManagerTest::TearDown();
    }

    // An answer callback that records the buttons it receives.
    MessageBoxCallback Record() {
        // The lambda holds the fixture by pointer and is valid only while the test runs. Several
        // boxes may share the list: two boxes answered with their first button leave {0, 0}.
        return [this](int button) { answers.push_back(button); };
    }
    // The functions called on the host movie, in order.
    static std::vector<std::string> HostCalls() {
        // Cuts the function name out of each journal line. In "Invoke
        // loginScene.OpenMessageBox(..." the dot is at 17 and the bracket at 32, which gives 14
        // characters from 18 on. Dots and brackets inside the arguments do no harm, since the
        // first of each comes before them.
        std::vector<std::string> names;
        for (const std::string& line : UiMovie::JournalLines({EntryKind::Invoke})) {
            const auto dot = line.find('.');
            const auto open = line.find('(', dot);
            if (dot != std::string::npos && open != std::string::npos) names.push_back(line.substr(dot + 1, open - dot - 1));
        }
        return names;
    }
    static void KeyUp(int key) {
        // The key goes through the engine's callback list and not straight to the box, so the
        // panel's listeners take part as they do in play. The data object lives on the stack and
        // serves this one call.
        VInputKeyDataObject data(&VInputCallbacks::OnKeyUp, key);
        VInputCallbacks::OnKeyUp.TriggerCallbacks(&data);
    }
    static void Enter() { KeyUp(13); }

    VScaleformMovieInstance* m_movie = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    // gtest builds a new fixture for each test, so this starts empty; a test with two parts clears
    // it in between.
    std::vector<int> answers;
};

// ------------------------------------------------------------------ one table of box cases

struct BoxCase {
    const char* name;
    // Runs on the fixture before the shared checks. An ASSERT in it leaves only the lambda, so the
    // checks in the test body still run.
    std::function<void(MessageBoxes&)> act;
    std::vector<int> answers;       // what the callbacks received
    std::vector<int> openIds;       // the open list afterwards
    // 0 stands for no current box. The test body then also expects the box to have given up being
    // the modal dialog.
    int currentId;                  // the current box afterwards
    std::vector<std::string> calls;  // the host movie's functions, in order
    const char* logPart;            // a part of the log (null: none checked)
};

class BoxCases : public MessageBoxes, public ::testing::WithParamInterface<BoxCase> {};

// After the lambda each entry lists answers, open ids, current id, host calls and log part.
// EnterOnTwoLabels reads: the callback got 0, no box is left, and the movie was asked to open one
// box and to remove it.
const BoxCase kBoxCases[] = {
    {"EnterOnTwoLabels",
     [](MessageBoxes& t) {
         // The first id picks the message row and the second names the box; they are equal in most
         // cases, but message 100 can be shown as box 7. No texts are given, so the placeholders
         // appear in the log as they stand.
         t.box->ShowMessageBox(kTwoButtons, kTwoButtons, t.Record());
         t.Enter();
     },
     {0}, {}, 0, {"OpenMessageBox", "RemoveMessageBox"}, "box 100 shown: \"Title\" \"Body {0} {1} {2} {3}\" [OK|Cancel|]"},
    {"EscapeOnTwoLabels",
     [](MessageBoxes& t) {
         t.box->ShowMessageBox(kTwoButtons, kTwoButtons, t.Record());
         // Escape picks the last button that has a label: index 1 of two labels, 0 of one. Enter
         // picks index 0.
         EXPECT_TRUE(t.box->OnEscapeEvent());
     },
     {1}, {}, 0, {"OpenMessageBox", "RemoveMessageBox"}, nullptr},
    {"EnterAndEscapeOnOneLabel",
     [](MessageBoxes& t) {
         t.box->ShowMessageBox(kOneButton, kOneButton, t.Record());
         // With a single label the first and the last button are the same, so this answer and
         // Enter both give 0.
         t.box->AnswerCurrent(false);
         t.box->ShowMessageBox(kOneButton, kOneButton, t.Record());
         t.Enter();
     },
     {0, 0}, {}, 0, {"OpenMessageBox", "RemoveMessageBox", "OpenMessageBox", "RemoveMessageBox"}, nullptr},
    {"EscapeWithoutLabelsGivesMinusOne",
     [](MessageBoxes& t) {
         t.box->ShowMessageBox(kNoButtons, kNoButtons, t.Record());
         // Without labels there is no last button, and the -1 reaches the callback unchanged.
         // Callbacks must therefore expect a negative index.
         EXPECT_EQ(t.box->GetLastButtonIndex(), -1);
         EXPECT_TRUE(t.box->OnEscapeEvent());
     },
     {-1}, {}, 0, {"OpenMessageBox", "RemoveMessageBox"}, nullptr},
    {"KeysLeaveBox52088Alone",
     [](MessageBoxes& t) {
         t.box->ShowMessageBox(kLocked, kLocked, t.Record());
         t.Enter();
         EXPECT_TRUE(t.box->OnEscapeEvent());  // used, but not answered
     },
     {}, {kLocked}, kLocked, {"OpenMessageBox"}, nullptr},
    {"ClickAnswersWithTheClickedButton",
     [](MessageBoxes& t) {
         t.box->ShowMessageBox(kOther, kOther, t.Record());
         // A click carries its own index: 2 is Cancel, the third label of kOther.
         EXPECT_TRUE(AnswerBox(kOther, 2));
         EXPECT_FALSE(AnswerBox(kOther, 0));  // gone
     },
     {2}, {}, 0, {"OpenMessageBox", "RemoveMessageBox"}, nullptr},
    {"CallbackOpeningAnotherIdKeepsIt",
     [](MessageBoxes& t) {
         // The callback runs while box 100 is still being answered. The removal that belongs to
         // the answer goes by id, so box 101, opened in the callback, stays open and current.
         t.box->ShowMessageBox(kTwoButtons, kTwoButtons, [&t](int button) {
             t.answers.push_back(button);
             t.box->ShowMessageBox(kOneButton, kOneButton, t.Record());
         });
         EXPECT_TRUE(AnswerBox(kTwoButtons, 0));
     },
     {0}, {kOneButton}, kOneButton, {"OpenMessageBox", "OpenMessageBox", "RemoveMessageBox"}, nullptr},
    {"CallbackOpeningTheSameIdSeesItRemoved",
     [](MessageBoxes& t) {
         t.box->ShowMessageBox(kTwoButtons, kTwoButtons, [&t](int button) {
             t.answers.push_back(button);
             // Opening the same id first removes the old box from the movie, then shows the new
             // one. The removal after the callback goes by id and takes the new box as well,
             // without calling its callback; hence the answers are {1} and the open list is empty.
             t.box->ShowMessageBox(kTwoButtons, kTwoButtons, t.Record());
         });
         EXPECT_TRUE(AnswerBox(kTwoButtons, 1));
     },
     {1}, {}, 0, {"OpenMessageBox", "RemoveMessageBox", "OpenMessageBox", "RemoveMessageBox"}, nullptr},
    {"CallbackReservingOpensOnTheNextFrame",
     [](MessageBoxes& t) {
         t.box->ShowMessageBox(kTwoButtons, kTwoButtons, [&t](int button) {
             t.answers.push_back(button);
             // Reserving only stores the request, and Update opens it later. The removal of the
             // answered box is over by then, so a callback can use this where opening directly
             // would lose the new box.
             t.box->ReserveMessageBox(kOneButton, t.Record(), false, nullptr, 0);
         });
         EXPECT_TRUE(AnswerBox(kTwoButtons, 0));
         EXPECT_TRUE(t.box->GetOpenBoxIds().empty());
         t.box->Update(0.1f);
     },
     {0}, {kOneButton}, kOneButton, {"OpenMessageBox", "RemoveMessageBox", "OpenMessageBox"}, nullptr},
    {"ReplacedReservationIsNeverShownOrAnswered",
     [](MessageBoxes& t) {
         // There is room for one reservation, and a later one replaces it. The 99 would show up in
         // the answers if the first callback were ever called.
         t.box->ReserveMessageBox(kTwoButtons, [&t](int) { t.answers.push_back(99); }, false, nullptr, 0);
         MessageBoxParam second;
         second.m_iMessageId = kOther;
         // Only the first text is set. The record's unset second and third texts are filled in as
         // empty, while {3} is left alone, which gives "Body a   {3}" with three spaces.
         second.m_sText[0] = L"a";
         second.m_Callback = t.Record();
         t.box->ReserveMessageBoxRecord(second);
         t.box->Update(0.1f);
         // A second frame shows that the reservation was used up by the first: the calls hold one
         // OpenMessageBox.
         t.box->Update(0.1f);
         EXPECT_TRUE(AnswerBox(kOther, 0));
     },
     {0}, {}, 0, {"OpenMessageBox", "RemoveMessageBox"}, "box 103 shown: \"Title\" \"Body a   {3}\" [OK|Retry|Cancel]"},
    {"NullFirstTextsReplaceNoPlaceholder",
     [](MessageBoxes& t) { t.box->ShowMessageBox(kTwoButtons, kTwoButtons, t.Record(), nullptr, nullptr, L"x"); },
     {}, {kTwoButtons}, kTwoButtons, {"OpenMessageBox"}, "\"Body {0} {1} {2} {3}\""},
    {"AllFourTextsAreFilledIn",
     [](MessageBoxes& t) { t.box->ShowMessageBox(kTwoButtons, 7, t.Record(), L"a", L"b", L"c", L"{0}"); },
     {}, {7}, 7, {"OpenMessageBox"}, "box 7 shown: \"Title\" \"Body a b c {0}\""},
    {"UnknownMessageShowsNothing",
     [](MessageBoxes& t) { t.box->ShowMessageBox(4242, 4242, t.Record()); }, {}, {}, 0, {}, "MissingRow>> tb_UI_PopUp 4242"},
    {"UnknownTimedMessageShowsNothing",
     [](MessageBoxes& t) { EXPECT_FALSE(t.box->ShowMessageBoxEx(4243, t.Record(), nullptr, nullptr, 0, 0.0f, false)); },
     {}, {}, 0, {}, "MissingRow>> tb_UI_PopUp 4243"},
    {"RemovalOfZeroDoesNothing", [](MessageBoxes& t) { t.box->RemoveMessageBox(0); }, {}, {}, 0, {}, nullptr},
    {"RemovalOfAnIdNotOpenOnlyCallsTheMovie",
     [](MessageBoxes& t) {
         t.box->ShowMessageBox(kTwoButtons, kTwoButtons, t.Record());
         // The open list is not consulted before the movie is called, so a RemoveMessageBox
         // appears although box 103 was never open. Box 100 stays current. Only id 0 is stopped
         // before the movie.
         t.box->RemoveMessageBox(kOther);
     },
     {}, {kTwoButtons}, kTwoButtons, {"OpenMessageBox", "RemoveMessageBox"}, nullptr},
    {"OpeningRemovesTheCurrentBoxUnanswered",
     [](MessageBoxes& t) {
         t.box->ShowMessageBox(kTwoButtons, kTwoButtons, t.Record());
         // The new box is opened in the movie before the old one is removed, so a refusal can
         // leave the old one in place. The replaced box's callback is not called.
         t.box->ShowMessageBox(kOneButton, kOneButton, t.Record());
     },
     {}, {kOneButton}, kOneButton, {"OpenMessageBox", "OpenMessageBox", "RemoveMessageBox"}, nullptr},
    {"OpeningTheSameIdReplacesTheBoxInTheMovie",
     [](MessageBoxes& t) {
         t.box->ShowMessageBox(kTwoButtons, kTwoButtons, t.Record());
         // With equal ids the order turns round: the old box goes first, because a removal by id
         // after the opening would take the new one.
         t.box->ShowMessageBox(kTwoButtons, kTwoButtons, t.Record());
     },
     {}, {kTwoButtons}, kTwoButtons, {"OpenMessageBox", "RemoveMessageBox", "OpenMessageBox"}, nullptr},
    {"EverythingIsDroppedAfterAnExclusiveBox",
     [](MessageBoxes& t) {
         MessageBoxRequest request;
         request.m_sTitle = L"Error";
         request.m_sBody = L"Gone";
         request.m_iBoxId = 1;
         request.m_Callback = t.Record();
         request.m_sButton[0] = L"OK";
         // The flag outlasts the box. Even after box 1 has been answered, later requests are
         // dropped with a log line, and their callbacks are not called.
         request.m_bExclusive = true;
         EXPECT_TRUE(t.box->OpenMessageBox(request));
         EXPECT_TRUE(AnswerBox(1, 0));
         t.box->ShowMessageBox(kTwoButtons, kTwoButtons, t.Record());
         EXPECT_FALSE(t.box->ShowMessageBoxEx(kTimed30, t.Record(), nullptr, nullptr, 0, 0.0f, false));
         t.box->Update(40.0f);  // no timer was kept
     },
     {0}, {}, 0, {"OpenMessageBox", "RemoveMessageBox"}, "box 100 exclusive box shown"},
    {"TimedBoxCountsDownAndAnswersWhenTheTimeHasPassed",
     [](MessageBoxes& t) {
         // The 7 is the answer given when the time runs out, so a caller can tell expiry from a
         // click. The movie is called only when the shown whole second changes: three frames
         // before expiry make two UpdateMessageBox calls.
         EXPECT_TRUE(t.box->ShowMessageBoxEx(kTimed30, t.Record(), nullptr, nullptr, 7, 0.0f, false));
         t.box->Update(0.5f);    // 29.5 left: 29 shown
         t.box->Update(0.25f);   // 29.25: unchanged
         t.box->Update(28.25f);  // 1.0 left: 1
         EXPECT_TRUE(t.answers.empty());
         // The steps 0.5, 0.25, 28.25 and 1.0 are exact in binary floating point, so they add up
         // to exactly 30 with no rounding at the limit.
         t.box->Update(1.0f);  // 30 s have passed
     },
     {7}, {}, 0, {"OpenMessageBox", "UpdateMessageBox", "UpdateMessageBox", "RemoveMessageBox"},
     "box 200 shown: \"Title\" \"Wait 30 s\" [OK||]"},
    {"ClickedTimedBoxNeverFires",
     [](MessageBoxes& t) {
         EXPECT_TRUE(t.box->ShowMessageBoxEx(kTimed30, t.Record(), nullptr, nullptr, 7, 0.0f, false));
         EXPECT_TRUE(AnswerBox(kTimed30, 0));
         EXPECT_EQ(t.box->GetTimedEntryCount(), 0u);
         // Twice the limit passes after the click. A timer left behind would add 7 to the answers.
         t.box->Update(60.0f);
     },
     {0}, {}, 0, {"OpenMessageBox", "RemoveMessageBox"}, nullptr},
    {"MinutesFormatShowsMinutesAndSeconds",
     [](MessageBoxes& t) {
         // Minutes and seconds fill {0} and {1} without leading zeros, hence "2:5". The row has
         // label texts, but its button count of 0 leaves all three labels blank.
         EXPECT_TRUE(t.box->ShowMessageBoxEx(kTimedMinutes, t.Record(), nullptr, nullptr, 0, 0.0f, false));
         const MessageBoxTimedEntry* entry = t.box->FindTimedEntry(kTimedMinutes);
         ASSERT_NE(entry, nullptr);
         EXPECT_EQ(entry->m_iShownMinutes, 2);
         EXPECT_EQ(entry->m_iShownSeconds, 5);
     },
     {}, {kTimedMinutes}, kTimedMinutes, {"OpenMessageBox"}, "\"Wait 2:5\" [||]"},
    {"TimedBoxWithAMissingLabelShowsNothing",
     [](MessageBoxes& t) {
         // The row asks for two labels and the second text id has no row. The request fails as a
         // whole before the movie is called, and no timer is started.
         EXPECT_FALSE(t.box->ShowMessageBoxEx(kTimedMissingLabel, t.Record(), nullptr, nullptr, 0, 0.0f, false));
         EXPECT_EQ(t.box->GetTimedEntryCount(), 0u);
     },
     {}, {}, 0, {}, "message 202 has no label 2"},
    {"NumberedMessageCountsUpToItsDuration",
     [](MessageBoxes& t) {
         // Title, body and labels are passed as text, so box 9 needs no message row. 90 seconds
         // appear as 1:30, and one second later the shown time differs, which causes the single
         // UpdateMessageBox.
         EXPECT_TRUE(t.box->ShowNumberedMessage(L"T", L"{0}:{1} left", 9, t.Record(), 90, L"OK", nullptr, nullptr,
                                                3, 1, 0.0f));
         t.box->Update(1.0f);
     },
     {}, {9}, 9, {"OpenMessageBox", "UpdateMessageBox"}, "box 9 shown: \"T\" \"1:30 left\" [OK||]"},
    {"LongTextsAreCutAtACharacterBoundary",
     [](MessageBoxes& t) {
         // 300 characters of two UTF-16 units each: 255 of them fit.
         const std::wstring text(300, L'\x1F600');
         // The text is put into "{0}x" before the cut, giving 601 UTF-16 units. 255 characters
         // take 510 of the 511 allowed; a 256th would need 512, and half a pair must not be kept.
         // The trailing x is lost too.
         EXPECT_TRUE(t.box->ShowMessageBoxEx(kTimedLong, t.Record(), text.c_str(), nullptr, 0, 0.0f, false));
         const MessageBoxTimedEntry* entry = t.box->FindTimedEntry(kTimedLong);
         ASSERT_NE(entry, nullptr);
         EXPECT_EQ(entry->m_sTemplate, std::wstring(255, L'\x1F600'));
     },
     {}, {kTimedLong}, kTimedLong, {"OpenMessageBox"}, "the template of box 203 is longer than 511 characters; cut"},
};

TEST_P(BoxCases, JournalLogAndAnswers) {
    const BoxCase& c = GetParam();
    c.act(*this);
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(box->GetOpenBoxIds(), c.openIds);
    EXPECT_EQ(box->GetCurrentBoxId(), c.currentId);
    // The whole list is compared, so an extra, missing or reordered call to the movie fails the
    // case.
    EXPECT_EQ(HostCalls(), c.calls);
    if (c.logPart) {
        EXPECT_TRUE(uitest::LogHas(c.logPart)) << ::testing::PrintToString(CDebugLog::GetHistory());
    }
    // Checked in both directions: an open current box must be the modal dialog, and once there is
    // none the box must have let go of that role.
    EXPECT_EQ(QuillmarchDialogBase_cl::GetModalDialog() == box, c.currentId != 0);
}

// The case names replace gtest's running numbers. They must be unique and consist of letters,
// digits and underscores, or gtest rejects them.
INSTANTIATE_TEST_SUITE_P(Cases, BoxCases, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ details

TEST_F(MessageBoxes, OpenPassesSevenArgumentsAndTheModalBoxLocksThePlayersInput) {
    // Must exist before the box opens, since the lock is set on the local player at that moment
    // and taken off again by the answer.
    qmtest::ScopedLocalPlayer player;
    // The texts not given are null and leave {1} to {3} in place, unlike the empty texts of a
    // reserved record. Message 103 is shown as box 5, and only the 5 reaches the movie.
    box->ShowMessageBox(kOther, 5, Record(), L"x");
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Invoke}),
              std::vector<std::string>{
                  "Invoke loginScene.OpenMessageBox(L\"Title\", L\"Body x {1} {2} {3}\", 5, L\"OK\", L\"Retry\", "
                  "L\"Cancel\", 5)"});
    EXPECT_EQ(box->GetLastButtonIndex(), 2);
    // Only the lowest bit is compared, so other reasons for locking the input do not disturb the
    // test.
    EXPECT_EQ(player->GetInputLock() & 0x1u, 0x1u);
    EXPECT_TRUE(AnswerBox(5, 1));
    EXPECT_EQ(player->GetInputLock() & 0x1u, 0u);
    EXPECT_EQ(answers, std::vector<int>{1});
}

TEST_F(MessageBoxes, ARefusedBoxLeavesTheCurrentBoxShownAndAnswerable) {
    box->ShowMessageBox(kTwoButtons, kTwoButtons, Record());
    // The call is still written to the journal but reports failure, so a refused box counts as an
    // OpenMessageBox below.
    UiMovie::FailInvoke("OpenMessageBox");
    box->ShowMessageBox(kOneButton, kOneButton, [this](int) { answers.push_back(99); });
    EXPECT_TRUE(uitest::LogHas("box 101 refused by the movie"));
    // The movie was asked first: the box it shows was never taken off.
    EXPECT_EQ(HostCalls(), (std::vector<std::string>{"OpenMessageBox", "OpenMessageBox"}));
    EXPECT_EQ(box->GetCurrentBoxId(), kTwoButtons);
    EXPECT_EQ(box->GetOpenBoxIds(), std::vector<int>{kTwoButtons});
    // Still 1, from the two labels of box 100. Had the refused one-button box changed it to 0,
    // Escape would pick OK in place of Cancel.
    EXPECT_EQ(box->GetLastButtonIndex(), 1);
    EXPECT_EQ(QuillmarchDialogBase_cl::GetModalDialog(), box);
    UiMovie::FailInvoke("OpenMessageBox", false);
    // The player still answers the first box, and Escape still picks its
    // last button.
    EXPECT_TRUE(box->OnEscapeEvent());
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_EQ(box->GetCurrentBoxId(), 0);
    answers.clear();

    box->ShowMessageBox(kOther, kOther, Record());
    UIManager::SetCurrentPanel(nullptr);  // no panel: no host
    // Cleared after the panel has gone, so that the check for no calls at the end covers only the
    // request without a host.
    UiMovie::ClearJournal();
    MessageBoxRequest request;
    request.m_iBoxId = -1;
    request.m_sButton[0] = L"OK";
    // Without a host the request fails before any call to the movie, and the current box, open
    // list and last button keep their values.
    EXPECT_FALSE(box->OpenMessageBox(request));
    EXPECT_TRUE(uitest::LogHas("box -1 no host"));
    EXPECT_EQ(box->GetCurrentBoxId(), kOther);
    EXPECT_EQ(box->GetLastButtonIndex(), 2);
    EXPECT_EQ(box->GetOpenBoxIds(), std::vector<int>{kOther});
    EXPECT_EQ(QuillmarchDialogBase_cl::GetModalDialog(), box);
    EXPECT_TRUE(UiMovie::JournalLines({EntryKind::Invoke}).empty());
    EXPECT_TRUE(answers.empty());
}

TEST_F(MessageBoxes, ARefusedReplacementUnderTheSameIdShowsTheCurrentBoxAgain) {
    box->ShowMessageBox(kTwoButtons, kTwoButtons, Record(), L"old");
    // The movie takes every box but the new one.
    UiMovie::SetInvokeHandler("OpenMessageBox", [](const Scaleform::GFx::Value&, const Scaleform::GFx::Value* args,
                                                   unsigned count, Scaleform::GFx::Value*) {
        // args[1] is the body, after the title. Only a body containing "new" is refused, so
        // showing the old box again succeeds; the count is tested first because args may be
        // shorter.
        return !(count > 1 && args[1].IsStringW() && args[1].GetStringW().find(L"new") != std::wstring::npos);
    });
    UiMovie::ClearJournal();
    box->ShowMessageBox(kTwoButtons, kTwoButtons, [this](int) { answers.push_back(99); }, L"new");
    UiMovie::ClearScripts();
    EXPECT_TRUE(uitest::LogHas("box 100 refused by the movie"));
    // The old box has to go before its id can be used again. When the new one is refused, the
    // service opens the old one a second time, which explains the third call.
    EXPECT_EQ(HostCalls(), (std::vector<std::string>{"RemoveMessageBox", "OpenMessageBox", "OpenMessageBox"}));
    const std::vector<std::string> lines = UiMovie::JournalLines({EntryKind::Invoke});
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Body old"), std::string::npos) << lines.back();
    EXPECT_EQ(box->GetCurrentBoxId(), kTwoButtons);
    EXPECT_EQ(box->GetOpenBoxIds(), std::vector<int>{kTwoButtons});
    EXPECT_EQ(QuillmarchDialogBase_cl::GetModalDialog(), box);
    // The answer reaches the first box's caller.
    EXPECT_TRUE(AnswerBox(kTwoButtons, 0));
    EXPECT_EQ(answers, std::vector<int>{0});
    answers.clear();
}

TEST_F(MessageBoxes, BlockingBoxesAreTheSixListedIds) {
    for (int id : {511, 21020, 3012, 3011, 2124, 60203}) {
        box->ShowMessageBox(id, id, Record());
        EXPECT_TRUE(box->IsBlockingBoxOpen()) << id;
        // Each box is removed before the next is opened, so the check that follows sees no
        // blocking box from an earlier round.
        box->RemoveIfOpen(id);
        EXPECT_FALSE(box->IsBlockingBoxOpen()) << id;
    }
    box->ShowMessageBox(kTwoButtons, kTwoButtons, Record());
    EXPECT_FALSE(box->IsBlockingBoxOpen());
    EXPECT_TRUE(box->IsMessageBoxOpen(kTwoButtons));
    box->CloseCurrentMessageBox();
    EXPECT_FALSE(box->IsMessageBoxOpen(kTwoButtons));
    // None of the removals above, nor CloseCurrentMessageBox, counts as an answer: the callbacks
    // are dropped uncalled.
    EXPECT_TRUE(answers.empty());
}

TEST_F(MessageBoxes, ResetDropsTimersReservationAndExclusivityButKeepsTheOpenList) {
    EXPECT_TRUE(box->ShowMessageBoxEx(kTimed30, Record(), nullptr, nullptr, 4, 0.0f, false));
    box->ReserveMessageBox(kTwoButtons, Record(), true, L"t", 2);
    box->ResetState();
    EXPECT_EQ(box->GetTimedEntryCount(), 0u);
    EXPECT_FALSE(box->IsReservationPending());
    EXPECT_EQ(box->GetCurrentBoxId(), 0);
    // After a reset the two views differ: there is no current box, yet box 200 is still listed as
    // open. Code that runs after ResetState must not take one for the other.
    EXPECT_EQ(box->GetOpenBoxIds(), std::vector<int>{kTimed30});
    // 60 seconds exceed the 30 of the dropped timer, which would otherwise have answered with 4.
    box->Update(60.0f);
    EXPECT_TRUE(answers.empty());
}

TEST_F(MessageBoxes, EnterAnswersTheModalBoxBeforeTheLoginPanel) {
    box->ShowMessageBox(kTwoButtons, kTwoButtons, Record());
    Enter();
    EXPECT_EQ(answers, std::vector<int>{0});
    UiMovie::ClearJournal();
    // With no modal box left the key reaches the login panel, which calls LoginClick on its movie.
    KeyUp(95);  // keypad Enter, no box: the login button
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Invoke}), std::vector<std::string>{"Invoke loginScene.LoginClick()"});
}

TEST_F(MessageBoxes, HostingPanelsAddAndEraseTheBoxNamesWithTheirOwn) {
    CallbackRegistry& names = UIManager::GetInstance().GetCallbackRegistry();
    ASSERT_NE(names.Lookup("onMessageBoxClick"), nullptr);
    EXPECT_EQ(names.Lookup("onMessageBoxClick")->owner, box);
    const unsigned boxFlags = box->GetFlags();
    uitest::ShowPanel("ServerSelectPanel_cl");  // the login panel's movie goes
    // Looked up afresh after each change of panel, since entries are erased and added with the
    // host. The box stays the owner of its own names, whichever panel hosts it.
    EXPECT_EQ(names.Lookup("onMessageBoxClick")->owner, box);
    EXPECT_EQ(names.Lookup("onClickExitBtn")->owner, UIManager::FindPanel("ServerSelectPanel_cl"));
    EXPECT_EQ(box->GetFlags(), boxFlags) << "the box's own movie state is not the host's";
    // With no host the box's names go as well as the panel's, so the movie's click has no handler
    // until a panel is shown again.
    UIManager::SetCurrentPanel(nullptr);
    EXPECT_EQ(names.Lookup("onMessageBoxClick"), nullptr);
    EXPECT_EQ(names.Lookup("onClickExitBtn"), nullptr);
}

TEST_F(MessageBoxes, ANewBoxDialogHasNoBoxAndTheMessageMovie) {
    EXPECT_STREQ(box->GetClassName(), "MessageBoxDialog_cl");
    EXPECT_EQ(box->GetAttribute(), 0u);
    EXPECT_EQ(box->GetCurrentBoxId(), 0);
    // The same value as for a box without labels; GetCurrentBoxId tells whether a box is open.
    EXPECT_EQ(box->GetLastButtonIndex(), -1);
    EXPECT_TRUE(box->GetOpenBoxIds().empty());
    EXPECT_FALSE(box->IsReservationPending());
    // The dialog names a movie of its own, although the boxes are opened through calls on the
    // hosting panel's movie.
    EXPECT_STREQ(box->GetMovieFileName(), "GUI\\message.gfx");
}

}  // namespace
