// Reads and writes skeleton files (JSON). The shape of a file:
//
//   { "name": "bear",
//     "bones": [ {"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 0.5,
//                "rotation": 0, "scaleX": 1, "scaleY": 1, "length": 0.6} ],
//     "slots": [ {"name": "body", "bone": "body", "color": "#ffffffff", "attachment": "body",
//                 "attachments": [ {"name": "body", "type": "ellipse" | "roundedRect" | "polygon",
//                                   "x": 0, "y": 0, "rotation": 0, "width": 1, "height": 1.2,
//                                   "cornerRadius": 0.1, "points": [x0, y0, x1, y1, ...],
//                                   "fill": "#8b5a2b", "outline": "#4a2e14", "outlineWidth": 0.04} ]} ],
//     "animations": [ {"name": "idle", "duration": 1.2,
//                      "bones": [ {"bone": "body", "rotate": [{"time": 0, "value": 5, "curve": "linear"}],
//                                  "translate": [{"time": 0, "x": 0, "y": 0.1, "curve": "stepped"}],
//                                  "scale": [{"time": 0, "x": 1, "y": 1, "curve": [0.25, 0, 0.75, 1]}]} ],
//                      "slots": [ {"slot": "eyes", "color": [{"time": 0, "color": "#ffffffff"}],
//                                  "attachment": [{"time": 0, "name": "open"}]} ]} ] }
//
// Bones list parents before children. Colours are "#RRGGBB" or "#RRGGBBAA". A missing
// "duration" is the time of the last key. Anything damaged gives an error naming the file and
// the problem, and no data.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace pb {

struct SkeletonLoadResult {
    std::shared_ptr<SkeletonData> data;  // null on error
    std::string error;                   // "<file>: <problem>"
    explicit operator bool() const { return data != nullptr; }
};

class SkeletonJson {
  public:
    // Limits that keep damaged or hostile files from asking for absurd amounts of work.
    static constexpr size_t kMaxBones = 512, kMaxSlots = 512, kMaxAttachments = 64, kMaxPoints = 256,
                            kMaxAnimations = 512, kMaxKeys = 4096;
    static constexpr float kMaxTime = 3600, kMaxValue = 1e6f;

    static SkeletonLoadResult Load(const std::string& path);
    // `source` names the text in error messages.
    static SkeletonLoadResult Parse(const std::string& text, const std::string& source);
    // Numbers are rounded to 4 decimals so written files are stable and readable.
    static std::string Write(const SkeletonData& data);
};

}  // namespace pb
