// Components that a scene may carry for development tools. In this build they load and do nothing.

#include "kit/Kit.h"

namespace KVB {
namespace {

class RemoteCommandsHost final : public Component {};

class FrameRateDisplay final : public Component {};

/// The console opens with a key, so nothing reads the swipe.
class ConsoleActivator final : public Component {
public:
    static void Describe(Fields<ConsoleActivator>& fields) {
        fields.Add("m_SwipeStartPosition", &ConsoleActivator::m_SwipeStartPosition);
        fields.Add("m_SwipeLength", &ConsoleActivator::m_SwipeLength);
        fields.Add("m_IsTouchDown", &ConsoleActivator::m_IsTouchDown);
    }

private:
    Vec2 m_SwipeStartPosition{0};
    float m_SwipeLength = 0;
    bool m_IsTouchDown = false;
};

} // namespace

REGISTER_TYPE(RemoteCommandsHost);
REGISTER_TYPE(FrameRateDisplay);
REGISTER_TYPE(ConsoleActivator);

} // namespace KVB
