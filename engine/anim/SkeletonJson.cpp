/*
 * Converts skeletons between JSON text and SkeletonData. Load hands a file's text to Parse, which
 * runs ReadSkeleton; that reads bones, then slots with their shapes, then animations, because each
 * stage turns names into indices of what was read before. One Reader passes through all of it and
 * keeps the first error, and Parse returns data only once everything was accepted and Finish has
 * run. Write goes the other way and leaves out many values that the reader fills in by default, so
 * the defaults on both sides must stay the same.
 */
#include "engine/anim/SkeletonJson.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace pb {
namespace {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

// Parsing state: the first problem found stops the read.
struct Reader {
    // Empty while all is well. It also tells an absent list from a bad one, since Array returns
    // null for both.
    std::string error;

    // Returns false so that a caller can fail and return in one statement. Only the first message
    // is kept, so a later, more general failure cannot hide the cause.
    bool Fail(std::string problem) {
        if (error.empty()) error = std::move(problem);
        return false;
    }

    // An absent key gives `def` without a range check, so the default a caller passes must itself
    // be acceptable.
    bool Number(const Json& obj, const char* key, float& out, float def, const std::string& where,
                float lo = -SkeletonJson::kMaxValue, float hi = SkeletonJson::kMaxValue) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            out = def;
            return true;
        }
        if (!it->is_number()) return Fail(where + ": \"" + key + "\" must be a number");
        double v = it->get<double>();
        // Checked as a double, before narrowing: 1e300 is finite here but does not fit in a float.
        if (!std::isfinite(v) || v < lo || v > hi) return Fail(where + ": \"" + key + "\" is out of range");
        out = float(v);
        return true;
    }

    // An absent optional string leaves `out` untouched, so the caller's starting value acts as the
    // default, as "ellipse" does in ReadShape.
    bool String(const Json& obj, const char* key, std::string& out, const std::string& where, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) return Fail(where + ": missing \"" + key + "\"");
            return true;
        }
        if (!it->is_string()) return Fail(where + ": \"" + key + "\" must be a string");
        out = it->get<std::string>();
        return true;
    }

    // Null means that the key is absent, which is no error, or that the list was bad. Callers
    // check `error` afterwards to tell which.
    const Json* Array(const Json& obj, const char* key, const std::string& where, size_t max) {
        auto it = obj.find(key);
        if (it == obj.end()) return nullptr;
        if (!it->is_array()) {
            Fail(where + ": \"" + key + "\" must be a list");
            return nullptr;
        }
        if (it->size() > max) {
            Fail(where + ": too many entries in \"" + key + "\"");
            return nullptr;
        }
        return &*it;
    }

    bool ColorValue(const Json& v, Color& out, const std::string& where) {
        if (!v.is_string()) return Fail(where + ": colour must be a \"#RRGGBB\" or \"#RRGGBBAA\" text");
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8)
            return Fail(where + ": bad colour \"" + v.get<std::string>() + "\"");
        // Alpha starts at 255, so six digits give an opaque colour: "#ff8000" becomes 255, 128, 0,
        // 255. With eight digits the fourth pair replaces it.
        unsigned ch[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < s.size() / 2; ++i) {
            unsigned value = 0;
            for (int k = 0; k < 2; ++k) {
                char c = s[i * 2 + k];
                int d = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
                if (d < 0) return Fail(where + ": bad colour \"" + v.get<std::string>() + "\"");
                value = value * 16 + unsigned(d);
            }
            ch[i] = value;
        }
        out = Color::Rgb(int(ch[0]), int(ch[1]), int(ch[2]), int(ch[3]));
        return true;
    }

    bool ColorField(const Json& obj, const char* key, Color& out, Color def, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            out = def;
            return true;
        }
        // The key joins the location text, so the message says which of a shape's colours is
        // wrong.
        return ColorValue(*it, out, where + " \"" + key + "\"");
    }

    bool Curve(const Json& key, KeyCurve& out, const std::string& where) {
        auto it = key.find("curve");
        // Without an entry the key keeps the curve it was constructed with.
        if (it == key.end()) return true;
        if (it->is_string()) {
            std::string s = it->get<std::string>();
            if (s == "linear")
                out.type = CurveType::Linear;
            else if (s == "stepped")
                out.type = CurveType::Stepped;
            else
                return Fail(where + ": unknown curve \"" + s + "\"");
            return true;
        }
        if (it->is_array() && it->size() == 4) {
            float c[4];
            for (int i = 0; i < 4; ++i) {
                const Json& v = (*it)[i];
                if (!v.is_number() || !std::isfinite(v.get<double>())) return Fail(where + ": bad curve");
                c[i] = float(v.get<double>());
            }
            // c[0] and c[2] are the times of the two control points. Within 0..1 the curve never
            // runs back in time, so each moment has one value. The values c[1] and c[3] may lie
            // outside, which lets a movement overshoot.
            if (c[0] < 0 || c[0] > 1 || c[2] < 0 || c[2] > 1)
                return Fail(where + ": curve times must lie in 0..1");
            out = {CurveType::Bezier, c[0], c[1], c[2], c[3]};
            return true;
        }
        return Fail(where + ": curve must be \"linear\", \"stepped\" or four numbers");
    }

    // Common to every key: an object with a time not before the previous key's.
    bool KeyStart(const Json& k, float& time, float& last, const std::string& where) {
        if (!k.is_object()) return Fail(where + ": a key must be an object");
        if (!Number(k, "time", time, 0, where, 0, SkeletonJson::kMaxTime)) return false;
        // Equal times pass; only a step back fails. `last` belongs to one timeline, so callers
        // start a new one at 0 for each.
        if (time < last) return Fail(where + ": keys must be in time order");
        last = time;
        return true;
    }
};

