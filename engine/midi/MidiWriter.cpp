/*
 * Collects MIDI events in memory and turns them into the bytes of a file. The event methods encode
 * their arguments and end in Add, which stores the bytes in a track with a tick, an order class
 * and a sequence number. Sorting and delta times wait until Bytes, which works on copies of the
 * tracks, so more events can be added after it and Bytes called again. Keys, velocities, negative
 * ticks and track numbers out of range are pulled into range, not refused.
 */
#include "engine/midi/MidiWriter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Paths.h"
#include "engine/midi/MidiEvent.h"

namespace pb {

namespace {
uint8_t Clamp7(int v) {
    return uint8_t(std::clamp(v, 0, 127));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// Splits the value into groups of seven bits, lowest first, then writes them in reverse with the
// top bit set on all but the last byte. 480 is 3 * 128 + 96, so buf holds 0x60, 0x03 and the
// output is 0x83 0x60. Zero still gives one byte, and the cap is the largest value that four
// groups can hold.
void PutVlq(std::vector<uint8_t>& out, uint64_t v) {
    v = std::min<uint64_t>(v, 0x0FFFFFFF);
    uint8_t buf[4];
    int n = 0;
    do {
        buf[n++] = uint8_t(v & 0x7F);
        v >>= 7;
    } while (v && n < 4);
    while (n--) out.push_back(uint8_t(buf[n] | (n ? 0x80 : 0)));
}
}  // namespace

// The division stays within 15 bits because a set top bit would mark it as time code instead of
// ticks per quarter note.
MidiWriter::MidiWriter(int ticksPerQuarter, int format)
    : ticksPerQuarter_(std::clamp(ticksPerQuarter, 1, 0x7FFF)), format_(format == 0 ? 0 : 1) {}

int MidiWriter::AddTrack(std::string name) {
    tracks_.push_back(Track{std::move(name), {}, 0});
    return int(tracks_.size()) - 1;
}

// A track number out of range lands on the nearest existing track. The reference is good only
// until the next AddTrack, which may move the tracks in memory.
MidiWriter::Track& MidiWriter::At(int track) {
    if (tracks_.empty()) AddTrack();
    return tracks_[size_t(std::clamp(track, 0, int(tracks_.size()) - 1))];
}

void MidiWriter::Add(int track, int64_t tick, int order, std::vector<uint8_t> bytes) {
    Track& t = At(track);
    tick = std::max<int64_t>(0, tick);
    t.end = std::max(t.end, tick);
    t.items.push_back(Item{tick, order, seq_++, std::move(bytes)});
}

// 100 quarter notes per minute become 600000 microseconds per quarter note; a rate of zero or less
// adds no event.
void MidiWriter::Tempo(int64_t tick, double quarterNotesPerMinute) {
    if (quarterNotesPerMinute > 0) TempoMicros(tick, int(std::lround(60'000'000.0 / quarterNotesPerMinute)));
}

void MidiWriter::TempoMicros(int64_t tick, int microsPerQuarter) {
    uint32_t us = uint32_t(std::clamp(microsPerQuarter, 1, 0xFFFFFF));
    Meta(0, tick, 0x51, {uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)});
}

void MidiWriter::TimeSignature(int64_t tick, int numerator, int denominator) {
    // The file stores the denominator as an exponent of two: 8 gives 3, and 6, not being a power
    // of two, is rounded up to 8 and gives 3 as well.
    int power = 0;
    while ((1 << power) < denominator && power < 7) ++power;
    Meta(0, tick, 0x58, {Clamp7(numerator), uint8_t(power), 24, 8});
}

void MidiWriter::NoteOn(int track, int64_t tick, int channel, int key, int velocity) {
    Message(track, tick, uint8_t(0x90 | (channel & 15)), Clamp7(key), Clamp7(velocity));
}

void MidiWriter::NoteOff(int track, int64_t tick, int channel, int key) {
    Message(track, tick, uint8_t(0x80 | (channel & 15)), Clamp7(key), 64);
}

void MidiWriter::Note(int track, int64_t tick, int64_t length, int channel, int key, int velocity) {
    NoteOn(track, tick, channel, key, velocity);
    // The length is at least one tick: at equal ticks a note-off sorts before a note-on, so a note
    // of length 0 would end before it began and keep sounding.
    NoteOff(track, tick + std::max<int64_t>(1, length), channel, key);
}

void MidiWriter::Program(int track, int64_t tick, int channel, int program) {
    Message(track, tick, uint8_t(0xC0 | (channel & 15)), Clamp7(program));
}

void MidiWriter::Control(int track, int64_t tick, int channel, int controller, int value) {
    Message(track, tick, uint8_t(0xB0 | (channel & 15)), Clamp7(controller), Clamp7(value));
}

void MidiWriter::Message(int track, int64_t tick, uint8_t status, uint8_t data1, uint8_t data2) {
    status |= 0x80;
    if (status >= 0xF0) return;  // only channel messages here
    std::vector<uint8_t> bytes{status, uint8_t(data1 & 0x7F)};
    if (MidiDataLength(status) == 2) bytes.push_back(uint8_t(data2 & 0x7F));
    int command = status & 0xF0;
    // A note-on with velocity 0 means note-off, so it sorts with the note-offs. Programs and
    // controllers come between the two, so a note at the same tick already sounds with the new
    // setting.
    bool off = command == 0x80 || (command == 0x90 && bytes[2] == 0);
    Add(track, tick, off ? 0 : command == 0x90 ? 2 : 1, std::move(bytes));
}

void MidiWriter::Meta(int track, int64_t tick, uint8_t type, std::vector<uint8_t> data) {
    std::vector<uint8_t> bytes{0xFF, uint8_t(type & 0x7F)};
    PutVlq(bytes, data.size());
    bytes.insert(bytes.end(), data.begin(), data.end());
    Add(track, tick, 1, std::move(bytes));
}

void MidiWriter::SysEx(int track, int64_t tick, std::vector<uint8_t> data) {
    std::vector<uint8_t> bytes{0xF0};
    PutVlq(bytes, data.size());
    bytes.insert(bytes.end(), data.begin(), data.end());
    Add(track, tick, 1, std::move(bytes));
}

void MidiWriter::EndAt(int track, int64_t tick) {
    Track& t = At(track);
    t.end = std::max(t.end, tick);
}

void MidiWriter::WriteTrack(std::vector<uint8_t>& out, std::vector<Item> items, int64_t end,
                            const std::string& name) {
    // The sequence number is counted across all tracks, so full ties in a merged format 0 track
    // keep the order in which the events were added.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    std::vector<uint8_t> body;
    if (!name.empty()) {
        body.push_back(0);
        body.insert(body.end(), {0xFF, 0x03});
        PutVlq(body, name.size());
        body.insert(body.end(), name.begin(), name.end());
    }
    int64_t last = 0;
    // No status byte is 0, so the first channel event, and the first after a meta or sysex event,
    // is written with its status. Two note-ons on channel 0 in a row become 90 3C 5A and then,
    // after the delta time, just 40 5A.
    uint8_t running = 0;
    for (const Item& it : items) {
        PutVlq(body, uint64_t(it.tick - last));
        last = it.tick;
        uint8_t status = it.bytes[0];
        bool channel = status < 0xF0;
        size_t from = channel && status == running ? 1 : 0;  // running status drops a repeated status byte
        running = channel ? status : 0;  // strict readers cancel running status after meta and sysex
        body.insert(body.end(), it.bytes.begin() + long(from), it.bytes.end());
    }
    // When EndAt moved the end past the last event, the gap becomes the delta time of the end
    // mark; otherwise it is 0.
    PutVlq(body, uint64_t(std::max(end, last) - last));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    // The chunk's length precedes its data, which is why the body is built apart first.
    Put32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

std::vector<uint8_t> MidiWriter::Bytes() const {
    std::vector<Track> tracks = tracks_;
    if (tracks.empty()) tracks.push_back(Track{});
    // Merging only joins the lists, leaving WriteTrack to sort them by tick. The first track's
    // name is kept, and the latest end of any track becomes the end of the whole.
    if (format_ == 0 && tracks.size() > 1) {
        Track merged{tracks[0].name, {}, 0};
        for (const Track& t : tracks) {
            merged.items.insert(merged.items.end(), t.items.begin(), t.items.end());
            merged.end = std::max(merged.end, t.end);
        }
        tracks = {merged};
    }
    std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
    Put32(out, 6);
    out.insert(out.end(), {0, uint8_t(format_), uint8_t(tracks.size() >> 8), uint8_t(tracks.size()),
                           uint8_t(ticksPerQuarter_ >> 8), uint8_t(ticksPerQuarter_)});
    for (const Track& t : tracks) WriteTrack(out, t.items, t.end, t.name);
    return out;
}

bool MidiWriter::Save(const std::string& path) const {
    auto bytes = Bytes();
    return Paths::WriteAllBytes(path, bytes.data(), bytes.size());
}

}  // namespace pb
