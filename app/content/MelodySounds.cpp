#include "app/content/MelodySounds.h"

#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "app/content/AssetPaths.h"
#include "app/content/HomeSounds.h"
#include "app/content/SoundWorkers.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"
#include "engine/midi/ClipRenderer.h"
#include "engine/midi/MidiWriter.h"
#include "engine/midi/SynthService.h"
#include "engine/services/ContinuationQueue.h"

using namespace pb;

namespace {

constexpr int kSampleRate = 24000;  // as the home music: plenty for these tunes, half the memory
constexpr int kTicks = 480;         // per quarter note at 120 a minute: 960 ticks a second

// General MIDI programs and drums of the extras.
constexpr int Glockenspiel = 9, Harp = 46, Ocarina = 79, BirdTweet = 123;
constexpr int Triangle = 81, Tambourine = 54, DrumChannel = 9;

int64_t Ticks(double seconds) {
    return int64_t(seconds * 2 * kTicks);
}

// A short piece: notes (start, length in seconds, key) on one program, ringing out until `end`.
struct Snippet {
    const char* name;
    int program;
    int channel;
    std::vector<std::tuple<double, double, int>> notes;
    double end;
};

std::optional<MidiFile> Compose(const Snippet& s, std::string& error) {
    MidiWriter w(kTicks);
    w.Tempo(0, 120);
    int track = w.AddTrack(s.name);
    if (s.channel != DrumChannel) w.Program(track, 0, s.channel, s.program);
    for (auto [at, length, key] : s.notes) w.Note(track, Ticks(at), Ticks(length), s.channel, key, 100);
    w.EndAt(track, Ticks(s.end));
    auto bytes = w.Bytes();
    return MidiFile::Parse(bytes.data(), bytes.size(), error);
}

const std::vector<Snippet>& ExtraSnippets() {
    static const std::vector<Snippet> snippets = {
        {"Chime", Glockenspiel, 0, {{0, 0.3, 84}, {0.15, 0.3, 88}, {0.3, 0.3, 91}, {0.45, 0.6, 96}}, 1.8},
        {"Bird", BirdTweet, 0, {{0, 0.35, 86}, {0.45, 0.35, 91}}, 1.2},
        {"Triangle", 0, DrumChannel, {{0, 0.2, Triangle}, {0.5, 0.2, Triangle}}, 1.8},
        {"Harp Run",
         Harp,
         0,
         {{0, 0.2, 72},
          {0.07, 0.2, 74},
          {0.14, 0.2, 76},
          {0.21, 0.2, 79},
          {0.28, 0.2, 81},
          {0.35, 0.2, 84},
          {0.42, 0.6, 88}},
         1.8},
        {"Tambourine",
         0,
         DrumChannel,
         {{0, 0.1, Tambourine}, {0.25, 0.1, Tambourine}, {0.5, 0.1, Tambourine}},
         1.2},
    };
    return snippets;
}

const std::vector<Snippet>& ChirpSnippets() {
    static const std::vector<Snippet> snippets = {
        {"Chirp Do", Ocarina, 0, {{0, 0.45, 72}}, 0.8},
        {"Chirp Mi", Ocarina, 0, {{0, 0.45, 76}}, 0.8},
        {"Chirp Sol", Ocarina, 0, {{0, 0.6, 79}}, 1.0},
    };
    return snippets;
}

// Clips are rendered without a tail (the melody manager stops a clip 0.1 s before its end, and
// the snippets end on a rest), so a clip's length is the song's and known before it is made.
struct Job {
    std::string name;
    MidiFile song;
    std::shared_ptr<AudioClip> pending;  // handed out meanwhile; filled on the main thread
    std::shared_ptr<ContinuationQueue::Inbox> inbox;
    bool level;  // brought to the app's music level (tunes; the snippets keep the synthesizer's)
};

class Worker {
  public:
    ~Worker() { Stop(); }

