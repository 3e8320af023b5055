// The mail records' display texts: a system mail's texts built from its
// tb_SystemMail row by the row's kind and sub-kind, the server's texts
// serving as the body's values; the sent-back prefix, also on the sent copy
// of a mail that came back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/TableRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_SYSTEMMAIL.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/MailInfo.h"
#include "UI/Dialog/Community/MailMainDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"

namespace mail_records_test {

namespace {

// The kind 2 cases spell this key as the title text 3100, and the kind 3/3 case passes it as the
// parameter. A new value here needs the same change in those title strings, or the item's name is
// no longer found.
constexpr std::uint32_t kBlade = 3100;

// Sender and title texts are the same for every row, so a result of Row sender and Row title tells
// that the row was applied, while srv and t tell that the server's texts stayed.
TB_SYSTEMMAIL Row(std::uint8_t key, std::uint16_t kind, std::uint16_t sub, const wchar_t* body) {
    TB_SYSTEMMAIL row{};
    row.key = key;
    row.kind = kind;
    row.subKind = sub;
    row.senderText = L"Row sender";
    row.titleText = L"Row title";
    row.bodyText = body;
    return row;
}

// Fills the four tables that the display texts are built from before each test and empties them
// after it, so each test starts from the same rows.
class MailRecords : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // Both prefixes end in a space that the expected values repeat, because the prefix is held
        // apart from the title and compared as it stands.
        qmtest::LoadTableRows<TB_UI_STRING>(
            {uitest::TextRow(35005, L"[System] "), uitest::TextRow(2249, L"[Returned] ")});
        // An item's name takes two rows: the item row leads through scriptId 93100 to the script
        // row, and that row's markedText is the Blade the cases expect.
        TB_ITEM blade{};
        blade.key = kBlade;
        blade.scriptId = 93100;
        qmtest::LoadTableRows<TB_ITEM>({blade});
        TB_ITEM_SCRIPT script{};
        script.key = 93100;
        script.markedText = L"Blade";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        // A body of Never marks a row whose body must not show. For 3/5, 4/0 and 12/3 all of the
        // server's texts stay; for 14/3 sender and title come from the row but the body stays the
        // server's. Key 99 has to stay free for the case without a row.
        qmtest::LoadTableRows<TB_SYSTEMMAIL>({
            Row(1, 1, 0, L"Hello"),
            Row(2, 2, 1, L"You got {0}."),
            Row(3, 2, 2, L"{0} sold to {1} for {2}."),
            Row(4, 2, 5, L"{0} back from {1}, {2}."),
            Row(5, 2, 9, L"Plain"),
            Row(6, 3, 1, L"Plain"),
            Row(7, 3, 2, L"{0} joined."),
            Row(8, 3, 3, L"Made {0}."),
            Row(9, 3, 5, L"Never"),
            Row(10, 4, 0, L"Never"),
            Row(11, 7, 0, L"Plain"),
            Row(12, 11, 0, L"Rank {0}."),
            Row(13, 12, 0, L"Points {0}."),
            Row(14, 12, 10, L"Won {0}."),
            Row(15, 12, 3, L"Never"),
            Row(16, 14, 1, L"{0} and {1}."),
            Row(17, 14, 3, L"Never"),
            Row(18, 20, 0, L"Plain"),
        });
    }
    void TearDown() override {
        // An empty list leaves a table without rows. This happens before the base class goes down,
        // so later tests do not find rows they never loaded.
        qmtest::LoadTableRows<TB_SYSTEMMAIL>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        UIManagerTest::TearDown();
    }
};

