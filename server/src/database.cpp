/*
 * Wraps one SQLite connection, its prepared statements and its transactions in objects that
 * release what they hold on destruction; failed calls outside destructors surface as DbError. A
 * statement is prepared, bound, stepped row by row and read by column, then reset for another
 * round. Statements must be gone before their Database, since sqlite3_close refuses while one is
 * unfinalized. Transaction and Snapshot both issue a plain BEGIN, which SQLite does not nest, so a
 * connection holds one at a time.
 */
#include "server/src/database.h"

namespace farmsrv {
namespace {

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw DbError(what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "no database"));
}

}  // namespace

Statement::Statement(Database& db, const char* sql) : db_(db.handle()) {
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        fail(db_, std::string("prepare ") + sql);
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) {
        fail(db_, "bind");
    }
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) {
        fail(db_, "bind");
    }
    return *this;
}

Statement& Statement::bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT has SQLite copy the bytes, so the caller's string may end before step().
    if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        fail(db_, "bind");
    }
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    fail(db_, "step");
}

void Statement::run() {
    while (step()) {
    }
    reset();
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::text(int column) const {
    const unsigned char* p = sqlite3_column_text(stmt_, column);
    // Asked after the text call, which may convert the value, so the count matches the bytes
    // returned.
    int n = sqlite3_column_bytes(stmt_, column);
    return p == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(p), n);
}

Database::~Database() { sqlite3_close(db_); }

void Database::open(const std::string& path) {
    // SQLite usually hands back a handle even when opening fails; fail() reads its message and the
    // destructor closes it.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        fail(db_, "open " + path);
    }
    sqlite3_busy_timeout(db_, 5000);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
}

void Database::exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string what = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw DbError("exec: " + what);
    }
}

bool Database::exists(const char* sql, const std::string& arg) {
    Statement st(*this, sql);
    st.bind(1, arg);
    return st.step();
}

// IMMEDIATE takes the write lock up front, so contention shows here and not at a later write.
Transaction::Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (!done_) {
        try {
            db_.exec("ROLLBACK");
        } catch (const DbError&) {
            // Nothing more can be done from a destructor; the connection stays usable.
        }
    }
}

// DEFERRED starts the read view at the first read, not here.
Snapshot::Snapshot(Database& db) : db_(db) { db_.exec("BEGIN DEFERRED"); }

Snapshot::~Snapshot() {
    try {
        db_.exec("COMMIT");
    } catch (const DbError&) {
        // A read has nothing to lose; the next BEGIN reports a broken connection.
    }
}

void Transaction::commit() {
    db_.exec("COMMIT");
    // Reached only once COMMIT succeeded; if it throws, the destructor still tries a rollback.
    done_ = true;
}

}  // namespace farmsrv
