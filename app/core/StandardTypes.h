// The standard type list (--std-types): the common typedef names of the C library
// with the Pascal types a Free Pascal or Delphi user would write for them, as a user
// type file built into the program (data/std-types.txt in the source tree).
#pragma once

#include <string_view>

#include "usertypes/UserTypes.h"

namespace morvane {

// The list as a user type file: two lines per type, the C name, then the Pascal name.
std::string_view standardTypesFileText();

// The list's rows.
UserTypeRows standardTypeRows();

// The user's rows, then the standard rows whose C name none of them has (names
// compared as the user type table trims them). The user type limit applies to the
// result as to any rows.
UserTypeRows withStandardTypes(const UserTypeRows& userRows);

}  // namespace morvane
