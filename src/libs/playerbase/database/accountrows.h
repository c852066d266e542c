#pragma once

#include <QString>

#include "playerbase/database/configtables.h"

// Writes into one account row of account_info. ConfigDataCommon's column writer writes a column
// of every row; the settings facade changes the administrator's row only.
namespace accountrows {

// Writes `value` into the user-name (FIELD_ACCOUNT_USERNAME) or password
// (FIELD_ACCOUNT_PASSWORD) column of the account row `rowId`; with `rowId` 0 (no row known)
// into the first row of the user "admin". Any other column writes nothing.
void writeColumn(int rowId, TableField column, const QString& value);

}  // namespace accountrows
