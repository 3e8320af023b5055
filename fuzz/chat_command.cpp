// Chat command lines as typed or sent by another program: any UTF-16 text,
// split, looked up in a small command table and run without a local player
// (nothing may be sent; the tool commands that need no rights act).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "Engine/TextConvert.h"
#include "FuzzRoot.h"
#include "Manager/CChatCommandManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_CHATTINGCOMMAND.h"

namespace {

TB_CHATTINGCOMMAND Row(std::uint32_t id, std::initializer_list<const wchar_t*> words) {
    TB_CHATTINGCOMMAND row{};
    row.key = id;
    row.requiredGmLevel = 1;
    std::size_t i = 0;
    for (const wchar_t* w : words) row.commands[i++] = w;
    for (; i < 5; ++i) row.commands[i] = L"-";
    return row;
}

bool LoadCommands() {
    CTableWriter writer;
    // The tool and operator commands, and player commands that need a window
    // or the player; in key order.
    const TB_CHATTINGCOMMAND rows[] = {
        Row(1, {L"s"}),          Row(2, {L"two"}),       Row(3, {L"p"}),           Row(5, {L"w"}),
        Row(6, {L"shout"}),      Row(7, {L"gm", L"notice"}), Row(8, {L"r"}),       Row(101, {L"leave"}),
        Row(103, {L"unfriend"}), Row(106, {L"note"}),    Row(108, {L"choice"}),    Row(109, {L"guild"}),
        Row(1001, {L"dance"}),   Row(2000, {L"ui"}),     Row(2001, {L"help"}),     Row(3001, {L"smile"}),
        Row(10001, {L"move", L"Warp"}), Row(10048, {L"time"}), Row(10049, {L"cam"}), Row(10050, {L"batch"}),
        Row(11000, {L"async"})};
    for (const auto& row : rows)
        if (!writer.WriteRow(row)) return false;
    const std::string dir = qmfuzz::FuzzRoot();
    std::ofstream(dir + "/tb_ChattingCommand.res", std::ios::binary) << writer.MakeTableFile();
    return g_TableManager.LoadTable(dir.c_str(), "tb_ChattingCommand", 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool loaded = LoadCommands();
    if (!loaded) __builtin_trap();
    const std::wstring text = TextConvert::Utf16LeToWide(data, size / 2);

    for (const std::wstring& token : CChatCommandManager::Tokenize(text))
        if (token.empty() || token.find_first_of(L" \r\n") != std::wstring::npos) __builtin_trap();
    int index = -1;
    const std::wstring first = text.substr(0, text.find(L' '));
    const int id = CChatCommandManager::FindCommand(first, index);
    if (id != 0 && id != 1999 && (index < 0 || index > 4)) __builtin_trap();

    auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
    sent.clear();
    CChatCommandManager::GetInstance().ExecuteCommand(text, 0, nullptr);
    if (!sent.empty()) __builtin_trap();  // no player: nothing goes to the server
    return 0;
}
