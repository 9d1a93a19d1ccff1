// Reading Standard MIDI Files: formats, running status, tempo maps, and damaged input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "engine/midi/MidiFile.h"
#include "engine/midi/MidiWriter.h"

namespace pb::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Builds the 14-byte header chunk: id, a fixed length of 6, then three big-endian 16-bit fields.
// The format's high byte is fixed at 0, so format has to fit in one byte. Division is the raw
// 16-bit field, so a test can pass ticks per quarter (96) or a time code (0xE728 becomes E7 28).
Bytes Header(int format, int tracks, int division) {
    return {'M',
            'T',
            'h',
            'd',
            0,
            0,
            0,
            6,
            0,
            uint8_t(format),
            uint8_t(tracks >> 8),
            uint8_t(tracks),
            uint8_t(division >> 8),
            uint8_t(division)};
}

// The length is written as given and not compared with the body, so a test can build a chunk that
// lies about its size; Track below passes the true size. Exactly four characters of id are copied,
// so it must have at least four.
Bytes Chunk(const char* id, const Bytes& body, uint32_t length) {
    Bytes out(id, id + 4);
    // Most significant byte first: a length of 8 comes out as 00 00 00 08.
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(length >> s));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}
Bytes Track(const Bytes& body) {
    return Chunk("MTrk", body, uint32_t(body.size()));
}

// Taking a by value lets it grow and be returned while the caller's operand stays unchanged, so
// one track can be joined to many headers.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The bytes are borrowed for the call only. Callers pass temporaries and go on using the song
// afterwards, so the result must not point into b.
std::optional<MidiFile> Parse(const Bytes& b, std::string& error) {
    return MidiFile::Parse(b.data(), b.size(), error);
}

TEST(MidiFile, WrittenSongReadsBackWithTimesThroughTempoChanges) {
    MidiWriter w(480);
    w.AddTrack("Tempo");
    int melody = w.AddTrack("Melody");
    w.Tempo(0, 120);     // 500 ms a quarter
    w.Tempo(960, 60);    // from 1000 ms: 1000 ms a quarter
    w.Tempo(1920, 240);  // from 3000 ms: 250 ms a quarter
    w.Program(melody, 0, 0, 13);
    w.Note(melody, 0, 480, 0, 60, 100);    // 0 ms, 500 ms long
    w.Note(melody, 960, 240, 0, 62, 90);   // 1000 ms, 500 ms long
    w.Note(melody, 1440, 960, 0, 64, 80);  // 2000 ms, across the change at 3000: 1000 + 250
    int bass = w.AddTrack("Bass");
    w.Note(bass, 1440, 480, 1, 36, 70);  // same moment in another track
    // Tick 2400 is also where the melody's last note ends, so the song's duration stays at 3250
    // ms.
    w.EndAt(bass, 2400);

    std::string error;
    auto song = Parse(w.Bytes(), error);
    ASSERT_TRUE(song) << error;
    EXPECT_EQ(song->format(), 1);
    EXPECT_EQ(song->trackCount(), 3);
    EXPECT_THAT(song->trackNames(), testing::ElementsAre("Tempo", "Melody", "Bass"));

    struct Expect {
        int command, key;
        double ms, lengthMs;
        int track;
    };
    // Rows are in time order, and at 2000 ms the melody comes before the bass. One program change
    // and four on/off pairs make nine rows; track names and tempos add none. Key 64 has 480 ticks
    // at 1000 ms a quarter and 480 at 250, so it ends after the bass note that began with it.
    const Expect expected[] = {
        {0xC0, 13, 0, 0, 1},       {0x90, 60, 0, 500, 1},  {0x80, 60, 500, 0, 1},
        {0x90, 62, 1000, 500, 1},  {0x80, 62, 1500, 0, 1}, {0x90, 64, 2000, 1250, 1},
        {0x90, 36, 2000, 1000, 2}, {0x80, 36, 3000, 0, 2}, {0x80, 64, 3250, 0, 1},
    };
    // A count mismatch has to end the test here, because the loop indexes both lists with one
    // counter.
    ASSERT_EQ(song->events().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const MidiEvent& e = song->events()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.command(), expected[i].command);
        EXPECT_EQ(e.value(), expected[i].key);
        EXPECT_DOUBLE_EQ(e.timeMs, expected[i].ms);
        EXPECT_DOUBLE_EQ(e.lengthMs, expected[i].lengthMs);
        EXPECT_EQ(e.track, expected[i].track);
    }
    EXPECT_DOUBLE_EQ(song->durationMs(), 3250);
    // 1500 ms is 500 ms past the change at tick 960, which is half a quarter or 240 ticks at that
    // tempo: 960 + 240 = 1200.
    EXPECT_EQ(song->tempoMap().MsToTicks(1500), 1200);
    EXPECT_EQ(song->tempoMap().MsToTicks(3125), 1920 + 240);
}

