// Scratch folders for the services tests.
#include "tests/engine/services/scratch_folder.h"

#include <stdlib.h>

#include <cassert>
#include <fstream>
#include <sstream>

namespace engine::testing {

// Makes a uniquely named folder for one test, reads and writes files in it by name, and deletes it
// along with the object. mkdtemp replaces the six X characters in the string's own buffer, which
// is why pattern must be writable. Files are opened in binary mode, so text passes through byte
// for byte.
ScratchFolder::ScratchFolder() {
    std::string pattern = "/tmp/ridgefire-services-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    assert(made && "mkdtemp failed: is /tmp writable?");
    path_ = made ? made : "/tmp";
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    // The folder itself was opened up first, since the walk could not list it otherwise. Each
    // subfolder gets its permissions back when visited, before the next increment enters it.
    // Errors go to ec, so the destructor does not throw.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ScratchFolder::Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return file;
}

std::string ScratchFolder::Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine::testing
