#pragma once

#include "engine/widgets/Pointer.h"

namespace Engine {

/// A horizontal slider. The anchors of its fill and its handle follow the value across their parents.
class Slider final : public Component, public IPressHandler, public IDragHandler {
public:
    static void Describe(Fields<Slider>& fields);

    float Value() const { return m_Value; }
    /// Raises `onValueChanged` if the value, held within its limits, is new.
    void SetValue(float value);
    void SetValueSilently(float value);

    Signal<float> onValueChanged;

private:
    void OnEnabled() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void ShowValue();

    float m_Min = 0;
    float m_Max = 1;
    float m_Value = 0;
    Ref<Object> m_Fill;
    Ref<Object> m_Handle;
};

} // namespace Engine