// Fills every field of `a` but the mesh, which is left for SkeletonData::Finish.
bool ReadShape(Reader& r, const Json& j, ShapeAttachment& a, const std::string& where) {
    if (!j.is_object()) return r.Fail(where + ": an attachment must be an object");
    if (!r.String(j, "name", a.name, where, true)) return false;
    // The name is read first so that every later message can say which attachment is meant.
    std::string w = where + " attachment '" + a.name + "'";
    std::string type = "ellipse";
    if (!r.String(j, "type", type, w, false)) return false;
    if (type == "ellipse")
        a.kind = ShapeKind::Ellipse;
    else if (type == "roundedRect")
        a.kind = ShapeKind::RoundedRect;
    else if (type == "polygon")
        a.kind = ShapeKind::Polygon;
    else
        return r.Fail(w + ": unknown type \"" + type + "\"");
    constexpr float kMaxSize = 1e4f;
    // The chain stops at the first failure. Sizes, radius and outline width have a lower limit of
    // 0, while offsets and rotation may be negative.
    if (!r.Number(j, "x", a.offset.x, 0, w) || !r.Number(j, "y", a.offset.y, 0, w) ||
        !r.Number(j, "rotation", a.rotation, 0, w) || !r.Number(j, "width", a.size.x, 1, w, 0, kMaxSize) ||
        !r.Number(j, "height", a.size.y, 1, w, 0, kMaxSize) ||
        !r.Number(j, "cornerRadius", a.cornerRadius, 0, w, 0, kMaxSize) ||
        !r.Number(j, "outlineWidth", a.outlineWidth, 0, w, 0, 100) ||
        !r.ColorField(j, "fill", a.fill, Color::White(), w) ||
        !r.ColorField(j, "outline", a.outline, Color::Clear(), w))
        return false;
    if (a.kind == ShapeKind::Polygon) {
        // Points are a flat list of x, y, x, y, so the limit counts two numbers for each point.
        const Json* pts = r.Array(j, "points", w, SkeletonJson::kMaxPoints * 2);
        if (!r.error.empty()) return false;
        // Six numbers make three points. An odd count would leave an x without its y, and the loop
        // below reads in pairs.
        if (!pts || pts->size() < 6 || pts->size() % 2)
            return r.Fail(w + ": a polygon needs at least 3 points (x, y pairs)");
        for (size_t i = 0; i < pts->size(); i += 2) {
            const Json &x = (*pts)[i], &y = (*pts)[i + 1];
            if (!x.is_number() || !y.is_number()) return r.Fail(w + ": points must be numbers");
            double px = x.get<double>(), py = y.get<double>();
            if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > kMaxSize ||
                std::fabs(py) > kMaxSize)
                return r.Fail(w + ": a point is out of range");
            a.points.push_back({float(px), float(py)});
        }
    }
    return true;
}

