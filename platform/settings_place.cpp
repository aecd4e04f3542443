// The kept settings on a desktop: <dir>/settings.json, written to a temporary
// file beside it and renamed over it, so a crash never leaves half a file.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/settings_store.h"

namespace yt {

namespace fs = std::filesystem;

bool readStoredSettings(const std::string& dir, std::string& text, std::string& why) {
    fs::path file = fs::path(dir) / "settings.json";
    std::error_code ec;
    fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st)) return true;
    if (!fs::is_regular_file(st)) {
        why = file.string() + " is not a file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    if (!in || !(all << in.rdbuf())) {
        why = "cannot read " + file.string();
        return false;
    }
    text = all.str();
    if (text.empty()) text.push_back(' ');  // an empty file is a broken one, not "nothing kept"
    return true;
}

bool writeStoredSettings(const std::string& dir, const std::string& text, std::string& why) {
    if (dir.empty()) {
        why = "no home folder";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::path file = fs::path(dir) / "settings.json", part = fs::path(dir) / "settings.json.part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) {
            why = "cannot write " + part.string() + ": " + std::strerror(errno);
            fs::remove(part, ec);
            return false;
        }
    }
    fs::rename(part, file, ec);
    if (ec) {
        why = "cannot rename " + part.string() + " to " + file.string() + ": " + ec.message();
        fs::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace yt
