/*
 * Converts a config value's text to a number, an integer or a flag on each call, ignoring
 * surrounding white space and letter case. Text that doesn't fit the requested type gives a failed
 * Result quoting the original text. Empty text from the Static source is the exception: it reads
 * as 0 or false.
 */
#include "engine/services/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace pb {
namespace {

std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string NotA(const char* what, const std::string& text) {
    return "Config value '" + text + "' cannot be read as " + what;
}

}  // namespace

Result<double> ConfigValue::DoubleValue() const {
    if (source_ == ConfigSource::Static && text_.empty()) return Result<double>::Ok(0);
    std::string s = Trimmed(text_);
    bool plus = !s.empty() && s[0] == '+';
    // from_chars accepts a leading minus but no plus, so the plus is dropped first. The check on
    // magnitude then refuses a second sign: "+-5" leaves "-5" with negative still false, and
    // fails.
    if (plus) s.erase(0, 1);
    bool negative = !plus && !s.empty() && s[0] == '-';
    std::string magnitude = negative ? s.substr(1) : s;
    if (magnitude.empty() || magnitude[0] == '+' || magnitude[0] == '-')
        return Result<double>::Fail(NotA("a number", text_));
    std::string word = Lower(magnitude);
    if (word == "nan") return Result<double>::Ok(std::nan(""));
    if (word == "infinity" || word == "inf") return Result<double>::Ok(negative ? -INFINITY : INFINITY);
    // Plain decimals only: no hex, no "nan(...)".
    if (std::any_of(word.begin(), word.end(),
                    [](char c) { return std::isalpha(static_cast<unsigned char>(c)) && c != 'e'; }))
        return Result<double>::Fail(NotA("a number", text_));
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // The whole text must be consumed, so "1.5 2" fails at the space. Out of range passes this
    // test because it is turned into a value below.
    if (end != s.data() + s.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return Result<double>::Fail(NotA("a number", text_));
    if (ec == std::errc::result_out_of_range) {
        // Too large is an infinity of its sign, too small a zero.
        bool tiny = word.find("e-") != std::string::npos;
        v = tiny ? (negative ? -0.0 : 0.0) : (negative ? -INFINITY : INFINITY);
    }
    return Result<double>::Ok(v);
}

// Whole decimal numbers only: "12.0" stops at the point and fails. A number beyond 64 bits, such
// as 9223372036854775808, fails as well instead of being clamped.
Result<int64_t> ConfigValue::LongValue() const {
    if (source_ == ConfigSource::Static && text_.empty()) return Result<int64_t>::Ok(0);
    std::string t = Trimmed(text_);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    int64_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        return Result<int64_t>::Fail(NotA("an integer", text_));
    return Result<int64_t>::Ok(v);
}

Result<bool> ConfigValue::BooleanValue() const {
    if (source_ == ConfigSource::Static && text_.empty()) return Result<bool>::Ok(false);
    std::string t = Lower(Trimmed(text_));
    for (const char* yes : {"true", "1", "yes", "on", "t", "y"})
        if (t == yes) return Result<bool>::Ok(true);
    // The empty word makes blank text false for any source, whereas the two number readers fail on
    // blank text unless it is empty and Static.
    for (const char* no : {"false", "0", "no", "off", "f", "n", ""})
        if (t == no) return Result<bool>::Ok(false);
    return Result<bool>::Fail(NotA("a flag", text_));
}

}  // namespace pb
