#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Small pieces the message screens share.
namespace MessagingWidgets {

// A field for a telephone number part: digits and "-" only.
QLineEdit* phonePartEdit(QWidget* parent, const QString& objectName, bool dashAllowed = true);

// Keeps the message field within `limit` CP949 bytes: a longer text is cut
// (the cursor after the cut) and "더 이상 입력 할 수 없습니다." is shown; the
// label shows the count followed by `suffix` ("/90").
void limitMessage(QPlainTextEdit* edit, QLabel* lengthLabel, int limit, const QString& suffix);

// The status bar of a message screen: three sunken panels, the last one stretching.
QHBoxLayout* statusPanels(QWidget* parent, QLabel* (&panels)[3]);

// True when the id field holds an id; else "아이디를 입력하세요" and the focus goes there.
bool requireId(QLineEdit* id);

// Opens a web page in the system's default browser.
void openInBrowser(const QString& url);

// The busy mouse pointer for as long as it lives.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace MessagingWidgets
