// The controller of the play-along scene. An endless list of backing songs (the shared
// SidebarManager, on the list's content) plays the song that rests in its slot; the header of
// theme buttons chooses the band: the chosen button rotates into the centre slot, one slot at a
// time the shorter way round, and the stage gets that theme's content, through the interstitial
// flow. Song and theme start on the same index. It shows the banner while the scene is open,
// gives every button on the canvas a haptic tick and leads back home.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Vector.h"

namespace pb {
class Button;
class RectTransform;
}  // namespace pb
class SidebarManager;

class PlayAlongGameManager : public pb::Component {
    PB_COMPONENT(PlayAlongGameManager)
  public:
    static constexpr const char* SectionName = "PlayAlong";
    static constexpr int StartupThemeIndex = 3;  // preferred first song and theme

    PlayAlongGameManager() = default;
    PlayAlongGameManager(const PlayAlongGameManager& o);  // settings only

    pb::Handle<SidebarManager> musicList;                   // found in the scene when empty
    std::vector<pb::Handle<pb::SceneNode>> themesTemplate;  // index = theme
    std::vector<pb::Handle<pb::Button>> headerButtons;      // button i chooses theme i
    pb::Handle<pb::SceneNode> canvasTransform;              // parent of the theme content
    bool shortestPathOnClick = true;                        // for the header and the list
    int centerHeaderIndex = 4;
    float headerShiftDuration = 1;
    bool enableButtonHaptics = true;
    std::vector<pb::Handle<pb::SceneNode>> spawnedTemplates;

    void ChangeMusic(int index);
    void PlayMusicImmediate(int index);
    void ChangeTheme(int index);
    // Creates theme `randomIndex`'s content (clamped) on the stage and returns it.
    pb::SceneNode* SpawnTemplate(int randomIndex);
    void ClearSpawnedTemplates();
    void GoBackHome();

    // The header carousel.
    bool TryInitializeHeaderCarousel();
    void ShiftHeaderButtonsToCenter(int themeIndex);
    void SnapHeaderButtonsToAssignedSlots();
    void StopHeaderShiftAnimationAndSnap();
    void RestoreHeaderButtonVisibility();
    void ApplyThemeToSlotMap(const std::vector<int>& updatedThemeToSlot);
    static int PositiveMod(int value, int count);
    static int NormalizeCircularShift(int shift, int count);

    const std::vector<int>& themeIndexToSlot() const { return _themeIndexToSlot; }
    bool isHeaderMoving() const { return _headerMoveRoutine.running(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void AddButtonHaptics(pb::SceneNode* root);
    int FallbackIndex() const;
    void ChangeThemeSafe(int index);
    pb::Routine AnimateHeaderButtonsStepwise(int shift);
    pb::Routine AnimateSingleHeaderShiftStep(int direction, float stepDuration);
    void PlaceAtSlot(int button, int slot);

    std::vector<pb::Handle<pb::RectTransform>> _headerButtonRects;
    std::vector<pb::Vec2> _headerSlotPositions;
    std::vector<pb::Vec3> _headerSlotScales;
    std::vector<int> _themeIndexToSlot;
    bool _headerCarouselInitialized = false;
    pb::RoutineHandle _headerMoveRoutine;
};
