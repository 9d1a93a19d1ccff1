/*
 * Fills the placeholders of a pattern with typed arguments and returns the text. FormatArgs scans
 * the pattern once, splits each placeholder into index, alignment and format, and has AppendTo
 * render the argument into a scratch string that is then padded and appended. AppendTo picks the
 * path by stored type: whole numbers go to Integer, floating point goes to Shortest without a
 * format and to FormatFixed with one. A refusal comes back as false, and the placeholder's own
 * text is then printed instead. Nothing is kept between calls.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace pb {
namespace {

constexpr int kMaxDigits = 100;  // precision and alignment limit: keeps a typo from making huge text

// NaN is tested first because it compares false with everything and would otherwise come out as
// "Infinity".
const char* NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Number of fractional decimal digits in the exact value of a finite double: one per fractional bit.
int ExactFractionDigits(double v) {
    // Zero has no set bit, so the shifting loop below would never end.
    if (v == 0) return 0;
    int exp = 0;
    double m = std::frexp(std::fabs(v), &exp);  // v = m * 2^exp, m in [0.5, 1)
    // m carries at most 53 significant bits, so scaling by 2^53 gives a whole number and the cast
    // loses nothing.
    auto mantissa = static_cast<uint64_t>(std::ldexp(m, 53));
    // From here |v| = mantissa * 2^lowBit, and the loop keeps that true while dropping trailing
    // zero bits. For 0.375, exp is -1 and lowBit starts at -54; 51 shifts leave mantissa 3 and
    // lowBit -3, so the result is 3 digits.
    int lowBit = exp - 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++lowBit;
    }
    return lowBit < 0 ? -lowBit : 0;
}

// Shortest round-trip text, laid out the way C# prints a float or double without a format:
// fixed notation unless the decimal exponent is large or below -5, then "1.5E+20" / "1E-05".
template <class T>
std::string Shortest(T v, int precision) {
    if (!std::isfinite(v)) return NonFinite(v);
    if (v == 0) return "0";  // also -0: a minus sign on zero only confuses a reader
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same T. A float
    // must therefore arrive here as a float: widened to double, 0.1f would print its long tail.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view text(buf, res.ptr - buf);
    bool negative = text[0] == '-';
    if (negative) text.remove_prefix(1);
    size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so only the plus is skipped.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);

    std::string out = negative ? "-" : "";
    int scale = exponent + 1;  // digits before the decimal point
    int count = static_cast<int>(digits.size());
    // With precision 15, 1e14 has scale 15 and stays fixed, while 1e15 has scale 16 and becomes
    // "1E+15". Taking the larger of count and precision keeps a 16-digit whole number in fixed
    // notation, since all its digits are significant. At the small end 0.0001 has scale -3 and
    // stays fixed.
    if (scale > std::max(count, precision) || scale < -3) {
        out += digits[0];
        if (count > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        int a = std::abs(exponent);
        if (a < 10) out += '0';
        out += std::to_string(a);
    } else if (scale <= 0) {
        // 0.05 has digits "5" and scale -1, so one zero goes between the point and the digit.
        out += "0." + std::string(-scale, '0') + digits;
    } else if (scale >= count) {
        // 1200 has digits "12" and scale 4, so two zeros restore its size.
        out += digits + std::string(scale - count, '0');
    } else {
        out += digits.substr(0, scale) + "." + digits.substr(scale);
    }
    return out;
}

// An integer with "D"/"Dn" (zero-padded) or "F"/"Fn" (always exact). Sets ok to false otherwise.
std::string Integer(bool negative, uint64_t magnitude, std::string_view fmt, bool& ok) {
    ok = true;
    std::string digits = std::to_string(magnitude);
    char kind = fmt.empty() ? 'D' : fmt[0];
    // -1 means that no digit count was given: D then pads nothing and F uses two decimals.
    int n = -1;
    if (fmt.size() > 1) {
        auto r = std::from_chars(fmt.data() + 1, fmt.data() + fmt.size(), n);
        // The number must fill the rest of the format, so "D3x" is refused rather than read as D3.
        if (r.ec != std::errc() || r.ptr != fmt.data() + fmt.size() || n > kMaxDigits) ok = false;
    }
    if (!ok) return {};
    if (kind == 'D' || kind == 'd') {
        // Padding counts digits only and the sign is added last, so -7 with D3 gives "-007".
        if (n > static_cast<int>(digits.size())) digits.insert(0, n - digits.size(), '0');
    } else if (kind == 'F' || kind == 'f') {
        if (n < 0) n = 2;
        if (n > 0) digits += "." + std::string(n, '0');
    } else {
        ok = false;
        return {};
    }
    return (negative ? "-" : "") + digits;
}

}  // namespace

std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    decimals = std::clamp(decimals, 0, kMaxDigits);
    // The exact decimal expansion (at most 1074 fractional digits), then rounding by its next digit:
    // with every digit known, ">= 5" is exactly "at or past the midpoint".
    int exact = ExactFractionDigits(value);
    // Asking for at least the exact number of digits keeps to_chars from rounding, which would
    // leave the step below to round a second time.
    int precision = std::max(exact, decimals);
    // The largest double has 309 digits before the point, so this size holds any finite value with
    // its point and to_chars can't run out of room.
    std::string text(std::numeric_limits<double>::max_exponent10 + precision + 8, '\0');
    auto res = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                             std::chars_format::fixed, precision);
    text.resize(res.ptr - text.data());
    size_t point = text.find('.');
    if (point == std::string::npos) point = text.size();
    if (precision > decimals) {
        // For 0.25 with one decimal, point is 1 and cut is 3; the '5' there rounds "0.2" up to
        // "0.3".
        size_t cut = point + 1 + decimals;
        bool up = text[cut] >= '5';
        text.resize(decimals > 0 ? cut : point);
        // Carries leftwards through nines and over the point until a digit can take the one.
        for (size_t i = text.size(); up && i-- > 0;) {
            if (text[i] == '.') continue;
            if (text[i] == '9') {
                text[i] = '0';
            } else {
                ++text[i];
                up = false;
            }
        }
        // The carry ran past the first digit: 9.96 with one decimal is "0.0" by now and becomes
        // "10.0".
        if (up) text.insert(0, 1, '1');
    }
    // Checked after rounding, since -0.04 with one decimal only becomes zero there.
    bool zero = text.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !zero) text.insert(0, 1, '-');
    return text;
}

bool FormatArg::AppendTo(std::string& out, std::string_view fmt) const {
    auto fixedDigits = [&](int& n) {
        if (fmt.empty() || (fmt[0] != 'F' && fmt[0] != 'f')) return false;
        n = 2;  // C#'s default number of decimals
        if (fmt.size() == 1) return true;
        auto r = std::from_chars(fmt.data() + 1, fmt.data() + fmt.size(), n);
        return r.ec == std::errc() && r.ptr == fmt.data() + fmt.size() && n <= kMaxDigits;
    };
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char> ||
                          std::is_same_v<T, std::string_view>) {
                if (!fmt.empty()) return false;
                if constexpr (std::is_same_v<T, bool>) {
                    out += FormatBool(v);
                } else {
                    out += v;
                }
                return true;
            } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>) {
                bool negative = v < 0;
                // Negating in unsigned arithmetic also works for the lowest int64_t, whose
                // magnitude 2^63 doesn't fit the signed type.
                uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
                bool ok = false;
                std::string s = Integer(negative, magnitude, fmt, ok);
                if (ok) out += s;
                return ok;
            } else {
                if (fmt.empty()) {
                    // The second argument is the digit count beyond which Shortest may turn to an
                    // exponent, so 1e7f prints as "1E+07" but the double 1e7 as "10000000".
                    out += Shortest(v, std::is_same_v<T, float> ? 7 : 15);
                    return true;
                }
                int n = 0;
                if (!fixedDigits(n)) return false;
                out += FormatFixed(v, n);
                return true;
            }
        },
        value_);
}

std::string FormatArgs(std::string_view pattern, const FormatArg* args, size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16 * count);
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '}') {
            out += '}';
            // A lone closing brace is kept as text; a doubled one gives a single brace.
            i += (i + 1 < pattern.size() && pattern[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t close = pattern.find('}', i);
        // An opening brace that is never closed makes the rest of the pattern plain text.
        if (close == std::string_view::npos) {
            out += pattern.substr(i);
            break;
        }
        std::string_view body = pattern.substr(i + 1, close - i - 1);
        std::string_view whole = pattern.substr(i, close - i + 1);
        i = close + 1;

        std::string_view fmt;
        // The format is split off before the comma is looked for, so a comma inside a format isn't
        // taken for an alignment. "{0,6:F1}" gives index 0, width 6 and format "F1".
        if (size_t colon = body.find(':'); colon != std::string_view::npos) {
            fmt = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        int width = 0;
        bool widthOk = true;
        if (size_t comma = body.find(','); comma != std::string_view::npos) {
            std::string_view w = body.substr(comma + 1);
            auto r = std::from_chars(w.data(), w.data() + w.size(), width);
            widthOk = !w.empty() && r.ec == std::errc() && r.ptr == w.data() + w.size() &&
                      std::abs(width) <= kMaxDigits;
            body = body.substr(0, comma);
        }
        size_t index = 0;
        auto r = std::from_chars(body.data(), body.data() + body.size(), index);
        bool indexOk =
            !body.empty() && r.ec == std::errc() && r.ptr == body.data() + body.size() && index < count;

        std::string value;
        // The order matters: args[index] may only be touched once indexOk has shown that the index
        // is below count.
        if (!widthOk || !indexOk || !args[index].AppendTo(value, fmt)) {
            out += whole;
            continue;
        }
        // Alignment counts bytes, which is what log texts (ASCII numbers and names) need.
        size_t pad = static_cast<size_t>(std::abs(width)) > value.size() ? std::abs(width) - value.size() : 0;
        // A positive width aligns right and a negative one left: "0.3" with width 6 gets three
        // spaces in front. Longer values are never cut.
        if (width > 0) out.append(pad, ' ');
        out += value;
        if (width < 0) out.append(pad, ' ');
    }
    return out;
}

}  // namespace pb
