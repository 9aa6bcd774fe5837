// Link opening through the filter and the backend; the quit flag.
#include "engine/services/application.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/json_text.h"
#include "engine/services/link_filter.h"
#include "engine/services/services.h"

namespace engine {
namespace {

bool quitRequested = false;
std::function<void()> quitHandler;

}  // namespace

bool Application::OpenURL(std::string_view url) {
    std::string why;
    if (!LinkFilter::IsAllowed(url, &why)) {
        // Quoted: a refused link may hold line breaks that would forge log lines.
        Log::Error("SERVICES: refused to open {}: {}", JsonText::Quote(url), why);
        return false;
    }
    return Services::Backend().OpenLink(std::string(url));
}

void Application::Quit() {
    if (!quitRequested) Log::Info("SERVICES: quit requested");
    quitRequested = true;
    if (quitHandler) {
        // Copied: the handler may replace itself.
        std::function<void()> handler = quitHandler;
        handler();
    }
}

bool Application::IsQuitRequested() {
    return quitRequested;
}

void Application::SetQuitHandler(std::function<void()> handler) {
    quitHandler = std::move(handler);
}

void Application::ClearQuit() {
    quitRequested = false;
}

}  // namespace engine
