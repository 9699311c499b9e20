// The standard type list (--std-types): the common typedef names of the C library
// with the Pascal types a Free Pascal or Delphi user would write for them, as a user
// type file built into the program (data/std-types.txt in the source tree).
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "usertypes/UserTypes.h"

namespace morvane {

// The list as a user type file: two lines per type, the C name, then the Pascal name.
std::string_view standardTypesFileText();

// The list's rows.
UserTypeRows standardTypeRows();

// The names that the typedef declarations of a C text declare: in each, from the word
// typedef to its semicolon, the identifiers outside struct and union bodies (the type
// words too: only names of the standard list are looked up in it).
std::set<std::string> typedefDeclaredNames(std::string_view cText);

// The user's rows, then the standard rows whose C name none of them has (names
// compared as the user type table trims them) and no typedef of the C text declares
// (the text's own declaration is kept: a name replaced there could not be declared).
// The user type limit applies to the result as to any rows.
UserTypeRows withStandardTypes(const UserTypeRows& userRows, std::string_view cText = {});

}  // namespace morvane
