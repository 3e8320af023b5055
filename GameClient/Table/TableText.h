#pragma once
// The readable text form of table rows, from which the table writer makes
// ".res" files. One row per line (a line ending in "\" goes on), fields as
// name=value pairs in any order, by member name (an array element as
// name[i]); fields left out are 0 or empty; "#" starts a comment line.
//   key=1000 classNameTextId=1001 classOpen=1 f4="Warrior"
// Numbers are decimal or 0x hex; strings are UTF-8 in double quotes with the
// escapes \" \\ \n \r \t \uXXXX. The header file "Data_c" is the one line
//   version=<a>.<b>.<c>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Table/TableRow.h"

// Parses the rows of one table; `table` makes the rows. On an error returns
// false with "line N: what" in error.
[[nodiscard]] bool QmParseTableText(std::string_view text, const CTableBase& table, std::vector<QmRowPtr>& rows,
                                    std::string& error);
// One row as a line of text (without the line end): its key and every field
// that is not 0 or empty.
std::string QmFormatRowText(const void* row, const QmRowSchema& schema);
// The header text's three version words.
[[nodiscard]] bool QmParseHeaderText(std::string_view text, std::uint32_t version[3], std::string& error);
