// The trace: one JSON object a line for every event the game does, so that
// scripted runs and tests can check what happened and when. Every line holds
// "t" (game seconds since the run began), "frame", "scene" and "ev"; the
// events and their fields are listed in docs/trace.md.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace yt {

class Trace {
public:
    using Fields = nlohmann::ordered_json;

    ~Trace();
    bool open(const std::string& path);  // false when the file cannot be written
    void close();
    bool enabled() const { return file_ != nullptr || listener_ != nullptr; }
    // Tests may listen instead of (or beside) writing a file.
    void setListener(std::function<void(const Fields&)> fn) { listener_ = std::move(fn); }

    void event(double t, int64_t frame, const std::string& scene, const char* ev, const Fields& fields);

private:
    std::FILE* file_ = nullptr;
    std::function<void(const Fields&)> listener_;
};

}  // namespace yt
