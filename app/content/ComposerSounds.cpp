/*
 * Loads the composer's MIDI loops and hands out their clips before the sound exists. A request
 * parses the file on the calling thread, makes a clip of the right length, remembers it by file
 * name and queues it; one worker thread then renders the queue in order and copies the samples in.
 * One mutex guards the map, the queue and the flags, while a clip's own lock guards its samples.
 * Stopping ends the worker, and a later request for a new loop starts another.
 */
#include "app/content/ComposerSounds.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "app/content/AssetPaths.h"
#include "app/content/Palette.h"
#include "app/content/SoundWorkers.h"
#include "engine/core/Catalog.h"
#include "engine/core/Log.h"
#include "engine/midi/ClipRenderer.h"
#include "engine/midi/SynthService.h"

using namespace pb;

namespace {

// Holds all the worker needs for one loop. The shared pointer keeps the clip alive until it is
// filled, even if its entry in the map is gone.
struct Request {
    std::string file;
    MidiFile song;
    std::shared_ptr<AudioClip> clip;
};

// The loops handed out, and the worker that fills them in.
class LoopBank {
  public:
    // Destroying a std::thread that is still joinable ends the program, so the worker is joined
    // first.
    ~LoopBank() { Stop(); }

    // Ends the worker; loops not filled yet are forgotten, so the next request makes them again.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            // A loop being rendered has already left the queue, so it keeps its entry and is
            // finished before the join returns.
            for (const Request& r : queue_) clips_.erase(r.file);
            queue_.clear();
        }
        wake_.notify_all();
        // Joined without holding the mutex, because the worker needs it to finish its round and
        // see stop_.
        if (worker_.joinable()) worker_.join();
        std::lock_guard lock(mutex_);
        // Clearing the flags lets a later Get() start a fresh worker, and waiters are woken
        // because nothing is pending any more.
        stop_ = false;
        busy_ = false;
        done_.notify_all();
    }

    // The lock is held from lookup to insertion, so two callers asking for one file get the same
    // clip and a single request.
    std::shared_ptr<AudioClip> Get(const std::string& file) {
        std::lock_guard lock(mutex_);
        if (auto it = clips_.find(file); it != clips_.end()) return it->second;
        const std::string path = AssetPaths::Find("midi/loops/" + file);
        std::string error;
        std::optional<MidiFile> song;
        if (path.empty())
            error = "not found";
        else
            song = MidiFile::Load(path, error);
        if (!song) {
            Log::Error("Composer loop midi/loops/" + file + ": " + error);
            // The null is remembered too, so a bad file is tried and logged once.
            return clips_[file] = nullptr;
        }
        // For example, 7500 ms * 32000 / 1000 = 240000 frames. The clip gets at least one frame
        // even if the song has no length.
        const int frames = int(std::lround(song->durationMs() * ComposerSounds::SampleRate / 1000.0));
        auto clip = AudioClip::Create(file.substr(0, file.rfind('.')), std::max(frames, 1), 2,
                                      ComposerSounds::SampleRate);
        clips_[file] = clip;
        queue_.push_back({file, std::move(*song), clip});
        // True for the first loop and again after Stop(). The new thread waits at the mutex until
        // this call returns.
        if (!worker_.joinable()) {
            // The synthesizer setting is read here, on the main thread, for the worker's renderer.
            const std::string font = SynthService::SoundFontSetting();
            worker_ = std::thread([this, font] { Work(font); });
            SoundWorkers::StopWithEngine([this] { Stop(); });
        }
        wake_.notify_all();
        return clip;
    }

    bool Ready() {
        std::lock_guard lock(mutex_);
        // The queue is already empty while its last loop is being rendered, so busy_ has to be
        // checked as well.
        return queue_.empty() && !busy_;
    }

    void WaitUntilReady() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

  private:
    void Work(const std::string& font) {
        ClipRenderer renderer(
            ClipCache(), [font](int rate) { return CreateSynthesizer(rate, font); },
            ComposerSounds::SampleRate);
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            Request r = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the pop, so Ready() can't see an empty queue with the
            // loop still to come.
            busy_ = true;
            // Rendering runs unlocked, so Get() and Ready() don't wait for the synthesizer.
            lock.unlock();
            Fill(renderer, r);
            lock.lock();
            busy_ = false;
            done_.notify_all();
        }
    }

    // The synthesizer leaves room for whole arrangements, so a single part comes out quiet; a loop
    // is one part and is lifted to stand level with the app's other music (the mixer's limiter
    // catches a full band's peaks).
    static constexpr float kLoopGain = 2.8f;

    static void Fill(ClipRenderer& renderer, const Request& r) {
        auto made = renderer.RenderSongLoop(r.song, r.clip->name());
        if (!made || made->channels() != r.clip->channels()) {
            Log::Error("Composer loop " + r.file + " could not be rendered");
            return;
        }
        // Same length by construction; copy what both have, in case the renderer rounded.
        std::lock_guard lock(r.clip->mutex());
        // Samples are copied one for one, which is why the channel counts had to match. If the
        // render is shorter, the rest of the clip stays silent.
        const size_t n = std::min(made->data().size(), r.clip->data().size());
        std::transform(made->data().begin(), made->data().begin() + long(n), r.clip->data().begin(),
                       [](float v) { return v * kLoopGain; });
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::deque<Request> queue_;
    std::thread worker_;
    bool busy_ = false;
    bool stop_ = false;
};

