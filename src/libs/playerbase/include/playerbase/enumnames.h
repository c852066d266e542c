#pragma once

#include <string>
#include <vector>

#include "playerbase/playerbase_global.h"

// Enumerated members of the data model are 32-bit integers: the position of their name in a
// constant table of names. These two functions convert between the forms.

// Position of the last entry equal to `name` (exact, case-sensitive); 0 when nothing matches
// or the table is empty.
PLAYERBASE_EXPORT int GetEnumIndex(const std::vector<std::string>& names, const std::string& name);

// The entry at `value`, or an empty text when `value` is negative or past the end.
PLAYERBASE_EXPORT std::string GetEnumName(const std::vector<std::string>& names, int value);
