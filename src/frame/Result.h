#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace frame {

// What went wrong: the text the user reads (for a database failure the server's own
// message), the server's error number (0 when the failure is not the server's) and what was
// being done when it happened ("" when the text says it all).
struct Error {
    QString text;
    unsigned number = 0;
    QString context;

    // The message shown: the context, then the text on the next line (one of them alone
    // when the other is empty).
    QString Message() const;
    // The same error with `what` as its context (the server's text stays the reason).
    Error In(const QString& what) const;
};

// The outcome of an operation: its value, or the Error that kept it from one. A success
// never carries an error text. Test it like a pointer:
//     if (auto r = conn.Query(sql); !r) ReportError(r.error());
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error)) {}

    explicit operator bool() const { return value_.has_value(); }
    bool ok() const { return value_.has_value(); }

    // The value; only on success.
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T value_or(T other) const { return value_ ? *value_ : std::move(other); }

    // The failure; an empty Error on success.
    const Error& error() const { return error_; }

  private:
    std::optional<T> value_;
    Error error_;
};

// The outcome of an operation without a value: success, or an Error.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    explicit operator bool() const { return !failed_; }
    bool ok() const { return !failed_; }
    const Error& error() const { return error_; }

  private:
    Error error_;
    bool failed_ = false;
};

using Status = Result<void>;

}  // namespace frame
