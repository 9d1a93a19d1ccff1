/*
 * Reads and writes the grown-ups' choices in the current engine's settings store and caches
 * nothing here. The getters look the store up on each call, fall back to a default when there is
 * no engine, and bring the volumes and the duration option into range. The setters write, save and
 * then pass the result on: volumes and mute go through Apply into the mixer, the language through
 * AppLanguage::Start. Without an engine a setter does nothing.
 */
#include "app/grownups/GrownUpSettings.h"

#include <algorithm>
#include <cmath>

#include "app/grownups/AppLanguage.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"

namespace {

pb::SettingsStore* Store() {
    pb::Engine* e = pb::Engine::CurrentOrNull();
    return e ? &e->settings() : nullptr;
}

float Volume(const char* key, pb::SettingsStore* s = Store()) {
    float v = s ? s->GetFloat(key, 1) : 1;
    // NaN would pass through std::clamp unchanged, so a non-finite value is caught first and
    // counts as full volume. A saved 1.7 reads as 1, a saved -0.2 as 0.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

bool Flag(const char* key, bool def, pb::SettingsStore* s = Store()) {
    return s ? s->GetInt(key, def ? 1 : 0) != 0 : def;
}

template <class F>
void Change(F write) {
    pb::SettingsStore* s = Store();
    if (!s) return;
    write(*s);
    s->Save();
    // Has to follow the write: Apply reads the volumes back from the store.
    GrownUpSettings::Apply(pb::Engine::Current());
}

}  // namespace

float GrownUpSettings::MusicVolume() {
    return Volume(MusicVolumeKey);
}
float GrownUpSettings::SoundVolume() {
    return Volume(SoundVolumeKey);
}
bool GrownUpSettings::Mute() {
    return Flag(MuteKey, false);
}
bool GrownUpSettings::ShowAds() {
    return Flag(ShowAdsKey, true);
}
bool GrownUpSettings::UseInternet() {
    return Flag(UseInternetKey, true);
}

int GrownUpSettings::MusicTimeDefault() {
    pb::SettingsStore* s = Store();
    int v = s ? s->GetInt(MusicTimeDefaultKey, 0) : 0;
    // An option out of range reads as 0, not as the nearest one: a stored 7 gives 0, though the
    // setter would clamp 7 to 2.
    return v >= 0 && v <= 2 ? v : 0;
}

void GrownUpSettings::SetMusicVolume(float v) {
    Change([v](pb::SettingsStore& s) { s.SetFloat(MusicVolumeKey, std::clamp(v, 0.0f, 1.0f)); });
}
void GrownUpSettings::SetSoundVolume(float v) {
    Change([v](pb::SettingsStore& s) { s.SetFloat(SoundVolumeKey, std::clamp(v, 0.0f, 1.0f)); });
}
void GrownUpSettings::SetMute(bool on) {
    Change([on](pb::SettingsStore& s) { s.SetInt(MuteKey, on ? 1 : 0); });
}
void GrownUpSettings::SetMusicTimeDefault(int option) {
    Change([option](pb::SettingsStore& s) { s.SetInt(MusicTimeDefaultKey, std::clamp(option, 0, 2)); });
}
void GrownUpSettings::SetShowAds(bool on) {
    Change([on](pb::SettingsStore& s) { s.SetInt(ShowAdsKey, on ? 1 : 0); });
}
void GrownUpSettings::SetUseInternet(bool on) {
    Change([on](pb::SettingsStore& s) { s.SetInt(UseInternetKey, on ? 1 : 0); });
}

std::string GrownUpSettings::Language() {
    pb::SettingsStore* s = Store();
    return s ? s->GetString(LanguageKey, "") : "";
}

void GrownUpSettings::SetLanguage(const std::string& code) {
    pb::SettingsStore* s = Store();
    if (!s) return;
    s->SetString(LanguageKey, code);
    s->Save();
    // The empty launch code lets the saved choice decide, even in a session started with --lang.
    AppLanguage::Start(pb::Engine::Current(), "");
}

void GrownUpSettings::Apply(pb::Engine& engine) {
    pb::AudioMixer& mixer = pb::AudioMixer::For(engine);
    pb::SettingsStore* store = &engine.settings();
    mixer.SetGroupVolume(pb::AudioGroup::Music, Volume(MusicVolumeKey, store));
    mixer.SetGroupVolume(pb::AudioGroup::Sounds, Volume(SoundVolumeKey, store));
    mixer.SetMuted(Flag(MuteKey, false, store));
}
