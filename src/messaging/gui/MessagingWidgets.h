#pragma once

#include <QList>
#include <QString>
#include <functional>

class QHBoxLayout;
class QKeySequence;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Small pieces the message screens share.
namespace MessagingWidgets {

// A field for a telephone number part: digits and "-" only.
QLineEdit* phonePartEdit(QWidget* parent, const QString& objectName, bool dashAllowed = true);

// The gateway's number to call back: digits only, at most 15.
QLineEdit* callbackEdit(QWidget* parent, const QString& objectName);

// Keeps the message field within `limit` CP949 bytes: a longer text is cut
// (the cursor after the cut) and "더 이상 입력 할 수 없습니다." is shown; the
// label shows the count followed by `suffix` ("/90").
void limitMessage(QPlainTextEdit* edit, QLabel* lengthLabel, int limit, const QString& suffix);

// The status bar of a message screen: three sunken panels, the last one stretching.
QHBoxLayout* statusPanels(QWidget* parent, QLabel* (&panels)[3]);

// True when the id field holds an id; else "아이디를 입력하세요" and the focus goes there.
bool requireId(QLineEdit* id);

// A key of `window` that calls `show` (a tab to select, a panel to unfold)
// and then gives `target` the focus: the way to controls the Enter walk
// passes by.
void focusKey(QWidget* window, const QKeySequence& key, const std::function<void()>& show, QWidget* target);

// Gives the widgets the keyboard order they are listed in (Tab, Enter, Up
// and Down follow it).
void chainFocus(const QList<QWidget*>& widgets);

// An amount or a count with thousands separators ("15,000").
QString grouped(int value);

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
