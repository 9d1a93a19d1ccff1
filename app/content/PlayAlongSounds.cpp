#include "app/content/PlayAlongSounds.h"

#include "engine/core/Catalog.h"

const std::vector<MusicItemTune>& PlayAlongSounds::Songs() {
    static const std::vector<MusicItemTune> songs = {
        {pb::N_("Baa Baa"), "baa_baa_black_sheep.mid"},   {pb::N_("Itsy Bitsy"), "itsy_bitsy_spider.mid"},
        {pb::N_("Hot Cross Buns"), "hot_cross_buns.mid"}, {pb::N_("This Old Man"), "this_old_man.mid"},
        {pb::N_("Ode to Joy"), "ode_to_joy.mid"},         {pb::N_("Yankee Doodle"), "yankee_doodle.mid"},
        {pb::N_("Jingle Bells"), "jingle_bells.mid"},     {pb::N_("Au Clair"), "au_clair_de_la_lune.mid"},
    };
    return songs;
}

const std::vector<InstrumentVoice>& PlayAlongSounds::Voices() {
    // C major and its pentatonic, so any press fits the songs.
    static const std::vector<int> pentatonic = {60, 62, 64, 67, 69, 72, 74, 76, 79, 81};
    static const std::vector<InstrumentVoice> voices = {
        {"Marimba", 12, 0, {72, 74, 76, 77, 79, 81, 83, 84, 86, 88}, 0.3},
        {"Glockenspiel", 9, 0, {72, 74, 76, 77, 79, 81, 83, 84, 86, 88}, 0.3},
        {"Steel Drums", 114, 0, pentatonic, 0.35},
        {"Harp", 46, 0, pentatonic, 0.4},
        {"Flute", 73, 0, pentatonic, 0.45},
        {"Banjo", 105, 0, pentatonic, 0.35},
        {"Bongos", 0, 9, {60, 61, 62, 63, 64, 65, 66, 54, 56, 75}, 0.3},
        // Tambourine, cowbell, claves, triangle, wood block, cabasa, whistle, guiro, maracas, vibraslap.
        {"Percussion", 0, 9, {54, 56, 75, 81, 76, 69, 71, 73, 70, 58}, 0.4},
    };
    return voices;
}

const InstrumentVoice& PlayAlongSounds::Voice(const char* name) {
    for (const InstrumentVoice& v : Voices())
        if (v.name == name) return v;
    return Voices().front();
}

void PlayAlongSounds::WarmUp() {
    // Rendered into the disk cache while nothing else is asked of the sound pool, once a process.
    static bool started = false;
    if (started) return;
    started = true;
    for (const MusicItemTune& song : Songs()) InstrumentSounds::PrefetchTune(song);
    for (const InstrumentVoice& voice : Voices()) InstrumentSounds::PrefetchKeyNotes(voice);
}
