#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>

#include "playerbase/jsonserializer/model/constraints.h"
#include "playerbase/jsonserializer/model/scenetree.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// A region as the page-info checks see it: only its media items are read.
struct WidgetContainerInfo {
    Contents contents;
};

// A page as the page-info checks see it: its own validity windows and its regions.
struct PageInfo {
    std::vector<Constraint> constraints;
    std::vector<WidgetContainerInfo> widgetContainers;
};

}  // namespace lw

// Decides whether a time window of the schedule model is open at a moment, and whether a play
// list, scene, page or widget has anything to play.
//
// A window is a start text, an end text (DateHelper's forms) and a list of cron texts
// (CronHelper's). It is a range of calendar days with one range of times of day on each, both
// ends inclusive to the second, on the days the cron list lets pass: 08:00 to 18:00 from
// 1 January to 31 January is closed on 15 January at 19:00, and a window whose end time of
// day lies before its start time of day (22:00 to 06:00) never opens. A date or time that does
// not exist (31 February) does not restrict; a text that does not parse closes the window.
//
// Checks without a moment read the common clock once per call (checkScheduleOverTime once per
// entry); the others are given the moment, as seconds since the epoch or as a date-time. A
// time-of-day text always falls on the clock's day, also when a moment is given. Any thread.
// The schedule runs these checks on every tick, so they read the texts in place and copy
// nothing; the play-list check, the one that meets the most windows, keeps a table of the
// list's distinct windows with the list (lw::PlayList::windowsChanged) and judges each of them
// at most once per check.
class PLAYERBASE_EXPORT AvalidHelper {
public:
    static AvalidHelper& getInstance();

    // Windows and constraints.

    // The window of one constraint at `seconds`.
    bool isAvalid(const lw::Constraint& constraint, std::int64_t seconds);
    // The window now.
    bool isAvalid(const std::string& startTime, const std::string& endTime,
                  const std::vector<std::string>& cron);
    // The window at `seconds`.
    bool isAvalid(const std::string& startTime, const std::string& endTime,
                  const std::vector<std::string>& cron, std::int64_t seconds);
    // Whether some constraint of the list is open now; an empty list is not (and is logged).
    bool isAvalid(const std::vector<lw::Constraint>& constraints);
    // Whether some constraint of the list is open at `seconds`; an empty list is not.
    bool isAvalid(const std::vector<lw::Constraint>& constraints, std::int64_t seconds);
    // Whether the timer of the first cron text is due now (every day, on days of the week, on
    // days of the month or once, by which of its fields hold "*" and "?"). `unused` is not read.
    bool isAvalid(const std::vector<std::string>& cron, int unused);

    // Whether a schedule constraint is open now: its window for a NORMAL constraint; for a
    // SPOTS one, its date and time range and the spots test its cron list calls for.
    bool isScheduleConstrainAvalid(const lw::ScheduleConstraint& constraint);

    // Whether the window covers today and tomorrow whole: it starts at or before today
    // 00:00:00 and ends at or after tomorrow 23:59:59, at exactly those times of day, and the
    // cron list lets today pass. A start on a date that does not exist counts as early enough,
    // an end on one as too early.
    bool isAllDayAvalid(const std::string& startTime, const std::string& endTime,
                        const std::vector<std::string>& cron);
    // Whether some constraint of the list passes the all-day test.
    bool isPageAllDayValid(const std::vector<lw::Constraint>& constraints);

    // The cycle length in seconds of a spots cron list; 0 for time points or no cycle.
    std::int32_t getPeriodTime(const std::vector<std::string>& cron);

    // Whether every entry's end time has passed (an end equal to now, to the second, has). A
    // null or empty list has; so has an entry whose end time is not a valid date-time.
    bool checkScheduleOverTime(std::vector<lw::DispatchConstraint>* constraints);

    // Days and spots cycles. None of these reads the clock.

    // Whether the cron list lets the day of `time` pass: its days of the week, and the month
    // days it names (if any). An empty list lets every day pass.
    bool peridTimePlay(const std::vector<std::string>& cron, const QDateTime& time);
    // The weekday of the local date of `time`, 0 Sunday to 6 Saturday.
    std::int32_t weekDays(const QDateTime& time);

