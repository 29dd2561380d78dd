#pragma once

#include <QString>
#include <exception>

namespace tarvik {

// A run-time error as the program reports it: "Error 6 (Overflow) in line 3 of
// procedure Form_Load of Form Form1". Thrown by checked conversions and caught
// by the procedures that trap errors; never crosses the Qt event loop.
enum class ErrorCode {
    InvalidProcedureCall = 5,
    Overflow = 6,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    InvalidPropertyValue = 380,
};

class RuntimeError : public std::exception {
public:
    explicit RuntimeError(ErrorCode code, QString detail = {}) : code_(code), detail_(std::move(detail)) {}

    int Number() const { return static_cast<int>(code_); }
    ErrorCode Code() const { return code_; }
    QString Description() const;
    // Internal detail for debugging; never part of a message.
    const QString& Detail() const { return detail_; }
    const char* what() const noexcept override { return "tarvik::RuntimeError"; }

private:
    ErrorCode code_;
    QString detail_;
};

inline QString RuntimeError::Description() const
{
    switch (code_) {
        case ErrorCode::InvalidProcedureCall:
            return QStringLiteral("Invalid procedure call or argument");
        case ErrorCode::Overflow:
            return QStringLiteral("Overflow");
        case ErrorCode::SubscriptOutOfRange:
            return QStringLiteral("Subscript out of range");
        case ErrorCode::DivisionByZero:
            return QStringLiteral("Division by zero");
        case ErrorCode::TypeMismatch:
            return QStringLiteral("Type mismatch");
        case ErrorCode::InvalidPropertyValue:
            return QStringLiteral("Invalid property value");
    }
    return QStringLiteral("Application-defined or object-defined error");
}

// "Error n (description) in line L of procedure P of Form Form1"; line 0 gives
// "Error n (description) in procedure P of ...".
inline QString TrapMessage(int number, const QString& description, int line, const QString& procedure,
                           const QString& owner)
{
    QString text = QStringLiteral("Error %1 (%2)").arg(number).arg(description);
    if (line > 0)
        text += QStringLiteral(" in line %1").arg(line);
    else
        text += QStringLiteral(" in procedure %1").arg(procedure);
    if (line > 0)
        text += QStringLiteral(" of procedure %1").arg(procedure);
    return text + QStringLiteral(" of ") + owner;
}

inline QString TrapMessage(const RuntimeError& e, int line, const QString& procedure, const QString& owner)
{
    return TrapMessage(e.Number(), e.Description(), line, procedure, owner);
}

}  // namespace tarvik
