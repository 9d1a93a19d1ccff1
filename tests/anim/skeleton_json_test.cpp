// Reading and writing skeleton files: damaged input gives one clear error naming the file and
// the problem; what the writer produces reads back the same.
#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>

#include "engine/anim/CharacterKit.h"
#include "tests/anim/AnimFixture.h"

namespace pb::test {
namespace {

TEST(SkeletonJson, ReadsBonesSlotsShapesAndAnimations) {
    auto d = ArmSkeleton();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, "arm");
    ASSERT_EQ(d->bones.size(), 2u);
    // A parent is an index into the bone list, and parents come before their children, so the root
    // is 0.
    EXPECT_EQ(d->bones[1].parent, 0);
    EXPECT_FLOAT_EQ(d->bones[1].y, 1);
    ASSERT_EQ(d->slots.size(), 1u);
    const SlotData& slot = d->slots[0];
    // The slot's current attachment is likewise an index, here into the slot's own attachment
    // list.
    EXPECT_EQ(slot.attachment, 0);
    EXPECT_EQ(slot.attachments[0].kind, ShapeKind::RoundedRect);
    EXPECT_EQ(slot.attachments[0].fill, Color::Rgb(255, 128, 0));
    EXPECT_FALSE(slot.attachments[0].mesh.indices.empty()) << "shapes are tessellated at load";
    EXPECT_FLOAT_EQ(d->FindAnimation("spin")->duration, 1) << "a missing duration is the last key's time";
    EXPECT_FLOAT_EQ(d->FindAnimation("pose0")->duration, 1);
}

TEST(SkeletonJson, DamagedFilesGiveAClearErrorAndNoData) {
    // Pairs an input with the start of the message expected for it, without the file name.
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text is as small as its problem allows, so that no other check can fire first. The slot
    // cases, for example, all carry one valid bone, because a skeleton without bones is refused
    // earlier.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"bones\": [", "not valid JSON"},
        {"[]", "the top level must be an object"},
        {"{}", "the skeleton has no bones"},
        {R"({"bones": "root"})", "skeleton: \"bones\" must be a list"},
        {R"({"bones": [{"x": 1}]})", "bone: missing \"name\""},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bone 'a' is listed twice"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
         "bone 'a' has unknown parent 'b' (parents come first)"},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "bone 'a': \"x\" must be a number"},
        {R"({"bones": [{"name": "a", "x": 1e300}]})", "bone 'a': \"x\" is out of range"},
        {R"({"bones": [{"name": "a", "length": -1}]})", "bone 'a': \"length\" is out of range"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
         "slot 's' has unknown bone 'b'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "x"}]})",
         "slot 's' has unknown attachment 'x'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "#12345"}]})",
         "slot 's' \"color\": bad colour \"#12345\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachments": [{"name": "p", "type": "polygon", "points": [0, 0, 1, 1]}]}]})",
         "slot 's' attachment 'p': a polygon needs at least 3 points (x, y pairs)"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachments": [{"name": "p", "type": "star"}]}]})",
         "slot 's' attachment 'p': unknown type \"star\""},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": [{"bone": "b", "rotate": [{"time": 0}]}]}]})",
         "animation 'x': unknown bone 'b'"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": [{"bone": "a", "rotate": [{"time": 1}, {"time": 0.5}]}]}]})",
         "animation 'x' bone 'a' rotate: keys must be in time order"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": [{"bone": "a", "rotate": []}]}]})",
         "animation 'x' bone 'a' rotate: a timeline needs at least one key"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": [{"bone": "a", "scale": [{"time": 0, "curve": "bouncy"}]}]}]})",
         "animation 'x' bone 'a' scale: unknown curve \"bouncy\""},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": [{"bone": "a", "scale": [{"time": 0, "curve": [2, 0, 0, 1]}]}]}]})",
         "animation 'x' bone 'a' scale: curve times must lie in 0..1"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": [{"bone": "a", "rotate": [{"time": -1}]}]}]})",
         "animation 'x' bone 'a' rotate: \"time\" is out of range"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x"}, {"name": "x"}]})",
         "animation 'x' is listed twice"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "animations": [{"name": "x", "slots": [{"slot": "s", "attachment": [{"time": 0, "name": "gone"}]}]}]})",
         "animation 'x' slot 's': unknown attachment 'gone'"},
    };
    for (const Case& c : cases) {
        // The file name is only a label for the message here: the text is passed in and no file of
        // that name is needed.
        SkeletonLoadResult r = SkeletonJson::Parse(c.text, "broken.json");
        // A failed parse hands out no half-read skeleton, so callers can rely on null data
        // whenever there is an error.
        EXPECT_EQ(r.data, nullptr) << c.text;
        // Only the start is compared, which leaves room for further detail after the problem, such
        // as a position in the text.
        EXPECT_THAT(r.error, ::testing::StartsWith(std::string("broken.json: ") + c.problem)) << c.text;
    }
}

