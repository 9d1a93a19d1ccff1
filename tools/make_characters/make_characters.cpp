// Writes the app's sample cast to assets/characters/<name>.json.
//   build/<dir>/app/content/make_characters [output folder]   (default: the repository's assets/characters)
// The output depends only on the cast and the kit, so running it again gives the same files.
#include <cstdio>
#include <string>

#include "app/content/SampleCast.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Paths.h"

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : std::string(PLAYBAND_SOURCE_DIR) + "/assets/characters";
    int failures = 0;
    for (const pb::CharacterDesign& character : SampleCast::All()) {
        std::string text = pb::SkeletonJson::Write(*pb::CharacterKit::Build(character));
        std::string path = dir + "/" + character.name + ".json";
        if (!pb::Paths::CreateDirectories(dir) || !pb::Paths::WriteAllBytes(path, text.data(), text.size())) {
            std::fprintf(stderr, "make_characters: cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        std::printf("%s\n", path.c_str());
    }
    return failures ? 1 : 0;
}