TEST(MidiFile, FormatsZeroAndOneOfTheSameSongReadTheSame) {
    auto song = [](int format) {
        MidiWriter w(96, format);
        w.AddTrack("Tempo");
        w.Tempo(0, 100);
        w.Tempo(192, 50);
        // Each track has its own channel and spaces its notes 48 * t ticks apart, so tracks meet
        // at some ticks (1 and 3 at tick 144) and sound alone at others.
        for (int t = 1; t <= 3; ++t) {
            w.AddTrack();
            w.Program(t, 0, t, t * 10);
            for (int i = 0; i < 6; ++i) w.Note(t, i * 48 * t, 40, t, 50 + i * t, 70 + t);
        }
        auto bytes = w.Bytes();
        std::string error;
        auto file = MidiFile::Parse(bytes.data(), bytes.size(), error);
        EXPECT_TRUE(file) << error;
        return *file;
    };
    const MidiFile zero = song(0), one = song(1);
    EXPECT_EQ(zero.format(), 0);
    EXPECT_EQ(zero.trackCount(), 1);
    EXPECT_EQ(one.trackCount(), 4);
    // Within one moment the merged track may order its events differently; compare moments.
    auto byMoment = [](std::vector<MidiEvent> v) {
        // The status byte includes the channel, which here tells the tracks apart, so no two
        // events agree in all three fields and both files sort into one order. The vector is a
        // copy, so the const songs are untouched.
        std::stable_sort(v.begin(), v.end(), [](const MidiEvent& a, const MidiEvent& b) {
            return std::tie(a.tick, a.status, a.data1) < std::tie(b.tick, b.status, b.data1);
        });
        return v;
    };
    const auto za = byMoment(zero.events()), ob = byMoment(one.events());
    ASSERT_EQ(za.size(), ob.size());
    for (size_t i = 0; i < za.size(); ++i) {
        const MidiEvent &a = za[i], &b = ob[i];
        // The track index is left out of the comparison because format 0 has merged the four
        // tracks into one.
        EXPECT_EQ(a.tick, b.tick) << i;
        EXPECT_DOUBLE_EQ(a.timeMs, b.timeMs) << i;
        EXPECT_DOUBLE_EQ(a.lengthMs, b.lengthMs) << i;
        EXPECT_EQ(a.status, b.status) << i;
        EXPECT_EQ(a.data1, b.data1) << i;
    }
    EXPECT_DOUBLE_EQ(zero.durationMs(), one.durationMs());
}

TEST(MidiFile, FormatZeroWithRunningStatusSkipsMetaAndSysEx) {
    // Each event starts with its delta in ticks. Before the end mark only 0x60 and 0x10 are
    // non-zero, which puts the chord at 0, both note-offs at 0x60 and both program changes at
    // 0x70.
    const Bytes body = {
        0x00, 0xFF, 0x01, 0x02, 'h',  'i',   // text meta: skipped
        0x00, 0xF0, 0x03, 0x7E, 0x09, 0xF7,  // system exclusive: skipped
        0x00, 0x91, 0x3C, 0x64,              // note on, channel 1
        0x00, 0x40, 0x50,                    // running status: a chord
        0x60, 0x3C, 0x00,                    // note on velocity 0 = note off
        0x00, 0xFF, 0x06, 0x01, 'x',         // marker between running-status events
        0x00, 0x40, 0x00,                    // running status continues
        0x10, 0xC1, 0x05,                    // program change, one data byte
        0x00, 0x07,                          // running status with one data byte
        0x00, 0xFF, 0x2F, 0x00,              // end of track
        0x90, 0x3C, 0x64,                    // after the end: ignored
    };
    std::string error;
    auto song = Parse(Header(0, 1, 96) + Track(body), error);
    ASSERT_TRUE(song) << error;
    ASSERT_EQ(song->events().size(), 6u);
    const auto& ev = song->events();
    EXPECT_EQ(ev[0].status, 0x91);
    EXPECT_EQ(ev[1].status, 0x91);
    EXPECT_EQ(ev[1].value(), 0x40);
    EXPECT_EQ(ev[0].tick, ev[1].tick);
    EXPECT_EQ(ev[2].status, 0x81);  // reported as a note-off
    EXPECT_EQ(ev[2].tick, 0x60);
    EXPECT_DOUBLE_EQ(ev[0].lengthMs, 500);  // 96 ticks at 120 bpm and 96 per quarter
    EXPECT_EQ(ev[4].status, 0xC1);
    EXPECT_EQ(ev[5].status, 0xC1);
    EXPECT_EQ(ev[5].value(), 7);
    // Read as an event, the three bytes after the end mark would be a delta of 16 * 128 + 60 =
    // 2108 ticks and one more program change. The length of 0x70 and the count of six both show
    // that they were dropped.
    EXPECT_EQ(song->lengthTicks(), 0x70);
}

