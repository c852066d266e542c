/*
 * Tests GetEnumIndex and GetEnumName against the library's name tables, where a name's position in
 * its table is its enumeration value. GetEnumIndex answers 0 for a name it cannot find, so an
 * unknown name reads the same as the first entry. GetEnumName answers empty text for any position
 * outside the table. A round trip over every table checks that names are non-empty and unique, and
 * the last test ties the enum types to their tables.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "jsonserializer/kit/enumtables.h"
#include "playerbase/jsonserializer/kit/enumnames.h"

namespace {

// Lookups in an empty table must still answer 0 or empty text.
const std::vector<std::string> kEmpty;

TEST(GetEnumIndex, MatchesNamesExactly) {
    struct Case {
        const std::vector<std::string>& table;
        std::string name;
        int expected;
    };
    // Matching is exact, so other case and surrounding spaces give 0. One text can sit at
    // different positions in different tables: "NORMAL" is 0 in one and 1 in another. The
    // temperature table holds "Fahrenheit", so "FAHRENHEIT" falls back to 0.
    const Case cases[] = {
        {WidgetTypeNames, "HDMI", 20},
        {WidgetTypeNames, "hdmi", 0},
        {WidgetTypeNames, "HDMI ", 0},
        {WidgetTypeNames, " HDMI", 0},
        {WidgetTypeNames, "", 0},
        {WidgetTypeNames, "VIDEO", 1},
        {TemperatureUnitNames, "CELSIUS", 0},
        {TemperatureUnitNames, "FAHRENHEIT", 0},
        {TemperatureUnitNames, "Fahrenheit", 1},
        {PackageUpdateModeNames, "UPDATE", 0},
        {PackageUpdateModeNames, "REPLACE", 1},
        {ConstraintTypeNames, "NORMAL", 0},
        {FontStyleNames, "NORMAL", 1},
        {EffectTypeNames, "MARQUEE_UP", 2},
        {ScrollEffectNames, "MARQUEE_UP", 5},
        {ContainerPickPolicyNames, "RANDOM_N", 6},
        {kEmpty, "HDMI", 0},
        {kEmpty, "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetEnumIndex(c.table, c.name), c.expected) << "\"" << c.name << "\"";
    }
}

TEST(GetEnumIndex, LastOfEqualEntriesWins) {
    const std::vector<std::string> table{"A", "B", "A", "C"};
    // "A" sits at both 0 and 2, and the later position is the answer.
    EXPECT_EQ(GetEnumIndex(table, "A"), 2);
    EXPECT_EQ(GetEnumIndex(table, "B"), 1);
}

TEST(GetEnumName, ReturnsTheEntryOrEmptyOutsideTheTable) {
    struct Case {
        const std::vector<std::string>& table;
        int value;
        std::string expected;
    };
    // Both bounds are checked, including the extremes INT_MIN and INT_MAX. The pick-policy table
    // ends at 6, the widget table at 20, and the play-rule table has at most five entries.
    const Case cases[] = {
        {ContainerPickPolicyNames, 6, "RANDOM_N"},
        {ContainerPickPolicyNames, 0, "ORDER"},
        {ContainerPickPolicyNames, 7, ""},
        {ContainerPickPolicyNames, -1, ""},
        {ContainerPickPolicyNames, INT_MIN, ""},
        {ContainerPickPolicyNames, INT_MAX, ""},
        {WidgetTypeNames, 20, "HDMI"},
        {WidgetTypeNames, 21, ""},
        {PlayRuleNames, 5, ""},
        {kEmpty, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetEnumName(c.table, c.value), c.expected) << c.value;
    }
}

// Every table names each of its values once, so a name reads back to its own position.
TEST(EnumTables, EveryNameReadsBackToItsPosition) {
    // A duplicate name would read back to the other position, and an empty table stops the test,
    // so a table edited out of step fails here.
    const std::vector<const std::vector<std::string>*> tables{
        &TopTypeNames,          &ConstraintTypeNames,      &FontStyleNames,
        &DisplayRatioNames,       &EffectTypeNames,          &PackageUpdateModeNames,
        &OrientationNames,        &HorizontalAlignmentNames, &TaskTypeNames,
        &WidgetTypeNames,         &ScrollEffectNames,        &PackageTypeNames,
        &PlayListPickPolicyNames, &SolutionPickTypeNames,    &AudioPlayPolicyNames,
        &PlayRuleNames,           &SceneTypeNames,           &GeneralMetadataTypeNames,
        &DisplayStyleTypeNames,   &TemperatureUnitNames,     &VerticalAlignmentNames,
        &ContainerPickPolicyNames};
    for (const auto* table : tables) {
        ASSERT_FALSE(table->empty());
        for (int i = 0; i < static_cast<int>(table->size()); ++i) {
            const std::string name = GetEnumName(*table, i);
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(GetEnumIndex(*table, name), i) << name;
        }
    }
}

TEST(EnumTables, EnumTypesMatchTheirTables) {
    // The enum constants must equal their names' positions, so an enum and its table must change
    // together.
    EXPECT_EQ(static_cast<int>(ScheduleConstraintTypeEnum::NORMAL),
              GetEnumIndex(ConstraintTypeNames, "NORMAL"));
    EXPECT_EQ(static_cast<int>(ScheduleConstraintTypeEnum::SPOTS),
              GetEnumIndex(ConstraintTypeNames, "SPOTS"));
    EXPECT_EQ(static_cast<int>(PickPolicyEnum::ORDER_MODE),
              GetEnumIndex(PlayListPickPolicyNames, "ORDER_MODE"));
    EXPECT_EQ(static_cast<int>(PickPolicyEnum::MIX_MODE),
              GetEnumIndex(PlayListPickPolicyNames, "MIX_MODE"));
    EXPECT_EQ(static_cast<int>(PickPolicyEnum::ORDER_BY_IDARRAY_MODE),
              GetEnumIndex(PlayListPickPolicyNames, "ORDER_BY_IDARRAY_MODE"));
}

}  // namespace
