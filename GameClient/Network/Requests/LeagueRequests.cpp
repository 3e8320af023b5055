// Requests of the league group (main 34).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"

#include "Network/Requests/LeagueRequests.inc"

// Turns league actions into records and hands them to SendRecord, whose result is returned to the
// caller. A null text or array is refused with false before any record is built, and that refusal
// is not logged. The methods keep no state of their own between calls. Several records order their
// fields differently from the arguments, so the brace lists must be read against the record
// layout, not the parameter list.
bool CQMSocket::send_eSUB_CMD_LEAGUE_CREATE(std::uint32_t npcId, const wchar_t* name, const wchar_t* further) {
    if (!name || !further) return false;
    return SendRecord(eSUB_CMD_LEAGUE_CREATE, STLeagueCreateRequest{name, npcId, {}},
                      MakeRequestLog(2, "send_eSUB_CMD_LEAGUE_CREATE"));
}

// The record holds the second name, the third, then the first.
bool CQMSocket::send_eSUB_CMD_LEAGUE_INVITE(const wchar_t* first, const wchar_t* second, const wchar_t* third,
                                            std::uint32_t a, std::uint32_t b) {
    if (!first || !second || !third) return false;
    // All three names have the same type, so a swapped pair would still compile and only show up
    // as names in the wrong fields. The two numbers fill the first half of the closing group of
    // four; the rest is zero.
    return SendRecord(eSUB_CMD_LEAGUE_INVITE, STLeagueInvite{second, third, first, {a, b, 0, 0}},
                      MakeRequestLog(2, "send_eSUB_CMD_LEAGUE_INVITE"));
}

bool CQMSocket::send_eSUB_CMD_LEAGUE_INVITE_ACCEPT(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                                   const wchar_t* name) {
    if (!name) return false;
    // The numbers are regrouped around the name: with a=1, b=2, c=3 the record holds 2, 3, the
    // name, then 1, 0.
    return SendRecord(eSUB_CMD_LEAGUE_INVITE_ACCEPT, STLeagueInviteAccept{{b, c}, name, {a, 0}},
                      MakeRequestLog(2, "send_eSUB_CMD_LEAGUE_INVITE_ACCEPT"));
}

bool CQMSocket::send_eSUB_CMD_LEAGUE_APPLICANT(std::uint32_t leagueId, std::uint32_t objectId, const wchar_t* name,
                                               std::uint16_t level) {
    if (!name) return false;
    STLeagueApplicant applicant;
    applicant.leagueId = leagueId;
    // The caller's object id travels in the record's character id field.
    applicant.characterId = objectId;
    applicant.name = name;
    applicant.level = level;
    return SendRecord(eSUB_CMD_LEAGUE_APPLICANT, applicant, MakeRequestLog(2, "send_eSUB_CMD_LEAGUE_APPLICANT"));
}

bool CQMSocket::send_eSUB_CMD_LEAGUE_APPLICANT_ACCEPT(std::uint32_t a, std::uint32_t b, const wchar_t* name) {
    if (!name) return false;
    // The second number leads: a=1, b=2 gives 2, the name, 1 and two zeros.
    return SendRecord(eSUB_CMD_LEAGUE_APPLICANT_ACCEPT, STLeagueApplicantAccept{b, name, a, 0, 0},
                      MakeRequestLog(2, "send_eSUB_CMD_LEAGUE_APPLICANT_ACCEPT"));
}

bool CQMSocket::send_eSUB_CMD_LEAGUE_BOARD(std::uint32_t value, const wchar_t* writer, const wchar_t* text) {
    if (!writer || !text) return false;
    // The leading field and the two trailing ones are always zero here; the caller's value comes
    // second, directly before the writer.
    return SendRecord(eSUB_CMD_LEAGUE_BOARD, STLeagueBoardRequest{0, value, writer, text, 0, 0},
                      MakeRequestLog(2, "send_eSUB_CMD_LEAGUE_BOARD"));
}

