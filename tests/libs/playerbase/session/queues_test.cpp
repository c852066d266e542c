/*
 * Tests the request and response queues, request sequence numbering, the response factory
 * interface and the push handler. RequestQueue is one process-wide instance whose timer-driven
 * outlet releases stored requests through requestReceived, one per onEmitTimeout call. drain calls
 * that slot directly until it releases nothing, and the fixture drains first so leftovers from
 * earlier tests do not leak in. Apart from the outlet, the queue keeps a table keyed by id that
 * find, dequeue and onTimeout consult. RequestWrapper draws its sequence number from a shared
 * counter, which the tests reset through requestsequence::set before counting.
 */
#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include "../device/guiapplication.h"
#include "playerbase/session/pushhandler.h"
#include "playerbase/session/requestqueue.h"
#include "playerbase/session/requestwrapper.h"
#include "playerbase/session/responsefactory.h"
#include "playerbase/session/responsequeue.h"
#include "session/requestsequence.h"
#include "sessiontesting.h"
#include "support/logcapture.h"

namespace {

using Entries = std::vector<std::string>;

// The texts of the requests the outlet releases, one call of onEmitTimeout at a time, until a
// call releases nothing.
Entries drain(RequestQueue& queue) {
    // The spy counts emissions, so a call that releases nothing leaves the count unchanged and
    // ends the loop.
    QSignalSpy spy(&queue, &RequestQueue::requestReceived);
    Entries texts;
    for (;;) {
        const int before = spy.count();
        queue.onEmitTimeout();
        if (spy.count() == before) {
            return texts;
        }
        EXPECT_EQ(spy.count(), before + 1);  // one per call
        // Each emission carries the released RequestWrapper as its first argument.
        texts.push_back(spy.last().at(0).value<RequestWrapper>().text);
    }
}

class RequestQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(devicetesting::application(), nullptr);
        // Every call returns the same instance and all tests share it, which is why SetUp drains
        // it.
        m_queue = RequestQueue::getInstance();
        drain(*m_queue);
    }
    RequestQueue* m_queue = nullptr;
};

TEST_F(RequestQueueTest, OutletReleasesOneRequestPerTickInArrivalOrder) {
    EXPECT_EQ(m_queue, RequestQueue::getInstance());
    // The outlet timer is a child of the queue. The test checks its 100 ms period and that it
    // runs, but drain releases requests without waiting for it.
    const auto* timer = m_queue->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_TRUE(timer->isActive());

    testsupport::LogCapture log;
    for (const char* text : {"first", "second", "third"}) {
        // Each id is 1000 plus the character code of the text's first letter, so 'f' gives 1102,
        // and the three ids differ.
        EXPECT_TRUE(m_queue->enqueue(1000 + text[0], RequestWrapper(1000 + text[0], 0, text)));
    }
    EXPECT_EQ(drain(*m_queue), (Entries{"first", "second", "third"}));
    int lines = 0;
    for (const auto& message : log.messages()) {
        // The queue logs this line once per release, so three releases give three lines.
        lines += message == "TTTTTTTTT" ? 1 : 0;
    }
    EXPECT_EQ(lines, 3);
    // Leaving does not remove a request from the table.
    EXPECT_TRUE(m_queue->find(1000 + 'f'));
    EXPECT_TRUE(m_queue->dequeue(1000 + 'f'));
    EXPECT_FALSE(m_queue->find(1000 + 'f'));
    // onTimeout removes the table entry just as dequeue does.
    m_queue->onTimeout(1000 + 's');
    EXPECT_FALSE(m_queue->find(1000 + 's'));
    // Removes the last id so later tests start with an empty table.
    m_queue->dequeue(1000 + 't');
}

