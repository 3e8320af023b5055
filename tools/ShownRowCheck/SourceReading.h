#pragma once
// The small readings of tokens the source index builds on (SourceLexer.cpp).
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SourceIndex.h"

namespace shownrows::reading {

// Words that are never a declared name, a called function or a parameter's name.
bool IsKeyword(const std::string& word);
// Words between a parameter list's ')' and a body's '{'.
bool IsSpecifier(const std::string& word);
// Words before a declared type that say nothing of its name.
bool IsQualifierWord(const std::string& word);
// An all-capitals word: a macro's name.
bool IsMacroName(const std::string& word);
bool IsIdentStart(char c);
// Cuts the text into tokens (comments dropped, includes kept).
void Lex(std::string_view text, SourceFile& file);
// Pairs every bracket with its partner.
void MatchBrackets(SourceFile& file);
bool Is(const SourceFile& file, int i, std::string_view text);
bool IsIdent(const SourceFile& file, int i);
// The '<' matching a '>' at i, looking back (-1 when none).
int OpenAngle(const SourceFile& file, int i);
// The type word of a declared name (see SourceLexer.cpp).
std::string TypeBefore(const SourceFile& file, int name, int start, bool* array, bool* map = nullptr);
// The pieces of a declaration at its top-level commas.
std::vector<std::pair<int, int>> SplitDeclarators(const SourceFile& file, int begin, int end);

}  // namespace shownrows::reading
