// What a grown-up sets behind the parental gate, kept in the settings store: the music and sound
// volumes, mute, Music Time's starting duration, whether ads are shown and whether the app uses
// the internet (connectivity probes and remote configuration), and the app's language. Read where they take
// effect, so a change counts from the next check on; Apply pushes the volumes into the mixer.
#pragma once

#include <string>

namespace pb {
class Engine;
}

struct GrownUpSettings {
    static constexpr const char* MusicVolumeKey = "GrownUps.MusicVolume";  // float 0..1, default 1
    static constexpr const char* SoundVolumeKey = "GrownUps.SoundVolume";  // float 0..1, default 1
    static constexpr const char* MuteKey = "GrownUps.Mute";                // int, default 0
    static constexpr const char* MusicTimeDefaultKey =
        "GrownUps.MusicTimeDefault";                                       // 0 always, 1 5 min, 2 15 min
    static constexpr const char* ShowAdsKey = "GrownUps.ShowAds";          // int, default 1
    static constexpr const char* UseInternetKey = "GrownUps.UseInternet";  // int, default 1
    static constexpr const char* LanguageKey =
        "GrownUps.Language";  // string: "en", "fr", "de", "es"; "" the system's

    static float MusicVolume();
    static float SoundVolume();
    static bool Mute();
    static int MusicTimeDefault();
    static bool ShowAds();
    static bool UseInternet();
    static std::string Language();

    // Each setter saves the store at once and applies what it can.
    static void SetMusicVolume(float volume);
    static void SetSoundVolume(float volume);
    static void SetMute(bool on);
    static void SetMusicTimeDefault(int option);
    static void SetShowAds(bool on);
    static void SetUseInternet(bool on);
    // Saves the choice and speaks it from now on ("" follows the system).
    static void SetLanguage(const std::string& code);

    // The saved volumes and mute into the engine's mixer (at every launch, and after each change).
    static void Apply(pb::Engine& engine);
};