// Kind 0 searches by league name (the first text field), any other kind by
// character name (the second).
bool CQMSocket::send_eSUB_CMD_LEAGUE_SEARCH(std::uint8_t kind, const wchar_t* text) {
    if (!text) return false;
    STLeagueSearchRequest search;
    // The kind is sent unchanged as well as choosing the field. Kind 1 and kind 2 both fill the
    // character name, and the field not chosen stays as the record was constructed.
    search.searchKind = kind;
    (kind == 0 ? search.leagueName : search.characterName) = text;
    return SendRecord(eSUB_CMD_LEAGUE_SEARCH, search, MakeRequestLog(2, "send_eSUB_CMD_LEAGUE_SEARCH"));
}

bool CQMSocket::send_eSUB_CMD_LEAGUE_OVERLAP_NAME(const wchar_t* name) {
    // The body's text is a std::wstring, which must not be constructed from a null pointer, so
    // this check has to come first.
    if (!name) return false;
    return SendRecord(eSUB_CMD_LEAGUE_OVERLAP_NAME, STWideText<9>{name},
                      MakeRequestLog(2, "send_eSUB_CMD_LEAGUE_OVERLAP_NAME"));
}

// The first array fills the table's first column, the second its second.
bool CQMSocket::send_eSUB_CMD_LEAGUE_AUTH_CHANGE(const std::uint32_t* first, const std::uint32_t* second) {
    // Both arrays must hold at least kLeagueGrades entries: the loop reads that many from each,
    // and the pointers carry no length. Only null is checked.
    if (!first || !second) return false;
    STLeagueAuthTable table;
    for (int i = 0; i < kLeagueGrades; ++i) {
        table.authorityBits[i] = first[i];
        table.authorityValues[i] = second[i];
    }
    // The whole table is sent each time, so a caller changing one grade must also supply the
    // values of all the others.
    return SendRecord(eSUB_CMD_LEAGUE_AUTH_CHANGE, table, MakeRequestLog(2, "send_eSUB_CMD_LEAGUE_AUTH_CHANGE"));
}

bool CQMSocket::send_eSUB_CMD_LEAGUE_NOTICE_CHANGE(std::uint32_t value, const wchar_t* text) {
    if (!text) return false;
    // The two fields after the text are not open to the caller and go out as zero.
    return SendRecord(eSUB_CMD_LEAGUE_NOTICE_CHANGE, STLeagueNoticeRequest{value, text, 0, 0},
                      MakeRequestLog(2, "send_eSUB_CMD_LEAGUE_NOTICE_CHANGE"));
}

// An empty name is sent; only a null one is not.
bool CQMSocket::send_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE(std::uint32_t rank, const wchar_t* name) {
    if (!name) return false;
    return SendRecord(eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE, STLeaguePositionNameRequest{rank, name, 0, {}},
                      MakeRequestLog(2, "send_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE"));
}

bool CQMSocket::send_eSUB_CMD_LEAGUE_NAME_CHANGE(std::uint32_t value, std::uint8_t byte, std::uint16_t value16,
                                                 const wchar_t* name) {
    if (!name) return false;
    // Here the arguments already stand in record order: the 32-bit value, the byte, the 16-bit
    // value, then the name.
    return SendRecord(eSUB_CMD_LEAGUE_NAME_CHANGE, STLeagueNameChange{value, byte, value16, name},
                      MakeRequestLog(2, "send_eSUB_CMD_LEAGUE_NAME_CHANGE"));
}

bool CQMSocket::send_eSUB_CMD_LEAGUE_RECRUIT_NOTICE(std::uint32_t value, const wchar_t* text) {
    if (!text) return false;
    // Shaped like the notice request, but with its own record type and command.
    return SendRecord(eSUB_CMD_LEAGUE_RECRUIT_NOTICE, STLeagueRecruitRequest{value, text, 0, 0},
                      MakeRequestLog(2, "send_eSUB_CMD_LEAGUE_RECRUIT_NOTICE"));
}
