/*
 * Shows the program-information dialog: a frameless window with the built-in splash picture above
 * a form of labelled facts. The seller's homepage and email are clickable links, and the other
 * rows are selectable text. Each value label is kept in m_labels, so shownText can return them
 * joined by newlines. An event filter on the picture closes the dialog when a mouse button is
 * released over it.
 */
#include "TFrmAbout.h"

#include "TFrmSplash.h"
#include "app/SystemInfo.h"
#include "settings/ProgramFiles.h"
#include "settings/SellerInfo.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrmAbout::TFrmAbout(const QString& programFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("프로그램 정보"));
    // Reads the seller file from the given folder first, so the SellerInfo::current values used
    // for the rows match what is on disk now.
    LoadSellerInfo(programFolder);
    const SellerInfo& seller = SellerInfo::current();

    m_picture = new QLabel(this);
    m_picture->setPixmap(TFrmSplash::builtInPicture().scaledToWidth(300, Qt::SmoothTransformation));
    m_picture->setCursor(Qt::PointingHandCursor);
    m_picture->installEventFilter(this);

    // Link rows switch to browser interaction and open their links outside the program; other rows
    // are only selectable. Each label is appended to m_labels in the order the rows are added.
    auto addRow = [this](QFormLayout* form, const QString& caption, const QString& text, bool link = false) {
        auto* label = new QLabel(text, this);
        label->setTextInteractionFlags(link ? Qt::TextBrowserInteraction : Qt::TextSelectableByMouse);
        label->setOpenExternalLinks(link);
        form->addRow(caption, label);
        m_labels << label;
    };
    auto* form = new QFormLayout;
    // Escaping keeps characters such as < or & in the address from breaking the anchor. The same
    // escaped text serves as both href and visible text.
    addRow(form, QStringLiteral("홈페이지"),
           QStringLiteral("<a href=\"%1\">%1</a>").arg(seller.Home.toHtmlEscaped()), true);
    addRow(form, QStringLiteral("이메일"),
           QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(seller.Email.toHtmlEscaped()), true);
    addRow(form, QStringLiteral("판매자"), seller.Name);
    addRow(form, QStringLiteral("전화"), seller.Tel);
    addRow(form, QStringLiteral("버전"), ProgramFiles::ProgramVersionText());
    addRow(form, QStringLiteral("운영체제"), SystemInfo::operatingSystem());
    addRow(form, QStringLiteral("사용자"), SystemInfo::registeredUser());
    addRow(form, QStringLiteral("조직"), SystemInfo::organisation());
    addRow(form, QStringLiteral("메모리"), SystemInfo::physicalMemoryText());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    layout->addLayout(form);
    setStyleSheet(QStringLiteral("TFrmAbout { border: 1px solid #6d3b8c; background: white; }"));
}

QString TFrmAbout::shownText() const
{
    QStringList texts;
    for (const QLabel* label : m_labels)
        texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

bool TFrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Only a release over the picture closes the dialog, with Accepted; returning true keeps the
    // label from handling that event too.
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
