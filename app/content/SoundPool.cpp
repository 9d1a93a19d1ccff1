#include "app/content/SoundPool.h"

#include <map>

#include "app/content/SoundWorkers.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/midi/ClipCache.h"
#include "engine/midi/ClipRenderer.h"
#include "engine/midi/SynthService.h"

using namespace pb;

SoundPool& SoundPool::Get() {
    static SoundPool pool;
    return pool;
}

std::shared_ptr<AudioClip> SoundPool::Request(std::string name, int sampleRate, Make make) {
    auto clip = AudioClip::CreatePending(std::move(name), 2, sampleRate);
    if (!clip) return nullptr;
    if (!Engine::CurrentOrNull()) {
        // No engine, no frames to wait for (tools, tests of the sounds alone): made at once.
        static thread_local std::map<int, ClipRenderer> renderers;
        auto it = renderers.find(sampleRate);
        if (it == renderers.end())
            it =
                renderers.emplace(sampleRate, ClipRenderer::WithSoundFont(ClipCache(), "", sampleRate)).first;
        auto made = make(it->second);
        if (made) made->Compact();
        Deliver(clip, std::move(made), false);
        return clip;
    }
    Start();
    std::string scene = Engine::Current().scenes().activeSceneName();
    {
        std::lock_guard lock(mutex_);
        ++undeliveredByScene_[scene];
        requests_.push_back({sampleRate, std::move(make), clip, std::move(scene)});
        ++undelivered_;
    }
    wake_.notify_one();
    return clip;
}

void SoundPool::Prefetch(int sampleRate, Make make) {
    Start();
    {
        std::lock_guard lock(mutex_);
        prefetches_.push_back({sampleRate, std::move(make), nullptr, {}});
    }
    wake_.notify_one();
}

int SoundPool::pending() const {
    std::lock_guard lock(mutex_);
    return undelivered_;
}

int SoundPool::pending(const std::string& scene) const {
    std::lock_guard lock(mutex_);
    auto it = undeliveredByScene_.find(scene);
    return it == undeliveredByScene_.end() ? 0 : it->second;
}

void SoundPool::WaitUntilReady() {
    {
        std::unique_lock lock(mutex_);
        if (undelivered_ == 0) return;
        done_.wait(lock, [this] { return held_ || (requests_.empty() && working_ == 0); });
    }
    // Everything asked for is in the inbox now (or was handed over already).
    if (Engine::CurrentOrNull()) ContinuationQueue::Get().Drain();
}

// On the main thread, with an engine: what the workers need of it is read here.
void SoundPool::Start() {
    if (!threads_.empty()) return;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    soundFont_ = SynthService::SoundFontSetting();
    folder_ = ClipCache().folder();
    inbox_ = ContinuationQueue::Get().inbox();
    quit_ = false;
    engine_ = engine;
    for (int i = 0; i < WorkerCount; ++i) threads_.emplace_back([this] { Work(); });
    // After the inbox's own handler: what this one hands over is used in the same frame.
    settleToken_ = engine->AddPhaseHandler(Phase::Input, [this] {
        if (settle_) WaitUntilReady();
    });
    SoundWorkers::StopWithEngine([this] { Stop(); });
}

void SoundPool::Hold(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
    }
    wake_.notify_all();
    done_.notify_all();
}

void SoundPool::Stop() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        requests_.clear();
        prefetches_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    if (settleToken_ && engine_) engine_->RemovePhaseHandler(Phase::Input, *settleToken_);
    settleToken_.reset();
    engine_ = nullptr;
    inbox_.reset();
    std::lock_guard lock(mutex_);
    undelivered_ = 0;  // what was posted went with the engine's inbox
    undeliveredByScene_.clear();
    working_ = 0;
    quit_ = false;
    held_ = false;  // a hold lasts no longer than its engine
}

void SoundPool::Work() {
    // This worker's renderers, one per sample rate, each with its own synthesizer made on its
    // first cache miss.
    std::map<int, ClipRenderer> renderers;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock,
                   [this] { return quit_ || (!held_ && (!requests_.empty() || !prefetches_.empty())); });
        if (quit_) return;
        const bool request = !requests_.empty();
        std::deque<Job>& queue = request ? requests_ : prefetches_;
        Job job = std::move(queue.front());
        queue.pop_front();
        if (request) ++working_;
        auto it = renderers.find(job.sampleRate);
        if (it == renderers.end())
            it = renderers
                     .emplace(job.sampleRate,
                              ClipRenderer::WithSoundFont(ClipCache(folder_), soundFont_, job.sampleRate))
                     .first;
        lock.unlock();
        it->second.SetSkipCached(!request);  // a warm-up leaves what is cached alone
        std::shared_ptr<AudioClip> made = job.make(it->second);
        if (made) made->Compact();  // not shared yet: nobody else reads it
        lock.lock();
        if (request) {
            if (inbox_)
                inbox_->Post(
                    [this, clip = job.clip, made = std::move(made), scene = std::move(job.scene)]() mutable {
                        Deliver(clip, std::move(made), true, scene);
                    });
            --working_;
            done_.notify_all();
        }
    }
}

void SoundPool::Deliver(const std::shared_ptr<AudioClip>& clip, std::shared_ptr<AudioClip> made, bool counted,
                        const std::string& scene) {
    if (made && made->channels() == clip->channels() && made->frequency() == clip->frequency()) {
        clip->Fill(*made);
    } else {
        AudioClip nothing(clip->name(), 0, clip->channels(), clip->frequency());
        clip->Fill(nothing);  // ends silent; whoever asks again gets a new try
    }
    if (!counted) return;
    std::lock_guard lock(mutex_);
    if (undelivered_ > 0) --undelivered_;
    if (auto it = undeliveredByScene_.find(scene); it != undeliveredByScene_.end() && --it->second <= 0)
        undeliveredByScene_.erase(it);
}
