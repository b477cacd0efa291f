#pragma once

#include "kit/Kit.h"

#include <fstream>

namespace KVB {

/// Writes the exceptions of this run to exceptions.log in the data folder.
class ExceptionHandler final : public Component {
public:
    static void Describe(Fields<ExceptionHandler>& fields);

private:
    void OnCreated() override;
    void HandleLog(const LogLine& line);

    std::ofstream m_Writer;
    int m_ExceptionCount = 0;
};

} // namespace KVB
