/*
 * Carries the outcome of core operations: Status holds success or a failure text, Result<T> holds
 * a value or such a text, and status() turns a Result into a Status so a caller can pass on the
 * failure without the value.
 */
#pragma once

#include <QString>
#include <optional>
#include <utility>

// The outcome of a core operation: success, or failure with a text for the
// screen to show.
class Status
{
public:
    static Status success() { return Status(); }
    static Status failure(QString errorText) { return Status(std::move(errorText)); }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return m_error; }

private:
    Status() = default;
    explicit Status(QString errorText)
        : m_failed(true)
        , m_error(std::move(errorText))
    {
    }

    // The flag, not the text, decides ok(), so a failure with an empty text still counts as
    // failed.
    bool m_failed = false;
    QString m_error;
};

// A value, or the reason there is none.
template <typename T> class Result
{
public:
    // Implicit, so a function returning Result<T> can return a plain T.
    Result(T value)
        : m_value(std::move(value))
    {
    }
    static Result failure(QString errorText)
    {
        Result r;
        r.m_error = std::move(errorText);
        return r;
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *m_value; }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return &*m_value; }
    const QString& error() const { return m_error; }
    Status status() const { return ok() ? Status::success() : Status::failure(m_error); }

private:
    Result() = default;
    std::optional<T> m_value;
    QString m_error;
};
