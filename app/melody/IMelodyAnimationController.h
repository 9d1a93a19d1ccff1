// What the melody manager asks of a character's figure: switch to the melody animation when the
// melody starts (resuming where it paused, when the figure can), and leave it when it pauses.
#pragma once

class IMelodyAnimationController {
  public:
    virtual ~IMelodyAnimationController() = default;
    virtual void StartMelodyAnimation() = 0;
    virtual void PauseMelodyAnimation() = 0;
};
