// The standard type list read with the user type file's own rules, and its merge
// below the user's rows.
#include "app/core/StandardTypes.h"

#include <set>
#include <string>

#include "usertypes/UserTypeFile.h"

namespace morvane {

UserTypeRows standardTypeRows() {
  UserTypeGrid grid;
  grid.loadFileText(standardTypesFileText());
  UserTypeRows rows;
  for (const UserTypeRow& row : grid.rows())
    if (!trimUserTypeCell(row.cName).empty()) rows.push_back(row);
  return rows;
}

UserTypeRows withStandardTypes(const UserTypeRows& userRows) {
  UserTypeRows rows = userRows;
  std::set<std::string> taken;
  for (const UserTypeRow& row : userRows) taken.insert(trimUserTypeCell(row.cName));
  for (UserTypeRow& row : standardTypeRows())
    if (!taken.count(trimUserTypeCell(row.cName))) rows.push_back(std::move(row));
  return rows;
}

}  // namespace morvane
