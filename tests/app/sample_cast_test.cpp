// The sample cast: the committed files match the kit, every character has the animations its
// scenes ask for, and sheets of the cast render as they should.
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/content/SampleCast.h"
#include "engine/anim/CharacterKit.h"
#include "tests/anim/AnimFixture.h"
#include "tests/anim/SoftRaster.h"

namespace pb::test {
namespace {

// Follows each sample design from CharacterKit's skeleton data to pixels. The data is compared
// with the JSON on disk, searched for slots and animations, then given to Puppet nodes. A frame's
// draw items go through a sorted DrawList into a SoftRaster, and the tests read back pixels or
// bounds and compare them with the design's own colours and sizes. Sample points come from the
// bones' world matrices, so they follow the pose that was drawn. The directory of the committed
// files comes from an environment variable, with a compile-time value when that is not set.
std::string SourceDir() {
    const char* d = std::getenv("PLAYBAND_SOURCE_DIR");
    return d ? d : PLAYBAND_SOURCE_DIR_FALLBACK;
}

// Opened as binary so line endings reach the comparison untouched. A file that cannot be opened
// gives an empty string, so a missing character file shows up as a mismatch with the expected
// text, not as an error of its own.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using SampleCastTest = AnimTest;

TEST_F(SampleCastTest, CommittedCharacterFilesMatchTheKitAndLoad) {
    for (const CharacterDesign& character : SampleCast::All()) {
        std::string path = SourceDir() + "/assets/characters/" + character.name + ".json";
        // The comparison is on the written text, so a change to the design, the kit or the JSON
        // writer makes the committed file differ until it is written again.
        std::string expected = SkeletonJson::Write(*CharacterKit::Build(character));
        EXPECT_EQ(ReadFile(path), expected) << path << " is stale: run make_characters to write it again";
        SkeletonLoadResult r = SkeletonJson::Load(path);
        // Fatal, because the checks after it read r.data.
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.data->bones.size(), 30u);
        // Counted against a fresh build, so giving a design one more animation needs no new number
        // here.
        EXPECT_EQ(r.data->animations.size(), CharacterKit::Build(character)->animations.size());
    }
}

// The bear pianist's accent is one blue: its bow and its inner ears show it.
TEST_F(SampleCastTest, BearPianistWearsItsBlueAccent) {
    auto bear = CharacterKit::Build(SampleCast::BearPianist());
    const Color blue = Color::Hex(0x4a7dff);
    for (const char* slot : {"hat0", "hat1"}) {
        // FindSlot returns an index, and a negative one would be used to index the slots below,
        // hence the fatal check first.
        int s = bear->FindSlot(slot);
        ASSERT_GE(s, 0) << slot;
        EXPECT_EQ(bear->slots[s].attachments.at(0).fill, blue) << slot;
    }
    int ear = bear->FindSlot("earLInner");
    ASSERT_GE(ear, 0);
    // The inner ear is the accent moved 30% of the way to white: red 74 becomes 74 + 0.3 * 181,
    // about 128, green 125 becomes 164, and blue stays 255.
    EXPECT_EQ(bear->slots[ear].attachments.at(0).fill, Color::Lerp(blue, Color::White(), 0.3f));
}

TEST_F(SampleCastTest, CharactersHaveTheAnimationsTheirScenesUse) {
    struct Case {
        CharacterDesign character;
        std::vector<std::string> names;
    };
    std::vector<std::string> mascot = {"Home/En QN4 Home 18",
                                       "Home/En QN4 Home 15",
                                       "Home/En QN4 Home 17",
                                       "A_movements/jump",
                                       "A_movements/look_board_at_feet",
                                       "A_movements/playing_guitar",
                                       "A_movements/playing_tambourine",
                                       "A_movements/pointing",
                                       "A_movements/resting",
                                       "A_movements/spin"};
    // 15, 17 and 18 are already in the list above; 1, 14 and 24 are not asked for. With these 21
    // numbers the mascot has 31 names to find.
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 19, 20, 21, 22, 23, 25, 26, 27})
        mascot.push_back("Home/En QN4 Home " + std::to_string(n));
    std::vector<std::string> player = {"idle", "happy", "very happy", "playing", "playing1", "playing2"};
    for (const Case& c :
         {Case{SampleCast::Unicorn(), mascot}, Case{SampleCast::BearPianist(), player},
          Case{SampleCast::CatDrummer(), player},
          Case{SampleCast::Penguin(),
               {"resting", "walk", "angry", "celebration", "Try_again", "happy", "very happy", "not happy"}},
          Case{SampleCast::Panda(),
               {"resting", "moving_up", "moving_down", "moving_left", "moving_right", "eating"}},
          Case{SampleCast::Bunny(), {"idle", "touch"}}}) {
        auto data = CharacterKit::Build(c.character);
        for (const std::string& n : c.names) {
            const Animation* a = data->FindAnimation(n);
            // Fatal because the pointer is used next, so the first missing name ends the whole
            // test and the characters after it go unchecked.
            ASSERT_NE(a, nullptr) << c.character.name << " lacks '" << n << "'";
            // Finding the name is not enough: an animation that is very short or moves no bones
            // would pass the lookup but fail here and on the next line.
            EXPECT_GT(a->duration, 0.3f) << n;
            EXPECT_FALSE(a->bones.empty()) << n;
        }
    }
}

