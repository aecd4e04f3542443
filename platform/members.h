// Fields and methods that scene files, buttons, delayed calls and contact
// tables reach by name, each named once: its declaration registers it.
//
//     class tiffenManager : public LevelManager<tiffenManager> {
//         YT_CLASS(tiffenManager, LevelManager<tiffenManager>)
//     public:
//         YT_FIELD(ObjectRef, item1);          // set by scene files as "item1"
//         YT_FIELD(int, counter, 1);           // with a starting value
//         YT_METHOD(void, StartItem);          // callable by name
//         YT_METHOD(void, LoadLevel, std::string LevelName);
//         YT_SEQUENCE(Item2Start);             // startable by name: Sequence Item2Start()
//     };
//
// A method called by name that overrides a base's virtual one is declared with
// YT_OVERRIDE(void, LoadSceneAfterAd) instead (see LoadSceneControl).
//
// How: each macro adds, beside the member, a static function overloaded on
// the line it stands on. The class's describe() (written by YT_CLASS) walks
// the lines after YT_CLASS in order and calls the ones that exist, after the
// base class's; so fields and methods register in declaration order, and the
// registry sees exactly what the class declares. One member a line, and a
// class of at most kMaxLines lines after YT_CLASS.
#pragma once

#include <type_traits>
#include <utility>

#include "platform/component.h"
#include "platform/sequence.h"

namespace yt::members {

template <int N>
struct Line {};

constexpr int kChunk = 50;  // lines walked by one fold (compilers limit how deep one may nest)
constexpr int kMaxLines = 8 * kChunk;

// A friend of every class using YT_CLASS, so that members in private
// sections register too.
struct Access {
    template <class T, int L, class B>
    static void describeLine(B& b) {
        if constexpr (requires { T::yt_member(Line<L>{}, b); }) T::yt_member(Line<L>{}, b);
    }

    template <class T, int Start, class B, int... I>
    static void describeChunk(B& b, std::integer_sequence<int, I...>) {
        (describeLine<T, Start + I>(b), ...);
    }

    template <class T, class B, int... C>
    static void describeLines(B& b, std::integer_sequence<int, C...>) {
        (describeChunk<T, T::yt_firstLine + 1 + C * kChunk>(b, std::make_integer_sequence<int, kChunk>{}), ...);
    }

    // Registers what T's base declared (when it uses YT_CLASS too), then T's own members.
    template <class T, class B>
    static void describe(B& b) {
        using Base = typename T::yt_Base;
        if constexpr (requires { typename Base::yt_Self; })
            if constexpr (std::is_same_v<typename Base::yt_Self, Base>) describe<Base>(b);
        describeLines<T>(b, std::make_integer_sequence<int, kMaxLines / kChunk>{});
    }
};

}  // namespace yt::members

// At the top of the class body: the class, and the base whose members it inherits.
#define YT_CLASS(Class, ...)                                             \
    friend struct ::yt::members::Access;                                 \
    using yt_Self = Class;                                               \
    using yt_Base = __VA_ARGS__;                                         \
    static constexpr int yt_firstLine = __LINE__;                        \
    /* hides the base's members from the walk over this class's lines */ \
    template <class B>                                                   \
    static void yt_member(::yt::members::Line<__LINE__>, B&) {}          \
                                                                         \
public:                                                                  \
    template <class B>                                                   \
    static void describe(B& b) {                                         \
        ::yt::members::Access::describe<yt_Self>(b);                     \
    }                                                                    \
                                                                         \
private:

#define YT_MEMBER_(...)                                                                  \
    static_assert(__LINE__ - yt_firstLine <= ::yt::members::kMaxLines,                   \
                  "a class using YT_CLASS is longer than members::kMaxLines: raise it"); \
    template <class B>                                                                   \
    static void yt_member(::yt::members::Line<__LINE__>, B& b) {                         \
        __VA_ARGS__;                                                                     \
    }

// A field set by scene files: YT_FIELD(Type, name) or YT_FIELD(Type, name, start value).
#define YT_FIELD(Type, name, ...) \
    Type name{__VA_ARGS__};       \
    YT_MEMBER_(b.field(#name, &yt_Self::name))

// A method called by name: YT_METHOD(Ret, name) or YT_METHOD(Ret, name, Arg argName).
#define YT_METHOD(Ret, name, ...) \
    Ret name(__VA_ARGS__);        \
    YT_MEMBER_(b.method(#name, static_cast<Ret (yt_Self::*)(__VA_ARGS__)>(&yt_Self::name)))

// A method called by name that overrides a virtual method of the base.
#define YT_OVERRIDE(Ret, name, ...) \
    Ret name(__VA_ARGS__) override; \
    YT_MEMBER_(b.method(#name, static_cast<Ret (yt_Self::*)(__VA_ARGS__)>(&yt_Self::name)))

// A sequence started by name; each start runs a fresh instance.
#define YT_SEQUENCE(name, ...) YT_METHOD(::yt::Sequence, name, __VA_ARGS__)
