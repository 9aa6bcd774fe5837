// Opening links and quitting: which links pass the filter, that a headless
// run records instead of opening, that the desktop opener gets the link as
// one argument however many shell characters it holds and is never waited
// for, and that Quit only raises a flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/application.h"
#include "engine/services/desktop_service_backend.h"
#include "engine/services/headless_service_backend.h"
#include "engine/services/link_filter.h"
#include "engine/services/services.h"
#include "tests/engine/services/scratch_folder.h"

namespace engine {
namespace {

using engine::testing::ScratchFolder;

struct LinkCase {
    std::string url;
    bool allowed;
};

TEST(LinkFilterTest, OnlyPlainWebAndStoreLinksPass) {
    const std::vector<LinkCase> cases = {
        {"http://example.com", true},
        {"https://example.com/path/page.html?x=1&y=two#frag", true},
        {"HTTPS://Example.COM/", true},
        {"Market://details?id=com.example.game", true},
        {"market://details?id=x", true},
        {"https://play.google.com/store/apps/details?id=com.example&hl=en", true},
        {"http://127.0.0.1:8080/", true},
        {"https://[::1]:443/a", true},
        {"https://example.com/a%20b%2F", true},
        {"https://example.com/p?a=$(id)&b='c';d=*,e=(f)!", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"JavaScript://example.com/%0Aalert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/file", false},
        {"mailto:someone@example.com", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"http://x; rm -rf ~", false},
        {"https:// spaces", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"http:example.com", false},
        {"http:/example.com", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"market://", false},
        {"market://?id=x", false},
        {"https://:443/", false},
        {"http://user:secret@example.com/", false},
        {"http://good.example@evil.example/", false},
        {"https://example.com/\nInjected: line", false},
        {"https://exam\tple.com", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"https://ex\xc3\xa4mple.com/", false},
        {"https://example.com/caf\xc3\xa9", false},
        {"http://example.com:99999/", false},
        {"http://example.com:/", false},
        {"http://example.com:80a/", false},
        {"http://ex_ample.com/", false},
        {"https://-example.com/", false},
        {"https://[::1/", false},
        {"https://[zz::1]/", false},
        {"https://example.com/%zz", false},
        {"https://example.com/a%2", false},
        {"https://example.com/a\\b", false},
        {"https://example.com/<script>", false},
        {"https://example.com/a\"b", false},
        {"https://example.com/`id`", false},
        {"https://example.com/a|b", false},
        {"https://example.com/" + std::string(LinkFilter::kMaxLength, 'a'), false},
    };
    for (const LinkCase& c : cases) {
        std::string why;
        EXPECT_EQ(LinkFilter::IsAllowed(c.url, &why), c.allowed) << "link: " << c.url << " (" << why << ")";
        EXPECT_EQ(why.empty(), c.allowed) << "a refusal names its reason: " << c.url;
    }
}

TEST(LinkFilterTest, TheLengthLimitIsInclusive) {
    std::string url = "https://example.com/";
    url += std::string(LinkFilter::kMaxLength - url.size(), 'a');
    EXPECT_TRUE(LinkFilter::IsAllowed(url));
    EXPECT_FALSE(LinkFilter::IsAllowed(url + "a"));
}

// Each test leaves a fresh headless backend and a lowered quit flag behind.
class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetStderr(false); }
    void TearDown() override {
        Services::Install(nullptr);
        Application::SetQuitHandler({});
        Application::ClearQuit();
        Log::SetStderr(true);
    }
    HeadlessServiceBackend& InstallHeadless() {
        auto owned = std::make_unique<HeadlessServiceBackend>();
        HeadlessServiceBackend& backend = *owned;
        Services::Install(std::move(owned));
        return backend;
    }
};

