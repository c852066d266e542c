#pragma once

// The enum-name tables of the data model. An enumerated member is a 32-bit integer holding the
// position of its name in one of these tables; GetEnumIndex and GetEnumName (enumnames.h)
// convert between the forms. The tables are built at load and never change. No table holds a
// name twice, but a name may stand in several tables at different positions ("NORMAL"). Below
// the top-most modes stand the library's other shared named texts.

#include <cstdint>
#include <string>
#include <vector>

#include "playerbase/jsonserializer/kit/enumnames.h"

// Window top-most mode ("topType" is kept as text by the records).
extern const std::vector<std::string> TopTypeNames;

// Named texts shared by the library's units beside the top-most modes. Each unit that includes
// this header holds its own copy (a namespace-scope const has internal linkage); nothing in the
// library reads them, and the playback library keeps the same names and values in its own
// shared definitions.
// Opaque greys, as "#AARRGGBB" colour texts.
const std::string g_colorDarkGray = "#FF383838";
const std::string g_colorGray = "#FF454545";
// Spot types of the player configuration.
const std::string g_spotTypeNormal = "NORMAL";
const std::string g_spotTypePause = "PAUSE";
const std::string g_spotTypeStop = "STOP";
// Switch modes.
const std::string g_modeDelayed = "DELAYED";
const std::string g_modeImmediately = "IMMEDIATELY";
const std::string g_modeTiming = "TIMING";
// lw::ScheduleConstraint "type"; the values of ScheduleConstraintTypeEnum.
extern const std::vector<std::string> ConstraintTypeNames;
// lw::CustomFont "style".
extern const std::vector<std::string> FontStyleNames;
// Display ratios of a widget ("displayRatio" is kept as text by the records).
extern const std::vector<std::string> DisplayRatioNames;
// lw::Effects "animation".
extern const std::vector<std::string> EffectTypeNames;
// lw::PackageDescription "excutionType".
extern const std::vector<std::string> PackageUpdateModeNames;
// lw::Fold "orientation".
extern const std::vector<std::string> OrientationNames;
// "horizontalAlignment" of lw::LayoutStyles, lw::Paragraph and lw::ParagraphAttributes.
extern const std::vector<std::string> HorizontalAlignmentNames;
// Kinds of device task.
extern const std::vector<std::string> TaskTypeNames;
// lw::Widget "type" and lw::ResourceFileInfo "type".
extern const std::vector<std::string> WidgetTypeNames;
// lw::ScrollEffect "animation".
extern const std::vector<std::string> ScrollEffectNames;
// lw::PackageDescription "packetType".
extern const std::vector<std::string> PackageTypeNames;
// lw::PlayListFileInfo "pickPolicy"; the values of PickPolicyEnum.
extern const std::vector<std::string> PlayListPickPolicyNames;
// lw::PlaySolutionFileInfo "pickType".
extern const std::vector<std::string> SolutionPickTypeNames;
// lw::Audio "playPolicy".
extern const std::vector<std::string> AudioPlayPolicyNames;
// "rules" of lw::Scene and lw::ScheduleConstraint.
extern const std::vector<std::string> PlayRuleNames;
// lw::Scene "type".
extern const std::vector<std::string> SceneTypeNames;
// lw::GeneralMetadata "subType".
extern const std::vector<std::string> GeneralMetadataTypeNames;
// "type" of lw::ColorfulText, lw::DisplayStyle and lw::PictureGroupMediaData.
extern const std::vector<std::string> DisplayStyleTypeNames;
// "temperatureUnit" of lw::RtMedia and lw::SimpleWeather.
extern const std::vector<std::string> TemperatureUnitNames;
// "verticalAlignment" of lw::LayoutStyles, lw::Paragraph and lw::ParagraphAttributes.
extern const std::vector<std::string> VerticalAlignmentNames;
// lw::ScheduleWidgetContainer "pickPolicy".
extern const std::vector<std::string> ContainerPickPolicyNames;
