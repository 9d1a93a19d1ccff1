/*
 * Parses the bytes of a MIDI file into one list of channel events in play order, with times in
 * milliseconds and note lengths. Load reads the file and hands it to Parse, which runs a parser:
 * ReadFile checks the header and calls ReadTrack for each track chunk, then Finish works across
 * all tracks. Tracks are read in ticks only, because a tempo change in any of them can affect the
 * times of the others. On a problem the message is kept, false travels up to Run, and the partly
 * filled file is dropped.
 */
#include "engine/midi/MidiFile.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>

#include "engine/core/Paths.h"

namespace pb {

// Reads one file; the first problem found becomes the error and stops it.
class MidiFileParser {
  public:
    MidiFileParser(const uint8_t* data, size_t size) : p_(data), end_(data + size), begin_(data) {}

    std::optional<MidiFile> Run(std::string& error) {
        MidiFile file;
        if (ReadFile(file)) {
            Finish(file);
            return file;
        }
        error = error_;
        return std::nullopt;
    }

  private:
    // Returns false in every case, so a check can report and leave in one statement.
    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }
    size_t offset() const { return size_t(p_ - begin_); }
    size_t left() const { return size_t(end_ - p_); }

    // Reads big-endian and moves p only on success. Callers here have already checked that 8 bytes
    // are left, enough for the chunk's name and this length, so they ignore the result.
    bool U32(const uint8_t*& p, const uint8_t* end, uint32_t& v) {
        if (end - p < 4) return false;
        v = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        p += 4;
        return true;
    }

    bool ReadFile(MidiFile& file) {
        if (left() < 8 || std::string_view(reinterpret_cast<const char*>(p_), 4) != "MThd")
            return Fail("Not a MIDI file: it does not start with an MThd header");
        p_ += 4;
        uint32_t headerLength = 0;
        U32(p_, end_, headerLength);
        if (headerLength < 6)
            return Fail("MIDI header is too short (" + std::to_string(headerLength) + " bytes)");
        // A header longer than 6 bytes is accepted: its first three fields are read and the rest
        // is stepped over.
        if (headerLength > left()) return Fail("MIDI file is truncated inside its header");
        int format = p_[0] << 8 | p_[1];
        int tracks = p_[2] << 8 | p_[3];
        int division = p_[4] << 8 | p_[5];
        p_ += headerLength;
        if (format > 2)
            return Fail("MIDI format " + std::to_string(format) + " is not supported (only 0, 1 and 2)");
        if (tracks == 0) return Fail("MIDI file has no tracks");
        // With the top bit set, the high byte is a negative frame rate and the low byte the ticks
        // per frame. 0xE728 gives -25, so 25 frames per second, times 40 ticks: one tick lasts 1
        // ms. A rate of 29 stands for 29.97.
        if (division & 0x8000) {
            int fps = -int8_t(division >> 8);
            int perFrame = division & 0xFF;
            if ((fps != 24 && fps != 25 && fps != 29 && fps != 30) || perFrame == 0)
                return Fail("MIDI file has an invalid time-code division");
            file.tempo_ = TempoMap::TimeCode(fps == 29 ? 29.97 : fps, perFrame);
        } else {
            if (division == 0) return Fail("MIDI file has a division of 0 ticks per quarter note");
            file.tempo_ = TempoMap(division);
        }
        file.format_ = format;

        int read = 0;
        // Only MTrk chunks count towards the total, and whatever follows the last announced track
        // is not read.
        while (read < tracks) {
            if (left() < 8)
                return Fail("MIDI file ends after " + std::to_string(read) + " of " + std::to_string(tracks) +
                            " tracks");
            std::string_view id(reinterpret_cast<const char*>(p_), 4);
            p_ += 4;
            uint32_t length = 0;
            U32(p_, end_, length);
            if (length > left())
                return Fail("MIDI track " + std::to_string(read + 1) + " claims " + std::to_string(length) +
                            " bytes but only " + std::to_string(left()) + " remain");
            const uint8_t* chunkEnd = p_ + length;
            if (id == "MTrk") {
                if (!ReadTrack(file, read, p_, chunkEnd)) return false;
                ++read;
            }  // chunks of other kinds are skipped, as the format asks
            // Goes by the chunk's stated length, not by where ReadTrack stopped, so bytes after an
            // end-of-track mark cannot shift the next chunk.
            p_ = chunkEnd;
        }
        return true;
    }