TEST(MidiFile, TimeCodeDivisionCountsTicksPerSecond) {
    // 25 frames a second, 40 ticks a frame: 1000 ticks a second, tempo events don't apply.
    const Bytes body = {0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x83,
                        0x74, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00};
    std::string error;
    // 0xE7 is -25 as a signed byte, which is how the format marks 25 frames a second; 0x28 is the
    // 40 ticks a frame.
    auto song = Parse(Header(0, 1, 0xE728) + Track(body), error);
    ASSERT_TRUE(song) << error;
    ASSERT_EQ(song->events().size(), 1u);
    // The delta 0x83 0x74 carries seven bits a byte: 3 * 128 + 116 = 500 ticks, which is 500 ms at
    // this rate.
    EXPECT_DOUBLE_EQ(song->events()[0].timeMs, 500);
}

TEST(MidiFile, UnknownChunksAreSkipped) {
    const Bytes track = Track({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00});
    std::string error;
    // The header's count of 1 must not be used up by the unknown chunk, or the track would go
    // unread. The odd length has no padding: the track starts right after the third byte.
    auto song = Parse(Header(1, 1, 480) + Chunk("XFIH", {1, 2, 3}, 3) + track, error);
    ASSERT_TRUE(song) << error;
    EXPECT_EQ(song->events().size(), 1u);
}

TEST(MidiFile, ReadsWhatOtherToolsWrite) {
    // Format 2: two patterns with their own tempos, the second played when the first has ended.
    MidiWriter w(96);
    w.AddTrack("A");
    w.Tempo(0, 120);  // 500 ms a quarter
    w.Note(0, 0, 96, 0, 60, 100);
    // Leaves a quarter of silence after the note, so that B's start shows whether it follows the
    // end of the track or the end of the last note.
    w.EndAt(0, 192);
    int b = w.AddTrack("B");
    w.Meta(b, 0, 0x51, {0x0F, 0x42, 0x40});  // 1000 ms a quarter
    w.Note(b, 48, 96, 1, 64, 100);
    Bytes patterns = w.Bytes();
    // Byte 9 is the low byte of the header's format field.
    patterns[9] = 2;

    // The deltas before the note-off add up to 0x30 + 0x30 = 96 ticks, one quarter. Losing the
    // stop's delta would halve the note, and letting a real-time byte cancel running status would
    // leave the note-off without a status.
    const Bytes afterEvents = {
        0x00, 0xF8,                    // a clock between events
        0x00, 0x90, 0x3C, 0x64,        // note on
        0x30, 0xFC,                    // stop, after a delta of its own
        0x30, 0x3C, 0xF8, 0xFE, 0x00,  // clock and active sensing inside a running-status note-off
        0x00, 0xFA, 0x00, 0xFF, 0x2F, 0x00,
    };
    struct Note {
        int64_t tick;
        double ms, lengthMs;
        int key, track;
    };
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<Note> notes;
        double durationMs;
    };
    // Pattern A lasts 192 ticks or 1000 ms. B's note is 48 ticks into its own pattern, half a
    // quarter at 1000 ms, so it falls at tick 240 and 1500 ms and ends at 2500. The second case
    // sets no tempo and gets the default 120 bpm.
    const Case cases[] = {
        {"format 2", patterns, {{0, 0, 500, 60, 0}, {240, 1500, 1000, 64, 1}}, 2500},
        {"real-time bytes", Header(0, 1, 96) + Track(afterEvents), {{0, 0, 500, 60, 0}}, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto song = Parse(c.bytes, error);
        ASSERT_TRUE(song) << error;
        std::vector<Note> notes;
        // Note-offs are checked only through the lengths they give to their note-ons.
        for (const MidiEvent& e : song->events())
            if (e.isNoteOn()) notes.push_back({e.tick, e.timeMs, e.lengthMs, e.value(), e.track});
        ASSERT_EQ(notes.size(), c.notes.size());
        for (size_t i = 0; i < notes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(notes[i].tick, c.notes[i].tick);
            EXPECT_DOUBLE_EQ(notes[i].ms, c.notes[i].ms);
            EXPECT_DOUBLE_EQ(notes[i].lengthMs, c.notes[i].lengthMs);
            EXPECT_EQ(notes[i].key, c.notes[i].key);
            EXPECT_EQ(notes[i].track, c.notes[i].track);
        }
        EXPECT_DOUBLE_EQ(song->durationMs(), c.durationMs);
    }
}

