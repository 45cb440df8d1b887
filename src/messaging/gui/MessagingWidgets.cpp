/*
 * Builds and wires the controls the message screens share: phone and callback fields with digit
 * validators, a byte-limited message field with a live count, status panels, focus keys and tab
 * order. It also provides number formatting, browser opening and a scoped wait cursor.
 * callbackEdit builds on phonePartEdit, and limitMessage relies on SmsText to cut the text and
 * Cp949 to count it.
 */
#include "MessagingWidgets.h"

#include "common/Cp949.h"
#include "common/gui/Dialogs.h"
#include "messaging/SmsText.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTextCursor>
#include <QUrl>

namespace MessagingWidgets {

QLineEdit* phonePartEdit(QWidget* parent, const QString& objectName, bool dashAllowed)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setMaxLength(4);
    // Wide enough for five zero digits plus a 12-pixel margin.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(dashAllowed ? QStringLiteral("[0-9-]*") : QStringLiteral("[0-9]*")), edit));
    return edit;
}

void limitMessage(QPlainTextEdit* edit, QLabel* lengthLabel, int limit, const QString& suffix)
{
    auto update = [edit, lengthLabel, limit, suffix] {
        const SmsText::Fitted fitted = SmsText::fitted(edit->toPlainText(), limit);
        if (fitted.cut) {
            {
                // Blocks textChanged while the cut text is written back, so update does not run
                // again from inside itself.
                const QSignalBlocker blocker(edit);
                edit->setPlainText(fitted.text);
                edit->moveCursor(QTextCursor::End);
            }
            Dialogs::instance().inform(edit->window(), SmsText::tooLongMessage);
        }
        // The count is always that of the fitted text, which is the field's text after any cut.
        lengthLabel->setText(QString::number(Cp949::byteLength(fitted.text)) + suffix);
    };
    // With the label as the connection's context, the updates stop once the label is destroyed;
    // the direct call sets the label for the starting text.
    QObject::connect(edit, &QPlainTextEdit::textChanged, lengthLabel, update);
    update();
}

QHBoxLayout* statusPanels(QWidget* parent, QLabel* (&panels)[3])
{
    auto* statusBar = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        panels[i] = new QLabel(parent);
        panels[i]->setObjectName(QStringLiteral("status%1").arg(i + 1));
        panels[i]->setFrameShape(QFrame::Panel);
        panels[i]->setFrameShadow(QFrame::Sunken);
        statusBar->addWidget(panels[i], i == 2 ? 1 : 0);
    }
    return statusBar;
}

bool requireId(QLineEdit* id)
{
    // Spaces alone count as no id.
    if (!id->text().trimmed().isEmpty())
        return true;
    Dialogs::instance().warn(id->window(), QStringLiteral("아이디를 입력하세요"));
    id->setFocus();
    return false;
}

void focusKey(QWidget* window, const QKeySequence& key, const std::function<void()>& show, QWidget* target)
{
    auto* shortcut = new QShortcut(key, window);
    QObject::connect(shortcut, &QShortcut::activated, window, [show, target] {
        if (show)
            show();
        target->setFocus(Qt::ShortcutFocusReason);
    });
}

void chainFocus(const QList<QWidget*>& widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        // Each widget is chained after the one before it; an empty or single-item list sets
        // nothing.
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

QLineEdit* callbackEdit(QWidget* parent, const QString& objectName)
{
    auto* edit = phonePartEdit(parent, objectName, false);
    edit->setMaxLength(15);
    edit->setMinimumWidth(140);
    return edit;
}

QString grouped(int value)
{
    // The Korean locale groups thousands with commas: 15000 becomes "15,000".
    return QLocale(QLocale::Korean).toString(value);
}

void openInBrowser(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}

BusyCursor::BusyCursor()
{
    // Override cursors stack, so each BusyCursor pushes one here and its destructor pops exactly
    // that one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace MessagingWidgets
