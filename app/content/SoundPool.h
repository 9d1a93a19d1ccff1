// The app's rendered sounds are made here, off the main thread, by a few workers: each keeps
// one renderer per sample rate, whose synthesizer loads the sound font once and serves every
// clip after. A scene asks for a clip and gets at once a pending one (AudioClip), which it
// plays like any other: a source playing it waits at its start until the sound is ready. The
// sound reaches the main thread through the engine's inbox (ContinuationQueue), which fills the
// pending clip.
//
// Scripted and headless runs stay reproducible: with settleEachFrame (the default; the desktop
// turns it off) the first phase of every frame waits for the sounds asked for so far and hands
// them over, so a scene built in one frame has its sounds when its components start, whatever
// the speed of the machine. Warm-ups (Prefetch) are never waited for.
//
// Workers run while an engine does (SoundWorkers): its end stops and joins them, dropping
// what is still queued.
//
//   auto c4 = SoundPool::Get().Request("Piano 0", 48000, [](pb::ClipRenderer& r) {
//       return r.RenderNote({.key = 60}, "Piano 0");
//   });
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/services/ContinuationQueue.h"

namespace pb {
class ClipRenderer;
class Engine;
}  // namespace pb

class SoundPool {
  public:
    using Make = std::function<std::shared_ptr<pb::AudioClip>(pb::ClipRenderer&)>;
    static constexpr int WorkerCount = 2;

    static SoundPool& Get();

    // A pending stereo clip at sampleRate named `name`, filled with what `make` returns on a
    // worker (through that worker's renderer at sampleRate). When make gives nothing (it logs
    // why), the clip ends up empty and silent. Main thread only; without an engine (tools,
    // tests of the sounds alone) the clip is made at once, on the calling thread.
    std::shared_ptr<pb::AudioClip> Request(std::string name, int sampleRate, Make make);
    // Runs `make` on a worker when no request waits, for its side effect (the disk cache).
    void Prefetch(int sampleRate, Make make);

    // Requests whose sound has not reached its clip yet.
    int pending() const;
    // Those of them asked for while `scene` was the active scene (its build included).
    int pending(const std::string& scene) const;
    // Waits for every request made so far and hands the sounds to their clips. Main thread.
    void WaitUntilReady();

    // While held, workers start no new job and nothing is waited for: a sound asked for stays
    // pending until the hold ends or the engine does (tests and benches of what a child sees
    // while sounds are made).
    void Hold(bool held);

    void SetSettleEachFrame(bool settle) { settle_ = settle; }
    bool settleEachFrame() const { return settle_; }

    // Ends the workers (the engine's end does it); queued work is dropped, pending clips stay
    // pending. The next request starts them again.
    void Stop();

  private:
    struct Job {
        int sampleRate;
        Make make;
        std::shared_ptr<pb::AudioClip> clip;  // null for a prefetch
        std::string scene;                    // the active scene when it was asked for
    };

    void Start();
    void Work();
    // Fills `clip`; a counted request is then off the counts (of `scene` too).
    void Deliver(const std::shared_ptr<pb::AudioClip>& clip, std::shared_ptr<pb::AudioClip> made,
                 bool counted, const std::string& scene = {});

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> requests_;
    std::deque<Job> prefetches_;
    int working_ = 0;      // requests being made now
    int undelivered_ = 0;  // requests made or queued whose sound is not in its clip yet
    std::map<std::string, int> undeliveredByScene_;  // the same, by the scene that asked
    bool quit_ = false;
    bool held_ = false;
    bool settle_ = true;
    std::string soundFont_;  // read on the main thread when the workers start
    std::string folder_;
    std::shared_ptr<pb::ContinuationQueue::Inbox> inbox_;  // the engine's, while the workers run
    std::vector<std::thread> threads_;
    pb::Engine* engine_ = nullptr;  // the one the workers run for
    std::optional<pb::ListenerToken> settleToken_;
};