// Each case turns one received mail into a record with MailInfo::From and compares four of its
// texts. Types 1 and 4 are looked up in the table; types 0 and 2 keep the server's texts although
// row 1 exists, and type 2 gets its prefix without any row.
TEST_F(MailRecords, SystemMailTextsFollowTheRowsKindAndSubKind) {
    struct Case {
        const char* what;
        std::uint8_t type;
        // Goes into the mail's iconId, which for a system mail is the key of its tb_SystemMail
        // row.
        std::uint8_t row;
        const wchar_t* serverName;
        const wchar_t* serverTitle;
        const wchar_t* serverBody;
        std::int64_t param;
        // What the record shows.
        const wchar_t* name;
        const wchar_t* title;
        const wchar_t* body;
        const wchar_t* prefix;
    };
    // In kind 2/1 the title 3100 is read as an item key and gives Blade, while title 0 finds no
    // item and {0} becomes empty. Kind 11 keeps the low 32 bits of the parameter, so 0x100000007
    // gives 7. Kind 14/1 puts the body before the title: body 4 and title 9 give 4 and 9.
    const Case cases[] = {
        {"kind 1", 1, 1, L"srv", L"t", L"b", 0, L"Row sender", L"Row title", L"Hello", L"[System] "},
        {"kind 2/1: the item the title names", 4, 2, L"srv", L"3100", L"b", 0, L"Row sender", L"Row title",
         L"You got Blade.", L"[System] "},
        {"kind 2/1: title 0 and no title value", 1, 2, L"srv", L"0", L"b", 0, L"Row sender", L"Row title",
         L"You got .", L"[System] "},
        {"kind 2/2: name, body and money", 1, 3, L"srv", L"3100", L"bob", 0, L"Row sender", L"Row title",
         L"Blade sold to bob for 5000.", L"[System] "},
        {"kind 2/5: a long body goes whole", 1, 4, L"srv", L"3100", L"a-body-longer-than-thirty-two-characters", 0,
         L"Row sender", L"Row title", L"Blade back from a-body-longer-than-thirty-two-characters, 5000.",
         L"[System] "},
        {"kind 2, another sub-kind", 1, 5, L"srv", L"t", L"b", 0, L"Row sender", L"Row title", L"Plain",
         L"[System] "},
        {"kind 3/1", 1, 6, L"srv", L"t", L"b", 0, L"Row sender", L"Row title", L"Plain", L"[System] "},
        {"kind 3/2: the server's name", 1, 7, L"carl", L"t", L"b", 0, L"Row sender", L"Row title", L"carl joined.",
         L"[System] "},
        {"kind 3/3: the parameter's item", 1, 8, L"srv", L"t", L"b", kBlade, L"Row sender", L"Row title",
         L"Made Blade.", L"[System] "},
        {"kind 3/3 without the item: the body stays", 1, 8, L"srv", L"t", L"b", 77, L"Row sender", L"Row title", L"b",
         L"[System] "},
        {"kind 3/5: nothing", 1, 9, L"srv", L"t", L"b", 0, L"srv", L"t", L"b", L""},
        {"kind 4: nothing", 1, 10, L"srv", L"t", L"b", 0, L"srv", L"t", L"b", L""},
        {"kind 7", 1, 11, L"srv", L"t", L"b", 0, L"Row sender", L"Row title", L"Plain", L"[System] "},
        {"kind 11: the parameter's low half", 1, 12, L"srv", L"t", L"b", 0x100000007LL, L"Row sender", L"Row title",
         L"Rank 7.", L"[System] "},
        {"kind 12/0: the whole parameter", 1, 13, L"srv", L"t", L"b", -5, L"Row sender", L"Row title", L"Points -5.",
         L"[System] "},
        {"kind 12/10: the server's title", 1, 14, L"srv", L"Gold", L"b", 0, L"Row sender", L"Row title", L"Won Gold.",
         L"[System] "},
        {"kind 12/3: nothing", 1, 15, L"srv", L"t", L"b", 0, L"srv", L"t", L"b", L""},
        {"kind 14/1: body and title as numbers", 1, 16, L"srv", L"9", L"4", 0, L"Row sender", L"Row title",
         L"4 and 9.", L"[System] "},
        {"kind 14/1: empty texts are 0", 1, 16, L"srv", L"", L"", 0, L"Row sender", L"Row title", L"0 and 0.",
         L"[System] "},
        {"kind 14/3: the body stays", 1, 17, L"srv", L"t", L"b", 0, L"Row sender", L"Row title", L"b", L"[System] "},
        {"a kind past 14", 1, 18, L"srv", L"t", L"b", 0, L"Row sender", L"Row title", L"Plain", L"[System] "},
        {"no row", 1, 99, L"srv", L"t", L"b", 0, L"srv", L"t", L"b", L""},
        {"sent back", 2, 1, L"srv", L"t", L"b", 0, L"srv", L"t", L"b", L"[Returned] "},
        {"normal", 0, 1, L"srv", L"t", L"b", 0, L"srv", L"t", L"b", L""},
    };
    for (const Case& c : cases) {
        STMailInfo mail;
        mail.mailId = 5;
        mail.mailKind = c.type;
        mail.iconId = c.row;
        mail.peer.name = c.serverName;
        mail.title = c.serverTitle;
        mail.text = c.serverBody;
        // The same in all cases; it is the 5000 that the texts of kinds 2/2 and 2/5 show as their
        // last value.
        mail.money = 5000;
        // The record field is unsigned, so -5 travels as its 64-bit pattern and has to come out as
        // -5 again in the kind 12/0 text.
        mail.templateValue = static_cast<std::uint64_t>(c.param);
        const MailInfo info = MailInfo::From(mail, MailMainDialog_cl::kReceived);
        // These checks do not stop the loop, so one wrong case does not hide the ones after it;
        // c.what names the case in the message.
        EXPECT_EQ(info.wstrName, c.name) << c.what;
        EXPECT_EQ(info.wstrTitle, c.title) << c.what;
        EXPECT_EQ(info.wstrContent, c.body) << c.what;
        EXPECT_EQ(info.wstrTitlePrefix, c.prefix) << c.what;
    }
}

