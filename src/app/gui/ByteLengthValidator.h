#pragma once

#include <QValidator>

class QLineEdit;

// Refuses input that would make a text longer than its field: the limit
// counts bytes in CP949, a Hangul syllable being two.
class ByteLengthValidator : public QValidator
{
    Q_OBJECT

public:
    ByteLengthValidator(int maxBytes, QObject* parent);

    // Limits the edit to the byte size of a catalogue text field.
    static void limit(QLineEdit* edit, const QString& tableName, const QString& fieldName);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    int m_maxBytes;
};
