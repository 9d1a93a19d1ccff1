/*
 * Places a randomly chosen template above a screen point and schedules its destruction. Awake
 * settles which node becomes the parent, and SpawnTemplateAtPosition passes that parent and the
 * component's settings to the static Spawn. Spawn uses only its arguments, so it works without any
 * spawner in the scene.
 */
#include "app/shared/TemplateSpawner.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"

using namespace pb;

// A parent assigned beforehand wins, then the node tagged "MainCanvas", then a Canvas found in the
// scene. With none of them the parent stays null and every later spawn returns null.
void TemplateSpawner::Awake() {
    if (canvasTransform) return;
    if (SceneNode* tagged = SceneNode::FindWithTag("MainCanvas")) {
        canvasTransform = tagged;
    } else if (Canvas* canvas = SceneNode::FindObjectOfType<Canvas>()) {
        canvasTransform = canvas->node();
    } else {
        Log::Error("Failed to find canvas reference for template spawning");
    }
}

SceneNode* TemplateSpawner::SpawnTemplateAtPosition(Vec2 screenPosition) {
    return Spawn(templatesToSpawn, canvasTransform.Get(), screenPosition, spawnHeightOffset,
                 templateDestroyTime);
}

SceneNode* TemplateSpawner::Spawn(const std::vector<Handle<SceneNode>>& templatesToSpawn, SceneNode* parent,
                                  Vec2 screenPosition, float heightOffset, float lifetime) {
    if (templatesToSpawn.empty() || !parent) return nullptr;

    // Under a canvas, world space is screen pixels; elsewhere the main camera maps the point.
    Vec3 screen{screenPosition.x, screenPosition.y + heightOffset, 10};
    // The offset is added in screen pixels before the conversion: a point at y 200 with an offset
    // of 410 is converted as y 610.
    Vec3 world;
    if (Canvas* canvas = parent->GetComponentInParent<Canvas>()) {
        world = canvas->ScreenToWorld(screen.xy());
    } else if (Camera* cam = Camera::main()) {
        world = cam->ScreenToWorldPoint(screen);
    } else {
        world = Camera::ScreenToWorld(screen);
    }

    int index = Random::Range(0, static_cast<int>(templatesToSpawn.size()));
    SceneNode* templ = templatesToSpawn[index].Get();
    if (!templ) return nullptr;

    SceneNode* spawned = Instantiate(*templ, Vec3{world.x, world.y, 0}, 0, parent);
    // The position was given in world space, so the depth is cleared again in the parent's space
    // to keep the copy in its plane.
    Vec3 local = spawned->transform().localPosition();
    spawned->transform().SetLocalPosition({local.x, local.y, 0});
    // The returned pointer is good only until this delayed destruction; a caller that keeps it
    // longer needs a Handle.
    Destroy(spawned, lifetime);
    return spawned;
}
