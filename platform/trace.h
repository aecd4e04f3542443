// The trace: one JSON object a line for every event the game does, so that
// scripted runs and tests can check what happened and when. Every line holds
// "t" (game seconds since the run began), "frame", "scene" and "ev"; the
// events and their fields are listed in docs/trace.md.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace yt {

// The fields of one event, in the order they were first set; setting a field
// again changes its value in place. Values are texts, numbers, true/false or
// null; the trace writes them as JSON (trace.cpp).
class TraceFields {
public:
    class Value {
    public:
        using Held = std::variant<std::nullptr_t, bool, int64_t, uint64_t, double, std::string>;
        template <class T>
        Value& operator=(const T& v) {
            if constexpr (std::is_same_v<T, bool> || std::is_null_pointer_v<T>) held_ = v;
            else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) held_ = static_cast<int64_t>(v);
            else if constexpr (std::is_integral_v<T>) held_ = static_cast<uint64_t>(v);
            else if constexpr (std::is_floating_point_v<T>) held_ = static_cast<double>(v);
            else held_ = std::string(v);
            return *this;
        }
        const Held& held() const { return held_; }

    private:
        Held held_;
    };

    Value& operator[](const std::string& key) {
        for (auto& [k, v] : entries_)
            if (k == key) return v;
        return entries_.emplace_back(key, Value()).second;
    }
    const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

    // As a JSON object (any JSON library type with [] and assignment from these values).
    template <class Json>
    friend void to_json(Json& j, const TraceFields& f) {
        j = Json::object();
        for (const auto& e : f.entries_) std::visit([&](const auto& x) { j[e.first] = x; }, e.second.held());
    }

private:
    std::vector<std::pair<std::string, Value>> entries_;
};

class Trace {
public:
    using Fields = TraceFields;

    ~Trace();
    bool open(const std::string& path);  // false when the file cannot be written
    void close();
    bool enabled() const { return file_ != nullptr || listener_ != nullptr; }
    // Tests may listen instead of (or beside) writing a file: every line, "t", "frame", "scene" and "ev" first.
    void setListener(std::function<void(const Fields&)> fn) { listener_ = std::move(fn); }

    void event(double t, int64_t frame, const std::string& scene, const char* ev, const Fields& fields);

private:
    std::FILE* file_ = nullptr;
    std::function<void(const Fields&)> listener_;
};

}  // namespace yt
