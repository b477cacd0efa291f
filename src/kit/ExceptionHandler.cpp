#include "kit/ExceptionHandler.h"

#include "engine/core/Paths.h"

namespace KVB {

REGISTER_TYPE(ExceptionHandler);

void ExceptionHandler::Describe(Fields<ExceptionHandler>& fields) {
    fields.Turn(-2000);
}

void ExceptionHandler::OnCreated() {
    Log::OnLine().Add({this, &ExceptionHandler::HandleLog});
    const std::filesystem::path file = Paths::Data() / "exceptions.log";
    m_Writer.open(file);
    if (!m_Writer)
        Log::Warning("[ExceptionHandler] Cannot write {}", file.string());
}

void ExceptionHandler::HandleLog(const LogLine& line) {
    if (line.type != LogType::Exception)
        return;
    ++m_ExceptionCount;
    m_Writer << EnumName(line.type) << ": " << line.message << '\n' << line.trace << std::flush;
}

} // namespace KVB
