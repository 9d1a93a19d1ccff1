/*
 * Turns a note or a song into timed MIDI messages plus a byte string describing the request, then
 * reads the finished clip back by a hash of that string or renders it. RenderNote and Song build
 * both, so whatever changes the sound must go into the string too. Cached chooses between disk and
 * synthesizer, and Render plays the messages into a stereo buffer block by block. The synthesizer
 * and its identity are shared by successive calls, and Synth() resets the synthesizer each time so
 * that nothing rings over from the clip before.
 */
#include "engine/midi/ClipRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/audio/ClipLoudness.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/midi/SynthService.h"

namespace pb {

namespace {
constexpr float SilenceLevel = 1e-4f;  // below this, a tail counts as silent
constexpr float AudibleLevel = 1e-3f;  // -60 dBFS: where a note's start is heard
constexpr int64_t BlockFrames = 512;

// Takes the raw bytes of the value, so a double enters the key exactly and not rounded as text.
template <class T>
void Append(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
}  // namespace

// The rate is clamped before anything uses it, so the key, the synthesizer and the clip agree:
// asking for 4000 gives 8000.
ClipRenderer::ClipRenderer(ClipCache cache, SynthFactory factory, int sampleRate)
    : cache_(std::move(cache)),
      factory_(std::move(factory)),
      sampleRate_(std::clamp(sampleRate, 8000, 192000)) {}

ClipRenderer ClipRenderer::WithSoundFont(ClipCache cache, std::string soundFont, int sampleRate) {
    ClipRenderer r(std::move(cache), {}, sampleRate);
    // Set even when the string is empty: an optional holding "" still keeps MakeSynth and Identity
    // from reading the engine's setting.
    r.soundFont_ = std::move(soundFont);
    return r;
}

std::unique_ptr<Synthesizer> ClipRenderer::MakeSynth() const {
    if (factory_) return factory_(sampleRate_);
    return CreateSynthesizer(sampleRate_, soundFont_ ? *soundFont_ : SynthService::SoundFontSetting());
}

// Null when no synthesizer can be made. The failure is remembered, so later clips fail at once and
// do not repeat the attempt.
Synthesizer* ClipRenderer::Synth() {
    if (!synth_ && !synthFailed_) {
        synth_ = MakeSynth();
        synthFailed_ = !synth_;
        // The default factory's identity was foreseen; the synthesizer made has the last word.
        if (synth_ && !factory_ && identity_.rfind(synth_->description(), 0) != 0)
            identity_ = synth_->description();
    }
    if (synth_) synth_->Reset();
    return synth_.get();
}

// Settled on the first call, since it is part of the cache key. With a factory this makes the
// synthesizer even if the clip then proves to be cached; if that fails, the identity is empty and
// Synth() does not try again.
const std::string& ClipRenderer::Identity() {
    if (!identityKnown_) {
        if (factory_) {
            // Another kind of synthesizer: only a made one can say what it is (and it renders next).
            synth_ = MakeSynth();
            synthFailed_ = !synth_;
            identity_ = synth_ ? synth_->description() : "";
        } else {
            identity_ = SynthesizerIdentity(soundFont_ ? *soundFont_ : SynthService::SoundFontSetting());
        }
        identityKnown_ = true;
    }
    return identity_;
}

std::shared_ptr<AudioClip> ClipRenderer::Cached(
    const std::string& content, const std::string& name,
    const std::function<std::shared_ptr<AudioClip>(Synthesizer&)>& render) {
    // The clip's name is left out of the key, so one sound asked for under two names is stored
    // once.
    auto keyOf = [&] {
        return ClipCache::KeyOf(content + '|' + std::to_string(sampleRate_) + '|' + Identity() + "|format " +
                                std::to_string(FormatVersion));
    };
    std::string key = keyOf();
    // A stored clip counts as a hit here although null is returned; an absent one falls through
    // and is rendered as usual.
    if (skipCached_ && cache_.Touch(key)) {
        ++hits_;
        return nullptr;
    }
    if (auto clip = cache_.Find(key, name)) {
        ++hits_;
        return clip;
    }
    Synthesizer* synth = Synth();
    if (!synth) {
        Log::Error("ClipRenderer: no synthesizer to render " + name);
        return nullptr;
    }
    key = keyOf();  // the identity may have been corrected by making the synthesizer
    auto clip = render(*synth);
    ++renders_;
    // A failed store only costs another render later; the caller still gets its clip.
    if (clip && !cache_.Store(key, *clip))
        Log::Warning("ClipRenderer: could not store " + name + " in the audio cache");
    return clip;
}

std::shared_ptr<AudioClip> ClipRenderer::RenderNote(const Note& note, std::string name) {
    const int channel = std::clamp(note.channel, 0, 15);
    const int program = std::clamp(note.program, 0, 127);
    const int key = std::clamp(note.key, 0, 127);
    // Clamping before the key is built lets requests that play alike share one entry. The lower
    // bound is 1 because a note-on with velocity 0 means a note-off.
    const int velocity = std::clamp(note.velocity, 1, 127);
    const double length = std::clamp(note.lengthSeconds, 0.001, 60.0);
    const double tail = std::clamp(note.tailSeconds, 0.0, 30.0);
    if (name.empty()) name = "note_" + std::to_string(program) + "_" + std::to_string(key);

    // The leading word keeps notes, songs and loops from sharing keys.
    std::string content = "note";
    for (int v : {channel, program, key, velocity}) Append(content, v);
    Append(content, length);
    Append(content, tail);
    // The evening-out is part of the sound: a change of it (or of its version) renders anew.
    if (note.loudnessDb) {
        content += "|loudness 2|";
        Append(content, *note.loudnessDb);
    }

    // With the default 0.5 s and 1.5 s at 48000 Hz, release is 24000 and frames is 96000.
    const int64_t release = std::max<int64_t>(1, std::llround(length * sampleRate_));
    const int64_t frames = release + std::llround(tail * sampleRate_);
    // Messages on the same frame are sent in list order, so the program change has to stand before
    // the note-on.
    std::vector<Message> messages{{0, uint8_t(0xC0 | channel), uint8_t(program), 0},
                                  {0, uint8_t(0x90 | channel), uint8_t(key), uint8_t(velocity)},
                                  {release, uint8_t(0x80 | channel), uint8_t(key), 0}};
    const std::optional<double> loudness = note.loudnessDb;
    return Cached(content, name, [&](Synthesizer& s) {
        auto clip = Render(s, messages, frames, release, name);
        if (clip && loudness) ClipLoudness::Normalize(*clip, *loudness);
        return clip ? TrimLead(std::move(clip)) : clip;
    });
}

std::shared_ptr<AudioClip> ClipRenderer::RenderSong(const MidiFile& song, std::string name,
                                                    double tailSeconds) {
    return Song(song, std::move(name), tailSeconds, false);
}

std::shared_ptr<AudioClip> ClipRenderer::RenderSongLoop(const MidiFile& song, std::string name,
                                                        double tailSeconds) {
    return Song(song, std::move(name), tailSeconds, true);
}

std::shared_ptr<AudioClip> ClipRenderer::Song(const MidiFile& song, std::string name, double tailSeconds,
                                              bool loop) {
    if (song.durationMs() > MaxSongSeconds * 1000.0) {
        // Hundredths, rounded up: a song just over the limit never reads as the limit itself.
        const double seconds = std::ceil(song.durationMs() / 10.0 - 1e-6) / 100.0;
        // 600001 ms reads as 600.01 s. The 1e-6 taken off before rounding up keeps floating-point
        // noise from adding a hundredth to an exact value.
        Log::Error("ClipRenderer: " + name + " lasts " + FormatFixed(seconds, 2) + " s, longer than the " +
                   std::to_string(MaxSongSeconds) + " s a clip may hold");
        return nullptr;
    }
    const double tail = std::clamp(tailSeconds, 0.0, 30.0);
    std::string content = loop ? "loop" : "song";
    Append(content, tail);
    // The length is keyed as well as the events: a longer rest after the last note changes the
    // clip but none of its events.
    Append(content, song.durationMs());
    std::vector<Message> messages;
    messages.reserve(song.events().size());
    for (const MidiEvent& e : song.events()) {
        Append(content, e.timeMs);
        content += char(e.status);
        content += char(e.data1);
        content += char(e.data2);
        // Rounded to the nearest frame: 1500 ms at 48000 Hz is frame 72000. Render walks this list
        // once, so it relies on the events being in time order.
        messages.push_back({std::llround(e.timeMs * sampleRate_ / 1000.0), e.status, e.data1, e.data2});
    }
    const int64_t end = std::llround(song.durationMs() * sampleRate_ / 1000.0);
    const int64_t frames = end + std::llround(tail * sampleRate_);
    return Cached(content, name,
                  [&](Synthesizer& s) { return Render(s, messages, frames, end, name, loop); });
}

std::shared_ptr<AudioClip> ClipRenderer::RenderSongFile(const std::string& path, double tailSeconds) {
    std::string error;
    auto song = MidiFile::Load(path, error);
    if (!song) {
        Log::Error("ClipRenderer: " + error);
        return nullptr;
    }
    return RenderSong(*song, std::filesystem::path(path).stem().string(), tailSeconds);
}

std::shared_ptr<AudioClip> ClipRenderer::Render(Synthesizer& synth, const std::vector<Message>& messages,
                                                int64_t frames, int64_t keepFrames, const std::string& name,
                                                bool loop) const {
    frames = std::max<int64_t>(1, frames);
    std::vector<float> out(size_t(frames) * 2, 0.0f);
    int64_t at = 0;
    size_t next = 0;
    while (at < frames) {
        // Messages due by now go out before the next block, and a block stops short at the next
        // message, so timing is exact to the frame. For a release at 24000, the 47th block starts
        // at 23552 and has 448 frames, then the note-off is sent. A message at `frames` or later
        // is never sent, as happens to the note-off when the tail is 0.
        while (next < messages.size() && messages[next].frame <= at) {
            const Message& m = messages[next++];
            synth.Send(m.status, m.data1, m.data2);
        }
        int64_t until = next < messages.size() ? std::min(messages[next].frame, frames) : frames;
        until = std::min(until, at + BlockFrames);
        if (until <= at) until = at + 1;
        synth.RenderOffline(out.data() + at * 2, int(until - at), sampleRate_);
        at = until;
    }
    // The modulo wraps a tail longer than the loop itself: with keepFrames 1000 and frames 2500,
    // frame 2300 is added to frame 300. Sources lie at or after keepFrames and targets before it,
    // so nothing is folded twice.
    if (loop && keepFrames > 0 && keepFrames < frames) {
        for (int64_t i = keepFrames; i < frames; ++i)
            for (int c = 0; c < 2; ++c)
                out[size_t((i - keepFrames) % keepFrames) * 2 + c] += out[size_t(i) * 2 + c];
        frames = keepFrames;
    }
    auto silent = [&](int64_t f) {
        return std::fabs(out[size_t(f) * 2]) < SilenceLevel &&
               std::fabs(out[size_t(f) * 2 + 1]) < SilenceLevel;
    };
    // Trim the silent end of the tail, never into the held part.
    int64_t last = frames;
    while (last > keepFrames && silent(last - 1)) --last;
    // An empty song with a silent tail would otherwise shrink to no frames at all.
    last = std::max<int64_t>(1, last);
    auto clip = AudioClip::Create(name, int(last), 2, sampleRate_);
    clip->SetData(out.data(), size_t(last) * 2, 0);
    return clip;
}

// The synthesizer's lead-in before a note is heard (silence, then a slow attack's first
// whisper): a tap must be heard at once. Measured on the evened clip, as it will be played.
std::shared_ptr<AudioClip> ClipRenderer::TrimLead(std::shared_ptr<AudioClip> clip) {
    const std::vector<float>& d = clip->data();
    const int64_t frames = clip->samples();
    int64_t heard = 0;
    while (heard < frames && std::fabs(d[size_t(heard) * 2]) < AudibleLevel &&
           std::fabs(d[size_t(heard) * 2 + 1]) < AudibleLevel)
        ++heard;
    // A clip with no audible frame is returned whole, as is one heard within its first LeadFrames
    // frames.
    if (heard >= frames || heard <= LeadFrames) return clip;
    // A note first heard at frame 500 now starts at 484, so 23516 of 24000 frames remain.
    const int64_t first = heard - LeadFrames;
    auto trimmed = AudioClip::Create(clip->name(), int(frames - first), 2, clip->frequency());
    trimmed->SetData(d.data() + first * 2, size_t(frames - first) * 2, 0);
    // The kept lead fades in from nothing, so the cut makes no click.
    std::vector<float>& t = trimmed->data();
    // The gain climbs from 0 through 1/16 to 15/16; the first audible frame, now at index 16,
    // keeps its full level.
    for (int64_t f = 0; f < LeadFrames; ++f)
        for (int c = 0; c < 2; ++c) t[size_t(f) * 2 + c] *= float(f) / float(LeadFrames);
    return trimmed;
}

}  // namespace pb
