/*
 * Checks the ProgramBarInfo singleton: the captions and volume it starts with, and that each
 * setter announces a change through its signal only when the value really differs, with the new
 * value also readable through the Qt property system.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "nwquickitem/programbarinfo.h"

namespace {

TEST(ProgramBarInfoTest, StartsWithTheChineseCaptionsAndFullVolume) {
    const ProgramBarInfo* info = ProgramBarInfo::getInstance();
    struct Case {
        QString actual;
        QString expected;
    };
    // The getters run while the table is built, so each case holds the value as it was at that
    // moment.
    const Case cases[] = {
        {info->prviousBtnText(), "上一页"},
        {info->prviousBtnKeyText(), "左"},
        {info->nextBtnText(), "下一页"},
        {info->nextBtnKeyText(), "右"},
        {info->escBtnText(), "退出预览"},
        {info->escBtnKeyText(), "Esc键"},
        {info->playBtnText(), "播放"},
        {info->pauseBtnText(), "暂停"},
        {info->playControlBtnkeyText(), "空格键"},
        {info->zoomInBtnText(), "放大"},
        {info->zoomOutBtnText(), "缩小"},
        {info->oneToOneBtnText(), "点对点"},
        {info->extendBtnText(), "自适应"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
    EXPECT_FLOAT_EQ(info->volume(), 1.0f);
}

// The host sets the captions after the scene is up: the scene's bindings follow only through
// the change signals, one per real change.
TEST(ProgramBarInfoTest, EachRealChangeIsAnnouncedOnce) {
    ProgramBarInfo* info = ProgramBarInfo::getInstance();
    QSignalSpy captionSpy(info, &ProgramBarInfo::nextBtnTextChanged);
    QSignalSpy volumeSpy(info, &ProgramBarInfo::volumeChanged);
    const QString before = info->nextBtnText();

    info->setNextBtnText("Next page");
    // The repeated call with the same value must emit nothing, so each spy is expected to count
    // one signal only.
    info->setNextBtnText("Next page");
    info->setVolume(0.35f);
    info->setVolume(0.35f);

    EXPECT_EQ(captionSpy.count(), 1);
    EXPECT_EQ(volumeSpy.count(), 1);
    EXPECT_EQ(info->property("nextBtnText").toString(), "Next page");
    EXPECT_FLOAT_EQ(info->property("volume").toFloat(), 0.35f);

    // The instance is shared by every test in the process, so the caption and volume are put back;
    // these restores emit signals too, but only after the counts were read.
    info->setNextBtnText(before);
    info->setVolume(1.0f);
}

}  // namespace
