#pragma once

#include <QValidator>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// Refuses input that would make a text longer than its field (the limit
// counts bytes in CP949, a Hangul syllable being two) or that holds a
// character CP949 cannot store. A refusal is said beside the field, so the
// typist knows why the key did nothing.
class ByteLengthValidator : public QValidator
{
    Q_OBJECT

public:
    // maxBytes 0: no length limit, only the code page is checked.
    ByteLengthValidator(int maxBytes, QObject* parent);

    // Limits the edit (or the edit of an editable list) to the byte size of
    // a catalogue field; a memo field is only held to the code page.
    static void limit(QLineEdit* edit, const QString& tableName, const QString& fieldName);
    static void limit(QComboBox* list, const QString& tableName, const QString& fieldName);
    static void limit(QPlainTextEdit* edit, const QString& tableName, const QString& fieldName);
    // Only the code page: for an edit that also takes a search text longer
    // than the field it fills.
    static void holdToCodePage(QLineEdit* edit);

    // Why `input` cannot be stored in maxBytes, or an empty text when it can.
    static QString refusal(const QString& input, int maxBytes);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    int m_maxBytes;
};
