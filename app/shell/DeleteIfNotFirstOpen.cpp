/*
 * Uses the mere presence of a stored key as the mark, and saves at once so that it outlasts this
 * run.
 */
#include "app/shell/DeleteIfNotFirstOpen.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SettingsStore.h"

void DeleteIfNotFirstOpen::Awake() {
    pb::SettingsStore& store = pb::Engine::Current().settings();
    if (store.HasKey(FIRST_OPEN_KEY)) {
        pb::Destroy(node());
        return;
    }
    store.SetInt(FIRST_OPEN_KEY, 1);
    store.Save();
}
