#pragma once

// Repairs of improper data in a parsed solution, made before it plays: page repeat counts
// outside 1 to 999, and scene and page ids of 0. Each repair is logged at error level.

#include <vector>

#include "playerbase/jsonserializer/model/playsolution.h"

// For each task: the id counter starts at 0; for each of its schedule constraints in order,
// the play list's repeat counts, then its ids (the counter carried across constraints).
void modifySolutionData(std::vector<lw::SolutionTask>& tasks);

// A repeat count above 999 or below 1 becomes 999 (0 and below too, not 1).
void modifySceenRepeatCnt(lw::PlayList& playList);

// A scene id or page id of 0 takes the counter's value, unless the counter is 0 (the first
// scene of a task keeps 0, unlogged); the counter advances by one per scene. Ids other than 0
// are never changed, even when they repeat.
void modifySameId(lw::PlayList& playList, int& counter);
