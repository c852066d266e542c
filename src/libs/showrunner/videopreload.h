#pragma once

// Looks at the videos of one page before it plays. A video widget is one of type "VIDEO"; its
// videoSpec grades it (-1 ungraded, 0 a 4K video, then 1 to 4).

#include <vector>

#include "playerbase/jsonserializer/scenetree.h"

// For each region of `containers`: adds 1 to both counters when one of its video widgets is
// 4K, else 1 to `countVideo` alone when it holds a video widget; a region counts once. The
// counters are added to, not reset; a null counter is skipped.
void calVideoContainerCount(const std::vector<lw::ScheduleWidgetContainer>& containers,
                            int* count4K, int* countVideo);

// Appends to `specs`, for each region of the scene's page in order, the smallest grade among
// its video widgets (ungraded ones ignored); a region without a graded video adds nothing.
void calContainerMinVideoSpec(const lw::Scene& scene, std::vector<int>& specs);
