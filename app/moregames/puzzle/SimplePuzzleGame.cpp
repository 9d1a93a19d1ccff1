/*
 * Runs the dragging of the pieces frame by frame. Update reads one pointer, lets PickUp begin a
 * drag, moves the held piece along and calls Drop on release. puzzlePieces, correctPositions and
 * piecePlacedCorrectly use the same index for the same piece. While selectedPiece is set no second
 * piece can be picked up, and Drop clears it at its end. The drop that brings the count up to the
 * number of pieces starts Complete, which tells the PuzzleManager two seconds later.
 */
#include "app/moregames/puzzle/SimplePuzzleGame.h"

#include <cmath>

#include "app/moregames/MoreGamesManager.h"
#include "app/moregames/puzzle/PuzzleManager.h"
#include "app/shell/SceneNavigator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"

using namespace pb;

namespace {

// The primary pointer: the first finger, else the mouse.
struct Pointer {
    bool down = false, up = false;
    Vec2 position;
};

Pointer PrimaryPointer() {
    Pointer p;
    // While a touch is present the mouse is not read. A cancelled touch counts as a release, so
    // the held piece is dropped and does not wait for an end that never comes.
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        p.down = t.phase == TouchPhase::Began;
        p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.position = t.position;
        return p;
    }
    p.down = Input::GetMouseButtonDown(0);
    p.up = Input::GetMouseButtonUp(0);
    p.position = Input::mousePosition();
    return p;
}

}  // namespace

void SimplePuzzleGame::Start() {
    auto* source = node()->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    audioSource = source;
    piecePlacedCorrectly.assign(puzzlePieces.size(), false);
    for (auto& h : puzzlePieces) {
        SceneNode* piece = h.Get();
        if (!piece) continue;
        // Update finds the pieces by a physics query, so a piece without a collider could not be
        // picked up.
        if (!piece->GetComponent<Collider2D>()) piece->AddComponent<BoxCollider2D>();
        piece->transform().SetLocalScale(normalScale);
    }
}

int SimplePuzzleGame::IndexOf(const SceneNode* piece) const {
    for (size_t i = 0; i < puzzlePieces.size(); ++i)
        if (piece && puzzlePieces[i].Get() == piece) return int(i);
    return -1;
}

Vec3 SimplePuzzleGame::PointerWorld(Vec2 screen) const {
    Canvas* canvas = node()->GetComponentInParent<Canvas>(true);
    return canvas ? canvas->ScreenToWorld(screen) : Vec3{screen.x, screen.y, 0};
}

void SimplePuzzleGame::Update() {
    const Pointer pointer = PrimaryPointer();
    if (pointer.down && !selectedPiece) {
        const Vec3 world = PointerWorld(pointer.position);
        if (Collider2D* hit = Physics2D::OverlapPoint({world.x, world.y})) {
            // The query may hit a collider that is no piece. Pieces already in place are passed
            // over, which locks them and keeps each from being counted twice.
            for (size_t i = 0; i < puzzlePieces.size(); ++i)
                if (puzzlePieces[i].Get() == hit->node() && !piecePlacedCorrectly[i]) {
                    PickUp(int(i));
                    break;
                }
        }
    }
    // This also runs in the frame of the pick-up, so a press and release within one frame still
    // ends in Drop.
    if (SceneNode* held = selectedPiece.Get()) {
        const Vec3 world = PointerWorld(pointer.position);
        held->transform().SetPosition({world.x, world.y, 0});
        if (pointer.up) Drop();
    }
}

void SimplePuzzleGame::PickUp(int index) {
    SceneNode* piece = puzzlePieces[size_t(index)].Get();
    selectedPiece = piece;
    // Must be taken before Update moves the piece to the pointer, since this is where a failed
    // drop returns it.
    originalPosition = piece->transform().position();
    piece->transform().SetLocalScale(selectedScale);
    piece->SetAsLastSibling();
    Play(pickupSound);
}

void SimplePuzzleGame::Drop() {
    SceneNode* piece = selectedPiece.Get();
    const int index = IndexOf(piece);
    SceneNode* outline = index >= 0 && size_t(index) < correctPositions.size()
                             ? correctPositions[size_t(index)].Get()
                             : nullptr;
    // A piece without an outline cannot be placed; it goes back without a sound.
    if (!outline) {
        piece->transform().SetPosition(originalPosition);
        piece->transform().SetLocalScale(normalScale);
    } else {
        const Vec3 a = piece->transform().position(), b = outline->transform().position();
        const float distance = std::hypot(a.x - b.x, a.y - b.y);
        // The distance is measured in x and y and must be strictly smaller. With snapDistance 50,
        // a drop 30 across and 40 up from the outline is exactly 50 away and goes back.
        if (distance < snapDistance) {
            // The scale is left alone here, so the placed piece keeps the selectedScale that
            // PickUp gave it.
            piece->transform().SetPosition(b);
            piecePlacedCorrectly[size_t(index)] = true;
            Play(correctSound);
            if (++correctlyPlacedPieces == int(puzzlePieces.size())) StartRoutine(Complete());
        } else {
            piece->transform().SetPosition(originalPosition);
            piece->transform().SetLocalScale(normalScale);
            Play(wrongSound);
        }
    }
    selectedPiece = {};
}

Routine SimplePuzzleGame::Complete() {
    Log::Info("Puzzle Complete");
    isPuzzleComplete = true;
    co_await WaitForSeconds(2);
    if (PuzzleManager* manager = SceneNode::FindObjectOfType<PuzzleManager>()) manager->OnGameEnd();
}

void SimplePuzzleGame::Play(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* source = audioSource.Get();
    if (!clip || !source) return;
    source->SetClip(clip);
    source->Play();
}

void SimplePuzzleGame::ResetPuzzle() {
    correctlyPlacedPieces = 0;
    isPuzzleComplete = false;
    piecePlacedCorrectly.assign(puzzlePieces.size(), false);
    for (auto& h : puzzlePieces)
        if (SceneNode* piece = h.Get()) piece->transform().SetLocalScale(normalScale);
    SceneNavigator::ReloadCurrentScene();
}

void SimplePuzzleGame::GoHome() {
    if (MoreGamesManager* hub = MoreGamesManager::Find()) hub->GoBackSubHome();
}