TEST_F(ApplicationTest, HeadlessRunRecordsGoodLinksAndRefusesBadOnes) {
    HeadlessServiceBackend& backend = InstallHeadless();
    LogCapture log;

    EXPECT_TRUE(Application::OpenURL("https://example.com/rate"));
    EXPECT_TRUE(Application::OpenURL("market://details?id=com.example.game"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("http://x\nERROR forged line"));

    EXPECT_EQ(backend.links(),
              (std::vector<std::string>{"https://example.com/rate", "market://details?id=com.example.game"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SERVICES: refused to open \"file:///etc/passwd\""));
    for (const LogLine& line : log.Lines())
        EXPECT_EQ(line.text.find('\n'), std::string::npos)
            << "a refused link cannot forge log lines: " << line.text;
}

TEST_F(ApplicationTest, UseHeadlessPicksTheBackend) {
    Services::UseHeadless(false);
    EXPECT_FALSE(Services::IsHeadless());
    auto* desktop = dynamic_cast<DesktopServiceBackend*>(&Services::Backend());
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->opener(), "xdg-open");
    Services::UseHeadless(true);
    EXPECT_TRUE(Services::IsHeadless());
    EXPECT_NE(dynamic_cast<HeadlessServiceBackend*>(&Services::Backend()), nullptr);
}

TEST_F(ApplicationTest, QuitRaisesTheFlagAndCallsTheHandlerWithoutEndingTheProcess) {
    int calls = 0;
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();  // no handler yet
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ClearQuit();
    EXPECT_FALSE(Application::IsQuitRequested());

    Application::SetQuitHandler([&] { ++calls; });
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(calls, 1);
}

// A fake link opener: a shell script that writes its argument count and
// each argument on its own line, so the test sees exactly what exec gave it.
class DesktopOpenerTest : public ApplicationTest {
  protected:
    std::string MakeOpener(const std::string& extra = "") {
        const std::string script = "#!/bin/sh\n" + extra + "printf '%s\\n' \"$#\" \"$@\" > '" +
                                   (folder / "argv.txt").string() + "'\n";
        const std::filesystem::path path = folder.Write("fake-opener", script);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path.string();
    }
    DesktopServiceBackend& InstallDesktop(const std::string& opener) {
        auto owned = std::make_unique<DesktopServiceBackend>(opener);
        DesktopServiceBackend& backend = *owned;
        Services::Install(std::move(owned));
        return backend;
    }

    ScratchFolder folder;
};

TEST_F(DesktopOpenerTest, TheLinkArrivesAsOneArgumentWhateverItHolds) {
    DesktopServiceBackend& backend = InstallDesktop(MakeOpener());
    const std::vector<std::string> links = {
        "https://example.com/p?a=1&b=$(touch${IFS}pwned)",  // refused: braces
        "https://example.com/p?a=1&b=$(id);c='x'&&d=*;e=$HOME!",
        "market://details?id=x",
        "https://example.com/p;echo&rm",
    };
    for (const std::string& url : links) {
        const bool allowed = LinkFilter::IsAllowed(url);
        EXPECT_EQ(Application::OpenURL(url), allowed) << url;
        if (!allowed) continue;
        backend.WaitForChildren();
        EXPECT_EQ(folder.Read("argv.txt"), "1\n" + url + "\n") << url;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

TEST_F(DesktopOpenerTest, TheGameDoesNotWaitForTheOpener) {
    // The opener blocks until the test lets it go (it gives up after about 30 s
    // and says so, which fails the test instead of hanging it).
    const std::string release = (folder / "release").string();
    DesktopServiceBackend& backend = InstallDesktop(MakeOpener(
        "i=0\nwhile [ ! -e '" + release + "' ]; do\n  i=$((i+1)); [ $i -gt 3000 ] && { echo gave-up > '" +
        (folder / "argv.txt").string() + "'; exit 1; }\n  sleep 0.01\ndone\n"));

    ASSERT_TRUE(Application::OpenURL("https://example.com/privacy"));
    EXPECT_EQ(backend.RunningCount(), 1) << "OpenURL returned while the opener still runs";
    backend.Poll();
    EXPECT_EQ(backend.RunningCount(), 1) << "Poll does not wait either";

    folder.Write("release", "");
    backend.WaitForChildren();
    EXPECT_EQ(backend.RunningCount(), 0);
    EXPECT_EQ(folder.Read("argv.txt"), "1\nhttps://example.com/privacy\n");
}

TEST_F(DesktopOpenerTest, FailuresAreLoggedNotFatal) {
    LogCapture log;
    {
        DesktopServiceBackend& backend = InstallDesktop(MakeOpener("exit 3\n"));
        EXPECT_TRUE(Application::OpenURL("https://example.com/a"));
        backend.WaitForChildren();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "exited with status 3 opening https://example.com/a"));
    }
    {
        DesktopServiceBackend& backend = InstallDesktop((folder / "no-such-opener").string());
        EXPECT_FALSE(Application::OpenURL("https://example.com/b"));
        EXPECT_EQ(backend.RunningCount(), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "could not start"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "https://example.com/b"));
    }
}

}  // namespace
}  // namespace engine
