// A skeleton of one square, one unit wide, centred on its root bone: a puppet whose pixels are
// easy to find.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonJson.h"

namespace pb::test {

inline std::shared_ptr<const SkeletonData> SquareSkeleton(const std::string& fill) {
    std::string json = R"({"name": "square", "bones": [{"name": "root"}],
      "slots": [{"name": "s", "bone": "root", "attachment": "box",
                 "attachments": [{"name": "box", "type": "roundedRect", "width": 1, "height": 1,
                                  "cornerRadius": 0, "fill": ")" +
                       fill + R"("}]}]})";
    return SkeletonJson::Parse(json, "square.json").data;
}

}  // namespace pb::test