TEST(MidiFile, TempoChangesInAnyOrderGiveTheSameMap) {
    // Out of order, two at one tick (the later wins) and a zero tempo (ignored).
    const std::vector<TempoMap::Change> changes = {
        {960, 250000}, {0, 1000000}, {480, 400000}, {960, 200000}, {1440, 0}, {1920, 600000},
    };
    // One map takes the whole list at once, the other one change at a time; both must sort,
    // replace and ignore alike.
    TempoMap built(480), added(480);
    built.SetTempos(changes);
    for (const auto& c : changes) added.AddTempo(c.tick, c.microsPerQuarter);
    // 1000 ms, then 400 ms, then 200 ms a quarter, then 600 ms.
    const std::pair<int64_t, double> times[] = {{480, 1000}, {960, 1400}, {1920, 1800}, {2400, 2400}};
    // From tick 960 to 1920 are two quarters at 200 ms, so 1400 + 400 = 1800. Had the earlier
    // change at 960 won, this would be 1900; had the zero tempo counted, the time after 1440 would
    // have stood still.
    for (const auto& [tick, ms] : times) {
        EXPECT_DOUBLE_EQ(built.TicksToMs(tick), ms) << tick;
        EXPECT_DOUBLE_EQ(added.TicksToMs(tick), ms) << tick;
        EXPECT_EQ(built.MsToTicks(ms), tick) << ms;
    }
    // Six changes, less the one replaced at 960 and the zero at 1440.
    EXPECT_EQ(built.tempoCount(), 4u);
    EXPECT_EQ(added.tempoCount(), 4u);
}

TEST(MidiFile, DamagedFilesGiveAClearError) {
    const Bytes ok = Track({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00});
    struct Case {
        const char* what;
        Bytes bytes;
        const char* error;
    };
    // Each case aims at one check, and the fragment shows which one refused the file. The huge
    // lengths 8F FF FF 7F are valid four-byte numbers (33554431), so they must fail against the
    // bytes left in the track. In the last case 0xE9 means 23 frames a second, which is not a MIDI
    // time-code rate.
    const Case cases[] = {
        {"empty", {}, "Not a MIDI file"},
        {"wrong magic", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}, "Not a MIDI file"},
        {"short header", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 4, 0, 0, 0, 1}, "header is too short"},
        {"header cut", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}, "truncated inside its header"},
        {"format 3", Header(3, 1, 96) + ok, "format 3 is not supported"},
        {"no tracks", Header(1, 0, 96), "no tracks"},
        {"zero division", Header(0, 1, 0) + ok, "division of 0"},
        {"missing tracks", Header(1, 3, 96) + ok, "ends after 1 of 3 tracks"},
        {"truncated track", Header(0, 1, 96) + Chunk("MTrk", {0x00, 0x90, 0x3C}, 8),
         "claims 8 bytes but only 3 remain"},
        {"huge length field", Header(0, 1, 96) + Chunk("MTrk", {0x00, 0x90}, 0xFFFFFFFF),
         "claims 4294967295 bytes"},
        {"huge meta length", Header(0, 1, 96) + Track({0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F, 'a'}),
         "meta event longer than the track"},
        {"huge sysex length", Header(0, 1, 96) + Track({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F}),
         "system-exclusive event longer than the track"},
        {"five-byte number", Header(0, 1, 96) + Track({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 0x3C, 0x64}),
         "longer than 4 bytes"},
        {"data without status", Header(0, 1, 96) + Track({0x00, 0x3C, 0x64}), "without a status byte"},
        {"status inside a message", Header(0, 1, 96) + Track({0x00, 0x90, 0x3C, 0x90}),
         "inside a channel message"},
        {"message cut by the chunk", Header(0, 1, 96) + Track({0x00, 0x90, 0x3C}),
         "ends inside a channel message"},
        {"system common byte", Header(0, 1, 96) + Track({0x00, 0xF2, 0x00, 0x00}),
         "unexpected status byte 0xF2"},
        {"bad time code", Header(0, 1, 0xE900 | 10) + ok, "invalid time-code division"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(Parse(c.bytes, error));
        EXPECT_THAT(error, testing::HasSubstr(c.error));
    }
}

