/*
 * Spawns the hub's fixed game, finding the hub itself when no handle is set.
 */
#include "app/moregames/puzzle/SoundPuzzle.h"

#include "app/moregames/MoreGamesManager.h"

void SoundPuzzle::Start() {
    if (!moreGamesManager) moreGamesManager = MoreGamesManager::Find();
    if (MoreGamesManager* hub = moreGamesManager.Get()) hub->SpawnTemplateByIndex(GameIndex);
}
