#pragma once

#include <cstdint>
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

// The kind of a schedule constraint; the values are the positions in ConstraintTypeNames.
enum class ScheduleConstraintTypeEnum : std::int32_t {
    NORMAL = 0,
    SPOTS = 1,
};

// How a play list picks its entries; the values are the positions in PlayListPickPolicyNames.
enum class PickPolicyEnum : std::int32_t {
    ORDER_MODE = 0,
    MIX_MODE = 1,
    ORDER_BY_IDARRAY_MODE = 2,
};
