/*
 * Picks one pushed cloud task, job, spot or device task record from the first byte of a fuzz input
 * and reads the rest as JSON text, returning an Outcome. Most entries go through readWriteRead.
 * Four of them (RebootTaskRequest, ManualBrightnessTaskRequest, SyncPlayTaskRequest and
 * ScreenTaskRequest) go through readThenWrite, which only reads and, on success, writes once.
 * cloudTaskReaders gives the table size that the selector is reduced modulo.
 */
#include "fuzz/cloudtaskfuzzing.h"

#include <iterator>
#include <string>

#include "fuzz/readwriteread.h"
#include "playerbase/jsonserializer/cloudtask/cloudclearmedia.h"
#include "playerbase/jsonserializer/cloudtask/cloudcommontask.h"
#include "playerbase/jsonserializer/cloudtask/cloudjob.h"
#include "playerbase/jsonserializer/cloudtask/cloudlora.h"
#include "playerbase/jsonserializer/cloudtask/cloudmanualtasks.h"
#include "playerbase/jsonserializer/cloudtask/cloudprogram.h"
#include "playerbase/jsonserializer/cloudtask/cloudreboottasks.h"
#include "playerbase/jsonserializer/cloudtask/cloudscreentasks.h"
#include "playerbase/jsonserializer/cloudtask/cloudselfcheck.h"
#include "playerbase/jsonserializer/cloudtask/cloudspots.h"
#include "playerbase/jsonserializer/cloudtask/cloudsyncplaytasks.h"
#include "playerbase/jsonserializer/cloudtask/cloudtimetasks.h"
#include "playerbase/jsonserializer/cloudtask/cloudupdatetasks.h"

namespace cloudfuzzing {

namespace {

// Records whose written form is a reduced one that need not read back the same (a brightness
// ratio is written as a number but read as text, policy contents keep only their own items):
// they must read and write without letting anything out, and count as stable.
template <class Record>
Outcome readThenWrite(const std::string& text) {
    Outcome outcome;
    Record record{};
    outcome.read = lw::from_string(text, record);
    std::string written;
    // Unlike readRecord in cloudfuzzing.cpp, a record that failed to read is not written here.
    if (outcome.read) {
        // The written text is discarded; the call only has to complete.
        lw::to_string(record, written);
    }
    // Forced true because the reduced written form cannot be compared with the input, so these
    // four records never report instability.
    outcome.stable = true;
    return outcome;
}

// The order is the seed script's (makecloudtaskseeds.py).
constexpr Reader kTaskReaders[] = {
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
    readWriteRead<lw::UpdateTaskRequest>,
    readWriteRead<lw::CSUpdate>,
    readWriteRead<lw::UpdateInfo0x99>,
    readWriteRead<lw::OneKeySelfCheckInfo>,
    readThenWrite<lw::RebootTaskRequest>,
    readWriteRead<lw::RebootManualTaskRequest>,
    readThenWrite<lw::ManualBrightnessTaskRequest>,
    readWriteRead<lw::ManualVolumeTaskRequest>,
    readWriteRead<lw::ManualScreenTaskRequest>,
    readWriteRead<lw::TimeAndZoneTaskRequest>,
    readWriteRead<lw::TimeConfigTaskRequest>,
    readThenWrite<lw::SyncPlayTaskRequest>,
    readThenWrite<lw::ScreenTaskRequest>,
    readWriteRead<lw::ScreenShotTaskRequest>,
};

}  // namespace

Outcome cloudTaskRecord(const std::uint8_t* data, std::size_t size) {
    // An empty input returns the default Outcome, read false and stable true.
    if (size == 0) {
        return {};
    }
    // With 44 entries, byte 34 and byte 78 both select index 34, readThenWrite for
    // RebootTaskRequest; the order must match the seed script for seeds to reach the readers they
    // were made for.
    const Reader read = kTaskReaders[data[0] % std::size(kTaskReaders)];
    // Exactly the size - 1 bytes after the selector become the text; a one-byte input gives empty
    // text.
    return read(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
}

// The table's entry count, 44, which the selector byte is reduced modulo.
int cloudTaskReaders() {
    return static_cast<int>(std::size(kTaskReaders));
}

}  // namespace cloudfuzzing