    // A variable-length quantity: at most four bytes of seven bits.
    bool Vlq(const uint8_t*& p, const uint8_t* end, uint32_t& v, int track) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            if (p >= end)
                return Fail("MIDI track " + std::to_string(track + 1) +
                            " ends inside a length or delta time");
            uint8_t b = *p++;
            // 0x81 0x48 gives 1, then 1 * 128 + 72 = 200. Four bytes hold at most 28 bits, so v
            // cannot overflow.
            v = v << 7 | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return Fail("MIDI track " + std::to_string(track + 1) +
                    " has a variable-length number longer than 4 bytes at byte " +
                    std::to_string(size_t(p - begin_)));
    }

    // Format 2 holds independent patterns: each track plays after the one before it ends.
    bool ReadTrack(MidiFile& file, int track, const uint8_t* p, const uint8_t* end) {
        const std::string where = "MIDI track " + std::to_string(track + 1);
        // Added even for a track without a name, so that the list's index stays the track number.
        file.trackNames_.emplace_back();
        // If the first pattern ends at tick 960, the second counts its deltas from 960.
        int64_t tick = file.format_ == 2 ? file.lengthTicks_ : 0;
        // The last channel status, 0 until there is one. Meta, system-exclusive and real-time
        // events leave it as it is.
        uint8_t running = 0;
        while (p < end) {
            uint32_t delta = 0;
            if (!Vlq(p, end, delta, track)) return false;
            tick += delta;
            // Updated for every event, the end-of-track mark included, so a rest after the last
            // note counts in the song's length.
            file.lengthTicks_ = std::max(file.lengthTicks_, tick);
            if (p >= end) return Fail(where + " ends after a delta time");
            uint8_t status = *p;
            // Has to be tested before the check for status bytes from 0xF0 up, which would reject
            // it.
            if (status == 0xFF) {  // meta event
                if (end - p < 2) return Fail(where + " ends inside a meta event");
                uint8_t type = p[1];
                p += 2;
                uint32_t length = 0;
                if (!Vlq(p, end, length, track)) return false;
                if (length > size_t(end - p)) return Fail(where + " has a meta event longer than the track");
                // Three big-endian bytes, microseconds per quarter note: 07 A1 20 is 500000, or
                // 120 beats per minute. A tempo event of another length is passed over.
                if (type == 0x51 && length == 3) tempos_.push_back({tick, p[0] << 16 | p[1] << 8 | p[2]});
                if (type == 0x03) file.trackNames_.back().assign(reinterpret_cast<const char*>(p), length);
                p += length;
                if (type == 0x2F) return true;  // end of track; anything after it is ignored
                continue;
            }
            if (status == 0xF0 || status == 0xF7) {  // system exclusive: skipped
                ++p;
                uint32_t length = 0;
                if (!Vlq(p, end, length, track)) return false;
                if (length > size_t(end - p))
                    return Fail(where + " has a system-exclusive event longer than the track");
                p += length;
                continue;
            }
            if (IsRealTime(status)) {  // a stray clock or the like, recorded from the wire: skipped
                ++p;
                continue;
            }
            if (status >= 0xF0)
                return Fail(where + " has an unexpected status byte " + Hex(status) + " at byte " +
                            std::to_string(size_t(p - begin_)));
            // A data byte here means the status is repeated, so p stays put for the loop below.
            // After 90 3C 64, a delta and then 40 64 is another note-on, key 64 with velocity 100.
            if (status & 0x80) {
                running = status;
                ++p;
            } else if (!running) {
                return Fail(where + " has a data byte " + Hex(status) + " without a status byte at byte " +
                            std::to_string(size_t(p - begin_)));
            }
            const int n = MidiDataLength(running);
            uint8_t d[2] = {0, 0};
            // p moves on every pass but i only when a data byte is stored, which is how a
            // real-time byte in between is stepped over.
            for (int i = 0; i < n; ++p) {
                if (p >= end) return Fail(where + " ends inside a channel message");
                if (IsRealTime(*p)) continue;  // may fall between the data bytes too
                if (*p & 0x80)
                    return Fail(where + " has a status byte " + Hex(*p) +
                                " inside a channel message at byte " + std::to_string(size_t(p - begin_)));
                d[i++] = *p;
            }
            // Checked before adding, so the list never grows past MaxEvents.
            if (file.events_.size() >= MidiFile::MaxEvents)
                return Fail("MIDI file has more than " + std::to_string(MidiFile::MaxEvents) + " events");
            MidiEvent e;
            e.tick = tick;
            e.status = running;
            e.data1 = d[0];
            e.data2 = d[1];
            e.track = track;
            // 0x93 with velocity 0 becomes 0x83. Finish relies on this, as it ends notes only at
            // note-offs.
            if (e.isNoteOn() && e.data2 == 0) e.status = uint8_t(MidiEvent::NoteOff | e.channel());
            file.events_.push_back(e);
        }
        return true;  // a missing end-of-track mark is tolerated
    }

    // System real-time messages (clock, start, continue, stop, active sensing; 0xFF is a meta
    // event in a file) are one byte long and may appear anywhere in a stream.
    static bool IsRealTime(uint8_t b) { return b >= 0xF8 && b != 0xFF; }

    static std::string Hex(uint8_t b) {
        const char* digits = "0123456789ABCDEF";
        return std::string("0x") + digits[b >> 4] + digits[b & 15];
    }

    void Finish(MidiFile& file) {
        // The tempo map must be complete before any tick is converted below.
        file.tempo_.SetTempos(std::move(tempos_));
        auto& events = file.events_;
        // Tracks were appended one after another, so the list needs merging by tick. The stable
        // sort keeps file order within a tick, so a program change written before a note still
        // precedes it.
        std::stable_sort(events.begin(), events.end(),
                         [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
        for (MidiEvent& e : events) e.timeMs = file.tempo_.TicksToMs(e.tick);
        // Each note-off ends the oldest sounding note of its channel and key.
        std::map<int, std::deque<size_t>> sounding;
        for (size_t i = 0; i < events.size(); ++i) {
            MidiEvent& e = events[i];
            // Data bytes stay below 128, so channel and key cannot collide: channel 2, key 60
            // gives 572.
            int key = e.channel() << 8 | e.data1;
            if (e.isNoteOn()) {
                sounding[key].push_back(i);
            } else if (e.isNoteOff()) {
                auto it = sounding.find(key);
                // A note-off with nothing sounding stays in the list but ends no note.
                if (it == sounding.end() || it->second.empty()) continue;
                MidiEvent& on = events[it->second.front()];
                // With one key struck at 0 and 500 ms and released at 750 and 1000 ms, the lengths
                // are 750 and 500 ms.
                on.lengthMs = e.timeMs - on.timeMs;
                it->second.pop_front();
            }
        }
        // Notes never released are held to the end of the song.
        double endMs = file.durationMs();
        for (auto& [key, list] : sounding)
            for (size_t i : list) events[i].lengthMs = endMs - events[i].timeMs;
    }

    const uint8_t* p_;
    const uint8_t* end_;
    const uint8_t* begin_;
    std::string error_;
    std::vector<TempoMap::Change> tempos_;
};

std::optional<MidiFile> MidiFile::Parse(const uint8_t* data, size_t size, std::string& error) {
    // Null counts as empty input. The parser then gets the address of a static byte with size 0,
    // so its pointer arithmetic stays valid and the header check reports the error.
    if (!data) size = 0;
    if (size > MaxFileBytes) {
        error = "MIDI file is too large (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    static const uint8_t empty = 0;
    return MidiFileParser(data ? data : &empty, size).Run(error);
}

std::optional<MidiFile> MidiFile::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // Checked before reading, so an oversized file is not loaded into memory. If the size cannot
    // be found, the read below decides, and Parse checks the limit again on the bytes it gets.
    if (!ec && size > MaxFileBytes) {
        error = "MIDI file is too large (" + std::to_string(size) + " bytes): " + path;
        return std::nullopt;
    }
    auto bytes = Paths::ReadAllBytes(path);
    if (!bytes) {
        error = "Could not read MIDI file " + path;
        return std::nullopt;
    }
    auto file = Parse(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), error);
    if (!file) error += " (" + path + ")";
    return file;
}

}  // namespace pb
