// The game's analytics events ("Restart from GamePlay", "LevelComplet No# 3",
// ...): each is appended as one JSON object per line to analytics.jsonl in
// the data folder, stamped with the clock's UTC time. Nothing is sent
// anywhere; a file that cannot be written costs one log line, never a frame.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/services/clock.h"

namespace engine {

/// Static analytics sink. Main thread only.
class Analytics {
  public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    using Params = std::map<std::string, std::string, std::less<>>;

    /// Events go to `dataFolder`/analytics.jsonl from now on (the folder of
    /// DataFolder::Prepare). The folder is not created here.
    static void SetFolder(const std::filesystem::path& dataFolder);
    /// Events go to `file` from now on; an empty path turns the file off
    /// (events are then only logged, at info level). Clears the
    /// write-failure note, so a new file's failure is logged again.
    static void SetFile(const std::filesystem::path& file);
    /// The file events go to; empty when off (the start state).
    static const std::filesystem::path& File();

    /// Records an event with no parameters. False when it was not written
    /// (no name, no file, or the write failed).
    static bool CustomEvent(std::string_view name);
    /// Records an event with string parameters (written sorted by key).
    static bool CustomEvent(std::string_view name, const Params& params);

    /// The line written for an event, without the line feed:
    /// {"time":"2024-05-14T10:22:03.250Z","name":"...","params":{"k":"v"}}
    static std::string FormatLine(Clock::TimePoint when, std::string_view name, const Params& params);
};

}  // namespace engine