// A returned mail arrives under the id it was sent with, and that id leads to the copy in the sent
// box.
TEST_F(MailRecords, ASentBackNoticeMarksTheSentCopy) {
    MailMainDialog_cl* mailbox = GetInGamePanel()->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
    ASSERT_NE(mailbox, nullptr);
    mailbox->ResetMailLists();
    STMailInfo sent;
    sent.mailId = 77;
    sent.title = L"For you";
    // Differs from the first mail by its id alone, so the unmarked copy of 78 shows that the mark
    // goes by the id.
    STMailInfo other = sent;
    other.mailId = 78;
    mailbox->AddSentMails({sent, other}, 1);
    STMailInfo back = sent;
    back.mailKind = MailInfo::kSentBack;
    mailbox->AddReceivedMail(back);
    const MailInfo* copy = mailbox->FindMail(77, MailMainDialog_cl::kSent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->wstrTitlePrefix, L"[Returned] ");
    EXPECT_EQ(mailbox->FindMail(78, MailMainDialog_cl::kSent)->wstrTitlePrefix, L"");
    // A notice of another kind leaves the sent copy alone.
    STMailInfo plain = other;
    plain.mailKind = MailInfo::kNormal;
    mailbox->AddReceivedMail(plain);
    EXPECT_EQ(mailbox->FindMail(78, MailMainDialog_cl::kSent)->byMailType, MailInfo::kNormal);
    mailbox->ResetMailLists();
}