TEST_F(RequestQueueTest, ASecondRequestUnderOneIdIsQueuedButNotStored) {
    RequestWrapper first(7, 1, "first");
    first.firstText = "first's own";
    first.firstCallback = [] {};
    RequestWrapper second(7, 2, "second");
    // Both enqueues succeed. The table keeps the first wrapper under id 7, while the outlet queues
    // both.
    EXPECT_TRUE(m_queue->enqueue(7, first));
    EXPECT_TRUE(m_queue->enqueue(7, second));

    RequestWrapper out;
    out.value = 55;
    out.id = 66;
    out.thirdCallback = [] {};
    // find copies selected fields of the stored wrapper into out and leaves the others as they
    // were.
    ASSERT_TRUE(m_queue->find(7, out));
    EXPECT_EQ(out.text, "first");
    EXPECT_EQ(out.firstText, "first's own");
    EXPECT_EQ(out.sequence, first.sequence);
    EXPECT_TRUE(static_cast<bool>(out.firstCallback));
    EXPECT_FALSE(static_cast<bool>(out.secondCallback));
    // Not copied: value, id and the third callback.
    EXPECT_EQ(out.value, 55);
    EXPECT_EQ(out.id, 66);
    EXPECT_TRUE(static_cast<bool>(out.thirdCallback));

    // Both leave; a copy still queued leaves after its id was removed.
    EXPECT_TRUE(m_queue->dequeue(7));
    EXPECT_TRUE(m_queue->dequeue(7));  // absent: true all the same
    // The outlet still releases both, even though the table no longer holds id 7.
    EXPECT_EQ(drain(*m_queue), (Entries{"first", "second"}));
    RequestWrapper untouched;
    // find on a missing id returns false and writes nothing into its argument.
    EXPECT_FALSE(m_queue->find(7, untouched));
    EXPECT_EQ(untouched.text, "");
}

