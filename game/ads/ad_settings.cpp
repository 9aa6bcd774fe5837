// Parsing ads.conf. Values are never echoed into the log: the file may hold
// the AppLovin key, and a mistyped line might be that key.
#include "game/ads/ad_settings.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/log.h"

namespace ads {
namespace {

// Reads ads.conf into an AdSettings that starts from the built-in values, one "key = value" per
// line. LoadFrom hands the file's text to Parse, which strips comments and treats each key as the
// SDK key, the forced_ads switch or a network.setting pair resolved by Find. A line it cannot use
// is logged and skipped, leaving the earlier value. Lines apply from top to bottom, so the last
// one wins: forced_ads = true after admob.fill = false turns admob's fill on again.
std::string_view Trim(std::string_view s) {
    const char* spaces = " \t\r\n";
    size_t first = s.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(spaces);
    return s.substr(first, last - first + 1);
}

// Case matters: "True" is refused. The empty result lets the caller tell an unreadable value from
// a plain false.
std::optional<bool> ParseBool(std::string_view v) {
    if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
    if (v == "false" || v == "0" || v == "no" || v == "off") return false;
    return std::nullopt;
}

std::optional<float> ParseSeconds(std::string_view v) {
    float value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The end check refuses trailing text: "1.5s" stops at the s. The finite check is needed
    // because from_chars also accepts "inf" and "nan".
    if (ec != std::errc{} || end != v.data() + v.size() || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

}  // namespace

// The pointer leads into this object, so writing through it changes these settings, and it must
// not outlive them.
NetworkSettings* AdSettings::Find(std::string_view name) {
    if (name == "admob") return &admob;
    if (name == "chartboost") return &chartboost;
    if (name == "applovin") return &applovin;
    if (name == "video") return &video;
    return nullptr;
}

void AdSettings::SetForcedAds(bool fill) {
    // rewardedFill is left as it is: rewarded videos are not forced ads.
    for (NetworkSettings* n : {&admob, &chartboost, &applovin, &video}) n->fill = fill;
}

AdSettings AdSettings::Parse(std::string_view text, std::string_view source) {
    AdSettings out;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // The last line may lack a newline. Without the npos case, eol + 1 would wrap to 0 and the
        // loop would read that line for ever.
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        // Counted before blank and comment lines are skipped, so the logged number matches a text
        // editor's.
        ++lineNumber;

        // A # starts a comment anywhere in the line, so no value can contain one.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;

        // Splits at the first '=', so a value may hold more of them: "a=b=c" gives key "a" and
        // value "b=c".
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            engine::Log::Error("ADS: {} line {}: no '=' in the line; ignored", source, lineNumber);
            continue;
        }
        std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));

        const std::string keyRead = fmt::format("{} (line {})", key, lineNumber);
        // Must come before the split at the dot, which would find the applovin network and then
        // refuse sdk_key as an unknown setting.
        if (key == "applovin.sdk_key") {
            out.appLovinSdkKey = std::string(value);
            out.keysRead.push_back(keyRead);
            continue;
        }
        if (key == "forced_ads") {
            if (std::optional<bool> b = ParseBool(value)) {
                out.SetForcedAds(*b);
                out.keysRead.push_back(keyRead);
            } else {
                engine::Log::Error("ADS: {} line {}: 'forced_ads' needs true or false; ignored", source,
                                   lineNumber);
            }
            continue;
        }
        size_t dot = key.find('.');
        // "chartboost.latency" splits into network and setting; a key without a dot gets no
        // network and is reported as unknown.
        NetworkSettings* network = dot == std::string_view::npos ? nullptr : out.Find(key.substr(0, dot));
        std::string_view setting = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
        if (!network) {
            engine::Log::Error("ADS: {} line {}: unknown network in '{}'; ignored", source, lineNumber, key);
            continue;
        }
        bool ok = false;
        if (setting == "fill" || setting == "rewarded_fill") {
            if (std::optional<bool> b = ParseBool(value)) {
                if (setting == "fill")
                    network->fill = *b;
                else
                    network->rewardedFill = *b;
                ok = true;
            }
        } else if (setting == "latency" || setting == "countdown") {
            if (std::optional<float> s = ParseSeconds(value)) {
                (setting == "latency" ? network->latencySeconds : network->countdownSeconds) = *s;
                ok = true;
            }
        } else {
            engine::Log::Error("ADS: {} line {}: unknown setting '{}'; ignored", source, lineNumber, key);
            continue;
        }
        if (ok) {
            out.keysRead.push_back(keyRead);
            continue;
        }
        // Reached only by a known setting with an unreadable value; the "fill" ending covers both
        // fill and rewarded_fill.
        engine::Log::Error("ADS: {} line {}: '{}' needs {}; ignored", source, lineNumber, key,
                           setting.ends_with("fill") ? "true or false" : "a number of seconds, 0 or more");
    }
    return out;
}

AdSettings AdSettings::LoadFrom(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kFileName;
    std::error_code ec;
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // examined counts as a missing file.
    if (!std::filesystem::exists(path, ec)) {
        engine::Log::Info(
            "ADS: no {} in {}; forced ads (interstitials, banners, skippable videos) do not fill, "
            "rewarded videos fill after 0.5 s",
            kFileName, folder.string());
        return AdSettings{};
    }
    // A directory of this name passes the test above; this one sends it to the error below.
    const bool regular = std::filesystem::is_regular_file(path, ec);
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (regular && in) text.assign(std::istreambuf_iterator<char>(in), {});
    if (!regular || !in || in.bad()) {
        engine::Log::Error("ADS: cannot read {}; using the built-in ad settings", path.string());
        return AdSettings{};
    }
    AdSettings settings = Parse(text, path.string());
    // Parse records each key it applies, so an empty list means nothing changed, even if the file
    // was full of refused lines.
    if (settings.keysRead.empty())
        engine::Log::Info("ADS: read {}: it sets nothing; the built-in ad settings hold", path.string());
    else
        engine::Log::Info("ADS: read {}: {}", path.string(),
                          fmt::format("{}", fmt::join(settings.keysRead, ", ")));
    return settings;
}

}  // namespace ads
