/*
 * Runs the rounds of the colour match. StartNextRound resets the count and has SpawnFruits put out
 * one random fruit per colour, each handed its boxes and this game through SetupDraggable.
 * FruitDraggable judges the drops and reports a right one to OnFruitPlacedCorrectly; the third
 * starts RoundEnd, which leads to the next round or back to the hub. A banner ad is requested in
 * Start and hidden in OnDestroy.
 */
#include "app/moregames/colormatch/BasicFruitGame.h"

#include <algorithm>

#include "app/ads/AdManager.h"
#include "app/moregames/MoreGamesManager.h"
#include "app/moregames/colormatch/FruitDraggable.h"
#include "app/props/RigAnimationHandler.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"

using namespace pb;

void BasicFruitGame::Awake() {
    auto* source = GetComponent<AudioSource>();
    if (!source) {
        source = node()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
    }
    audioSource = source;
}

void BasicFruitGame::Start() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
    StartNextRound();
}

void BasicFruitGame::StartNextRound() {
    ++currentRound;
    Log::Info(Format("Starting Round {0}", currentRound));
    correctPlacements = 0;
    SpawnFruits();
}

void BasicFruitGame::SpawnFruits() {
    // A handle whose fruit is already gone gives null and is skipped.
    for (auto& f : spawnedFruits)
        if (SceneNode* n = f.Get()) Destroy(n);
    spawnedFruits.clear();
    const struct {
        const std::vector<Handle<SceneNode>>* pool;
        const char* color;
        float x;
    } colours[] = {{&yellowFruits, "yellow", -horizontalSpacing},
                   {&redFruits, "red", 0},
                   {&purpleFruits, "purple", horizontalSpacing}};
    // With the default spacing of 300 the fruits stand at x = -300, 0 and 300, y = 100. A round
    // ends only at three placements, so each pool needs a live template.
    for (auto& c : colours) {
        if (c.pool->empty()) continue;
        if (SceneNode* t = (*c.pool)[size_t(Random::Range(0, int(c.pool->size())))].Get())
            SpawnFruit(*t, c.color, {c.x, 100});
    }
}

void BasicFruitGame::SpawnFruit(const SceneNode& fruitTemplate, const std::string& color, Vec2 position) {
    SceneNode* fruit = Instantiate(fruitTemplate, fruitsContainer ? fruitsContainer.Get() : node(), false);
    fruit->SetActive(true);
    if (auto* rt = dynamic_cast<RectTransform*>(&fruit->transform())) rt->SetAnchoredPosition(position);
    fruit->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    // A template that already carries the component keeps it; otherwise one is added, so
    // SetupDraggable has an object to fill either way.
    auto* drag = fruit->GetComponent<FruitDraggable>();
    if (!drag) drag = fruit->AddComponent<FruitDraggable>();
    drag->SetupDraggable(yellowBox.Get(), redBox.Get(), purpleBox.Get(), color, this);
    spawnedFruits.emplace_back(fruit);
}

void BasicFruitGame::Cheer(RigAnimationHandler* handler, const std::string& first,
                           const std::string& second) {
    Puppet* cat = catAnimation.Get();
    Puppet* unicorn = unicornAnimation.Get();
    if (!cat || !unicorn || !handler) return;
    // One draw serves both characters, but their resting animations differ in name: "rest" for the
    // cat, "resting" for the unicorn.
    const std::string& name = Random::Range(0, 2) == 0 ? first : second;
    handler->PlayAnimationThenNextAnimation(cat, name, "rest");
    handler->PlayAnimationThenNextAnimation(unicorn, name, "resting");
}

void BasicFruitGame::OnFruitPlacedCorrectly(SceneNode* fruit) {
    PlaySound(true);
    ++correctPlacements;
    // The placed fruit leaves the list first, so the next SpawnFruits has nothing of it to
    // destroy. It stays visible for 0.5 s, which is shorter than the 1 s wait in RoundEnd, so it
    // is gone before new fruits appear.
    spawnedFruits.erase(std::remove_if(spawnedFruits.begin(), spawnedFruits.end(),
                                       [fruit](const Handle<SceneNode>& h) { return h.Get() == fruit; }),
                        spawnedFruits.end());
    Destroy(fruit, 0.5f);
    if (correctPlacements > 2) StartRoutine(RoundEnd());
}

Routine BasicFruitGame::RoundEnd() {
    co_await WaitForSeconds(1);
    // currentRound is already 1 during the first round. With totalRounds at 6, rounds 1 to 5 lead
    // to another one and the sixth falls through to the ending.
    if (currentRound < totalRounds) {
        StartNextRound();
        co_return;
    }
    Log::Info("Completed");
    GoBackHome();
    // The game object lives until the hub's flow ends, so the sound is heard over the tiles.
    if (completedSound)
        if (AudioSource* s = audioSource.Get())
            AudioSource::PlayClipAtPoint(completedSound, s->transform().position());
}

void BasicFruitGame::PlaySound(bool isCorrect) {
    AudioSource* source = audioSource.Get();
    const auto& clip = isCorrect ? correctSound : wrongSound;
    if (source && clip) source->PlayOneShot(clip);
}

void BasicFruitGame::GoBackHome() {
    if (MoreGamesManager* hub = MoreGamesManager::Find()) hub->GoBackSubHome();
}

void BasicFruitGame::OnDestroy() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}