TEST(MidiFile, EndlessRunningStatusStreamEndsWithTheData) {
    // One status byte, then 200,000 bytes of running-status notes and no end-of-track mark.
    Bytes body = {0x00, 0x90, 0x3C, 0x64};
    while (body.size() < 200'000) body.insert(body.end(), {0x01, 0x3C, 0x64, 0x01, 0x3C, 0x00});
    std::string error;
    auto song = Parse(Header(0, 1, 96) + Track(body), error);
    ASSERT_TRUE(song) << error;
    // After the first four bytes each event takes three: a delta and two data bytes.
    EXPECT_EQ(song->events().size(), 1 + (body.size() - 4) / 3);
    // Each event after the first has a delta of 1, so the last tick is one less than the number of
    // events.
    EXPECT_EQ(song->lengthTicks(), int64_t(song->events().size() - 1));
}

TEST(MidiFile, EveryPrefixOfASongIsReadOrRefusedCleanly) {
    MidiWriter w(96);
    int t = w.AddTrack("A");
    w.Tempo(0, 90);
    // Together with the tempo and the notes on two channels, this gives the cuts different kinds
    // of event to land in.
    w.SysEx(t, 0, {0x7E, 0x7F, 0x09, 0x01, 0xF7});
    for (int i = 0; i < 8; ++i) w.Note(t, i * 96, 90, i % 2, 60 + i, 80);
    Bytes full = w.Bytes();
    int refused = 0;
    // The buffer stays whole and only the size passed in shrinks, starting from 0 for empty input.
    for (size_t n = 0; n < full.size(); ++n) {
        std::string error;
        if (!MidiFile::Parse(full.data(), n, error)) {
            ++refused;
            EXPECT_FALSE(error.empty()) << n;
        }
    }
    EXPECT_EQ(refused, int(full.size()));  // every cut lands inside the single track chunk
}

TEST(MidiFile, OurTunesAreAllReadable) {
    // The environment variable wins over the path built into the test, so the same binary can run
    // against another source folder.
    const char* root = std::getenv("PLAYBAND_SOURCE_DIR");
    if (!root) root = PLAYBAND_SOURCE_DIR;
    const auto folder = std::filesystem::path(root) / "assets" / "midi";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".mid") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::string error;
        auto song = MidiFile::Load(entry.path().string(), error);
        // ASSERT leaves the whole test at the first unreadable tune, and the trace names the file.
        ASSERT_TRUE(song) << error;
        std::set<int> channels;
        for (const MidiEvent& e : song->events())
            if (e.isNoteOn()) channels.insert(e.channel());
        EXPECT_GE(channels.size(), 2u) << "melody and accompaniment";
        EXPECT_GT(song->durationMs(), 8000);
        EXPECT_GE(song->tempoMap().tempoCount(), 2u);
        ++count;
    }
    // Without a minimum, an empty folder would pass with nothing checked.
    EXPECT_GE(count, 12);
}

TEST(MidiFile, LoadReportsAMissingFile) {
    std::string error;
    EXPECT_FALSE(MidiFile::Load("/nonexistent/song.mid", error));
    // The whole text is compared because SongDeck logs this same message behind its own prefix.
    EXPECT_EQ(error, "Could not read MIDI file /nonexistent/song.mid");
}

}  // namespace
}  // namespace pb::test