TEST_F(SampleCastTest, SheetOfSixCharactersRenders) {
    const Color sky = Color::Hex(0xbfe9ff);
    struct Place {
        CharacterDesign character;
        Vec2 at;
    };
    // Three columns 5.6 apart and two rows 5 apart, which is why the bounds below must stay under
    // 5.4 wide and 4.6 high. The index of a place is also the index of its puppet and its sorting
    // order.
    std::vector<Place> places = {
        {SampleCast::Unicorn(), {-5.6f, 0.6f}},   {SampleCast::BearPianist(), {0, 0.6f}},
        {SampleCast::CatDrummer(), {5.6f, 0.6f}}, {SampleCast::Penguin(), {-5.6f, -4.4f}},
        {SampleCast::Panda(), {0, -4.4f}},        {SampleCast::Bunny(), {5.6f, -4.4f}}};
    std::vector<Puppet*> puppets;
    for (size_t i = 0; i < places.size(); ++i) {
        auto* node = SceneNode::Create(places[i].character.name);
        node->transform().SetPosition(places[i].at);
        auto* p = node->AddComponent<Puppet>();
        p->SetSkeletonData(CharacterKit::Build(places[i].character));
        p->startingAnimation = "idle";
        p->meshRenderer().sortingOrder = int(i);
        puppets.push_back(p);
    }
    // Lets the starting animation take hold before drawing. The runner is not advanced again, so
    // the bone positions read further down belong to the frame that was rasterised.
    runner.RunFor(0.3);
    std::vector<DrawItem> items = RenderFrame();
    // One draw item per puppet. The count has to be checked before the loop below, which moves the
    // items out.
    ASSERT_EQ(items.size(), 6u);
    DrawList list;
    for (DrawItem& i : items) list.Add(std::move(i));
    SoftRaster raster(960, 540, sky);
    raster.Draw(list.Sorted());
    EXPECT_TRUE(raster.WritePng("character_sheet.png"));

    // Adds up the differences of the three colour channels and ignores alpha. The limit of 0.06 is
    // about 15 steps of 255 shared between the channels.
    auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.06f;
    };
    EXPECT_TRUE(near(raster.At(2, 2), sky));
    EXPECT_TRUE(near(raster.At(480, 270), sky)) << "the gap between the rows is empty";
    for (size_t i = 0; i < places.size(); ++i) {
        Puppet* p = puppets[i];
        // The bone's matrix places the head within the puppet; multiplying by the node's matrix on
        // the left then places it in the scene. The other order would apply the node's offset
        // inside the bone's frame.
        Affine2D world = p->node()->transform().worldMatrix() * p->skeleton()->FindBone("head")->world;
        const CharacterDesign& s = places[i].character;
        // A head colour with zero alpha means the design sets none, and the head is drawn in the
        // body colour.
        Color head = s.headColor.a > 0 ? s.headColor : s.bodyColor;
        // A point 0.3 of the head size above the head bone's origin, so it scales with the
        // character.
        Vec2 forehead = world.Apply({0, s.headSize * 0.3f});
        EXPECT_TRUE(near(raster.AtWorld(forehead), head)) << s.name;
        // Samples close to the pupil bone's origin, where a closed lid would show a colour other
        // than the eye's.
        Vec2 pupil = p->node()->transform().worldMatrix().Apply(
            p->skeleton()->FindBone("pupilL")->world.Apply({0, -0.03f * s.headSize}));
        EXPECT_TRUE(near(raster.AtWorld(pupil), s.eyeColor)) << s.name << ": eyes open in idle";
        Rect b;
        ASSERT_TRUE(p->GetBounds(b));
        EXPECT_GT(b.height, 2.4f) << s.name;
        EXPECT_LT(b.height, 4.6f) << s.name;
        EXPECT_LT(b.width, 5.4f) << s.name << " stays in its cell";
        // b.y is the lower edge. The unicorn stands at 0.6, so its bounds must begin above 0.3.
        EXPECT_GT(b.y, places[i].at.y - 0.3f) << s.name << " stands on its feet";
    }
}

