// The character kit and its sample cast: the committed files match the kit, every character
// has the animations its scenes ask for, and a sheet of the cast renders as it should.
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/anim/CharacterKit.h"
#include "engine/anim/SampleCast.h"
#include "tests/anim/AnimFixture.h"
#include "tests/anim/SoftRaster.h"

namespace pb::test {
namespace {

std::string SourceDir() {
    const char* d = std::getenv("PLAYBAND_SOURCE_DIR");
    return d ? d : PLAYBAND_SOURCE_DIR_FALLBACK;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using Kit = AnimTest;

TEST_F(Kit, CommittedCharacterFilesMatchTheKitAndLoad) {
    for (const CharacterDesign& character : SampleCast::All()) {
        std::string path = SourceDir() + "/assets/characters/" + character.name + ".json";
        std::string expected = SkeletonJson::Write(*CharacterKit::Build(character));
        EXPECT_EQ(ReadFile(path), expected) << path << " is stale: run make_characters to write it again";
        SkeletonLoadResult r = SkeletonJson::Load(path);
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.data->bones.size(), 30u);
        EXPECT_EQ(r.data->animations.size(), CharacterKit::Build(character)->animations.size());
    }
}

TEST_F(Kit, CharactersHaveTheAnimationsTheirScenesUse) {
    struct Case {
        CharacterDesign character;
        std::vector<std::string> names;
    };
    std::vector<std::string> mascot = {"Home/En QN4 Home 18", "Home/En QN4 Home 15", "Home/En QN4 Home 17",
                                       "A_movements/jump", "A_movements/look_board_at_feet", "A_movements/playing_guitar",
                                       "A_movements/playing_tambourine", "A_movements/pointing", "A_movements/resting",
                                       "A_movements/spin"};
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 19, 20, 21, 22, 23, 25, 26, 27})
        mascot.push_back("Home/En QN4 Home " + std::to_string(n));
    std::vector<std::string> player = {"idle", "happy", "very happy", "playing", "playing1", "playing2"};
    for (const Case& c : {Case{SampleCast::Unicorn(), mascot}, Case{SampleCast::BearPianist(), player},
                          Case{SampleCast::CatDrummer(), player},
                          Case{SampleCast::Penguin(), {"resting", "walk", "angry", "celebration", "Try_again", "happy", "very happy", "not happy"}},
                          Case{SampleCast::Panda(), {"resting", "moving_up", "moving_down", "moving_left", "moving_right", "eating"}},
                          Case{SampleCast::Bunny(), {"idle", "touch"}}}) {
        auto data = CharacterKit::Build(c.character);
        for (const std::string& n : c.names) {
            const Animation* a = data->FindAnimation(n);
            ASSERT_NE(a, nullptr) << c.character.name << " lacks '" << n << "'";
            EXPECT_GT(a->duration, 0.3f) << n;
            EXPECT_FALSE(a->bones.empty()) << n;
        }
    }
}

TEST_F(Kit, EveryMotionLoopsSeamlesslyAndMovesTheFigure) {
    // A looping animation must end in the pose it starts with, and visibly move in between.
    CharacterDesign character = SampleCast::CatDrummer();
    character.animations.clear();
    for (int m = 0; m <= int(Motion::Point); ++m) character.animations.push_back({"m" + std::to_string(m), Motion(m), 1.2f});
    auto data = CharacterKit::Build(character);
    Skeleton start(data), end(data), mid(data);
    for (const Animation& a : data->animations) {
        start.SetToSetupPose();
        end.SetToSetupPose();
        a.Apply(start, 0, 1);
        a.Apply(end, a.duration, 1);
        float drift = 0, motion = 0;
        for (size_t b = 0; b < start.bones().size(); ++b) {
            const Bone &s = start.bones()[b], &e = end.bones()[b];
            float rs = std::fmod(std::fabs(s.rotation - e.rotation), 360.0f);
            drift = std::max({drift, std::min(rs, 360 - rs) / 90, std::fabs(s.x - e.x), std::fabs(s.y - e.y),
                              std::fabs(s.scaleY - e.scaleY)});
        }
        for (float f : {0.2f, 0.3f, 0.4f, 0.5f}) {
            mid.SetToSetupPose();
            a.Apply(mid, a.duration * f, 1);
            for (size_t b = 0; b < start.bones().size(); ++b) {
                const Bone &s = start.bones()[b], &m = mid.bones()[b];
                motion = std::max({motion, std::fabs(s.rotation - m.rotation) / 90, std::fabs(s.y - m.y),
                                   std::fabs(s.scaleY - m.scaleY)});
            }
        }
        EXPECT_LT(drift, 1e-3) << a.name;
        EXPECT_GT(motion, 0.02) << a.name;
    }
}

