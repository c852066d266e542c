/*
 * Checks that MediaNodeFactory::create builds a node of the exact class for each kind and appends
 * it as the last child of the region passed in.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "media/medianodefactory.h"
#include "media/vbasemedia.h"
#include "media/vmediaselfdriven.h"
#include "media/vmediavideoasync.h"
#include "playerbase/jsonserializer/model/scenetree.h"
#include "support/recordingparent.h"
#include "support/testapplication.h"

namespace {

// Without a maker of the tests' own, the region gets the node classes themselves.
TEST(MediaNodeFactory, EachKindIsItsNodeClass) {
    testsupport::application();
    struct Case {
        MediaNodeKind kind;
        const std::type_info& type;
    };
    const Case cases[] = {
        {MediaNodeKind::Base, typeid(VBaseMedia)},
        {MediaNodeKind::SelfDriven, typeid(VMediaSelfDriven)},
        {MediaNodeKind::VideoAsync, typeid(VMediaVideoAsync)},
    };
    testsupport::RecordingParent region;
    lw::Widget widget;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.name());
        VBaseMedia* node = MediaNodeFactory::create(c.kind, nullptr, &widget, &region);
        ASSERT_NE(node, nullptr);
        // typeid of the dereferenced pointer gives the dynamic type, so a subclass of the expected
        // class would fail this check.
        EXPECT_EQ(typeid(*node), c.type);
        EXPECT_EQ(region.childNodes().back(), node);
    }
}

}  // namespace
