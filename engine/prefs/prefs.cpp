// The Prefs facade: forwards the six operations to the current store.
#include "engine/prefs/prefs.h"

#include <limits>

#include "engine/prefs/memory_prefs_store.h"

namespace engine {
namespace {

std::unique_ptr<PrefsStore>& Current() {
    // Made on the first call, so the facade works even before SetStore(). The pointer is never
    // null afterwards, which the forwarding methods rely on: they dereference it unchecked.
    static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    return store;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Current()->GetInt(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    Current()->SetInt(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current()->GetString(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Current()->SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    return Current()->HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Current()->DeleteKey(key);
}

// A key holding a string also counts from `defaultValue`, and the write then replaces the string
// with the sum.
int Prefs::AddInt(std::string_view key, int delta, int defaultValue) {
    const int sum = SaturatingAdd(Current()->GetInt(key, defaultValue), delta);
    Current()->SetInt(key, sum);
    return sum;
}

int Prefs::SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum can only overflow when both operands have the same sign, so the sign of `b` tells the
    // direction: INT_MAX + 1 gives INT_MAX, INT_MIN + (-1) gives INT_MIN.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

std::unique_ptr<PrefsStore> Prefs::SetStore(std::unique_ptr<PrefsStore> store) {
    if (!store) store = std::make_unique<MemoryPrefsStore>();
    // After the swap `store` owns the previous store, which passes to the caller instead of being
    // destroyed here.
    Current().swap(store);
    return store;
}

PrefsStore& Prefs::Store() {
    return *Current();
}

}  // namespace engine
