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

// The names that the typedef declarations of a C text declare: in each declarator
// of each, from the word typedef to its semicolon, the first identifier outside
// struct and union bodies that a ';', ',', '[' or ')' follows (pair_t in "pair_t,",
// handler in "(*handler)(FILE *f)"). The type it names (typedef uint32_t u32) and
// the parameters are uses, not declarations: they keep their standard rows.
std::set<std::string> typedefDeclaredNames(std::string_view cText);

// The user's rows, then the standard rows whose C name none of them has (names
// compared as the user type table trims them) and no typedef of the C text declares
// (the text's own declaration is kept: a name replaced there could not be declared).
// The user type limit applies to the result as to any rows.
UserTypeRows withStandardTypes(const UserTypeRows& userRows, std::string_view cText = {});

}  // namespace morvane