TEST_F(Kit, WardrobeItemsAreWornOnTheirOwnTracksOverTheEmotions) {
    CharacterDesign character = SampleCast::Bunny();
    character.animations = CharacterKit::Named({"idle", "track_0/emotion/happy1", "track_0/emotion/wrong1"});
    character.wardrobe = {{"track_1/hat/red", WearPlace::Hat, Color::Hex(0xff3b30)},
                     {"track_1/hat/blue", WearPlace::Hat, Color::Hex(0x3b7dff)},
                     {"track_2/glasses/star", WearPlace::Glasses, Color::Hex(0xffc400)},
                     {"track_3/shoes/green", WearPlace::Shoes, Color::Hex(0x34c759)}};
    Puppet* p = SceneNode::Create("Bunny")->AddComponent<Puppet>();
    p->SetSkeletonData(CharacterKit::Build(character));
    AnimationState* state = p->animationState();
    const SkeletonData& d = *p->skeletonData();
    auto shown = [&](const char* slot) {
        const Slot& s = p->skeleton()->slots()[d.FindSlot(slot)];
        return s.attachment < 0 ? std::string() : d.slots[d.FindSlot(slot)].attachments[s.attachment].name;
    };
    state->SetAnimation(0, "track_0/emotion/happy1", true);
    state->SetAnimation(1, "track_1/hat/blue", true);
    state->SetAnimation(2, "track_2/glasses/star", true);
    state->SetAnimation(3, "track_3/shoes/green", true);
    runner.RunFor(0.3);
    EXPECT_EQ(shown("wearHat"), "track_1/hat/blue");
    EXPECT_EQ(shown("wearGlasses"), "track_2/glasses/star");
    EXPECT_EQ(shown("wearShoesL"), "track_3/shoes/green");
    EXPECT_EQ(shown("wearShoesR"), "track_3/shoes/green");
    EXPECT_EQ(shown("eyeL"), "happy") << "the emotion still shows under the clothes";
    state->SetAnimation(1, "track_1/hat/red", true);
    state->ClearTrack(2);
    runner.Step();
    EXPECT_EQ(shown("wearHat"), "track_1/hat/red");
    EXPECT_EQ(shown("wearGlasses"), "");

    std::vector<DrawItem> items = RenderFrame();
    DrawList list;
    for (DrawItem& i : items) list.Add(std::move(i));
    SoftRaster raster(480, 270, Color::Hex(0xe8f7ff), 2.5f, {0, 1.8f});
    raster.Draw(list.Sorted());
    EXPECT_TRUE(raster.WritePng("dress_up.png"));
    Affine2D head = p->skeleton()->FindBone("head")->world;
    Color brim = raster.AtWorld(head.Apply({0.3f, character.headSize * 0.4f}));
    EXPECT_NEAR(brim.r, 1, 0.02);
    EXPECT_NEAR(brim.g, 0x3b / 255.0f, 0.03);
}

TEST_F(Kit, UnknownNamesGetAHappyBounceAndPathsUseTheirLastPart) {
    EXPECT_EQ(CharacterKit::Named("A_movements/spin").motion, Motion::Spin);
    EXPECT_EQ(CharacterKit::Named("A_movements/spin").name, "A_movements/spin");
    EXPECT_EQ(CharacterKit::Named("moving_left").variant, 1);
    EXPECT_EQ(CharacterKit::Named("something new").motion, Motion::Bounce);
    EXPECT_EQ(CharacterKit::Named("A_movements/playing_guitar").instrument, Instrument::Guitar);
}