// `end` is shared by all timelines of an animation and only grows; ReadAnimation uses it as the
// default duration.
bool ReadBoneTimeline(Reader& r, const Json& list, BoneTimeline& tl, const std::string& where, float& end) {
    float last = 0;
    for (const Json& k : list) {
        BoneKey key;
        if (!r.KeyStart(k, key.time, last, where)) return false;
        // A rotation is a single number and travels in key.x.
        if (tl.property == BoneProperty::Rotate) {
            if (!r.Number(k, "value", key.x, 0, where)) return false;
        } else {
            // An axis left out must change nothing, which is a factor of 1 for scale and an offset
            // of 0 for translation.
            float def = tl.property == BoneProperty::Scale ? 1 : 0;
            if (!r.Number(k, "x", key.x, def, where) || !r.Number(k, "y", key.y, def, where)) return false;
        }
        if (!r.Curve(k, key.curve, where)) return false;
        end = std::max(end, key.time);
        tl.keys.push_back(key);
    }
    if (tl.keys.empty()) return r.Fail(where + ": a timeline needs at least one key");
    return true;
}

// Needs the bones and slots of `d` to be complete, since timelines name them and are stored with
// their indices.
bool ReadAnimation(Reader& r, const Json& j, const SkeletonData& d, Animation& anim) {
    if (!j.is_object()) return r.Fail("an animation must be an object");
    if (!r.String(j, "name", anim.name, "animation", true)) return false;
    std::string w = "animation '" + anim.name + "'";
    float end = 0;
    // The limit leaves room for three entries per bone, one for each property if a file lists them
    // apart.
    if (const Json* bones = r.Array(j, "bones", w, SkeletonJson::kMaxBones * 3)) {
        for (const Json& b : *bones) {
            if (!b.is_object()) return r.Fail(w + ": a bone timeline must be an object");
            std::string name;
            if (!r.String(b, "bone", name, w, true)) return false;
            int bone = d.FindBone(name);
            if (bone < 0) return r.Fail(w + ": unknown bone '" + name + "'");
            // This table, not the file, decides the order in which one entry's timelines are
            // stored.
            static const std::pair<const char*, BoneProperty> kinds[] = {
                {"rotate", BoneProperty::Rotate},
                {"translate", BoneProperty::Translate},
                {"scale", BoneProperty::Scale}};
            for (auto& [key, prop] : kinds) {
                std::string tw = w + " bone '" + name + "' " + key;
                const Json* keys = r.Array(b, key, tw, SkeletonJson::kMaxKeys);
                if (!r.error.empty()) return false;
                // Null without an error just means that this property is not animated.
                if (!keys) continue;
                BoneTimeline tl{bone, prop, {}};
                if (!ReadBoneTimeline(r, *keys, tl, tw, end)) return false;
                anim.bones.push_back(std::move(tl));
            }
        }
    }
    // A bad list skips the block above just as an absent one does; the error tells them apart.
    if (!r.error.empty()) return false;
    if (const Json* slots = r.Array(j, "slots", w, SkeletonJson::kMaxSlots * 2)) {
        for (const Json& s : *slots) {
            if (!s.is_object()) return r.Fail(w + ": a slot timeline must be an object");
            std::string name;
            if (!r.String(s, "slot", name, w, true)) return false;
            int slot = d.FindSlot(name);
            if (slot < 0) return r.Fail(w + ": unknown slot '" + name + "'");
            std::string sw = w + " slot '" + name + "'";
            if (const Json* keys = r.Array(s, "color", sw, SkeletonJson::kMaxKeys)) {
                SlotColorTimeline tl{slot, {}};
                float last = 0;
                for (const Json& k : *keys) {
                    ColorKey key;
                    // A key without a colour counts as white, the same default as a slot's own
                    // colour.
                    if (!r.KeyStart(k, key.time, last, sw) ||
                        !r.ColorField(k, "color", key.color, Color::White(), sw) ||
                        !r.Curve(k, key.curve, sw))
                        return false;
                    end = std::max(end, key.time);
                    tl.keys.push_back(key);
                }
                if (tl.keys.empty()) return r.Fail(sw + ": a timeline needs at least one key");
                anim.colors.push_back(std::move(tl));
            }
            if (!r.error.empty()) return false;
            if (const Json* keys = r.Array(s, "attachment", sw, SkeletonJson::kMaxKeys)) {
                AttachmentTimeline tl{slot, {}};
                float last = 0;
                for (const Json& k : *keys) {
                    AttachmentKey key;
                    std::string att;
                    if (!r.KeyStart(k, key.time, last, sw) || !r.String(k, "name", att, sw, false))
                        return false;
                    // An empty or missing name is a real key: -1 takes the shape off the slot. A
                    // name that is given must exist on this very slot, even if another slot has
                    // one like it.
                    key.attachment = att.empty() ? -1 : d.slots[slot].FindAttachment(att);
                    if (!att.empty() && key.attachment < 0)
                        return r.Fail(sw + ": unknown attachment '" + att + "'");
                    end = std::max(end, key.time);
                    tl.keys.push_back(key);
                }
                if (tl.keys.empty()) return r.Fail(sw + ": a timeline needs at least one key");
                anim.attachments.push_back(std::move(tl));
            }
            if (!r.error.empty()) return false;
        }
    }
    if (!r.error.empty()) return false;
    // Without a "duration" the animation lasts until its latest key: timelines ending at 0.5 and
    // 1.2 seconds give 1.2.
    return r.Number(j, "duration", anim.duration, end, w, 0, SkeletonJson::kMaxTime);
}

