#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik::Board {

/// Gives the mesh renderer on its object a model of the library.
class ModelRenderer final : public Component {
public:
    static void Describe(Fields<ModelRenderer>& fields);

private:
    void OnCreated() override;

    std::string m_Model;
    /// For the model's first parameters.
    std::vector<std::string> m_Paints;
};

} // namespace KVB::Dravik::Board