TEST_F(Kit, SheetOfSixCharactersRenders) {
    const Color sky = Color::Hex(0xbfe9ff);
    struct Place {
        CharacterDesign character;
        Vec2 at;
    };
    std::vector<Place> places = {{SampleCast::Unicorn(), {-5.6f, 0.6f}},  {SampleCast::BearPianist(), {0, 0.6f}},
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
    runner.RunFor(0.3);
    std::vector<DrawItem> items = RenderFrame();
    ASSERT_EQ(items.size(), 6u);
    DrawList list;
    for (DrawItem& i : items) list.Add(std::move(i));
    SoftRaster raster(960, 540, sky);
    raster.Draw(list.Sorted());
    EXPECT_TRUE(raster.WritePng("character_sheet.png"));

    auto near = [](Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.06f; };
    EXPECT_TRUE(near(raster.At(2, 2), sky));
    EXPECT_TRUE(near(raster.At(480, 270), sky)) << "the gap between the rows is empty";
    for (size_t i = 0; i < places.size(); ++i) {
        Puppet* p = puppets[i];
        Affine2D world = p->node()->transform().worldMatrix() * p->skeleton()->FindBone("head")->world;
        const CharacterDesign& s = places[i].character;
        Color head = s.headColor.a > 0 ? s.headColor : s.bodyColor;
        Vec2 forehead = world.Apply({0, s.headSize * 0.3f});
        EXPECT_TRUE(near(raster.AtWorld(forehead), head)) << s.name;
        Vec2 pupil = p->node()->transform().worldMatrix().Apply(
            p->skeleton()->FindBone("pupilL")->world.Apply({0, -0.03f * s.headSize}));
        EXPECT_TRUE(near(raster.AtWorld(pupil), s.eyeColor)) << s.name << ": eyes open in idle";
        Rect b;
        ASSERT_TRUE(p->GetBounds(b));
        EXPECT_GT(b.height, 2.4f) << s.name;
        EXPECT_LT(b.height, 4.6f) << s.name;
        EXPECT_LT(b.width, 5.4f) << s.name << " stays in its cell";
        EXPECT_GT(b.y, places[i].at.y - 0.3f) << s.name << " stands on its feet";
    }
}

TEST_F(Kit, PoseSheetsOfSingleCharacters) {
    // Six moments of a character's animations side by side, for a person to look at; the
    // jumping one rises above the idle one (the ground shadow stays where it is).
    struct Sheet {
        CharacterDesign character;
        std::vector<const char*> poses;
        const char* file;
        int jumping;  // index of a pose that is in the air at that moment
    };
    const Sheet sheets[] = {
        {SampleCast::BearPianist(), {"idle", "happy", "very happy", "not happy", "playing", "touch"}, "bear_poses.png", 2},
        {SampleCast::Unicorn(),
         {"Home/En QN4 Home 18", "A_movements/playing_guitar", "A_movements/playing_tambourine", "A_movements/spin",
          "A_movements/resting", "A_movements/jump"},
         "unicorn_poses.png", 5},
    };
    for (const Sheet& sheet : sheets) {
        std::vector<Puppet*> puppets;
        auto data = CharacterKit::Build(sheet.character);
        for (size_t i = 0; i < sheet.poses.size(); ++i) {
            auto* node = SceneNode::Create(sheet.poses[i]);
            node->transform().SetPosition({-6.5f + 2.6f * float(i), -2.0f});
            node->transform().SetLocalScale({0.75f, 0.75f, 1});
            auto* p = node->AddComponent<Puppet>();
            p->SetSkeletonData(data);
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
        EXPECT_GT(jump.y + jump.height, idle.y + idle.height + 0.2f) << sheet.file << ": " << sheet.poses[sheet.jumping] << " jumps";
        for (Puppet* p : puppets) DestroyImmediate(p->node());
    }
}

}  // namespace
}  // namespace pb::test