// Stops at the first problem and may then leave `d` partly filled; Parse discards it in that case.
bool ReadSkeleton(Reader& r, const Json& root, SkeletonData& d) {
    if (!root.is_object()) return r.Fail("the top level must be an object");
    if (!r.String(root, "name", d.name, "skeleton", false)) return false;
    const Json* bones = r.Array(root, "bones", "skeleton", SkeletonJson::kMaxBones);
    if (!r.error.empty()) return false;
    // Bones are the one list a skeleton cannot do without; slots and animations may be absent.
    if (!bones || bones->empty()) return r.Fail("the skeleton has no bones");
    for (const Json& b : *bones) {
        if (!b.is_object()) return r.Fail("a bone must be an object");
        BoneData bd;
        if (!r.String(b, "name", bd.name, "bone", true)) return false;
        std::string w = "bone '" + bd.name + "'";
        // Slots, timelines and child bones refer to a bone by name, so a repeated name would be
        // ambiguous.
        if (d.FindBone(bd.name) >= 0) return r.Fail(w + " is listed twice");
        std::string parent;
        if (!r.String(b, "parent", parent, w, false)) return false;
        if (!parent.empty()) {
            // The bone itself is not in the list yet, so a parent has a smaller index than its
            // child. That rules out loops and lets Skeleton compute world matrices in one pass.
            bd.parent = d.FindBone(parent);
            if (bd.parent < 0) return r.Fail(w + " has unknown parent '" + parent + "' (parents come first)");
        }
        if (!r.Number(b, "x", bd.x, 0, w) || !r.Number(b, "y", bd.y, 0, w) ||
            !r.Number(b, "rotation", bd.rotation, 0, w) || !r.Number(b, "scaleX", bd.scaleX, 1, w) ||
            !r.Number(b, "scaleY", bd.scaleY, 1, w) || !r.Number(b, "length", bd.length, 0, w, 0))
            return false;
        d.bones.push_back(std::move(bd));
    }
    const Json* slots = r.Array(root, "slots", "skeleton", SkeletonJson::kMaxSlots);
    if (!r.error.empty()) return false;
    if (slots) {
        for (const Json& s : *slots) {
            if (!s.is_object()) return r.Fail("a slot must be an object");
            SlotData sd;
            if (!r.String(s, "name", sd.name, "slot", true)) return false;
            std::string w = "slot '" + sd.name + "'";
            if (d.FindSlot(sd.name) >= 0) return r.Fail(w + " is listed twice");
            std::string bone, setup;
            if (!r.String(s, "bone", bone, w, true)) return false;
            sd.bone = d.FindBone(bone);
            if (sd.bone < 0) return r.Fail(w + " has unknown bone '" + bone + "'");
            if (!r.ColorField(s, "color", sd.color, Color::White(), w)) return false;
            if (const Json* atts = r.Array(s, "attachments", w, SkeletonJson::kMaxAttachments)) {
                for (const Json& a : *atts) {
                    ShapeAttachment shape;
                    if (!ReadShape(r, a, shape, w)) return false;
                    if (sd.FindAttachment(shape.name) >= 0)
                        return r.Fail(w + " lists attachment '" + shape.name + "' twice");
                    sd.attachments.push_back(std::move(shape));
                }
            }
            if (!r.error.empty()) return false;
            // Looked up among the attachments just read, so it has to come after them here,
            // wherever it stands in the file. Without it the slot starts with no shape, as -1 is
            // the default.
            if (!r.String(s, "attachment", setup, w, false)) return false;
            if (!setup.empty()) {
                sd.attachment = sd.FindAttachment(setup);
                if (sd.attachment < 0) return r.Fail(w + " has unknown attachment '" + setup + "'");
            }
            // The order in the file is kept, because it is the draw order.
            d.slots.push_back(std::move(sd));
        }
    }
    const Json* anims = r.Array(root, "animations", "skeleton", SkeletonJson::kMaxAnimations);
    if (!r.error.empty()) return false;
    if (anims) {
        for (const Json& a : *anims) {
            Animation anim;
            // The slots are complete by now, which the attachment keys depend on: they store an
            // index into a slot's list.
            if (!ReadAnimation(r, a, d, anim)) return false;
            if (d.FindAnimation(anim.name)) return r.Fail("animation '" + anim.name + "' is listed twice");
            d.animations.push_back(std::move(anim));
        }
    }
    return true;
}

