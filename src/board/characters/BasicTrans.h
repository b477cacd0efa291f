#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {

/// The local placement of a picture in a room scene. A scale of zero stands for "as the scene has it".
struct BasicTrans {
    static void Describe(Fields<BasicTrans>& fields) {
        fields.Add("pos", &BasicTrans::pos);
        fields.Add("rot", &BasicTrans::rot);
        fields.Add("scale", &BasicTrans::scale);
    }

    Vec3 pos{0};
    Vec3 rot{0};
    Vec3 scale{0};
};

} // namespace KVB::Dravik