    // Drops the waiting jobs and ends the thread; the next request starts a new one.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
            pending_ -= int(jobs_.size());
            jobs_.clear();
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
        std::lock_guard lock(mutex_);
        quit_ = false;
        // Clips whose sound never reached the main thread (dropped, or in the closing engine's
        // inbox) stay pending: the next request asks for them again.
        std::erase_if(made_, [](const auto& entry) { return entry.second->pending(); });
    }

    std::shared_ptr<AudioClip> Clip(const std::string& name,
                                    const std::function<std::optional<MidiFile>(std::string&)>& song,
                                    bool level) {
        std::lock_guard lock(mutex_);
        if (auto it = made_.find(name); it != made_.end()) return it->second;
        if (failed_.count(name)) return nullptr;
        std::string error;
        auto midi = song(error);
        if (!midi) {
            Log::Error("MelodySounds: can't read " + name + ": " + error);
            failed_[name] = true;
            return nullptr;
        }
        // Everyone who asks gets this clip, pending until the main thread fills it.
        auto pending = AudioClip::CreatePending(name, 2, kSampleRate);
        made_[name] = pending;
        // Read here, on the main thread: the worker must not touch the engine.
        if (!thread_.joinable()) {
            renderer_.emplace(
                ClipCache(ClipCache().folder()),
                [font = SynthService::SoundFontSetting()](int rate) { return CreateSynthesizer(rate, font); },
                kSampleRate);
            thread_ = std::thread([this] { Run(); });
            SoundWorkers::StopWithEngine([this] { Stop(); });
        }
        jobs_.push_back({name, std::move(*midi), pending, ContinuationQueue::Get().inbox(), level});
        ++pending_;
        wake_.notify_all();
        return pending;
    }

    bool busy() {
        std::lock_guard lock(mutex_);
        return pending_ > 0;
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return quit_ || !jobs_.empty(); });
            if (quit_) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            std::shared_ptr<AudioClip> made = renderer_->RenderSong(job.song, job.name, 0);
            const bool ok = made != nullptr;
            if (ok) {
                // Not shared yet: nobody else reads it. Kept as 16-bit samples, as the mixer takes them.
                if (job.level) HomeSounds::Level(*made);
                made->Compact();
            } else {
                made = AudioClip::CreatePending(job.name, 2, kSampleRate);  // fills it silent
            }
            // The pending clip takes the samples on the main thread, without a copy.
            job.inbox->Post([pending = job.pending, made] { pending->Fill(*made); });
            lock.lock();
            if (!ok) made_.erase(job.name);  // the next request tries again
            --pending_;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::map<std::string, std::shared_ptr<AudioClip>> made_;
    std::map<std::string, bool> failed_;
    std::optional<ClipRenderer> renderer_;  // used by the worker only, once it runs
    std::thread thread_;
    int pending_ = 0;
    bool quit_ = false;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

MelodySounds::Clips Snippets(const std::vector<Snippet>& list) {
    MelodySounds::Clips clips;
    for (const Snippet& s : list)
        clips.push_back(TheWorker().Clip(
            s.name, [&](std::string& error) { return Compose(s, error); }, false));
    return clips;
}

}  // namespace

const std::vector<MelodySounds::Tune>& MelodySounds::Tunes() {
    static const std::vector<Tune> tunes = {
        {"Old MacDonald", "old_macdonald.mid"},    {"Jingle Bells", "jingle_bells.mid"},
        {"Ode to Joy", "ode_to_joy.mid"},          {"Au Clair de la Lune", "au_clair_de_la_lune.mid"},
        {"Brahms' Lullaby", "brahms_lullaby.mid"},
    };
    return tunes;
}

MelodySounds::Clips MelodySounds::Melodies() {
    Clips clips;
    for (const Tune& t : Tunes())
        clips.push_back(TheWorker().Clip(
            t.name,
            [&](std::string& error) { return MidiFile::Load(AssetPaths::Find("midi/" + t.file), error); },
            true));
    return clips;
}

MelodySounds::Clips MelodySounds::Extras() {
    return Snippets(ExtraSnippets());
}
MelodySounds::Clips MelodySounds::Chirps() {
    return Snippets(ChirpSnippets());
}

bool MelodySounds::Rendering() {
    return TheWorker().busy();
}