// One mailbox is taken through arrival, list answer, receipt, sent box, saved box and reset. The
// steps build on each other's state, so their order matters.
TEST_F(MailRecords, AListKeepsOneRecordPerIdAndTakenAttachmentsKeepTheMoneyAsSent) {
    MailMainDialog_cl* mailbox = GetInGamePanel()->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
    ASSERT_NE(mailbox, nullptr);
    mailbox->ResetMailLists();
    STMailInfo first;
    first.mailId = 91;
    first.title = L"First";
    first.money = 700;
    first.items[0].itemId = static_cast<std::int32_t>(kBlade);
    mailbox->AddReceivedMail(first);
    // The list answer after the arrival notice: one record, the later data,
    // whose attachments were taken meanwhile.
    STMailInfo later = first;
    later.title = L"Later";
    // The later data still holds 700 and the item. The flag alone has to make the received record
    // show no money and no item, while nSentMoney keeps the 700.
    later.stateFlags = MailInfo::kTaken;
    mailbox->AddReceivedMails({later}, 1);
    // Has to stop the test on a wrong size, since the next line takes the first element.
    ASSERT_EQ(mailbox->GetMails(MailMainDialog_cl::kReceived).size(), 1u);
    const MailInfo& info = mailbox->GetMails(MailMainDialog_cl::kReceived)[0];
    EXPECT_EQ(info.wstrTitle, L"Later");
    EXPECT_EQ(info.nMoney, 0);
    // An item id of 0 or below counts as an empty attachment place.
    EXPECT_LE(info.arrItems[0].itemId, 0);
    EXPECT_EQ(info.nSentMoney, 700);
    // A receipt keeps the money as sent too; the sent box keeps what was sent.
    mailbox->AddReceivedMail(first);
    // The untaken mail was put back just before, so the money that is 0 afterwards went through
    // this receipt and not through the flag in the earlier record.
    mailbox->UpdateMailReceipt(91, MailInfo::kTaken, 0);
    EXPECT_EQ(mailbox->FindMail(91, MailMainDialog_cl::kReceived)->nMoney, 0);
    EXPECT_EQ(mailbox->FindMail(91, MailMainDialog_cl::kReceived)->nSentMoney, 700);
    // This record has the taken flag as well, yet in the sent box its money and item stay.
    mailbox->AddSentMail(later);
    EXPECT_EQ(mailbox->FindMail(91, MailMainDialog_cl::kSent)->nMoney, 700);
    EXPECT_EQ(mailbox->FindMail(91, MailMainDialog_cl::kSent)->arrItems[0].itemId, static_cast<std::int32_t>(kBlade));
    // A read answer for an id in neither box changes no count.
    mailbox->SetUnreadCounts(3, 2);
    // The 9 must reach neither count: they stay at the 3 and 2 set before.
    mailbox->UpdateMailState(5555, MailInfo::kRead, 0, 9);
    EXPECT_EQ(mailbox->GetCharacterMailCount(), 3);
    EXPECT_EQ(mailbox->GetAccountMailCount(), 2u);
    // A sent-back mail moved to the saved box: no prefix, no expiry.
    STMailInfo back = first;
    back.mailId = 92;
    back.mailKind = MailInfo::kSentBack;
    back.storageEndTime = 5000;
    mailbox->AddReceivedMail(back);
    // Checked before the move, so that the empty prefix afterwards is known to come from the move.
    ASSERT_EQ(mailbox->FindMail(92, MailMainDialog_cl::kReceived)->wstrTitlePrefix, L"[Returned] ");
    ASSERT_TRUE(mailbox->MoveMailToSaveBox(92));
    const MailInfo* saved = mailbox->FindMail(92, MailMainDialog_cl::kStored);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->wstrTitlePrefix, L"");
    EXPECT_EQ(saved->nExpireTime, 0);
    // The kind outlives the move although the prefix does not, so an empty prefix on a saved mail
    // does not mean that it never came back.
    EXPECT_EQ(saved->byMailType, MailInfo::kSentBack);
    // Forgetting the lists keeps the account count.
    mailbox->ResetMailLists();
    EXPECT_TRUE(mailbox->GetMails(MailMainDialog_cl::kReceived).empty());
    EXPECT_FALSE(mailbox->IsListLoaded(MailMainDialog_cl::kReceived));
    EXPECT_EQ(mailbox->GetCharacterMailCount(), 0);
    EXPECT_EQ(mailbox->GetAccountMailCount(), 2u);
    // The reset leaves the account count at 2, so both counts are set back by hand.
    mailbox->SetUnreadCounts(0, 0);
}

}  // namespace

}  // namespace mail_records_test
