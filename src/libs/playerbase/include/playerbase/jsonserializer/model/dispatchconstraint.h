#pragma once

// Kept apart from constraints.h because it embeds a whole play list: the scene tree includes
// constraints.h for the validity windows of its scenes and widgets.

#include "playerbase/jsonserializer/model/constraints.h"
#include "playerbase/jsonserializer/model/scenetree.h"

namespace lw {

// A schedule constraint of a task as the running solution plays it: the constraint's own
// fields, copied from the schedule-constraint document, followed by the play list it plays.
// It has no JSON form of its own.
struct DispatchConstraint : ScheduleConstraint {
    PlayList playList;
};

}  // namespace lw
