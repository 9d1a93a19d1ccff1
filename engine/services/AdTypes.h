// The plain records of the ad network's interface.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace pb {

enum class MaxAdContentRating { Unspecified, G, PG, T, MA };

// Global settings applied to every later ad request.
struct RequestConfiguration {
    std::optional<bool> tagForChildDirectedTreatment;
    std::optional<bool> tagForUnderAgeOfConsent;
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::Unspecified;
};

struct AdRequest {
    std::map<std::string, std::string> extras;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "local";
};

// A paid event: the value in millionths of the currency unit.
struct AdValue {
    int64_t value = 0;
    std::string currencyCode;
};

struct AdSize {
    int width = 320;
    int height = 50;

    static AdSize Banner() { return {320, 50}; }
    // The anchored adaptive banner for a landscape screen `width` pixels wide: the full width, and
    // a height that grows with it from 50 to 90 pixels.
    static AdSize LandscapeAnchoredAdaptive(int width);
};

enum class AdPosition { Top, Bottom };

struct InitializationStatus {
    std::map<std::string, bool> adapterReady;  // adapter name -> ready
};

// How the served ad was chosen: what the request configuration allowed.
struct AdResponseInfo {
    bool personalized = true;
    MaxAdContentRating contentRating = MaxAdContentRating::Unspecified;
};

}  // namespace pb
