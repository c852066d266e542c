/*
 * Checks the ownership and lifetime rules of the message base types. Compile-time asserts confirm
 * that the base records have virtual destructors and that the contents and bindings can still be
 * moved without throwing. At run time, copying a request content copies only its body pointer, and
 * the body outlives every content that pointed to it. Derived records that are reset through base
 * pointers release their heap members. Fresh envelopes, contents and bodies start with zero
 * numbers, empty texts and lists, and null pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/message/requestcontents.h"

namespace {

// Long enough to live on the heap, so that a leaked or double-freed text shows under ASan.
const std::string kLongText(64, 'x');

static_assert(std::has_virtual_destructor_v<lw::BaseBody>);
static_assert(std::has_virtual_destructor_v<lw::BaseRequestContent>);
static_assert(std::has_virtual_destructor_v<lw::BaseRequest>);
// The virtual destructors must not cost the contents their moves.
static_assert(std::is_nothrow_move_constructible_v<lw::ComponentsContent>);
static_assert(std::is_nothrow_move_assignable_v<lw::ComponentsContent>);
static_assert(std::is_nothrow_move_constructible_v<lw::BindingBody>);

TEST(MessageBase, CopiedContentSharesItsBodyAndLeavesItAlive) {
    auto body = std::make_unique<lw::BindingBody>();
    body->playerName = kLongText;
    body->window.push_back({1, 1080, 1920});

    {
        auto original = std::make_unique<lw::BaseRequestContent>();
        original->url = kLongText;
        original->body = body.get();

        // Copy construction and copy assignment each take the same raw body pointer; none of the
        // three contents owns the body.
        lw::BaseRequestContent copied(*original);
        lw::BaseRequestContent assigned;
        assigned = *original;

        EXPECT_EQ(copied.body, body.get());
        EXPECT_EQ(assigned.body, body.get());
        EXPECT_EQ(copied.url, kLongText);
        // Destroying the original while both copies still exist, and then the copies at the end of
        // the scope, frees the body under no pointer. A delete through any of them would show as a
        // use-after-free in the checks below.
        original.reset();
    }

    // Both contents are gone; the body they pointed to is untouched and still usable.
    EXPECT_EQ(body->playerName, kLongText);
    ASSERT_EQ(body->window.size(), 1u);
    EXPECT_EQ(body->window[0].width, 1920);
    body->window.push_back({2, 600, 800});
    EXPECT_EQ(body->window.size(), 2u);
}

TEST(MessageBase, DerivedRecordsAreReleasedThroughTheirBasePointers) {
    // ASan reports a leak if the derived members are not released.
    std::unique_ptr<lw::BaseRequestContent> content = std::make_unique<lw::ComponentsContent>();
    // The downcast matches the type built on the line above; the reset then runs the
    // ComponentsContent destructor through the base pointer, which frees the long texts and the
    // module path.
    auto& components = static_cast<lw::ComponentsContent&>(*content);
    components.url = kLongText;
    components.header.token = kLongText;
    components.body.status = {1, 2, 3};
    components.body.data.modules.push_back({});
    components.body.data.modules.back().path = kLongText;
    content.reset();

    std::unique_ptr<lw::BaseBody> body = std::make_unique<lw::BindingBody>();
    static_cast<lw::BindingBody&>(*body).hostName = kLongText;
    static_cast<lw::BindingBody&>(*body).window.resize(3);
    body.reset();
}

TEST(MessageBase, DefaultsOfTheEnvelope) {
    const lw::BaseRequest request;
    EXPECT_EQ(request.command, 0);
    EXPECT_EQ(request.contentType, 0);
    EXPECT_EQ(request.requestId, 0);
    EXPECT_EQ(request.content, nullptr);

    const lw::BindingContent content;
    EXPECT_EQ(content.body, nullptr);
    EXPECT_TRUE(content.header.token.empty());

    const lw::BindingBody body;
    EXPECT_EQ(body.playerType, 0);
    EXPECT_TRUE(body.window.empty());
}

TEST(MessageBase, DefaultsOfBodiesReadIntoFresh) {
    const lw::MediaStatusContent media;
    EXPECT_EQ(media.body.type, 0);
    EXPECT_TRUE(media.body.downloading.empty());
    EXPECT_TRUE(media.body.process.empty());
    EXPECT_TRUE(media.body.completed.empty());
    EXPECT_TRUE(media.body.failed.empty());
    // MediaStatusContent has its own body member, which hides the inherited body pointer. The
    // qualified name reaches that base pointer, which stays null while the record's own body holds
    // zeros and empty lists.
    EXPECT_EQ(media.BaseRequestContent::body, nullptr);

    const lw::ScreenshotInfoBody screenshot;
    EXPECT_EQ(screenshot.programSource, 0);

    const lw::TaskExecutionInfoBody task;
    EXPECT_EQ(task.platform, 0);
    EXPECT_EQ(task.playerType, 0);
    EXPECT_EQ(task.taskStatus, 0);

    const lw::Module module;
    EXPECT_EQ(module.size, 0);
    EXPECT_FALSE(module.is_free);
    EXPECT_FALSE(module.isUnZip);
}

}  // namespace
