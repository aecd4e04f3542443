// A library opened when it is first needed, not when the game starts: what
// the first frame does not use (the HTTP client, text, picture files, sound)
// costs nothing until then. Functions are looked up by name into pointers
// typed from the library's own header (decltype(&function)); the library
// stays open for the game's life.
#pragma once

#include <initializer_list>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace yt {

// The platform's loader (platform/sdl/shared_library.cpp): a library by file
// name, and a function in it by name; null when absent, the reason in
// sharedObjectError(). The browser build has no loader and answers from the
// functions linked into it (platform/web/linked_library.cpp).
void* openSharedObject(const char* file);
void* sharedObjectFunction(void* library, const char* name);
const char* sharedObjectError();

class SharedLibrary {
public:
    // The file names to try, in order ("libcurl.so.4", "libcurl.so").
    SharedLibrary(std::initializer_list<const char*> names) : names_(names.begin(), names.end()) {}
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens it, once; false, with the reason in `why`, when it cannot be.
    bool open(std::string& why) {
        std::call_once(once_, [this] {
            for (const std::string& n : names_)
                if ((handle_ = openSharedObject(n.c_str()))) return;
            why_ = names_.front() + " could not be loaded: " + sharedObjectError();
        });
        why = why_;
        return handle_ != nullptr;
    }
    // Looks up one function; false (and the first missing name in `why`) when absent.
    template <class F>
    bool find(const char* name, F& out, std::string& why) {
        out = handle_ ? reinterpret_cast<F>(sharedObjectFunction(handle_, name)) : nullptr;
        if (!out && why.empty()) why = names_.front() + " has no " + name;
        return out != nullptr;
    }

    // The library's functions as one table, looked up once: `fill(*this,
    // table, why)` finds each. Null, with the reason in `why`, when the
    // library or any function is missing. One table type per library.
    template <class Table, class Fill>
    const Table* functions(std::string& why, Fill fill) {
        struct Loaded {
            Table table{};
            std::string why;
        };
        static const Loaded loaded = [&] {
            Loaded l;
            if (open(l.why)) fill(*this, l.table, l.why);
            return l;
        }();
        why = loaded.why;
        return why.empty() ? &loaded.table : nullptr;
    }

private:
    std::vector<std::string> names_;
    std::once_flag once_;
    void* handle_ = nullptr;
    std::string why_;
};

}  // namespace yt
