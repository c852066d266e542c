#pragma once

// Whether the videos of a solution stay within the video budget of one SoC family. Every
// region of a page that holds a graded video weighs by its smallest grade (videoSpec 0 is a
// 4K video); a page scores the sum of its regions' weights, a play list its best page, a task
// its best play list, and the solution the sum over its tasks, which play side by side. The
// sum is compared with a maximum that depends on the family, on the number of tasks and on
// synchronised play. Each family has its judge, derived from ISpecJudge; judges keep no state.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "playerbase/jsonserializer/model/playsolution.h"

// The failure codes of a specification check and their messages.
extern const std::map<int, std::string> g_specErrorMap;

class ISpecJudge {
public:
    virtual ~ISpecJudge();

    // True when the solution is within the budget. Otherwise `errCode` and `errMsg` take the
    // failure (2: with `check4K`, a page has more than one region holding a 4K video; 1, or 3
    // in synchronised play: the score exceeds the maximum); on success they are left alone.
    virtual bool judgeCVideoSpec(bool isSync, const std::vector<lw::SolutionTask>& tasks,
                                 int& errCode, std::string& errMsg, bool check4K);
    // The sum of the family's weights of the grades in `specs` (one per video region).
    virtual int calSpecification(const std::vector<int>& specs) = 0;
    // The family's maximum score for `taskSize` tasks (exactly 1 is a single layout), halved in
    // synchronised play.
    virtual int getVideoSpecMaxScore(bool isSync, int taskSize) = 0;

    int calSceneSpecification(const lw::Scene& scene);
    int calTaskSpecification(const std::vector<lw::Scene>& scenes);
    int getTaskVideoScore(const std::vector<lw::SolutionTask>& tasks);
    bool judgeMulti4KVideo(const std::vector<lw::SolutionTask>& tasks);

protected:
    // The weights of the grades 0 (4K) to 4.
    using Weights = std::array<int, 5>;

    // The two family-specific operations, worked from a family's figures; `judgeName` names
    // the judge in the log lines.
    static int sumOfWeights(const char* judgeName, const Weights& weights,
                            const std::vector<int>& specs);
    static int maxScore(const char* judgeName, int baseScore, int singleLayoutScore, bool isSync,
                        int taskSize);
};