// ---- writing ----

double Round(float v) {
    // Keeps four decimals. The work is done in double because 0.1f widened as it stands would
    // print as 0.10000000149011612; after rounding it prints as 0.1.
    double r = std::round(double(v) * 1e4) / 1e4;
    return r == 0 ? 0.0 : r;  // no "-0"
}

std::string Hex(Color c) {
    // Clamped first, so that a channel above 1 cannot need a third digit. 0.5 * 255 = 127.5 rounds
    // to 128, written as "80". Alpha is always written, which makes eight digits.
    auto ch = [](float v) { return unsigned(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", ch(c.r), ch(c.g), ch(c.b), ch(c.a));
    return buf;
}

void WriteCurve(OJson& k, const KeyCurve& c) {
    // A linear curve gets no entry, so the reader leaves such a key at its default curve.
    if (c.type == CurveType::Stepped)
        k["curve"] = "stepped";
    else if (c.type == CurveType::Bezier)
        k["curve"] = {Round(c.cx1), Round(c.cy1), Round(c.cx2), Round(c.cy2)};
}

// One bone, slot or timeline a line: small diffs when a character changes.
void Print(const OJson& j, int depth, bool inAnimations, std::string& out) {
    // Depth 0 is the root and depth 1 its lists, so a bone at depth 2 is dumped on one line.
    // Inside "animations" two more levels open up: the animation itself at depth 2 and its "bones"
    // or "slots" list at depth 3, which puts each timeline entry at depth 4 on one line. Empty
    // lists stay as "[]".
    bool expand = (j.is_object() || j.is_array()) && !j.empty() && (depth < 2 || (inAnimations && depth < 4));
    if (!expand) {
        out += j.dump();
        return;
    }
    std::string pad(size_t(depth + 1), ' ');
    out += j.is_object() ? "{\n" : "[\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += pad;
        // dump() adds the quotes and escapes the key. The object test has to come first, because
        // the library throws when key() is called on an array's iterator.
        if (j.is_object()) out += OJson(it.key()).dump() + ": ";
        // The flag is set only by the root's own "animations" key and is then handed down to
        // everything inside it.
        Print(*it, depth + 1, inAnimations || (depth == 0 && j.is_object() && it.key() == "animations"), out);
    }
    out += "\n" + std::string(size_t(depth), ' ') + (j.is_object() ? "}" : "]");
}

}  // namespace