    // The cycle test: on for `duration` seconds (both ends included) at the start of every
    // cycle counted from `start`, across midnights. A cycle length of 0 is never on.
    bool everydaySpotsValidFlag(const std::vector<std::string>& cron, std::int32_t duration,
                                const QDateTime& now, const QDateTime& start);
    // The cycle test on the days of the week the cron list names.
    bool weekDaySpotsVaildFlag(const std::vector<std::string>& cron, std::int32_t duration,
                               const QDateTime& now, const QDateTime& start);
    // The cycle test on the days of the month the cron list names.
    bool monthDaySpots(const std::vector<std::string>& cron, std::int32_t duration,
                       const QDateTime& now, const QDateTime& start, const QDateTime& end);
    // The cycle test on the dates the cron list names.
    bool specifySpotsValidFlag(const std::vector<std::string>& cron, std::int32_t duration,
                               const QDateTime& now, const QDateTime& start);
    // Whether now lies within `duration` seconds after one of the cron list's time points (to
    // the millisecond, both ends included). A point that is not a valid date-time never is.
    bool pointSpotsValidFlag(const std::vector<std::string>& cron, std::int32_t duration,
                             const QDateTime& now);

    // The scene tree, now. A level is valid when its own constraints (where it has any) are
    // open and something below it is valid; a scene or widget without constraints never is.

    // Some scene is valid: in list order when orderIDArray is empty, else the first scene of
    // each id of orderIDArray, in that order. The first check of a list makes its window table
    // (in proportion to the number of windows); the next ones walk it.
    bool isPlayListAvalid(const lw::PlayList& playList);
    bool isSceneAvalid(const lw::Scene& scene,
                       const QMap<std::string, lw::MediaListFileInfo>& mediaLists);
    // Some region has a valid widget; a region with an itemsSource takes the widgets of that
    // media list (none when the map lacks it).
    bool isPageAvalid(const lw::SchedulePage& page,
                      const QMap<std::string, lw::MediaListFileInfo>& mediaLists);
    bool isWidgetContainerAvalid(const lw::ScheduleWidgetContainer& container,
                                 const lw::MediaListFileInfo& mediaList);
    bool isWidgetsAvalid(const std::vector<lw::Widget>& widgets);
    // The page's own constraints are open and some widget of it is valid.
    bool isPageInfoValid(const lw::PageInfo& pageInfo);
    // Some widget of the page is valid at `seconds`; the page's own constraints are not read.
    bool isPageConstrainValid(const lw::PageInfo& pageInfo, std::int64_t seconds);
    // Some constraint of the page and some constraint of one of its widgets pass the all-day
    // test.
    bool isPageAllDayValid(const lw::PageInfo& pageInfo);

private:
    class Moment;
    struct Bounds;
    class TableCheck;

    // Reads the start, then the end text into their date and time parts; false (after the
    // parser's error log) when one of them does not parse.
    bool readBounds(const std::string& startTime, const std::string& endTime, Moment& moment,
                    Bounds& bounds);
    // The window test at the moment; nothing (after the parser's error log) when a text does
    // not parse.
    std::optional<bool> judgeWindow(const std::string& startTime, const std::string& endTime,
                                    const std::vector<std::string>& cron, Moment& moment);
    // judgeWindow, closed for a text that does not parse, with the verdicts the moment keeps.
    bool windowOpen(const std::string& startTime, const std::string& endTime,
                    const std::vector<std::string>& cron, Moment& moment);
    bool anyConstraintOpen(const std::vector<lw::Constraint>& constraints, Moment& moment);
    bool anyConstraintOpenNow(const std::vector<lw::Constraint>& constraints, Moment& moment);
    bool widgetsValid(const std::vector<lw::Widget>& widgets, Moment& moment);
    bool sceneValid(const lw::Scene& scene,
                    const QMap<std::string, lw::MediaListFileInfo>& mediaLists, Moment& moment);
    bool pageValid(const lw::SchedulePage& page,
                   const QMap<std::string, lw::MediaListFileInfo>& mediaLists, Moment& moment);
    // The day filter of a window: whether the cron list lets the day pass.
    bool dayPasses(const std::vector<std::string>& cron, QDate day);
    bool dayPasses(const std::vector<std::string>& cron, Moment& moment);

    bool isCronslAvalid(const std::string& startTime, const std::string& endTime,
                        const std::vector<std::string>& cron, std::int32_t duration,
                        ScheduleConstraintTypeEnum type);
    // The list's window table, made again when the list no longer matches the one it keeps.
    static std::shared_ptr<const WindowTable> windowTableOf(const lw::PlayList& playList);
    bool isWidgetContainerAllDayValid(const std::vector<lw::WidgetContainerInfo>& containers);
    bool isWidgetAllDayValid(const std::vector<lw::Widget>& widgets);
    bool allDayOpen(const std::string& startTime, const std::string& endTime,
                    const std::vector<std::string>& cron, Moment& moment);
    bool cycleOn(const std::vector<std::string>& cron, std::int32_t duration, const QDateTime& now,
                 const QDateTime& start);
};
