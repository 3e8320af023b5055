#pragma once
// Texts of the text table as the windows show them.
#include <span>
#include <string>

// The text of the id; empty when the table has none.
std::wstring GetUIText(int textId);
// The text of the id with "{0}", "{1}" ... replaced by the given texts, in
// order; a null text ends the list.
void FormatUITextW(std::wstring& out, int textId, std::span<const wchar_t* const> texts);
