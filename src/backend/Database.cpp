/*
 * Opens the SQLite file, creates its tables and decides how long a statement may wait or run.
 * SQLite calls OnBusy whenever another connection holds a lock, and the progress handler at
 * intervals while a statement runs; both look at the stop signal, so a shutdown need not wait for
 * either. Both handlers keep a pointer to the Database, so it has to stay where it was built.
 */
#include "backend/Database.h"

#include <sqlite3.h>

#include <array>
#include <thread>

namespace Backend {
namespace {

using namespace std::chrono_literals;

// The longest that one wait for a lock lasts, counted from its first attempt.
constexpr std::chrono::milliseconds kLockWait = 2s;
/// Short pauses first, as most locks are held for a moment only.
constexpr std::array kPauses{1ms, 2ms, 5ms, 10ms, 15ms, 20ms, 25ms, 25ms, 25ms, 50ms, 50ms, 100ms};
/// How many steps of its program a statement takes between two looks at the stop signal.
constexpr int kStepsBetweenLooks = 1000;

// A commit is in the log before it is acknowledged, so it survives the end of the process at any moment.
constexpr const char* kSchema = R"(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;

CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    secret_hash TEXT NOT NULL UNIQUE,
    token_hash TEXT NOT NULL UNIQUE,
    name TEXT,
    country TEXT NOT NULL,
    hint_cards INTEGER NOT NULL DEFAULT 0 CHECK (hint_cards >= 0),
    streak INTEGER NOT NULL DEFAULT 0,
    last_claim_day INTEGER NOT NULL DEFAULT 0,
    segment INTEGER NOT NULL DEFAULT 0,
    migrated INTEGER NOT NULL DEFAULT 0,
    device_info TEXT,
    push_id TEXT);

CREATE TABLE IF NOT EXISTS achievements (
    account INTEGER NOT NULL,
    name TEXT NOT NULL,
    PRIMARY KEY (account, name)) WITHOUT ROWID;

CREATE TABLE IF NOT EXISTS profiles (
    account INTEGER PRIMARY KEY,
    social_id TEXT NOT NULL UNIQUE,
    token_hash TEXT NOT NULL,
    name TEXT NOT NULL,
    linked INTEGER NOT NULL DEFAULT 0);

-- "friend" repeats profiles.linked, so that the index alone can rank the friends too.
CREATE TABLE IF NOT EXISTS scores (
    account INTEGER NOT NULL,
    board TEXT NOT NULL,
    score INTEGER NOT NULL,
    games INTEGER NOT NULL,
    friend INTEGER NOT NULL,
    final_rank INTEGER,
    PRIMARY KEY (account, board)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS ranking ON scores (board, score DESC, account, friend);

-- The weekly boards whose prizes are still to be given.
CREATE TABLE IF NOT EXISTS open_boards (board TEXT PRIMARY KEY, week INTEGER NOT NULL, global INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS open_weeks ON open_boards (week);

-- Prizes that were given but not yet announced.
CREATE TABLE IF NOT EXISTS prizes (account INTEGER PRIMARY KEY, global INTEGER NOT NULL, country INTEGER NOT NULL);

-- When each account's next win is due at the pace of play, so that no account wins faster than matches can be played.
CREATE TABLE IF NOT EXISTS paces (account INTEGER PRIMARY KEY, due INTEGER NOT NULL);

-- The accounts made in the last day, by the address that made them.
CREATE TABLE IF NOT EXISTS new_accounts (address TEXT NOT NULL, made_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS new_accounts_by_address ON new_accounts (address, made_at);
CREATE INDEX IF NOT EXISTS new_accounts_by_age ON new_accounts (made_at);

-- These two are for whoever runs the server to fill.
CREATE TABLE IF NOT EXISTS properties (short_code TEXT PRIMARY KEY, json TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS downloadables (short_code TEXT PRIMARY KEY, url TEXT NOT NULL);
)";

// The replies to requests that carried an id, and the hint cards that each spent, which a settlement gives back.
constexpr const char* kOutcomes = R"(
CREATE TABLE IF NOT EXISTS outcomes (
    account INTEGER NOT NULL,
    id TEXT NOT NULL,
    day INTEGER NOT NULL,
    reply TEXT NOT NULL,
    spent INTEGER NOT NULL,
    PRIMARY KEY (account, id)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS outcome_days ON outcomes (day);
)";

} // namespace

Database::Database(const std::filesystem::path& file, bool waitsForLocks, const StopSignal* stop)
    : m_Stop(stop), m_LockWait(waitsForLocks ? kLockWait : 0ms),
      m_Connection(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {
    // Installed before the schema runs, because creating tables or switching the journal mode can
    // itself meet a lock.
    sqlite3_busy_handler(m_Connection.getHandle(), &Database::OnBusy, this);
    // A result other than 0 makes SQLite interrupt the running statement, which then fails with an
    // error.
    if (m_Stop)
        sqlite3_progress_handler(
            m_Connection.getHandle(), kStepsBetweenLooks,
            [](void* self) { return static_cast<int>(static_cast<Database*>(self)->m_Stop->IsRaised()); }, this);
    // Creating only what is missing lets this run at each start on a file that is already in use.
    m_Connection.exec(kSchema);
    m_Connection.exec(kOutcomes);
}

void Database::WaitForLocks(bool wait) {
    // OnBusy reads this value at each attempt, so the change needs no new handler.
    m_LockWait = wait ? kLockWait : 0ms;
}

// Returning 1 makes SQLite try the lock again, and 0 lets the statement fail as busy. The attempts
// are counted from 0 for each wait, so the first one records when the wait began.
int Database::OnBusy(void* self, int attempt) {
    auto& db = *static_cast<Database*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0)
        db.m_BusySince = now;
    // Without waiting, m_LockWait is 0, nothing is left at the first attempt, and the statement
    // fails at once.
    const auto left = db.m_BusySince + db.m_LockWait - now;
    if (left <= 0ms || (db.m_Stop && db.m_Stop->IsRaised()))
        return 0;
    // The pauses grow from 1 ms to 100 ms and then stay there; the first twelve add up to 328 ms.
    // The last pause is cut to the time that is left, so the whole wait does not overshoot its
    // limit by a full pause.
    const auto pause = std::min<std::chrono::steady_clock::duration>(
        kPauses[std::min<std::size_t>(attempt, kPauses.size() - 1)], left);
    if (!db.m_Stop) {
        std::this_thread::sleep_for(pause);
        return 1;
    }
    // Sleeping on the signal lets a stop cut the pause short. Rounding up keeps a remainder below
    // 1 ms from becoming a pause of 0, which would retry without rest.
    return db.m_Stop->WaitFor(std::chrono::ceil<std::chrono::milliseconds>(pause)) ? 0 : 1;
}

bool Database::IsBusy(const std::exception& failure) {
    const auto* error = dynamic_cast<const SQLite::Exception*>(&failure);
    // The low byte holds the primary code, so extended ones count too: SQLITE_BUSY_SNAPSHOT is
    // 517, and 517 & 0xFF is 5, SQLITE_BUSY. Exceptions of another type give a null pointer and so
    // false.
    return error && (error->getErrorCode() & 0xFF) == SQLITE_BUSY;
}

} // namespace Backend