// The counter hands out the value after the last one, so 101 follows 100. After 1,000,000 it goes
// back to 100.
TEST(RequestWrapper, SequenceRunsFrom101AndWrapsAfterAMillion) {
    requestsequence::set(100);  // as at load
    EXPECT_EQ(RequestWrapper(1, 0, "").sequence, 101);
    EXPECT_EQ(RequestWrapper(1, 0, "").sequence, 102);
    EXPECT_EQ(RequestWrapper().sequence, 0);  // the default constructor draws nothing
    EXPECT_EQ(RequestWrapper(1, 0, "").sequence, 103);

    requestsequence::set(999'999);
    EXPECT_EQ(RequestWrapper(1, 0, "").sequence, 1'000'000);
    EXPECT_EQ(RequestWrapper(1, 0, "").sequence, 100);
    EXPECT_EQ(RequestWrapper(1, 0, "").sequence, 101);
    // 4,000,000,000 is above 1,000,000, so the next draw restarts at 100 instead of giving
    // 4,000,000,001.
    requestsequence::set(4'000'000'000u);
    EXPECT_EQ(RequestWrapper(1, 0, "").sequence, 100);

    const RequestWrapper built(42, 3, "text");
    RequestWrapper copy(built);
    EXPECT_EQ(copy.sequence, built.sequence);  // copies draw nothing
    EXPECT_EQ(copy.id, 42);
    EXPECT_EQ(copy.value, 3);
    EXPECT_EQ(copy.text, "text");
}

// Eight threads draw 500 numbers each from 999,001 on, crossing the wrap. The union must hold
// 4,000 distinct values, so no number is handed out twice and none is skipped.
TEST(RequestWrapper, ConcurrentConstructionsAcrossTheWrapGetDistinctNumbers) {
    constexpr int kThreads = 8;
    constexpr int kEach = 500;
    requestsequence::set(999'000);
    std::vector<std::vector<std::int64_t>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread writes only its own vector, so the vectors need no lock.
        threads.emplace_back([&drawn, t] {
            for (int i = 0; i < kEach; ++i) {
                drawn[t].push_back(RequestWrapper(i, t, "").sequence);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::set<std::int64_t> all;
    for (const auto& numbers : drawn) {
        // Each thread sees its own numbers rise, except across the wrap.
        all.insert(numbers.begin(), numbers.end());
    }
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
    // 999,001 to 1,000,000, then 100 to 3,099: nothing skipped.
    EXPECT_EQ(*all.begin(), 100);
    EXPECT_EQ(*all.rbegin(), 1'000'000);
    EXPECT_EQ(all.count(3'099), 1u);
    EXPECT_EQ(all.count(3'100), 0u);
    EXPECT_EQ(all.count(999'001), 1u);
    EXPECT_EQ(all.count(999'000), 0u);
}

// getInstance returns a reference to one instance. Two responses under id 31 both succeed and both
// emit responseReceived, but only one is stored: the first dequeue removes it, and the second
// fails and logs.
TEST(ResponseQueue, KeepsTheFirstResponseUnderAnIdAndAnnouncesEveryOne) {
    ResponseQueue& queue = ResponseQueue::getInstance();
    EXPECT_EQ(&queue, &ResponseQueue::getInstance());
    QSignalSpy spy(&queue, &ResponseQueue::responseReceived);

    ResponseWrapper first;
    first.id = 31;
    first.responseText = "first";
    first.valueA = 1;
    first.valueB = 2;
    ResponseWrapper second = first;
    second.responseText = "second";
    EXPECT_TRUE(queue.enqueue(first));
    EXPECT_TRUE(queue.enqueue(second));
    ASSERT_EQ(spy.count(), 2);
    // The second emission carries the second response with its valueA and valueB intact.
    const auto announced = spy.at(1).at(0).value<ResponseWrapper>();
    EXPECT_EQ(announced.responseText, "second");
    EXPECT_EQ(announced.valueA, 1);
    EXPECT_EQ(announced.valueB, 2);

    testsupport::LogCapture log;
    EXPECT_TRUE(queue.dequeue(31));
    EXPECT_FALSE(queue.dequeue(31));
    EXPECT_EQ(log.messages(), (Entries{"No such response"}));
}

// A host's factory: the interface is usable as a base.
class EchoFactory : public ResponseFactory {
public:
    ResponseWrapper makeResponse(const RequestWrapper& request) override {
        ResponseWrapper response;
        response.responseText = request.text;
        // ResponseWrapper's id is 32-bit, so the request id is narrowed.
        response.id = static_cast<std::int32_t>(request.id);
        return response;
    }
};

TEST(ResponseFactory, IsAnInterfaceForHosts) {
    EchoFactory factory;
    ResponseFactory& asInterface = factory;
    const auto response = asInterface.makeResponse(RequestWrapper(12, 0, "hello"));
    EXPECT_EQ(response.responseText, "hello");
    EXPECT_EQ(response.id, 12);
}

TEST(PushHandler, HeartbeatsAndTimeCorrectionsBecomeSignals) {
    struct Case {
        const char* name;
        short code;
        int argument;
        const char* payload;
        Entries emitted;
        bool errorLine;
    };
    // Arguments are (action << 8) | type. Action 15 with type 1 is a heartbeat and with type 2 a
    // time correction. Other types, other actions and code 65 emit nothing and log nothing.
    // statusCode elements appear bare when strings, as numbers when numeric, and as JSON when
    // objects. A null element, or a payload that does not parse, emits nothing and logs a
    // from_string exception line.
    const Case cases[] = {
        {"heartbeat", 64, (15 << 8) | 1, R"({"statusCode":["0"]})", {"onHeartBeat [0]"}, false},
        {"numeric status",
         64,
         (15 << 8) | 1,
         R"({"statusCode":[200]})",
         {"onHeartBeat [200]"},
         false},
        {"heartbeat texts",
         64,
         (15 << 8) | 1,
         R"({"statusCode":["OK",5,{"k":1}]})",
         {R"(onHeartBeat [OK,5,{"k":1}])"},
         false},
        {"heartbeat without status", 64, (15 << 8) | 1, "{}", {"onHeartBeat []"}, false},
        {"time correction",
         64,
         (15 << 8) | 2,
         R"({"enable":true,"ntp":{"server":"ntp.example.org","enable":true}})",
         {"onCorrrectionTime enable 1 ntp ntp.example.org 1"},
         false},
        {"type 3", 64, (15 << 8) | 3, R"({"statusCode":["0"]})", {}, false},
        {"other action", 64, (14 << 8) | 1, R"({"statusCode":["0"]})", {}, false},
        {"code 65", 65, (15 << 8) | 1, R"({"statusCode":["0"]})", {}, false},
        {"malformed heartbeat", 64, (15 << 8) | 1, R"({"statusCode":[)", {}, true},
        {"heartbeat of the wrong shape", 64, (15 << 8) | 1, R"({"statusCode":[null]})", {}, true},
        {"malformed time correction", 64, (15 << 8) | 2, R"({"enable":"yes"})", {}, true},
    };
    for (const auto& c : cases) {
        // A fresh handler, journal and log capture for each case keep each case's signals and
        // lines apart.
        PushHandler handler;
        sessiontesting::Journal journal;
        journal.connectPosts(handler);
        testsupport::LogCapture log;
        handler.handle(c.code, Arg(c.argument), c.payload);
        EXPECT_EQ(journal.entries(), c.emitted) << c.name;
        EXPECT_EQ(log.contains("from_string: exception: "), c.errorLine) << c.name << log.text();
    }
}

}  // namespace
