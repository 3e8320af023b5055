// The option table as one list, its parser and the help text it prints.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "OptionFamilies.h"
#include "ServerSetup.h"

namespace qmloop {

namespace {

std::vector<OptionRow> BuildTable() {
    std::vector<OptionRow> table;
    for (std::span<const OptionRow> rows :
         {options::ServerRows(), options::CombatRows(), options::PartyRows(), options::QuestRows(),
          options::MazeRows(), options::ItemRows(), options::TownRows(), options::CommunityRows(),
          options::WorldRows(), options::WindowRows()})
        table.insert(table.end(), rows.begin(), rows.end());
    return table;
}

bool IsChoice(const OptionRow& row, std::string_view value) {
    std::string_view rest = row.argument;
    while (true) {
        const std::size_t bar = rest.find('|');
        if (rest.substr(0, bar) == value) return true;
        if (bar == std::string_view::npos) return false;
        rest.remove_prefix(bar + 1);
    }
}

bool IsNumberWithin(const OptionRow& row, std::string_view value) {
    long long number = 0;
    const char* end = value.data() + value.size();
    const auto [at, error] = std::from_chars(value.data(), end, number);
    return !value.empty() && error == std::errc{} && at == end && number >= row.low && number <= row.high;
}

// "--name VALUE", as the table's left column shows it.
std::string Synopsis(const OptionRow& row) {
    std::string text = row.name;
    if (row.argument) text += std::string(" ") + row.argument;
    return text;
}

}  // namespace

std::span<const OptionRow> GetOptionTable() {
    static const std::vector<OptionRow> table = BuildTable();
    return table;
}

const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : GetOptionTable())
        if (row.help && name == row.name) return &row;
    return nullptr;
}

std::string OptionHelp() {
    constexpr std::size_t kColumn = 30;
    std::string text =
        "usage: qm_loopback_server [OPTION]...\n"
        "A game server on 127.0.0.1 for one client at a time: it prints every frame the client sends,\n"
        "answers with the answer sets of the options given, and stops by itself.\n"
        "An unknown option or a bad value prints this table and ends with exit code 2.\n\n";
    for (const OptionRow& row : GetOptionTable()) {
        if (!row.help) continue;
        std::string left = "  " + Synopsis(row);
        if (left.size() + 1 > kColumn)
            left += "\n" + std::string(kColumn, ' ');
        else
            left.resize(kColumn, ' ');
        std::string line = row.help;
        if (row.needs) line += std::string(" (needs ") + row.needs + ")";
        if (row.implies) line += std::string(" (gives ") + row.implies + " too)";
        if (row.repeatable) line += " (repeatable)";
        text += left + line + "\n";
    }
    for (const OptionRow& row : GetOptionTable())
        if (row.help && row.moreHelp) {
            text += '\n';
            text += row.moreHelp();
        }
    return text;
}

bool ServerOptions::Has(std::string_view name) const {
    return std::any_of(m_Given.begin(), m_Given.end(), [&](const auto& given) { return given.first == name; });
}

std::vector<std::string> ServerOptions::Values(std::string_view name) const {
    for (const auto& given : m_Given)
        if (given.first == name) return given.second;
    return {};
}

std::string ServerOptions::Value(std::string_view name, std::string fallback) const {
    const std::vector<std::string> values = Values(name);
    return values.empty() ? fallback : values.back();
}

int ServerOptions::Number(std::string_view name, int fallback) const {
    const std::string value = Value(name);
    int number = fallback;
    if (!value.empty()) std::from_chars(value.data(), value.data() + value.size(), number);
    return number;
}

bool ParseOptions(std::span<const std::string> args, ServerOptions& out, std::string& error) {
    ServerOptions parsed;
    const auto given = [&](const std::string& name) -> std::vector<std::string>& {
        for (auto& entry : parsed.m_Given)
            if (entry.first == name) return entry.second;
        return parsed.m_Given.emplace_back(name, std::vector<std::string>{}).second;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help") {
            out = ServerOptions{};
            out.m_bHelp = true;
            return true;
        }
        const OptionRow* row = FindOption(name);
        if (!row) {
            error = "unknown option " + name;
            return false;
        }
        std::vector<std::string>& values = given(name);
        const bool valueLeftOut =
            row->argument && row->optional && (i + 1 >= args.size() || args[i + 1].rfind('-', 0) == 0);
        if (row->argument && !valueLeftOut) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value (" + row->argument + ")";
                return false;
            }
            const std::string& value = args[++i];
            if (row->choice && !IsChoice(*row, value)) {
                error = name + ": no value '" + value + "' (" + row->argument + ")";
                return false;
            }
            if (row->number && !IsNumberWithin(*row, value)) {
                error = name + ": '" + value + "' is not a whole number from " + std::to_string(row->low) + " to " +
                        std::to_string(row->high);
                return false;
            }
            if (row->accepts && !row->accepts(value)) {
                error = std::string(row->refusal ? row->refusal : "bad value") + " " + value;
                return false;
            }
            if (!row->repeatable) values.clear();
            values.push_back(value);
        }
        if (row->implies) (void)given(row->implies);
    }
    for (const auto& [name, values] : parsed.m_Given) {
        const OptionRow* row = FindOption(name);
        if (row && row->needs && !parsed.Has(row->needs)) {
            error = name + " needs " + row->needs;
            return false;
        }
    }
    out = std::move(parsed);
    return true;
}

}  // namespace qmloop
