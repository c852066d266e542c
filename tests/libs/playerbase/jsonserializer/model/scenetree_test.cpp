/*
 * Tests the JSON binding of the scene-tree records in namespace lw: the defaults each record
 * starts with, reading a fixture scene down to its widgets, writing records and fixtures, round
 * trips, enum names, and the reader's rules for lenient integers, nested records, lists and
 * failures. Each test builds a record, reads it with lw::from_json or the testsupport helpers, and
 * compares members or written documents. written turns a record into a json value, loadFixture
 * parses a fixture document, and readFailure reads a text into a record and reports the caught
 * error's id and message, with id 0 when nothing was thrown. The round trips pin down the
 * asymmetries: a widget's layout and mediaPath are written but not read, metadata comes back as
 * JSON text, and a region's audio and the runtime times take no part.
 */
#include "playerbase/jsonserializer/model/scenetree.h"

#include <functional>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/jsontesting.h"

using nlohmann::json;
using testing::HasSubstr;

namespace {

using testsupport::Failure;
using testsupport::loadFixture;
using testsupport::readFailure;
using testsupport::written;

// A widget with every member set away from its default, the runtime times included.
lw::Widget fullWidget() {
    lw::Widget w;
    w.id = 9;
    w.mid = 77;
    w.name = "clip";
    w.enable = true;
    w.type = 1;
    w.duration = 15000;
    w.repeatCount = 2;
    w.aiGenerated = true;
    w.layout = {10, 20, 640, 360};
    w.displayRatio = "ORIGINAL";
    w.inAnimation = {3, 250};
    w.outAnimation = {4, 750};
    w.dataSource = "/media/clip.mp4";
    w.originalDataSource = "http://cdn.example/clip.mp4";
    w.backgroundMusic = "bgm.mp3";
    w.backgroundColor = "#ff112233";
    w.backgroundDrawable = "back.png";
    // The two runtime times are set so the tests can show they are left out: the expected widget
    // document has no key for them, and they read back as 0.
    w.mStartTimeMillis = 1700000000000;
    w.mEndTimeMillis = 1700000015000;
    w.zOrder = 5;
    // The braces give startTime, an empty cron list and endTime in that order; the list is written
    // under the key "crons", so the written constraint holds "crons": [].
    w.constraints = {lw::Constraint{"2024-01-01T00:00:00Z", {}, "2024-02-01T00:00:00Z"}};
    // metadata holds JSON text and the writer emits it as a JSON string, so reading the written
    // widget back yields the dump of that string, quotes included.
    w.metadata = R"({"volume":80})";
    w.fold.enable = true;
    w.fold.count = 3;
    w.singleLine = true;
    w.playByCount = true;
    w.mediaPath = {"/media", "/usb/media"};
    w.uuid = "3f2a";
    // 0 differs from the default of -1, so a written "videoSpec": 0 shows the member is written
    // and not just defaulted.
    w.videoSpec = 0;
    return w;
}

TEST(SceneTreeRecords, FreshRecordsHoldTheModelDefaults) {
    const lw::Scene scene;
    EXPECT_EQ(scene.id, -1);
    // SchedulePage has its own id, which hides DispatchData's: the page's reads 0 while the
    // base's, reached by the cast on the next line, keeps -1.
    EXPECT_EQ(scene.page.id, 0);
    EXPECT_EQ(static_cast<const lw::DispatchData&>(scene.page).id, -1);
    EXPECT_EQ(scene.page.inAnimation.type, 0);
    EXPECT_EQ(scene.page.inAnimation.duration, 1000);
    EXPECT_EQ(scene.page.outAnimation.duration, 1000);
    EXPECT_EQ(scene.pageStartTime, 0);
    EXPECT_EQ(scene.pageEndTime, 0);

    const lw::ScheduleWidgetContainer region;
    EXPECT_EQ(region.id, -1);
    // Region layouts hold texts, unlike a widget's numeric layout, and a layout key absent from a
    // read document falls back to these values.
    EXPECT_EQ(region.layout.x, "0");
    EXPECT_EQ(region.layout.y, "0");
    EXPECT_EQ(region.layout.width, "400");
    EXPECT_EQ(region.layout.height, "400");
    EXPECT_TRUE(region.itemsSource.empty());

    const lw::Widget widget;
    EXPECT_EQ(widget.id, -1);
    EXPECT_EQ(widget.videoSpec, -1);
    EXPECT_EQ(widget.fold.count, 1);
    EXPECT_EQ(widget.inAnimation.duration, 1000);
    EXPECT_EQ(widget.outAnimation.duration, 1000);
    EXPECT_EQ(widget.mid, 0);
    EXPECT_EQ(widget.type, 0);
    EXPECT_EQ(widget.duration, 0);
    EXPECT_EQ(widget.mStartTimeMillis, 0);
    EXPECT_EQ(widget.mEndTimeMillis, 0);

    const lw::PlayList playList;
    EXPECT_EQ(playList.id, -1);
    EXPECT_EQ(playList.pickPolicy, PickPolicyEnum::ORDER_MODE);
    EXPECT_TRUE(playList.orderIDArray.empty());
    EXPECT_TRUE(playList.sceneItems.empty());
    EXPECT_FALSE(playList.hasMediaList);
    EXPECT_TRUE(playList.mediaListMap.isEmpty());

    // Not every record starts at -1: a widget group starts at 0, and task and screen items start
    // at 1, which is why a written default ScreenItem carries "id": 1.
    EXPECT_EQ(lw::WidgetGroup{}.id, 0);
    EXPECT_EQ(lw::TaskItem{}.id, 1);
    EXPECT_EQ(lw::ScreenItem{}.id, 1);
}

// The value constructor sets hasMediaList from its fifth argument but leaves mediaListMap empty
// even when that argument is true.
TEST(SceneTreeRecords, PlayListValueConstructorStoresFiveValuesAndNoMediaLists) {
    lw::Scene scene;
    scene.id = 4;
    const lw::PlayList list(12, PickPolicyEnum::ORDER_BY_IDARRAY_MODE, {4, 2}, {scene}, true);

    EXPECT_EQ(list.id, 12);
    EXPECT_EQ(list.pickPolicy, PickPolicyEnum::ORDER_BY_IDARRAY_MODE);
    EXPECT_EQ(list.orderIDArray, (std::vector<std::int32_t>{4, 2}));
    ASSERT_EQ(list.sceneItems.size(), 1u);
    EXPECT_EQ(list.sceneItems[0].id, 4);
    EXPECT_TRUE(list.hasMediaList);
    EXPECT_TRUE(list.mediaListMap.isEmpty());
}

// The dynamic_cast checks need DispatchData to be polymorphic; a widget held through the base must
// cast back to Widget and not to Scene.
TEST(SceneTreeRecords, NodesAreRecoveredAndDestroyedThroughTheBase) {
    std::unique_ptr<lw::DispatchData> node = std::make_unique<lw::Widget>(fullWidget());
    EXPECT_EQ(node->id, 9);
    EXPECT_NE(dynamic_cast<lw::Widget*>(node.get()), nullptr);
    EXPECT_EQ(dynamic_cast<lw::Scene*>(node.get()), nullptr);
    // Destroying through the base must free the widget's texts and lists (the sanitiser's
    // leak check fails the run otherwise).
    node.reset();

    // std::vector<lw::Scene>(2) gives two default scenes, so the list must hold exactly two scene
    // items.
    node = std::make_unique<lw::PlayList>(1, PickPolicyEnum::MIX_MODE, std::vector<int>{1},
                                          std::vector<lw::Scene>(2), false);
    auto* list = dynamic_cast<lw::PlayList*>(node.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->sceneItems.size(), 2u);
}

// Reads the fixture scene and checks every value down to the widgets and groups of both regions,
// including members the reader leaves at their defaults.
TEST(SceneTreeReading, FixtureSceneReadsWithEveryValue) {
    lw::Scene scene;
    lw::from_json(loadFixture("scenetree/scene.json"), scene);

    EXPECT_EQ(scene.id, 7);
    EXPECT_EQ(scene.name, "Morning");
    EXPECT_TRUE(scene.enable);
    EXPECT_EQ(scene.groupId, 2);
    EXPECT_EQ(scene.type, 1);
    EXPECT_EQ(scene.rules, 2);
    EXPECT_EQ(scene.duration, 30000);
    EXPECT_EQ(scene.repeatCount, 3);
    EXPECT_EQ(scene.backgroundColor, "#ff000000");
    EXPECT_EQ(scene.backgroundDrawable, "bg.png");
    EXPECT_EQ(scene.backgroundMusic, "music.mp3");
    ASSERT_EQ(scene.constraints.size(), 1u);
    EXPECT_EQ(scene.constraints[0].startTime, "2024-01-01T08:00:00Z+08:00");
    EXPECT_EQ(scene.constraints[0].endTime, "2024-12-31T12:00:00Z+08:00");
    EXPECT_EQ(scene.constraints[0].cron, (std::vector<std::string>{"0 0 8 ? * 2,3,4,5,6 *"}));
    EXPECT_EQ(scene.itemSourceId, 15);

    const lw::SchedulePage& page = scene.page;
    EXPECT_EQ(page.id, 3);
    // Reading fills the page's own id (3) and leaves the hidden base id at -1.
    EXPECT_EQ(static_cast<const lw::DispatchData&>(page).id, -1);
    EXPECT_EQ(page.name, "page1");
    EXPECT_EQ(page.inAnimation.type, 2);
    EXPECT_EQ(page.inAnimation.duration, 1000);
    EXPECT_EQ(page.outAnimation.type, 1);
    EXPECT_EQ(page.outAnimation.duration, 500);
    EXPECT_EQ(page.border.width, 4);
    EXPECT_EQ(page.border.style, 2);
    EXPECT_EQ(page.border.foregroundColor, "#FF008000");
    EXPECT_EQ(page.backgroundColor, "#ffffffff");
    ASSERT_EQ(page.widgetContainers.size(), 2u);

    const lw::ScheduleWidgetContainer& left = page.widgetContainers[0];
    EXPECT_EQ(left.id, 11);
    EXPECT_EQ(left.name, "left");
    EXPECT_TRUE(left.enable);
    EXPECT_EQ(left.backgroundColor, "#00000000");
    EXPECT_EQ(left.backgroundDrawable, "panel.png");
    EXPECT_EQ(left.pickPolicy, 6);
    EXPECT_EQ(left.pickCount, 2);
    EXPECT_EQ(left.layout.width, "50%");
    EXPECT_EQ(left.layout.height, "100%");
    EXPECT_EQ(left.zOrder, 1);
    EXPECT_EQ(left.audioGroup, "audio1.json");
    EXPECT_EQ(left.orderIDArray, (std::vector<std::int32_t>{2, 1}));
    // Audio is not among the keys a region reads, so its play policy can only hold the default.
    EXPECT_EQ(left.audio.playPolicy, 0) << "a region's audio is never read";
    ASSERT_EQ(left.contents.widgets.size(), 2u);
    ASSERT_EQ(left.contents.widgetGroups.size(), 1u);

    const lw::Widget& logo = left.contents.widgets[0];
    EXPECT_EQ(logo.id, 1);
    EXPECT_EQ(logo.mid, 101);
    EXPECT_EQ(logo.name, "logo");
    EXPECT_TRUE(logo.enable);
    EXPECT_EQ(logo.type, 0);
    EXPECT_EQ(logo.duration, 5000);
    EXPECT_EQ(logo.repeatCount, 1);
    EXPECT_TRUE(logo.aiGenerated);
    EXPECT_EQ(logo.displayRatio, "FULL");
    EXPECT_EQ(logo.dataSource, "logo.png");
    EXPECT_EQ(logo.originalDataSource, "http://cdn.example/logo.png");
    EXPECT_EQ(logo.backgroundColor, "#ff00ff00");
    EXPECT_EQ(logo.zOrder, 4);
    EXPECT_TRUE(logo.constraints.empty());
    // The fixture's metadata object is stored as its compact dump, keys in sorted order and
    // non-ASCII text kept as UTF-8, not escaped.
    EXPECT_EQ(logo.metadata, "{\"a\":\"Grüße\",\"b\":1}");
    EXPECT_TRUE(logo.fold.enable);
    EXPECT_EQ(logo.fold.count, 2);
    EXPECT_TRUE(logo.playByCount);
    EXPECT_EQ(logo.uuid, "u-1");
    EXPECT_EQ(logo.videoSpec, 0);
    EXPECT_TRUE(logo.singleLine);
    EXPECT_EQ(logo.layout.x, 0) << "layout is written only";
    EXPECT_TRUE(logo.mediaPath.empty()) << "mediaPath is written only";

    const lw::Widget& clip = left.contents.widgets[1];
    EXPECT_EQ(clip.type, 1);
    EXPECT_EQ(clip.dataSource, "");
    EXPECT_EQ(clip.inAnimation.type, 0);
    EXPECT_EQ(clip.inAnimation.duration, 300);
    EXPECT_EQ(clip.videoSpec, -1);
    EXPECT_EQ(clip.fold.count, 1);

    const lw::WidgetGroup& group = left.contents.widgetGroups[0];
    EXPECT_EQ(group.id, 4);
    EXPECT_EQ(group.duration, 8000);
    EXPECT_EQ(group.layout.x, "0");
    EXPECT_EQ(group.layout.width, "200");
    EXPECT_EQ(group.layout.height, "400");
    EXPECT_EQ(group.zOrder, 2);

    const lw::ScheduleWidgetContainer& right = page.widgetContainers[1];
    EXPECT_EQ(right.id, 12);
    EXPECT_EQ(right.pickPolicy, 0);
    EXPECT_EQ(right.layout.x, "50%");
    EXPECT_EQ(right.layout.y, "0");
    EXPECT_EQ(right.layout.height, "400");
    EXPECT_EQ(right.itemsSource, "medialist_1.json");
    EXPECT_TRUE(right.contents.widgets.empty());
}

// json values are compared, so key order and spacing in scene_written.json do not matter; only the
// keys and their values do.
TEST(SceneTreeWriting, FixtureSceneWritesTheExpectedDocument) {
    lw::Scene scene;
    lw::from_json(loadFixture("scenetree/scene.json"), scene);
    EXPECT_EQ(written(scene), loadFixture("scenetree/scene_written.json"));
}

// Widget type 1 is written as its name "VIDEO", fold is written with every member, the unset ones
// at their defaults, and no key is written for the runtime times.
TEST(SceneTreeWriting, WidgetWritesLayoutMediaPathAndTypeName) {
    const json expected = json::parse(R"({
        "id": 9, "mid": 77, "name": "clip", "enable": true, "type": "VIDEO",
        "duration": 15000, "repeatCount": 2, "aiGenerated": true,
        "layout": {"x": 10, "y": 20, "width": 640, "height": 360},
        "displayRatio": "ORIGINAL",
        "inAnimation": {"type": 3, "duration": 250},
        "outAnimation": {"type": 4, "duration": 750},
        "dataSource": "/media/clip.mp4",
        "originalDataSource": "http://cdn.example/clip.mp4",
        "backgroundMusic": "bgm.mp3", "backgroundColor": "#ff112233",
        "backgroundDrawable": "back.png", "zOrder": 5,
        "constraints": [{"startTime": "2024-01-01T00:00:00Z", "endTime": "2024-02-01T00:00:00Z",
                         "crons": []}],
        "metadata": "{\"volume\":80}",
        "fold": {"enable": true, "count": 3, "foldWidth": 0, "foldHeight": 0,
                 "sourceRect": {"startX": 0, "startY": 0, "width": 0, "height": 0},
                 "orientation": 0, "layoutItems": []},
        "singleLine": true, "playByCount": true,
        "mediaPath": ["/media", "/usb/media"],
        "uuid": "3f2a", "videoSpec": 0
    })");
    EXPECT_EQ(written(fullWidget()), expected);
}

