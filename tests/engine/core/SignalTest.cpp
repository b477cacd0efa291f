/*
 * Checks that references and signal registrations end with the object they point to, and that a
 * signal keeps delivering while its list changes or a handler throws. Ear is the owner in these
 * tests and records what it hears, so the order and number of calls can be compared.
 */
#include "support/Stage.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

struct Ear : Owner {
    void Hear(int value) { heard.push_back(value); }
    void HearNegated(int value) { heard.push_back(-value); }

    std::vector<int> heard;
};

TEST(Ref, ReadsAsNoneOnceItsTargetIsGoneEvenIfTheSlotIsReused) {
    auto ear = std::make_unique<Ear>();
    const Ref<Ear> ref = ear.get();
    ASSERT_TRUE(ref);

    ear.reset();
    // The new object may take the place of the old one, yet the reference must not come back to
    // life.
    ear = std::make_unique<Ear>();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_THROW(ref->Hear(1), std::logic_error);
}

TEST(Signal, RemovesEveryRegistrationOfOneOwnerAndMethod) {
    Signal<int> signal;
    Ear ear, other;
    signal.Add({&ear, &Ear::Hear});
    signal.Add({&ear, &Ear::HearNegated});
    signal.Add({&ear, &Ear::Hear});
    signal.Add({&other, &Ear::Hear});
    signal(1);
    // Takes out both registrations of Hear for this ear, so 2 arrives once, negated. The same
    // method on the other ear stays.
    signal.Remove({&ear, &Ear::Hear});
    signal(2);

    EXPECT_THAT(ear.heard, ElementsAre(1, -1, 1, -2));
    EXPECT_THAT(other.heard, ElementsAre(1, 2));
}

TEST(Signal, ChangesDuringADeliveryCountFromTheNextButAnEndedOwnerIsNeverCalled) {
    Signal<int> signal;
    Ear removed, added;
    auto doomed = std::make_unique<Ear>();
    signal.Add({&removed, [&] {
                    // The second registration of this owner still hears 1, since the removal
                    // counts from the next delivery, as does the addition that hears just 2. The
                    // destroyed owner is skipped at once.
                    signal.RemoveAll(&removed);
                    signal.Add({&added, &Ear::Hear});
                    doomed.reset();
                }});
    signal.Add({&removed, &Ear::Hear});
    signal.Add({doomed.get(), [] { ADD_FAILURE(); }});
    signal(1);
    signal(2);

    EXPECT_THAT(removed.heard, ElementsAre(1));
    EXPECT_THAT(added.heard, ElementsAre(2));
}

TEST(Signal, LogsAnExceptionAndGoesOn) {
    const Stage::LogRecorder exceptions(LogType::Exception);
    Signal<int> signal;
    Ear ear;
    signal.Add({&ear, [] { throw std::runtime_error("deaf"); }});
    signal.Add({&ear, &Ear::Hear});
    signal(3);

    EXPECT_THAT(exceptions.lines, ElementsAre("runtime_error: deaf"));
    EXPECT_THAT(ear.heard, ElementsAre(3));
}

} // namespace
