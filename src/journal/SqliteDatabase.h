#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

/// One prepared statement, kept and reused: bound, stepped, reset.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : m_db(db), m_statement(statement) {}
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool isValid() const { return m_statement != nullptr; }

  /// Parameters count from 1, as in SQLite.
  void bind(int index, std::int64_t value);
  void bind(int index, const QString& text);
  void bindBlob(int index, const QByteArray& bytes);
  void bindNull(int index);

  /// One step: true while a row is there; done() or an error ends it.
  bool next();
  /// Runs a statement that returns no rows; false with the database's
  /// message in `error`.
  bool run(QString* error);
  /// The statement ready for its next use, its parameters cleared.
  void reset();
  /// True when the last step ran to the end without an error.
  bool succeeded() const { return m_lastResult == kDone; }

  std::int64_t integer(int column) const;
  bool isNull(int column) const;
  QString text(int column) const;
  QByteArray blob(int column) const;

 private:
  static constexpr int kDone = 101;  // SQLITE_DONE
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_statement = nullptr;
  int m_lastResult = 0;
};

/// One SQLite database file, opened for reading and writing (created when
/// missing) or for reading only.
class SqliteDatabase {
 public:
  enum class Mode { ReadWriteCreate, ReadOnly };

  SqliteDatabase() = default;
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  /// False, with the reason in error(), when the file cannot be opened.
  bool open(const QString& path, Mode mode);
  void close();
  bool isOpen() const { return m_db != nullptr; }

  /// Runs statements that return no rows.
  bool exec(const char* sql);
  /// A statement to bind and step; an invalid one, with error() set, when
  /// it does not compile (or the file is no database).
  SqliteStatement prepare(const char* sql);
  /// The single integer the statement returns, nothing on an error.
  std::optional<std::int64_t> integer(const char* sql);
  std::int64_t lastInsertId() const;

  /// The last failure: what was done, and SQLite's message.
  const QString& error() const { return m_error; }
  void setError(const QString& error) { m_error = error; }
  /// SQLite's message for the last call on the database.
  QString message() const;

 private:
  sqlite3* m_db = nullptr;
  QString m_error;
};
