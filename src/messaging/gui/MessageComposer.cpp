/*
 * Builds the message group: a byte-limited text field with its count label, and a foldable tab
 * panel holding a symbol palette and the saved-message collection, both writing into that field.
 * Palette cells go through insertCell, which lets the first row's cells ask the owner's
 * placeholder callback for their text, while collection choices replace the field's text.
 * addPanelKeys must be called with the window to get the F2 and F3 keys that unfold the panel and
 * focus either page.
 */
#include "MessageComposer.h"

#include "MessageCollectionPanel.h"
#include "MessagingWidgets.h"
#include "SymbolPalette.h"
#include "common/gui/ButtonRow.h"
#include "messaging/SmsText.h"

#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

MessageComposer::MessageComposer(TDm& dm, std::function<QString(int column)> placeholder, QWidget* parent)
    : QGroupBox(QStringLiteral("메세지"), parent)
    , m_placeholder(std::move(placeholder))
{
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("edtMessage"));
    m_edit->setFixedHeight(110);
    m_length = new QLabel(this);
    m_length->setObjectName(QStringLiteral("dspLen"));
    MessagingWidgets::limitMessage(m_edit, m_length, SmsText::maxBytes, QStringLiteral("/90"));

    m_palette = new SymbolPalette(SymbolPalette::messageCells(), this);
    m_palette->setObjectName(QStringLiteral("AdvGrid1"));
    m_palette->setMessageField(m_edit);
    connect(m_palette, &SymbolPalette::chosen, this, &MessageComposer::insertCell);
    m_collection = new MessageCollectionPanel(
        dm, [this] { return m_edit->toPlainText(); }, QStringLiteral("입력된 메세지 저장"),
        QStringLiteral("선택된 메세지 삭제"), this);
    m_collection->fillIn(m_edit);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabPanel"));
    m_tabs->addTab(m_palette, QStringLiteral("특수 문자"));
    m_tabs->addTab(m_collection, QStringLiteral(" 메세지 모음"));
    m_tabs->setTabToolTip(0, QStringLiteral("F2"));
    m_tabs->setTabToolTip(1, QStringLiteral("F3"));
    m_fold = ButtonRow::plainButton(QString(), this, QStringLiteral("btnFold"));
    connect(m_fold, &QPushButton::clicked, this, &MessageComposer::togglePanel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(m_length, 0, Qt::AlignRight);
    layout->addWidget(m_fold);
    layout->addWidget(m_tabs, 1);
    // togglePanel sets the fold button's text only while flipping the panel, so two calls leave
    // the panel as it started, with the matching text.
    togglePanel();
    togglePanel();
}

void MessageComposer::addPanelKeys(QWidget* window)
{
    const auto showTab = [this](QWidget* page) {
        return [this, page] {
            // isVisibleTo(this) asks whether the panel is hidden inside this group, whether or not
            // the window is shown yet.
            if (!m_tabs->isVisibleTo(this))
                togglePanel();
            m_tabs->setCurrentWidget(page);
        };
    };
    MessagingWidgets::focusKey(window, QKeySequence(Qt::Key_F2), showTab(m_palette), m_palette);
    MessagingWidgets::focusKey(window, QKeySequence(Qt::Key_F3), showTab(m_collection),
                               m_collection->themeBox());
}

void MessageComposer::insertCell(int row, int column, const QString& text)
{
    QString insert = text;
    // Columns 0 to 3 of row 0 take their text from the placeholder callback; an empty result
    // inserts nothing.
    if (row == 0 && column < 4)
        insert = m_placeholder(column);
    if (insert.isEmpty())
        return;
    QTextCursor cursor = m_edit->textCursor();
    const SmsText::Insertion result
        = SmsText::inserted(m_edit->toPlainText(), cursor.position(), insert, SmsText::maxBytes);
    // An insertion that SmsText rejects leaves the field as it was.
    if (!result.ok)
        return;
    m_edit->setPlainText(result.text);
    // setPlainText moves the cursor, so a fresh one is taken before placing it at the position
    // SmsText returned.
    cursor = m_edit->textCursor();
    cursor.setPosition(result.cursor);
    m_edit->setTextCursor(cursor);
}

void MessageComposer::togglePanel()
{
    m_tabs->setVisible(!m_tabs->isVisibleTo(this));
    m_fold->setText(m_tabs->isVisibleTo(this) ? QStringLiteral("[특수 문자/ 메세지 모음] 숨기기")
                                              : QStringLiteral("[특수 문자/ 메세지 모음] 보이기"));
}
