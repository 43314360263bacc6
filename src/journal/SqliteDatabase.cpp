/*
 * Thin wrappers over the SQLite C interface: SqliteDatabase owns one connection and the last error
 * text, and hands out SqliteStatement objects that own a raw statement handle and finalize it when
 * destroyed. A statement is bound, stepped with next() or run(), then reset so the same compiled
 * SQL serves again.
 */
#include "journal/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(m_statement);
}

// The moved-from statement is left with a null handle, which sqlite3_finalize treats as a no-op,
// so only one object finalizes it.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(other.m_db),
      m_statement(std::exchange(other.m_statement, nullptr)),
      m_lastResult(other.m_lastResult) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(m_statement);
    m_db = other.m_db;
    m_statement = std::exchange(other.m_statement, nullptr);
    m_lastResult = other.m_lastResult;
  }
  return *this;
}

void SqliteStatement::bind(int index, std::int64_t value) {
  sqlite3_bind_int64(m_statement, index, value);
}

void SqliteStatement::bind(int index, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
  // this returns.
  sqlite3_bind_text(m_statement, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bindBlob(int index, const QByteArray& bytes) {
  sqlite3_bind_blob(m_statement, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bindNull(int index) {
  sqlite3_bind_null(m_statement, index);
}

bool SqliteStatement::next() {
  if (!m_statement) return false;
  m_lastResult = sqlite3_step(m_statement);
  return m_lastResult == SQLITE_ROW;
}

// A step that yields a row counts as failure here, since only SQLITE_DONE is success; the reset
// follows in either case, so the statement is ready again and every parameter must be bound anew.
bool SqliteStatement::run(QString* error) {
  next();
  const bool done = m_lastResult == SQLITE_DONE;
  if (!done && error) *error = QString::fromUtf8(sqlite3_errmsg(m_db));
  reset();
  return done;
}

void SqliteStatement::reset() {
  sqlite3_reset(m_statement);
  sqlite3_clear_bindings(m_statement);
}

std::int64_t SqliteStatement::integer(int column) const {
  return sqlite3_column_int64(m_statement, column);
}

bool SqliteStatement::isNull(int column) const {
  return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QString SqliteStatement::text(int column) const {
  // The text is fetched before its byte count, the order SQLite asks for when it may convert the
  // value's encoding.
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
  return QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement, column));
}

QByteArray SqliteStatement::blob(int column) const {
  const void* bytes = sqlite3_column_blob(m_statement, column);
  const int size = sqlite3_column_bytes(m_statement, column);
  return bytes ? QByteArray(static_cast<const char*>(bytes), size) : QByteArray();
}

SqliteDatabase::~SqliteDatabase() {
  close();
}

bool SqliteDatabase::open(const QString& path, Mode mode) {
  close();
  const int flags =
      mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  // On failure the handle may still have been allocated, so its message is read before it is
  // closed; when even that allocation failed it stays null and message() reports running out of
  // memory.
  if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
    m_error = message();
    close();
    return false;
  }
  // A journal another program holds for a moment is waited for, not
  // failed at once.
  sqlite3_busy_timeout(m_db, 2000);
  return true;
}

void SqliteDatabase::close() {
  sqlite3_close(m_db);
  m_db = nullptr;
}

bool SqliteDatabase::exec(const char* sql) {
  char* failure = nullptr;
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, &failure) == SQLITE_OK) return true;
  m_error = QString::fromUtf8(failure ? failure : "unknown error");
  sqlite3_free(failure);
  return false;
}

SqliteStatement SqliteDatabase::prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    m_error = message();
    sqlite3_finalize(statement);
    return {};
  }
  return {m_db, statement};
}

std::optional<std::int64_t> SqliteDatabase::integer(const char* sql) {
  SqliteStatement statement = prepare(sql);
  if (!statement.next()) {
    // An invalid statement already left prepare()'s error in m_error, which is kept; a valid one
    // that gave no row takes SQLite's current message.
    if (statement.isValid()) m_error = message();
    return std::nullopt;
  }
  return statement.integer(0);
}

std::int64_t SqliteDatabase::lastInsertId() const {
  return sqlite3_last_insert_rowid(m_db);
}

QString SqliteDatabase::message() const {
  return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
}