TEST(SkeletonJson, MissingFileNamesTheFile) {
    SkeletonLoadResult r = SkeletonJson::Load("/nonexistent/dir/unicorn.json");
    // The result converts to false on failure, which lets callers test it before touching the
    // data.
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "/nonexistent/dir/unicorn.json: cannot open the file");
}

// Two checks complement each other. Equal texts show that writing and reading are stable, but a
// value the writer drops would be missing from both texts. The poses are therefore also compared
// with the original skeleton, which never went through a file.
TEST(SkeletonJson, WrittenFilesReadBackTheSame) {
    auto original = CharacterKit::Build(KitFigure());
    std::string text = SkeletonJson::Write(*original);
    SkeletonLoadResult r = SkeletonJson::Parse(text, "figure.json");
    ASSERT_TRUE(r) << r.error;
    std::string again = SkeletonJson::Write(*r.data);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both complete files; they are
    // written out below for a diff instead.
    EXPECT_TRUE(again == text) << "writing what was read changes the file";
    if (again != text) {
        std::ofstream("/tmp/rt_a.json") << text;
        std::ofstream("/tmp/rt_b.json") << again;
    }
    // The loop below indexes both lists with one counter, so a different size has to end the test
    // here.
    ASSERT_EQ(r.data->animations.size(), original->animations.size());
    // The same pose, key for key, at a few moments of every animation.
    Skeleton a(original), b(r.data);
    for (size_t i = 0; i < original->animations.size(); ++i) {
        for (float t : {0.013f, 0.371f, 0.917f}) {  // off the rounded key times
            // Both skeletons return to the setup pose first, so nothing posed by an earlier
            // animation or moment carries over into this comparison.
            a.SetToSetupPose();
            b.SetToSetupPose();
            // Each animation is applied to the skeleton built from its own data, at full weight.
            original->animations[i].Apply(a, t, 1);
            r.data->animations[i].Apply(b, t, 1);
            // Bones are matched by index, so this also relies on the file keeping their order.
            for (size_t k = 0; k < a.bones().size(); ++k) {
                // The tolerances allow for numbers rounded in the written text. Attachments, being
                // indices, must match exactly.
                EXPECT_NEAR(a.bones()[k].rotation, b.bones()[k].rotation, 0.05)
                    << original->animations[i].name;
                EXPECT_NEAR(a.bones()[k].y, b.bones()[k].y, 1e-3) << original->animations[i].name;
            }
            for (size_t k = 0; k < a.slots().size(); ++k)
                EXPECT_EQ(a.slots()[k].attachment, b.slots()[k].attachment)
                    << original->animations[i].name << " " << t;
        }
    }
}

TEST_F(AnimTest, PuppetKeepsItsSkeletonWhenALoadFails) {
    Puppet* p = MakePuppet();
    std::string path = ::testing::TempDir() + "damaged_skeleton.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << R"({"bones": [{"name": "a", "parent": "nobody"}]})";
    EXPECT_FALSE(p->LoadSkeleton(path));
    EXPECT_TRUE(log.Contains(path + ": bone 'a' has unknown parent 'nobody' (parents come first)"));
    // A failed load leaves the puppet with the very data it had before, compared here by address.
    EXPECT_EQ(p->skeletonData(), ArmSkeleton().get());

    // The same path now holds valid text. The loads below must succeed, so the earlier failure
    // must not be remembered for this path.
    std::ofstream(path, std::ios::trunc) << kArmSkeleton;
    Puppet* q = MakePuppet("Second");
    ASSERT_TRUE(p->LoadSkeleton(path));
    ASSERT_TRUE(q->LoadSkeleton(path));
    EXPECT_EQ(p->skeletonData(), q->skeletonData()) << "one copy for both";
    // The loaded skeleton comes from the same text as the fixture's, yet it is a separate object,
    // so this proves that the puppet really switched.
    EXPECT_NE(p->skeletonData(), ArmSkeleton().get());
    std::remove(path.c_str());
}

}  // namespace
}  // namespace pb::test