// A task item writes five keys; a screen item writes only id, name and layout, so a default
// ScreenItem shows its starting id 1 and the 400 by 400 default layout.
TEST(SceneTreeWriting, TaskAndScreenItemsWriteEveryKey) {
    lw::TaskItem task;
    task.id = 2;
    task.name = "main";
    task.layout = {"0", "0", "1920", "1080"};
    task.backgroundColor = "#ff000000";
    task.zOrder = 3;
    EXPECT_EQ(written(task), json::parse(R"({"id": 2, "name": "main",
        "layout": {"x": "0", "y": "0", "width": "1920", "height": "1080"},
        "zOrder": 3, "backgroundColor": "#ff000000"})"));

    lw::ScreenItem screen;
    screen.name = "hall";
    EXPECT_EQ(written(screen), json::parse(R"({"id": 1, "name": "hall",
        "layout": {"x": "0", "y": "0", "width": "400", "height": "400"}})"));
}

// A full widget written and read back keeps every member but these: layout and mediaPath are not
// read, metadata returns as the dump of the written string, and the runtime times stay 0.
TEST(SceneTreeRoundTrip, WidgetKeepsAllButLayoutMediaPathAndMetadata) {
    const lw::Widget original = fullWidget();
    lw::Widget back;
    lw::from_json(written(original), back);

    EXPECT_EQ(back.layout.width, 0);
    EXPECT_TRUE(back.mediaPath.empty());
    EXPECT_EQ(back.metadata, R"("{\"volume\":80}")") << "the text comes back quoted";
    EXPECT_EQ(back.mStartTimeMillis, 0);
    EXPECT_EQ(back.mEndTimeMillis, 0);

    // Putting the lost members back makes the two written documents equal, which shows that every
    // other member survived the trip.
    back.layout = original.layout;
    back.mediaPath = original.mediaPath;
    back.metadata = original.metadata;
    EXPECT_EQ(written(back), written(original));
}

TEST(SceneTreeRoundTrip, RegionLosesItsAudio) {
    lw::ScheduleWidgetContainer original;
    original.id = 5;
    original.pickPolicy = 3;
    original.layout = {"10%", "0", "80%", "50%"};
    original.orderIDArray = {3, 1, 2};
    original.contents.widgetGroups.resize(2);  // widgets would bring back quoted metadata
    original.audio.playPolicy = 1;
    original.audio.audioList.resize(1);

    lw::ScheduleWidgetContainer back;
    lw::from_json(written(original), back);
    // The written audio is not read back, so play policy and list return to their defaults;
    // putting the audio back then makes the two written documents equal.
    EXPECT_EQ(back.audio.playPolicy, 0);
    EXPECT_TRUE(back.audio.audioList.empty());

    back.audio = original.audio;
    EXPECT_EQ(written(back), written(original));
}

// A task item with id 0, percent sizes and a negative zOrder survives writing and reading
// unchanged.
TEST(SceneTreeRoundTrip, WrittenTaskItemReadsBack) {
    lw::TaskItem task;
    task.id = 0;
    task.name = "side";
    task.layout = {"5", "6", "7%", "8%"};
    task.zOrder = -1;
    lw::TaskItem back;
    lw::from_json(written(task), back);
    EXPECT_EQ(written(back), written(task));
}

// Named enums are stored as indexes into a name table: reading maps the name to its index, and
// writing maps the index back. An index outside the table writes "", so both rules 5 and type -1
// below give an empty name.
TEST(SceneTreeEnums, NamesAreReadAndWrittenAsTheirTables) {
    lw::Scene scene;
    lw::from_json(json::parse(R"({"type": "PLAYLIST", "rules": "TIMES"})"), scene);
    EXPECT_EQ(scene.type, 1);
    EXPECT_EQ(scene.rules, 1);
    EXPECT_EQ(written(scene)["type"], "PLAYLIST");
    EXPECT_EQ(written(scene)["rules"], "TIMES");

    scene.rules = 5;
    EXPECT_EQ(written(scene)["rules"], "") << "outside the table";
    scene.type = -1;
    EXPECT_EQ(written(scene)["type"], "");

    lw::ScheduleWidgetContainer region;
    lw::from_json(json::parse(R"({"pickPolicy": "RANDOM_N"})"), region);
    EXPECT_EQ(region.pickPolicy, 6);
    lw::from_json(json::parse(R"({"pickPolicy": "random_n"})"), region);
    EXPECT_EQ(region.pickPolicy, 0) << "names are case-sensitive; unknown gives the first";

    lw::Widget widget;
    lw::from_json(json::parse(R"({"type": "HDMI"})"), widget);
    // In the widget type table "HDMI" is index 20, and 21 lies past the end of the table, so it
    // writes "".
    EXPECT_EQ(widget.type, 20);
    EXPECT_EQ(written(widget)["type"], "HDMI");
    widget.type = 21;
    EXPECT_EQ(written(widget)["type"], "");
}

// A number where a named enum is expected is not taken as an index; it is refused with nlohmann's
// type_error 302.
TEST(SceneTreeEnums, NumbersForNamedEnumsAreTypeErrors) {
    struct Case {
        const char* doc;
        const char* label;
    };
    for (const Case& c :
         {Case{R"({"type": 1})", "scene type"}, Case{R"({"rules": 0})", "scene rules"}}) {
        lw::Scene scene;
        const Failure f = readFailure(c.doc, scene);
        EXPECT_EQ(f.id, 302) << c.label;
        EXPECT_THAT(f.what, HasSubstr("type must be string, but is number")) << c.label;
    }
    lw::ScheduleWidgetContainer region;
    EXPECT_EQ(readFailure(R"({"pickPolicy": 6})", region).id, 302);
    lw::Widget widget;
    EXPECT_EQ(readFailure(R"({"type": 1})", widget).id, 302);
}

// The lenient integers are assigned on every read. An absent key, a boolean, a float or a text
// without leading digits gives 0, a text gives its leading digits ("12abc" gives 12), and a
// negative integer is kept. The preset 99 shows that no case leaves the old value.
TEST(SceneTreeReading, LenientIntegersAreAssignedEvenWhenAbsent) {
    struct Case {
        const char* doc;
        int expected;
    };
    const Case cases[] = {
        {R"({})", 0},          {R"({"id": "12abc"})", 12},
        {R"({"id": 3.9})", 0}, {R"({"id": "abc"})", 0},
        {R"({"id": -4})", -4}, {R"({"id": true})", 0},
    };
    for (const Case& c : cases) {
        lw::SchedulePage page;
        page.id = 99;
        lw::from_json(json::parse(c.doc), page);
        EXPECT_EQ(page.id, c.expected) << "page " << c.doc;
        // Reading never touches the hidden base id, whatever the document holds.
        EXPECT_EQ(static_cast<const lw::DispatchData&>(page).id, -1) << c.doc;

        lw::Widget widget;
        widget.mid = 99;
        // The same cases are run against the widget's mid by renaming the key: replacing the four
        // characters of "\"id\"" turns {"id": -4} into {"mid": -4}, while {} has no key and is
        // used as it stands.
        std::string doc = c.doc;
        if (doc.find("\"id\"") != std::string::npos) {
            doc.replace(doc.find("\"id\""), 4, "\"mid\"");
        }
        lw::from_json(json::parse(doc), widget);
        EXPECT_EQ(widget.mid, c.expected) << "widget " << doc;
    }

    // Even an array document assigns the lenient itemSourceId (0), while plain members such as
    // name keep their values.
    lw::Scene scene;
    scene.itemSourceId = 9;
    scene.name = "kept";
    lw::from_json(json::parse("[]"), scene);
    EXPECT_EQ(scene.itemSourceId, 0) << "a non-object still assigns the lenient integer";
    EXPECT_EQ(scene.name, "kept");
}

// The scene's page is always read into a fresh SchedulePage, so a number, a text and an empty
// object all replace the filled page with defaults, and none of them raises.
TEST(SceneTreeReading, PageIsReadIntoAFreshPage) {
    lw::Scene filled;
    filled.page.name = "old";
    filled.page.inAnimation = {5, 50};
    filled.page.widgetContainers.resize(2);
    filled.pageStartTime = 100;
    filled.pageEndTime = 200;

    for (const char* doc : {R"({"page": 5})", R"({"page": "text"})", R"({"page": {}})"}) {
        lw::Scene scene = filled;
        lw::from_json(json::parse(doc), scene);
        EXPECT_EQ(scene.page.name, "") << doc;
        EXPECT_EQ(scene.page.inAnimation.type, 0) << doc;
        EXPECT_EQ(scene.page.inAnimation.duration, 1000) << doc;
        EXPECT_TRUE(scene.page.widgetContainers.empty()) << doc;
        EXPECT_EQ(scene.pageStartTime, 100) << "runtime times are not bound";
        EXPECT_EQ(scene.pageEndTime, 200) << "runtime times are not bound";
    }
}

// Nested records are read into fresh values, so keys absent from the nested object take the
// record's defaults and not the values held before: width "50%" is read, while x, y and height
// return to "0", "0" and "400".
TEST(SceneTreeReading, NestedRecordsStartFromTheirDefaults) {
    lw::ScheduleWidgetContainer region;
    region.layout = {"1", "2", "3", "4"};
    region.border.width = 9;
    region.contents.widgets.resize(3);
    lw::from_json(json::parse(R"({"layout": {"width": "50%"}, "border": {}, "contents": {}})"),
                  region);
    EXPECT_EQ(region.layout.x, "0");
    EXPECT_EQ(region.layout.y, "0");
    EXPECT_EQ(region.layout.width, "50%");
    EXPECT_EQ(region.layout.height, "400");
    EXPECT_EQ(region.border.width, 0);
    EXPECT_TRUE(region.contents.widgets.empty());

    lw::Widget widget;
    widget.fold.count = 7;
    widget.fold.enable = true;
    widget.inAnimation = {1, 1};
    // The same holds for a widget's fold and animations: count goes back to 1 and enable to false,
    // and the in-animation keeps the default duration of 1000.
    lw::from_json(json::parse(R"({"fold": {"foldWidth": 10}, "inAnimation": {"type": 2}})"),
                  widget);
    EXPECT_EQ(widget.fold.count, 1);
    EXPECT_FALSE(widget.fold.enable);
    EXPECT_EQ(widget.fold.foldWidth, 10);
    EXPECT_EQ(widget.inAnimation.type, 2);
    EXPECT_EQ(widget.inAnimation.duration, 1000);
}

// Each list member must be a JSON array; an object under its key is a type_error 302.
TEST(SceneTreeReading, ListsMustBeArraysAndAreReplaced) {
    struct Case {
        const char* label;
        std::function<Failure(const std::string&)> read;
        const char* key;
    };
    const Case cases[] = {
        {"page widgetContainers",
         [](const std::string& d) {
             lw::SchedulePage p;
             return readFailure(d, p);
         },
         "widgetContainers"},
        {"contents widgets",
         [](const std::string& d) {
             lw::Contents c;
             return readFailure(d, c);
         },
         "widgets"},
        {"contents widgetGroups",
         [](const std::string& d) {
             lw::Contents c;
             return readFailure(d, c);
         },
         "widgetGroups"},
        {"region orderIDArray",
         [](const std::string& d) {
             lw::ScheduleWidgetContainer r;
             return readFailure(d, r);
         },
         "orderIDArray"},
        {"scene constraints",
         [](const std::string& d) {
             lw::Scene s;
             return readFailure(d, s);
         },
         "constraints"},
        {"widget constraints",
         [](const std::string& d) {
             lw::Widget w;
             return readFailure(d, w);
         },
         "constraints"},
    };
    for (const Case& c : cases) {
        // Builds a document such as {"widgets": {"a": 1}} for each case's key.
        const Failure f = c.read(std::string(R"({")") + c.key + R"(": {"a": 1}})");
        EXPECT_EQ(f.id, 302) << c.label;
        EXPECT_THAT(f.what, HasSubstr("type must be array, but is object")) << c.label;
    }

    lw::SchedulePage page;
    page.widgetContainers.resize(2);
    // A list is replaced, never merged: two elements become one, and that element is read fresh,
    // so its layout width is the default "400".
    lw::from_json(json::parse(R"({"widgetContainers": [{"id": 4}]})"), page);
    ASSERT_EQ(page.widgetContainers.size(), 1u);
    EXPECT_EQ(page.widgetContainers[0].id, 4);
    EXPECT_EQ(page.widgetContainers[0].layout.width, "400");

    lw::Scene scene;
    scene.constraints.resize(2);
    lw::from_json(json::parse(R"({"constraints": []})"), scene);
    EXPECT_TRUE(scene.constraints.empty());

    lw::ScheduleWidgetContainer region;
    // An element of the wrong type inside an integer list also raises 302.
    EXPECT_EQ(readFailure(R"({"orderIDArray": [1, "2"]})", region).id, 302);
}

// A null dataSource reads as the empty text, while a number raises. metadata takes any JSON value
// and stores its compact dump with object keys sorted, so a string keeps its quotes and null
// becomes the text null.
TEST(SceneTreeReading, WidgetDataSourceAndMetadata) {
    lw::Widget widget;
    widget.dataSource = "old.png";
    lw::from_json(json::parse(R"({"dataSource": null})"), widget);
    EXPECT_EQ(widget.dataSource, "");

    const Failure f = readFailure(R"({"dataSource": 5})", widget);
    EXPECT_EQ(f.id, 302);
    EXPECT_THAT(f.what, HasSubstr("type must be string, but is number"));

    struct Case {
        const char* doc;
        const char* metadata;
    };
    const Case cases[] = {
        {R"({"metadata": {"z": [1, 2.5], "a": {"k": "v"}}})", R"({"a":{"k":"v"},"z":[1,2.5]})"},
        {R"({"metadata": "plain"})", R"("plain")"},
        {R"({"metadata": 12})", "12"},
        {R"({"metadata": null})", "null"},
    };
    for (const Case& c : cases) {
        lw::Widget w;
        lw::from_json(json::parse(c.doc), w);
        EXPECT_EQ(w.metadata, c.metadata) << c.doc;
    }
}

// On a failure, the members read before the failing one keep their new values and the others keep
// their old ones: id becomes 5, name stays "old", and duration is not read either, so it stays 1.
TEST(SceneTreeReading, FailureKeepsWhatWasReadBefore) {
    lw::Scene scene;
    scene.name = "old";
    scene.duration = 1;
    const Failure f = readFailure(R"({"id": 5, "name": 3, "duration": 9})", scene);
    EXPECT_EQ(f.id, 302);
    EXPECT_EQ(scene.id, 5);
    EXPECT_EQ(scene.name, "old");
    EXPECT_EQ(scene.duration, 1);

    lw::SchedulePage page;
    page.widgetContainers.resize(3);
    EXPECT_EQ(readFailure(R"({"widgetContainers": [{"id": 1}, {"name": false}]})", page).id, 302);
    EXPECT_EQ(page.widgetContainers.size(), 3u) << "a list that failed half-way is dropped";
}

// The tasks come from a JSON array, each read into a fresh TaskItem, so the empty object gives the
// default id 1 and the first task's absent layout members take the defaults.
TEST(SceneTreeReading, TaskAndScreenItemsReadFreshLayouts) {
    const auto tasks = json::parse(R"([{"name": "a", "layout": {"x": "10%"}, "zOrder": 2,
                                         "backgroundColor": "#ff0000ff"}, {}])")
                           .get<std::vector<lw::TaskItem>>();
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].id, 1);
    EXPECT_EQ(tasks[0].name, "a");
    EXPECT_EQ(tasks[0].layout.x, "10%");
    EXPECT_EQ(tasks[0].layout.width, "400");
    EXPECT_EQ(tasks[0].zOrder, 2);
    EXPECT_EQ(tasks[0].backgroundColor, "#ff0000ff");
    EXPECT_EQ(tasks[1].id, 1);

    // A screen item's layout is read fresh too: the preset "1" values are dropped, x returns to
    // "0", and only height comes from the document.
    lw::ScreenItem screen;
    screen.layout = {"1", "1", "1", "1"};
    lw::from_json(json::parse(R"({"id": 4, "name": "s", "layout": {"height": "90%"}})"), screen);
    EXPECT_EQ(screen.id, 4);
    EXPECT_EQ(screen.name, "s");
    EXPECT_EQ(screen.layout.x, "0");
    EXPECT_EQ(screen.layout.height, "90%");

    lw::TaskItem task;
    // Layout members must be texts; a number raises 302.
    const Failure f = readFailure(R"({"layout": {"x": 10}})", task);
    EXPECT_EQ(f.id, 302);
    EXPECT_THAT(f.what, HasSubstr("type must be string, but is number"));
}

}  // namespace
