// Test helper: runs a test in a chosen time zone (a POSIX TZ string such as
// "ABC-2", two hours east of UTC, which needs no zone files) and puts the
// process's zone back afterwards.
#pragma once

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace engine::testing {

class TzGuard {
  public:
    explicit TzGuard(const char* zone) {
        if (const char* old = getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TzGuard() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TzGuard(const TzGuard&) = delete;
    TzGuard& operator=(const TzGuard&) = delete;

  private:
    std::optional<std::string> old_;
};

}  // namespace engine::testing