LoopBank& Bank() {
    static LoopBank bank;
    return bank;
}

}  // namespace

const std::vector<ComposerGroup>& ComposerSounds::Groups() {
    // The scene builds its buttons and panels in this order and matches its icons by position.
    static const std::vector<ComposerGroup> groups = {
        {"Drums",
         Palette::Berry,
         {{N_("Drummer"), {"drums_beat_1.mid", "drums_beat_2.mid"}},
          {N_("Tambourine"), {"drums_tambourine_1.mid", "drums_tambourine_2.mid"}},
          {N_("Bongos"), {"drums_bongos_1.mid", "drums_bongos_2.mid"}},
          {N_("Shaker"), {"drums_shaker_1.mid", "drums_shaker_2.mid"}}}},
        {"Bass",
         Palette::Mint,
         {{N_("Double Bass"), {"bass_double_1.mid", "bass_double_2.mid"}},
          {N_("Tuba"), {"bass_tuba_1.mid", "bass_tuba_2.mid"}},
          {N_("Synth Bass"), {"bass_synth_1.mid", "bass_synth_2.mid"}},
          {N_("Pizzicato"), {"bass_pizzicato_1.mid", "bass_pizzicato_2.mid"}}}},
        {"Chords",
         Palette::Ocean,
         {{N_("Piano"), {"chords_piano_1.mid", "chords_piano_2.mid"}},
          {N_("Guitar"), {"chords_guitar_1.mid", "chords_guitar_2.mid"}},
          {N_("Marimba"), {"chords_marimba_1.mid", "chords_marimba_2.mid"}},
          {N_("Strings"), {"chords_strings_1.mid", "chords_strings_2.mid"}}}},
        {"Melody",
         Palette::Sun,
         {{N_("Xylophone"), {"melody_xylophone_1.mid", "melody_xylophone_2.mid"}},
          {N_("Flute"), {"melody_flute_1.mid", "melody_flute_2.mid"}},
          {N_("Trumpet"), {"melody_trumpet_1.mid", "melody_trumpet_2.mid"}},
          {N_("Bells"), {"melody_bells_1.mid", "melody_bells_2.mid"}}}},
    };
    return groups;
}

std::shared_ptr<AudioClip> ComposerSounds::Loop(const std::string& file) {
    return Bank().Get(file);
}
std::shared_ptr<AudioClip> ComposerSounds::Master() {
    return Loop("master_pad.mid");
}
bool ComposerSounds::Ready() {
    return Bank().Ready();
}
void ComposerSounds::WaitUntilReady() {
    Bank().WaitUntilReady();
}
