// Test helper: a fresh folder under /tmp, removed with everything in it when
// the test ends (permissions are restored first so removal cannot fail).
#pragma once

#include <filesystem>
#include <string>

namespace engine::testing {

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    /// Writes `text` to `name` in the folder (replacing it) and returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const;
    /// The whole content of `name` in the folder; empty when it cannot be read.
    std::string Read(const std::string& name) const;

  private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