TEST_F(SampleCastTest, PoseSheetsOfSingleCharacters) {
    // Six moments of a character's animations side by side, for a person to look at; the
    // jumping one rises above the idle one (the ground shadow stays where it is).
    struct Sheet {
        CharacterDesign character;
        std::vector<const char*> poses;
        const char* file;
        int jumping;  // index of a pose that is in the air at that moment
    };
    // Pose 0 is the standing reference that the jumping pose is measured against, so it must be
    // one that stays on the ground.
    const Sheet sheets[] = {
        {SampleCast::BearPianist(),
         {"idle", "happy", "very happy", "not happy", "playing", "touch"},
         "bear_poses.png",
         2},
        {SampleCast::Unicorn(),
         {"Home/En QN4 Home 18", "A_movements/playing_guitar", "A_movements/playing_tambourine",
          "A_movements/spin", "A_movements/resting", "A_movements/jump"},
         "unicorn_poses.png",
         5},
    };
    for (const Sheet& sheet : sheets) {
        std::vector<Puppet*> puppets;
        // The six puppets of a sheet share one skeleton data object, while each plays its own
        // animation through its own state.
        auto data = CharacterKit::Build(sheet.character);
        for (size_t i = 0; i < sheet.poses.size(); ++i) {
            auto* node = SceneNode::Create(sheet.poses[i]);
            // Six places from -6.5 to 6.5 in steps of 2.6, with the characters scaled down to 0.75
            // to fit side by side.
            node->transform().SetPosition({-6.5f + 2.6f * float(i), -2.0f});
            node->transform().SetLocalScale({0.75f, 0.75f, 1});
            auto* p = node->AddComponent<Puppet>();
            p->SetSkeletonData(data);
            // The moment is set directly on the track and no frames are run first, so the pose
            // does not depend on frame timing.
            p->animationState()->SetAnimation(0, sheet.poses[i], true)->SetTrackTime(0.45f);
            puppets.push_back(p);
        }
        std::vector<DrawItem> items = RenderFrame();
        DrawList list;
        for (DrawItem& i : items) list.Add(std::move(i));
        SoftRaster raster(960, 540, Color::Hex(0xfff3d6));
        raster.Draw(list.Sorted());
        EXPECT_TRUE(raster.WritePng(sheet.file));
        Rect idle, jump;
        ASSERT_TRUE(puppets[0]->GetBounds(idle));
        ASSERT_TRUE(puppets[sheet.jumping]->GetBounds(jump));
        // Compares top edges, y plus height, since the shadow left on the ground keeps the lower
        // edge from showing the jump.
        EXPECT_GT(jump.y + jump.height, idle.y + idle.height + 0.2f)
            << sheet.file << ": " << sheet.poses[sheet.jumping] << " jumps";
        // Removed at once so that the next sheet's frame holds its own six characters and none of
        // these.
        for (Puppet* p : puppets) DestroyImmediate(p->node());
    }
}

}  // namespace
}  // namespace pb::test
