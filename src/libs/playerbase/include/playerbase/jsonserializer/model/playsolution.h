#pragma once

// A parsed solution as the playback library plays it: the play-solution document's own values
// with its tasks, each task carrying the schedule constraints it plays under and, in each, a
// full copy of the play list. Built by the playback library's solution parser from the
// documents of solutionfiles.h; it has no JSON form of its own.

#include <cstdint>
#include <string>
#include <vector>

#include "playerbase/jsonserializer/model/borderrecords.h"
#include "playerbase/jsonserializer/model/dispatchconstraint.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/jsonserializer/model/mediarecords.h"
#include "playerbase/jsonserializer/model/scenetree.h"

namespace lw {

// One task of a solution (a region of the screen): the task item's values followed by its
// schedule constraints; empty when no relation names the task.
struct SolutionTask : TaskItem {
    std::vector<DispatchConstraint> scheduleConstraints;
};

struct PlaySolution {
    std::string version;
    Source source;
    std::string name;
    std::string uuid;
    AiWaterMarkConfig aiWaterMark;  // the plan list's
    std::vector<std::int32_t> target;
    std::int32_t pickType = 0;   // index into SolutionPickTypeNames
    std::int32_t itemCount = 0;  // as the document states it; not recounted
    // `url` is the path of the audio-list file, joined to the solution folder.
    BackgroundAudio backgroundAudio;
    std::vector<SolutionTask> tasks;  // one per task item, in document order
};

}  // namespace lw
