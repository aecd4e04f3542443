/*
 * Builds one ordered record per event and gives it to the listener and the file, whichever are
 * set.
 */
#include "platform/trace.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace yt {

Trace::~Trace() { close(); }

bool Trace::open(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Trace::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Trace::event(double t, int64_t frame, const std::string& scene, const char* ev, const Fields& fields) {
    if (!enabled()) return;
    Fields line;
    line["t"] = std::round(t * 1e6) / 1e6;  // microsecond ticks, printed without float noise
    line["frame"] = frame;
    line["scene"] = scene;
    line["ev"] = ev;
    // Set last, so a field named like a standard one, such as "frame", replaces its value in
    // place.
    for (const auto& [key, value] : fields.entries()) line[key] = value;
    if (listener_) listener_(line);
    if (file_) {
        // Invalid UTF-8 is replaced here; the default handler would throw.
        std::string s = nlohmann::ordered_json(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fputs(s.c_str(), file_);
        std::fputc('\n', file_);
        // Flushed per line, so a crash keeps the events before it.
        std::fflush(file_);
    }
}

}  // namespace yt
