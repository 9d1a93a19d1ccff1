// Writes Standard MIDI Files: our tune tool and the tests make songs with it. Events are
// given at absolute ticks per track, in any order; Bytes() sorts them (note-offs before
// note-ons at the same tick, so repeated notes don't cut each other), writes delta times with
// running status and closes every track with an end-of-track mark.
//
//   MidiWriter w(480);
//   int t = w.AddTrack("Melody");
//   w.Tempo(0, 100);              // 100 quarter notes per minute, in the first track
//   w.Program(t, 0, 0, 10);       // music box on channel 0
//   w.Note(t, 0, 480, 0, 60, 90); // middle C for a quarter note
//   w.Save("song.mid");
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pb {

class MidiWriter {
  public:
    // Format 1 writes one chunk per track; format 0 merges every track into one chunk.
    explicit MidiWriter(int ticksPerQuarter = 480, int format = 1);

    int AddTrack(std::string name = "");  // returns the track index
    int trackCount() const { return int(tracks_.size()); }
    int ticksPerQuarter() const { return ticksPerQuarter_; }

    // Tempo and meter go into track 0 (added if there is none yet).
    void Tempo(int64_t tick, double quarterNotesPerMinute);
    void TempoMicros(int64_t tick, int microsPerQuarter);
    void TimeSignature(int64_t tick, int numerator, int denominator);

    void NoteOn(int track, int64_t tick, int channel, int key, int velocity);
    void NoteOff(int track, int64_t tick, int channel, int key);
    void Note(int track, int64_t tick, int64_t length, int channel, int key, int velocity);
    void Program(int track, int64_t tick, int channel, int program);
    void Control(int track, int64_t tick, int channel, int controller, int value);
    // Any channel message (status with its channel, and its data bytes).
    void Message(int track, int64_t tick, uint8_t status, uint8_t data1, uint8_t data2 = 0);
    void Meta(int track, int64_t tick, uint8_t type, std::vector<uint8_t> data);
    void SysEx(int track, int64_t tick, std::vector<uint8_t> data);  // without the leading 0xF0
    // Moves the end-of-track mark of `track` to at least `tick` (a closing rest).
    void EndAt(int track, int64_t tick);

    std::vector<uint8_t> Bytes() const;
    bool Save(const std::string& path) const;  // atomic; false when it couldn't

  private:
    struct Item {
        int64_t tick;
        int order;                   // note-offs 0, others 1, note-ons 2
        int seq;                     // insertion order within equal ticks and orders
        std::vector<uint8_t> bytes;  // status and data, or a whole meta / sysex event
    };
    struct Track {
        std::string name;
        std::vector<Item> items;
        int64_t end = 0;
    };
    Track& At(int track);
    void Add(int track, int64_t tick, int order, std::vector<uint8_t> bytes);
    static void WriteTrack(std::vector<uint8_t>& out, std::vector<Item> items, int64_t end,
                           const std::string& name);

    int ticksPerQuarter_;
    int format_;
    int seq_ = 0;
    std::vector<Track> tracks_;
};

}  // namespace pb
