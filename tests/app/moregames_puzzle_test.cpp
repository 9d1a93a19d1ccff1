// The puzzles as a child plays them: pieces dragged onto outlines (exactly at the snapping
// distance, onto another piece's outline), and a visit that runs through every theme.
#include <gtest/gtest.h>

#include "app/moregames/puzzle/PuzzleManager.h"
#include "app/moregames/puzzle/SimplePuzzleGame.h"
#include "app/moregames/puzzle/SoundPuzzle.h"
#include "engine/core/TemplateLibrary.h"
#include "tests/app/moregames_fixture.h"

namespace pb::test {
namespace {

// Drags puzzle pieces by their world positions and checks where they end up, then follows the
// manager from theme to theme. SetUp stops at the chooser; Choose presses a theme and fetches the
// board that was spawned for it, so board is null until then. The board decides about single
// pieces, while the manager handles the end of a theme and what comes next.
class Puzzle : public MoreGamesTest {
  protected:
    void SetUp() override {
        MoreGamesTest::SetUp();
        OpenGame("Puzzles");
        manager = SceneNode::FindObjectOfType<PuzzleManager>();
        ASSERT_NE(manager, nullptr);
    }
    void Choose(const std::string& theme) {
        ASSERT_TRUE(TapNode(theme + " Puzzle"));
        runner.Step(2);
        board = SceneNode::FindObjectOfType<SimplePuzzleGame>();
        ASSERT_NE(board, nullptr);
    }
    static Vec2 WorldOf(const std::string& name) {
        return SceneNode::Find(name)->transform().position().xy();
    }
    // World positions are passed as finger positions, so this works only as long as world and
    // screen coordinates agree in this scene.
    void DragPiece(const std::string& piece, Vec2 to) { input.Drag(WorldOf(piece), to, 0.3); }
    bool Placed(const std::string& piece) const {
        // The two lists run in parallel: entry i of piecePlacedCorrectly belongs to piece i.
        for (size_t i = 0; i < board->puzzlePieces.size(); ++i)
            if (board->puzzlePieces[i]->name() == piece) return board->piecePlacedCorrectly[i];
        return false;
    }
    PuzzleManager* manager = nullptr;
    SimplePuzzleGame* board = nullptr;
};

TEST_F(Puzzle, APieceSnapsOnlyCloserThanTheSnappingDistance) {
    Choose("House");
    const Vec2 outline = WorldOf("Wall Outline");
    const Vec2 loose = WorldOf("Wall");
    // A drop at exactly snapDistance from the outline must still miss, which fixes the comparison
    // as strictly less than.
    DragPiece("Wall", outline + Vec2{board->snapDistance, 0});
    EXPECT_FALSE(Placed("Wall"));
    EXPECT_EQ(WorldOf("Wall"), loose);
    // A loose piece is shown at half size and grows to full size when it snaps, so a return must
    // restore the scale as well as the place.
    EXPECT_EQ(SceneNode::Find("Wall")->transform().localScale().x, 0.5f);
    EXPECT_EQ(Sounding().count("Puzzle Back"), 1u);

    // Half a unit inside the limit is enough, and the piece must then move onto the outline itself
    // rather than stay where it was dropped.
    DragPiece("Wall", outline + Vec2{board->snapDistance - 0.5f, 0});
    EXPECT_TRUE(Placed("Wall"));
    EXPECT_EQ(WorldOf("Wall"), outline);
    EXPECT_EQ(SceneNode::Find("Wall")->transform().localScale().x, 1.0f);
    EXPECT_EQ(Sounding().count("Puzzle Snap"), 1u);

    // A placed piece stays put.
    DragPiece("Wall", {1500, 300});
    EXPECT_EQ(WorldOf("Wall"), outline);
}

TEST_F(Puzzle, APieceOnAnotherPiecesOutlineGoesBack) {
    Choose("House");
    const Vec2 loose = WorldOf("Roof");
    // The drop is at distance zero from an outline, only not the roof's own, so closeness alone
    // must not place a piece.
    DragPiece("Roof", WorldOf("Wall Outline"));
    EXPECT_FALSE(Placed("Roof"));
    EXPECT_EQ(WorldOf("Roof"), loose);
    EXPECT_EQ(Sounding().count("Puzzle Back"), 1u);
    EXPECT_EQ(board->correctlyPlacedPieces, 0);
}

TEST_F(Puzzle, AllPiecesInPlaceCompleteTheTheme) {
    Choose("Snowman");
    for (const char* piece : {"Snow Base", "Snow Middle", "Snow Head", "Hat"})
        DragPiece(piece, WorldOf(std::string(piece) + " Outline"));
    EXPECT_TRUE(log.Contains("Puzzle Complete"));
    EXPECT_TRUE(board->isPuzzleComplete);
    runner.RunFor(2.1);
    EXPECT_TRUE(manager->isEndingGame);
    EXPECT_TRUE(SceneNode::Find("Intro"));  // the theme's animation plays again
}

TEST_F(Puzzle, ChoosingTheLastThemePlaysItThenTheFirstTwoThenLeaves) {
    // Short celebrations and animations let each change of theme fit into the 7 s waits below.
    manager->celebrationDuration = 0.2f;
    Choose("Music");
    manager->animationLengths = {0.1f, 0.1f, 0.1f};
    // Music is the last theme, so the order wraps round to House and Snowman; after those, the
    // next one would be the already played Music, and the visit ends.
    for (const char* next : {"Puzzle House", "Puzzle Snowman"}) {
        manager->OnGameEnd();
        manager->OnGameEnd();  // a second end during the sequence is ignored
        ASSERT_TRUE(runner.RunUntil(
            [&] {
                return log.Contains(std::string("Spawned template: ") + next +
                                    " at position (0.00, 0.00, 0.00)");
            },
            7))
            << next;
    }
    manager->OnGameEnd();
    runner.RunUntil([&] { return engine.scenes().activeSceneName() == "HomeScene"; }, 7);
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    // Music was spawned only by the choice at the start and not again after the wrap.
    EXPECT_EQ(log.Count("Spawned template: Puzzle Music at position (0.00, 0.00, 0.00)"), 1);
}

TEST_F(Puzzle, TheStarterOpensTheHubsGameNumberFour) {
    // Five games, so index 4 exists whatever the list holds.
    MoreGamesManager* hub = Hub();
    // Appends plain games until there are five; each name uses the current size, so a list of four
    // gains "Game 4" at index 4.
    while (hub->templatesToSpawn.size() < 5) {
        auto game = SceneNode::CreateDetached("Game " + std::to_string(hub->templatesToSpawn.size()));
        hub->templatesToSpawn.emplace_back(TemplateLibrary::Add(std::move(game)));
    }
    // The component is given no reference to the hub; it has two frames to open the game by
    // itself.
    SceneNode::Create("Starter")->AddComponent<SoundPuzzle>();
    runner.Step(2);
    EXPECT_EQ(hub->currentIndex, SoundPuzzle::GameIndex);
    EXPECT_EQ(hub->playedGames, std::vector<int>{4});
}

}  // namespace
}  // namespace pb::test
