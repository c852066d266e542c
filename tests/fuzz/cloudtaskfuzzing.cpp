#include "fuzz/cloudtaskfuzzing.h"

#include <iterator>
#include <string>

#include "fuzz/readwriteread.h"
#include "playerbase/jsonserializer/cloudclearmedia.h"
#include "playerbase/jsonserializer/cloudcommontask.h"
#include "playerbase/jsonserializer/cloudjob.h"
#include "playerbase/jsonserializer/cloudlora.h"
#include "playerbase/jsonserializer/cloudprogram.h"
#include "playerbase/jsonserializer/cloudspots.h"

namespace cloudfuzzing {

namespace {

// The order is the seed script's (makecloudtaskseeds.py).
constexpr Reader kReaders[] = {
    readWriteRead<lw::Common0x99Request>,
    readWriteRead<lw::CommonTaskContent>,
    readWriteRead<lw::CommonTaskArray>,
    readWriteRead<lw::CommonTask>,
    readWriteRead<lw::CommonTaskData>,
    readWriteRead<lw::CommonCommond>,
    readWriteRead<lw::TaskRequest>,
    readWriteRead<lw::TaskContent>,
    readWriteRead<lw::Job>,
    readWriteRead<lw::TaskJobData>,
    readWriteRead<lw::JobDescriptionFileInfo>,
    readWriteRead<lw::JobDescriptionFileTasks>,
    readWriteRead<lw::JobDescriptionFileTask>,
    readWriteRead<lw::JobTaskInfo>,
    readWriteRead<lw::Lora>,
    readWriteRead<lw::ProgramDataTaskRequest>,
    readWriteRead<lw::ProgramTaskContent>,
    readWriteRead<lw::ProgramTask>,
    readWriteRead<lw::ProgramTaskDataPlan>,
    readWriteRead<lw::PlanRefreshData>,
    readWriteRead<lw::Plan>,
    readWriteRead<lw::SpotsPlanRefreshData>,
    readWriteRead<lw::SpotsSolutionUpdate>,
    readWriteRead<lw::SpotsSolutionEnd>,
    readWriteRead<lw::SpotsSolutionInfoResponse>,
    readWriteRead<lw::SpotsCancelResponse>,
    readWriteRead<lw::SpotsStatusResponseContent>,
    readWriteRead<lw::ClearMediaTaskRequest>,
    readWriteRead<lw::ClearMediaTaskContent>,
    readWriteRead<lw::ClearMediaTask>,
};

}  // namespace

Outcome cloudTaskRecord(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return {};
    }
    const Reader read = kReaders[data[0] % std::size(kReaders)];
    return read(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
}

int cloudTaskReaders() {
    return static_cast<int>(std::size(kReaders));
}

}  // namespace cloudfuzzing