SkeletonLoadResult SkeletonJson::Parse(const std::string& text, const std::string& source) {
    SkeletonLoadResult result;
    Json root;
    try {
        // The library reports bad syntax by throwing; it is turned into an error result here, so
        // callers need no try block for it.
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        result.error = source + ": not valid JSON (" + e.what() + ")";
        return result;
    }
    Reader r;
    auto data = std::make_shared<SkeletonData>();
    bool ok = false;
    try {
        ok = ReadSkeleton(r, root, *data);
    } catch (const Json::exception& e) {
        // Fail keeps an earlier message if there is one, so the exception's text is used only when
        // the reader had found nothing itself.
        r.Fail(e.what());
    }
    if (!ok) {
        result.error = source + ": " + (r.error.empty() ? "unreadable skeleton" : r.error);
        return result;
    }
    // A skeleton without a name takes that of its source, which is the path when it comes from
    // Load.
    if (data->name.empty()) data->name = source;
    // Comes after the last change to the data, because the triangles are made from the attachments
    // as they are now.
    data->Finish();
    result.data = std::move(data);
    return result;
}

SkeletonLoadResult SkeletonJson::Load(const std::string& path) {
    // Binary mode passes the bytes to the parser as they are, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SkeletonLoadResult r;
        r.error = path + ": cannot open the file";
        return r;
    }
    std::ostringstream text;
    // An empty file gives an empty text, which Parse then reports as not valid JSON.
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// Expects consistent data: parent, bone, slot and attachment indices are used without a range
// check. The ordered JSON type keeps keys in the order they are set here, so the same data gives
// the same text.
std::string SkeletonJson::Write(const SkeletonData& d) {
    OJson root;
    root["name"] = d.name;
    OJson bones = OJson::array();
    for (const BoneData& b : d.bones) {
        OJson j;
        j["name"] = b.name;
        // Indices are written as names, which the reader resolves again; a root bone has no
        // "parent" entry.
        if (b.parent >= 0) j["parent"] = d.bones[b.parent].name;
        // Values equal to the reader's defaults, 0 here and 1 for scale, are left out. If a
        // default changes in ReadSkeleton, it has to change here too.
        if (b.length) j["length"] = Round(b.length);
        if (b.x) j["x"] = Round(b.x);
        if (b.y) j["y"] = Round(b.y);
        if (b.rotation) j["rotation"] = Round(b.rotation);
        if (b.scaleX != 1) j["scaleX"] = Round(b.scaleX);
        if (b.scaleY != 1) j["scaleY"] = Round(b.scaleY);
        bones.push_back(std::move(j));
    }
    root["bones"] = std::move(bones);
    OJson slots = OJson::array();
    for (const SlotData& s : d.slots) {
        OJson j;
        j["name"] = s.name;
        j["bone"] = d.bones[s.bone].name;
        if (!(s.color == Color::White())) j["color"] = Hex(s.color);
        // No entry stands for -1, a slot that starts without a shape.
        if (s.attachment >= 0) j["attachment"] = s.attachments[s.attachment].name;
        OJson atts = OJson::array();
        for (const ShapeAttachment& a : s.attachments) {
            OJson aj;
            aj["name"] = a.name;
            aj["type"] = a.kind == ShapeKind::Ellipse       ? "ellipse"
                         : a.kind == ShapeKind::RoundedRect ? "roundedRect"
                                                            : "polygon";
            if (a.offset.x) aj["x"] = Round(a.offset.x);
            if (a.offset.y) aj["y"] = Round(a.offset.y);
            if (a.rotation) aj["rotation"] = Round(a.rotation);
            // A polygon is made from its points alone, so its size is not written and comes back
            // as the default 1 x 1.
            if (a.kind != ShapeKind::Polygon) {
                aj["width"] = Round(a.size.x);
                aj["height"] = Round(a.size.y);
            }
            if (a.kind == ShapeKind::RoundedRect) aj["cornerRadius"] = Round(a.cornerRadius);
            if (a.kind == ShapeKind::Polygon) {
                OJson pts = OJson::array();
                for (Vec2 p : a.points) pts.push_back(Round(p.x)), pts.push_back(Round(p.y));
                aj["points"] = std::move(pts);
            }
            aj["fill"] = Hex(a.fill);
            // With a width of 0 the mesher draws no outline, so its colour is dropped as well and
            // reads back as clear.
            if (a.outlineWidth > 0) {
                aj["outline"] = Hex(a.outline);
                aj["outlineWidth"] = Round(a.outlineWidth);
            }
            atts.push_back(std::move(aj));
        }
        j["attachments"] = std::move(atts);
        slots.push_back(std::move(j));
    }
    root["slots"] = std::move(slots);
    OJson anims = OJson::array();
    for (const Animation& a : d.animations) {
        OJson j;
        j["name"] = a.name;
        // Written even when it equals the last key's time, so a pause after the last key is not
        // lost.
        j["duration"] = Round(a.duration);
        // Timelines of one bone (or slot) are grouped, in the order the bones first appear.
        OJson bones = OJson::array();
        std::vector<int> order;
        for (const BoneTimeline& tl : a.bones)
            if (std::find(order.begin(), order.end(), tl.bone) == order.end()) order.push_back(tl.bone);
        // Gathers the timelines of one bone into one entry, even when they are not next to each
        // other in the animation.
        for (int bone : order) {
            OJson bj;
            bj["bone"] = d.bones[bone].name;
            // Rotate, translate, scale: the order the reader takes them in, so files round-trip.
            for (const BoneProperty prop :
                 {BoneProperty::Rotate, BoneProperty::Translate, BoneProperty::Scale}) {
                auto it = std::find_if(a.bones.begin(), a.bones.end(), [&](const BoneTimeline& t) {
                    return t.bone == bone && t.property == prop;
                });
                if (it == a.bones.end()) continue;
                const BoneTimeline& tl = *it;
                OJson keys = OJson::array();
                for (const BoneKey& k : tl.keys) {
                    OJson kj;
                    kj["time"] = Round(k.time);
                    // Mirrors ReadBoneTimeline: a rotation lives in k.x and is stored as "value",
                    // the other two properties as x and y.
                    if (tl.property == BoneProperty::Rotate) {
                        kj["value"] = Round(k.x);
                    } else {
                        kj["x"] = Round(k.x);
                        kj["y"] = Round(k.y);
                    }
                    WriteCurve(kj, k.curve);
                    keys.push_back(std::move(kj));
                }
                const char* name = tl.property == BoneProperty::Rotate      ? "rotate"
                                   : tl.property == BoneProperty::Translate ? "translate"
                                                                            : "scale";
                bj[name] = std::move(keys);
            }
            bones.push_back(std::move(bj));
        }
        // An animation that moves no bones gets no "bones" entry at all, which the reader accepts.
        if (!bones.empty()) j["bones"] = std::move(bones);
        OJson slotsJ = OJson::array();
        std::vector<int> slotOrder;
        // Slots with colour timelines come first, then those that only switch attachments; a slot
        // with both is listed once.
        for (auto& tl : a.colors)
            if (std::find(slotOrder.begin(), slotOrder.end(), tl.slot) == slotOrder.end())
                slotOrder.push_back(tl.slot);
        for (auto& tl : a.attachments)
            if (std::find(slotOrder.begin(), slotOrder.end(), tl.slot) == slotOrder.end())
                slotOrder.push_back(tl.slot);
        for (int slot : slotOrder) {
            OJson sj;
            sj["slot"] = d.slots[slot].name;
            for (auto& tl : a.colors) {
                if (tl.slot != slot) continue;
                OJson keys = OJson::array();
                for (const ColorKey& k : tl.keys) {
                    OJson kj;
                    kj["time"] = Round(k.time);
                    kj["color"] = Hex(k.color);
                    WriteCurve(kj, k.curve);
                    keys.push_back(std::move(kj));
                }
                sj["color"] = std::move(keys);
            }
            for (auto& tl : a.attachments) {
                if (tl.slot != slot) continue;
                OJson keys = OJson::array();
                for (const AttachmentKey& k : tl.keys) {
                    OJson kj;
                    kj["time"] = Round(k.time);
                    // The empty name is how the reader recognises a key that takes the shape off
                    // the slot. These keys have no curve, as the reader looks for none here.
                    kj["name"] = k.attachment >= 0 ? d.slots[slot].attachments[k.attachment].name : "";
                    keys.push_back(std::move(kj));
                }
                sj["attachment"] = std::move(keys);
            }
            slotsJ.push_back(std::move(sj));
        }
        if (!slotsJ.empty()) j["slots"] = std::move(slotsJ);
        anims.push_back(std::move(j));
    }
    root["animations"] = std::move(anims);
    std::string out;
    Print(root, 0, false, out);
    // Print ends without a line break, so the file's last one is added here.
    return out + "\n";
}

}  // namespace pb
