// A puzzle board: loose pieces, drawn small, that the child drags with one finger onto their
// outlines. A piece dropped closer than snapDistance to its own outline snaps in at full size;
// anywhere else it goes back. When every piece sits in place the theme's manager hears of it.
//
// The pieces are UI pictures with 2D colliders, so their world space is the canvas's (screen
// pixels): the pointer is turned into a world point through the pieces' canvas.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

namespace pb {
class AudioSource;
}

class SimplePuzzleGame : public pb::Component {
    PB_COMPONENT(SimplePuzzleGame)
  public:
    std::vector<pb::Handle<pb::SceneNode>> puzzlePieces;
    std::vector<pb::Handle<pb::SceneNode>> correctPositions;  // the outline of each piece
    float snapDistance = 50;
    pb::Vec3 normalScale{0.5f, 0.5f, 0.5f};
    pb::Vec3 selectedScale{1, 1, 1};
    std::shared_ptr<pb::AudioClip> pickupSound, correctSound, wrongSound;

    pb::Handle<pb::SceneNode> selectedPiece;
    pb::Vec3 originalPosition;
    std::vector<bool> piecePlacedCorrectly;
    int correctlyPlacedPieces = 0;
    bool isPuzzleComplete = false;
    pb::Handle<pb::AudioSource> audioSource;

    void ResetPuzzle();
    void GoHome();

  protected:
    void Start() override;
    void Update() override;

  private:
    int IndexOf(const pb::SceneNode* piece) const;
    pb::Vec3 PointerWorld(pb::Vec2 screen) const;
    void PickUp(int index);
    void Drop();
    void Play(const std::shared_ptr<pb::AudioClip>& clip);
    pb::Routine Complete();
};
