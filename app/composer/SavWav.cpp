/*
 * Fixes the path's ending, then hands the clip to the engine's writer and logs a success.
 */
#include "app/composer/SavWav.h"

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

std::string SavWav::WithExtension(std::string filepath) {
    const std::string ext = ".wav";
    // The length test comes first because the subtraction would wrap for a path shorter than the
    // extension.
    if (filepath.size() < ext.size() || filepath.compare(filepath.size() - ext.size(), ext.size(), ext) != 0)
        filepath += ext;
    return filepath;
}

bool SavWav::Save(std::string filepath, const pb::AudioClip& clip) {
    filepath = WithExtension(std::move(filepath));
    // The engine's writer: the same header and conversion, written atomically.
    if (!pb::WavFile::Save16(filepath, clip)) return false;
    pb::Log::Info("Saved to " + filepath);
    return true;
}
