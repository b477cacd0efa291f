#pragma once

#include "backend/StopSignal.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <optional>
#include <unordered_map>

namespace Backend {

/// The backend's tables. SQL is always a literal, prepared once; values only ever travel as parameters.
class Database {
public:
    class Sql {
    public:
        consteval Sql(const char* text) : text(text) {}

        const char* text;
    };

    /// The rows of one run of a statement.
    class Rows {
    public:
        explicit Rows(SQLite::Statement& statement) : m_Statement(statement) {}
        Rows(const Rows&) = delete;
        ~Rows() { m_Statement.tryReset(); }

        bool Next() { return m_Statement.executeStep(); }
        SQLite::Column operator[](int column) const { return m_Statement.getColumn(column); }

    private:
        SQLite::Statement& m_Statement;
    };

    /// Creates the tables that are missing. Until `WaitForLocks` says otherwise, a statement waits for locks as
    /// `waitsForLocks` says, this first one too; a `stop` that is raised ends every wait and statement at once.
    explicit Database(const std::filesystem::path& file, bool waitsForLocks = true, const StopSignal* stop = nullptr);
    Database(const Database&) = delete;

    /// Whether a statement waits a while for a lock that another connection holds, or fails at once.
    void WaitForLocks(bool wait);
    /// Whether a failure was a lock that another connection holds.
    static bool IsBusy(const std::exception& failure);

    /// Is rolled back unless it is committed.
    SQLite::Transaction Begin() { return SQLite::Transaction(m_Connection, SQLite::TransactionBehavior::IMMEDIATE); }

    Rows Query(Sql sql, const auto&... values) { return Rows(Prepare(sql, values...)); }

    /// Gives the number of rows that changed.
    int Run(Sql sql, const auto&... values) {
        Query(sql, values...).Next();
        return m_Connection.getChanges();
    }

    /// The first column of the first row.
    template <class T>
    std::optional<T> One(Sql sql, const auto&... values) {
        Rows rows = Query(sql, values...);
        if (!rows.Next() || rows[0].isNull())
            return std::nullopt;
        if constexpr (std::same_as<T, std::string>)
            return rows[0].getString();
        else
            return static_cast<T>(rows[0].getInt64());
    }

private:
    SQLite::Statement& Prepare(Sql sql, const auto&... values) {
        SQLite::Statement& statement = m_Statements.try_emplace(sql.text, m_Connection, sql.text).first->second;
        [[maybe_unused]] int index = 0;
        (statement.bind(++index, values), ...);
        return statement;
    }

    static int OnBusy(void* self, int attempt);

    const StopSignal* m_Stop;
    std::chrono::milliseconds m_LockWait;
    std::chrono::steady_clock::time_point m_BusySince;
    SQLite::Database m_Connection;
    std::unordered_map<const char*, SQLite::Statement> m_Statements;
};

} // namespace Backend
