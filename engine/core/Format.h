// C#-style text formatting, as the app's log texts are written:
//   Format("Volume {0:F1} for {1}", 0.25, "piano")  ->  "Volume 0.3 for piano"
// Placeholders are {index[,alignment][:format]} with the formats F/Fn (fixed), D/Dn (zero-padded
// integer) or none; "{{" and "}}" stand for braces. A placeholder that can't be filled (index out of
// range, unknown format, format that doesn't suit the argument) is written out unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace pb {

// "True" / "False".
std::string FormatBool(bool value);

// Fixed-point with `decimals` digits, like C# "F2": the exact value, midpoints rounded away from zero.
// A value that rounds to zero prints without a minus sign.
std::string FormatFixed(double value, int decimals);

// One argument of Format: a number, a bool, a character or a view of a string. It only lives for
// the duration of the Format call, so views of temporaries are safe.
class FormatArg {
  public:
    template <class T>
    explicit FormatArg(const T& v) {
        using D = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, char> || std::is_same_v<D, float>) {
            value_ = v;
        } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
            value_ = static_cast<int64_t>(v);
        } else if constexpr (std::is_integral_v<D>) {
            value_ = static_cast<uint64_t>(v);
        } else if constexpr (std::is_floating_point_v<D>) {
            value_ = static_cast<double>(v);
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            value_ = v ? std::string_view(v) : std::string_view();
        } else {
            static_assert(std::is_convertible_v<const T&, std::string_view>,
                          "Format: unsupported argument type");
            value_ = std::string_view(v);
        }
    }

    // Appends the argument formatted by `fmt` (the format text after ':', may be empty). Returns false,
    // appending nothing, when the format is unknown or doesn't suit the argument.
    bool AppendTo(std::string& out, std::string_view fmt) const;

  private:
    std::variant<bool, char, int64_t, uint64_t, float, double, std::string_view> value_;
};

std::string FormatArgs(std::string_view pattern, const FormatArg* args, size_t count);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatArgs(pattern, nullptr, 0);
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(pattern, list, sizeof...(A));
    }
}

}  // namespace pb
