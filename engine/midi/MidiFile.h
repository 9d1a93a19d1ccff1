// A Standard MIDI File, read whole: formats 0 and 1, format 2 as its tracks one after another,
// running status, tempo changes, time-code divisions. Meta events other than tempo, track name
// and end of track, system-exclusive events and stray real-time bytes are skipped. A damaged file gives a
// clear error message and no song; reading never runs past the data, and every loop is bounded by it.
//
//   std::string error;
//   auto song = MidiFile::Load("assets/midi/twinkle_twinkle.mid", error);
//   if (!song) Log::Error(error);
//   for (const MidiEvent& e : song->events()) ...  // every channel event, in play order
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/midi/MidiEvent.h"
#include "engine/midi/TempoMap.h"

namespace pb {

class MidiFile {
  public:
    static constexpr size_t MaxFileBytes = 32u << 20;  // larger files are refused
    static constexpr size_t MaxEvents = 2'000'000;

    static std::optional<MidiFile> Parse(const uint8_t* data, size_t size, std::string& error);
    static std::optional<MidiFile> Load(const std::string& path, std::string& error);

    int format() const { return format_; }
    int trackCount() const { return int(trackNames_.size()); }
    const std::vector<std::string>& trackNames() const { return trackNames_; }  // "" when unnamed
    const TempoMap& tempoMap() const { return tempo_; }

    // Channel events of every track, sorted by time; ties keep track order, then file order.
    const std::vector<MidiEvent>& events() const { return events_; }
    // The song's end: its last event or end-of-track mark, whichever is later.
    int64_t lengthTicks() const { return lengthTicks_; }
    double durationMs() const { return tempo_.TicksToMs(lengthTicks_); }

  private:
    MidiFile() = default;
    friend class MidiFileParser;

    int format_ = 0;
    TempoMap tempo_;
    std::vector<std::string> trackNames_;
    std::vector<MidiEvent> events_;
    int64_t lengthTicks_ = 0;
};

}  // namespace pb
