/*
 * Answers every Dialogs call with a real modal box: message boxes built by showBox with Korean
 * buttons, Qt's input dialog for text, and KoreanFileDialog for file and folder choices. Each call
 * blocks until its box closes.
 */
#include "MessageBoxDialogs.h"

#include "KoreanFileDialog.h"
#include "common/ErrorDetails.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString titleOr(const QString& title)
{
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

// A plain box with Korean button texts; \r and \r\n both break lines. A
// library's own words in the text are shown only as the box's details.
int showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& title, bool yesNo)
{
    // ErrorDetails splits the text into the sentence shown and the details; line endings are
    // unified only in the shown part, so "a\r\nb" and "a\rb" both show two lines.
    QString shown = ErrorDetails::sentence(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon, titleOr(title), shown, QMessageBox::NoButton, parent);
    box.setDetailedText(ErrorDetails::details(text));
    if (yesNo) {
        box.addButton(QStringLiteral("예(&Y)"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("아니오(&N)"), QMessageBox::NoRole);
        // Esc and the window's close button both count as No, so a dismissed question reads as not
        // yes.
        box.setEscapeButton(no);
    } else {
        box.addButton(QStringLiteral("확인"), QMessageBox::AcceptRole);
    }
    box.exec();
    // The role of the pressed button; askYesNo is true only for YesRole, so any other outcome
    // means no.
    return box.buttonRole(box.clickedButton());
}

} // namespace

bool MessageBoxDialogs::askYesNo(QWidget* parent, const QString& text, const QString& title)
{
    return showBox(parent, QMessageBox::Question, text, title, true) == QMessageBox::YesRole;
}

void MessageBoxDialogs::inform(QWidget* parent, const QString& text, const QString& title)
{
    showBox(parent, QMessageBox::Information, text, title, false);
}

void MessageBoxDialogs::warn(QWidget* parent, const QString& text, const QString& title)
{
    showBox(parent, QMessageBox::Warning, text, title, false);
}

void MessageBoxDialogs::error(QWidget* parent, const QString& text, const QString& title)
{
    showBox(parent, QMessageBox::Critical, text, title, false);
}

std::optional<QString> MessageBoxDialogs::inputText(QWidget* parent, const QString& title,
                                                    const QString& label, const QString& initial, bool secret)
{
    bool ok = false;
    // With `secret` the typed characters are hidden by the password echo mode.
    const QString value = QInputDialog::getText(
        parent, titleOr(title), label, secret ? QLineEdit::Password : QLineEdit::Normal, initial, &ok);
    // Cancel leaves ok false, which tells it apart from an accepted empty text.
    if (!ok)
        return std::nullopt;
    return value;
}

QString MessageBoxDialogs::chooseOpenFile(QWidget* parent, const QString& caption, const QString& folder,
                                          const QString& filter)
{
    return KoreanFileDialog::openFile(parent, caption, folder, filter);
}

QString MessageBoxDialogs::chooseSaveFile(QWidget* parent, const QString& caption, const QString& path,
                                          const QString& filter)
{
    return KoreanFileDialog::saveFile(parent, caption, path, filter);
}

// Overrides the name-matching default: the filter entry comes from what the file dialog itself had
// selected.
QString MessageBoxDialogs::chooseSaveFileOfType(QWidget* parent, const QString& caption, const QString& path,
                                                const QString& filter, QString* chosenFilter)
{
    return KoreanFileDialog::saveFile(parent, caption, path, filter, chosenFilter);
}

QString MessageBoxDialogs::chooseFolder(QWidget* parent, const QString& caption, const QString& folder)
{
    return KoreanFileDialog::folder(parent, caption, folder);
}
