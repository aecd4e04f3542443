// The class registry: one class a name, and members declared once with the
// member macros registered in declaration order, the base's first, private
// ones too.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/members.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

// Has a public field, a method and a private field, so a derived class can show both the order of
// registration and that access makes no difference to it.
class Counter : public Component {
    YT_CLASS(Counter, Component)
public:
    YT_FIELD(int, start, 3);
    YT_METHOD(void, Add, int n);

private:
    YT_FIELD(ObjectRef, target);
};
void Counter::Add(int) {}

class Timer : public Counter {
    YT_CLASS(Timer, Counter)
public:
    YT_SEQUENCE(Run);
    YT_FIELD(float, seconds);
    YT_METHOD(void, Stop);
};
// The `co_return` is what makes this a coroutine; an empty body would not produce a `Sequence`.
Sequence Timer::Run() { co_return; }
void Timer::Stop() {}

TEST(Registry, MembersRegisterInDeclarationOrderAfterTheBasesPrivateOnesToo) {
    // A local `ClassInfo` is filled by calling `describe` directly, so the lists hold what this
    // one call adds.
    ClassInfo info;
    ClassBuilder<Timer> b(info);
    Timer::describe(b);
    std::vector<std::string> fields, methods;
    for (const FieldInfo& f : info.fields) fields.push_back(f.name);
    for (const MethodInfo& m : info.methods) methods.push_back(m.name + (m.sequence ? " (sequence)" : ""));
    EXPECT_EQ(fields, (std::vector<std::string>{"start", "target", "seconds"}));
    EXPECT_EQ(methods, (std::vector<std::string>{"Add", "Run (sequence)", "Stop"}));
    EXPECT_EQ(info.method("Add")->arg, ArgKind::Int);
    EXPECT_EQ(Timer().start, 3) << "a field's starting value";
}

// A loader link whose base does not use the member macros.
class Link : public Component {
public:
    // Stores the negated number so that the sign tells which version ran: 7 gives -7 here and 7 in
    // the derived class.
    virtual void Arrived(int n) { got = -n; }
    int got = 0;
};

class LateLink : public Link {
    YT_CLASS(LateLink, Link)
public:
    YT_OVERRIDE(void, Arrived, int n);
};
void LateLink::Arrived(int n) { got = n; }

TEST(Registry, AnOverrideRegistersTheDerivedMethodAndStillOverrides) {
    ClassInfo info;
    ClassBuilder<LateLink> b(info);
    LateLink::describe(b);
    // `Link` registers nothing of its own, so the single entry comes from the override.
    ASSERT_EQ(info.methods.size(), 1u);
    const MethodInfo* m = info.method("Arrived");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->arg, ArgKind::Int);
    LateLink l;
    m->run(l, Arg{7});
    EXPECT_EQ(l.got, 7) << "called by name, the derived method runs";
    // Goes through a `Link` reference to prove the override is truly virtual; a method merely
    // hiding the base's would leave -5.
    static_cast<Link&>(l).Arrived(5);
    EXPECT_EQ(l.got, 5) << "called through the base, too";
}

// Needs no members: a type of its own is enough to clash over a name.
class Impostor : public Component {};

// The clash ends the process, so GoogleTest runs the statement in a child process and the other
// tests carry on. The pattern has `.*` before Impostor because compilers spell the unnamed
// namespace differently.
TEST(RegistryDeathTest, ASecondClassUnderANameStopsTheProgramNamingBoth) {
    EXPECT_EXIT(Registry::instance().add("Probe", typeid(Impostor)), ::testing::ExitedWithCode(70),
                "the class name 'Probe' is registered twice, by test::Probe and by test::.*Impostor");
}

}  // namespace
}  // namespace yt::test
