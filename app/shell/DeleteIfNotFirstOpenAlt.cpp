/*
 * Compares the stored value with 1, so a flag set back to 0 lets the next object stay.
 */
#include "app/shell/DeleteIfNotFirstOpenAlt.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SettingsStore.h"

void DeleteIfNotFirstOpenAlt::Awake() {
    pb::SettingsStore& store = pb::Engine::Current().settings();
    if (store.GetInt(FIRST_OPEN_ALT_KEY, 0) == 1) {
        pb::Destroy(node());
        return;
    }
    store.SetInt(FIRST_OPEN_ALT_KEY, 1);
    store.Save();
}
