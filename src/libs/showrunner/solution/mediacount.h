#pragma once

// Whether a solution shows more regions at once than the player allows.

#include <vector>

#include "playerbase/jsonserializer/model/playsolution.h"

// Counts the media of the tasks that play side by side: for each task, the largest number of
// regions on any of its pages (its pages are not added up), summed over the tasks. Answers
// whether the count exceeds 20. When there are two or more tasks and some page has two or more
// regions, the platform bridge is told code 64 and "Multi task has media nesting" is logged;
// that does not change the answer.
bool calSolutionMediaCount(const std::vector<lw::SolutionTask>& tasks);
