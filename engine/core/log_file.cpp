// Writing and rotating the log file.
#include "engine/core/log_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

std::string LogFile::NumberedPath(const std::string& path, int n) {
    return n == 0 ? path : path + "." + std::to_string(n);
}

bool LogFile::Open(const std::string& path, const Limits& limits, std::string& why) {
    Close();
    path_ = path;
    limits_ = limits;
    ShiftOldFiles();
    if (!OpenFresh()) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

void LogFile::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    bytes_ = 0;
}

void LogFile::ShiftOldFiles() {
    std::error_code ignored;  // a file that is not there, or cannot move, is left as it is
    std::filesystem::remove(NumberedPath(path_, limits_.keptFiles), ignored);
    for (int n = limits_.keptFiles; n >= 1; --n) {
        const std::string from = NumberedPath(path_, n - 1);
        if (std::filesystem::exists(from, ignored))
            std::filesystem::rename(from, NumberedPath(path_, n), ignored);
    }
}

bool LogFile::OpenFresh() {
    // Appending: when the old file could not be moved, its lines are kept rather than wiped.
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) return false;
    std::fseek(file_, 0, SEEK_END);
    const long size = std::ftell(file_);
    bytes_ = size > 0 ? static_cast<size_t>(size) : 0;
    return true;
}

void LogFile::WriteLine(std::string_view line) {
    if (!file_) return;
    if (bytes_ > 0 && bytes_ + line.size() + 1 > limits_.maxBytes) {
        std::fclose(file_);
        file_ = nullptr;
        ShiftOldFiles();
        if (!OpenFresh()) return;
    }
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
    bytes_ += line.size() + 1;
}

}  // namespace engine
