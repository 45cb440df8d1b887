#pragma once

#include "common/NumIntRules.h"

#include <QLineEdit>

// A right-aligned one-line edit for a whole number. The value is
// always read from the shown text; the rules live in NumIntRules.
class TNumIntEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int Digits READ digits WRITE setDigits)
    Q_PROPERTY(qint64 Value READ value WRITE setValue)
    Q_PROPERTY(qint64 Min READ minimum WRITE setMinimum)
    Q_PROPERTY(qint64 Max READ maximum WRITE setMaximum)
    Q_PROPERTY(QString ErrorMessage READ errorMessage WRITE setErrorMessage)
    Q_PROPERTY(QString FormatStr READ formatStr WRITE setFormatStr)

public:
    explicit TNumIntEdit(QWidget* parent = nullptr);

    int digits() const { return m_digits; }
    // At most 18; the value is shown again with the new number of decimals.
    void setDigits(int digits);

    // The shown text read back (NumIntRules::read), clamped into Min..Max.
    qint64 value() const;
    // Clamps into Min..Max (showing ErrorMessage when it had to) and shows the
    // value with thousands separators.
    void setValue(qint64 value);

    qint64 minimum() const { return m_min; }
    void setMinimum(qint64 min);
    qint64 maximum() const { return m_max; }
    void setMaximum(qint64 max);

    QString errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString& message) { m_errorMessage = message; }

    // Stored only; the display follows the rules of NumIntRules::format.
    QString formatStr() const { return m_formatStr; }
    void setFormatStr(const QString& format) { m_formatStr = format; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void warn(const QString& text);
    NumIntRules::Settings settings() const;

    int m_digits = 0;
    qint64 m_min = NumIntRules::DefaultMin;
    qint64 m_max = NumIntRules::DefaultMax;
    QString m_errorMessage = NumIntRules::noText();
    QString m_formatStr = QStringLiteral("%10n");
};
