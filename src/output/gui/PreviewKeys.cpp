#include "PreviewKeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPrintPreviewDialog>
#include <QToolBar>
#include <QToolButton>

namespace {

// Enter on a focused tool button presses it, as on the dialogs' buttons.
class EnterPresses : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                    static_cast<QToolButton*>(watched)->click();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The preview's own tools are found by their (translated) captions.
QAction* previewAction(const QToolBar& bar, const char* sourceText)
{
    const QString caption = QCoreApplication::translate("QPrintPreviewDialog", sourceText);
    for (QAction* action : bar.actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

struct KeyedTool
{
    QAction* action;
    const char* objectName;
    QString caption; // with "&" before its Alt letter
    QString hint;
    QKeySequence key; // besides the Alt letter; may be empty
};

void giveKeys(QToolBar& bar, const KeyedTool& tool, QObject* enterPresses)
{
    if (!tool.action)
        return;
    tool.action->setObjectName(QLatin1String(tool.objectName));
    // The caption shows the Alt letter underlined; the key itself belongs to
    // the action, so that it works while the button is in the tool bar's
    // overflow of a narrow window.
    tool.action->setIconText(tool.caption);
    const QKeySequence alt = QKeySequence::mnemonic(tool.caption);
    QList<QKeySequence> keys;
    if (!tool.key.isEmpty())
        keys << tool.key;
    keys << alt;
    tool.action->setShortcuts(keys);
    QStringList named;
    for (const QKeySequence& key : keys)
        named << key.toString(QKeySequence::NativeText).toUpper();
    tool.action->setToolTip(tool.hint + QStringLiteral("\n단축키 : ") + named.join(QStringLiteral(", ")));
    if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(tool.action))) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(enterPresses);
        button->setShortcut({}); // the caption's own, the same key as the action's
    }
}

} // namespace

namespace PreviewKeys {

void install(QPrintPreviewDialog& preview, QAction* savePdf)
{
    QToolBar* bar = preview.findChild<QToolBar*>();
    if (!bar)
        return;
    auto* enterPresses = new EnterPresses(&preview);
    const KeyedTool tools[] = {
        {previewAction(*bar, "Page setup"),
         "actPageSetup",
         QStringLiteral("페이지 설정(&U)"),
         QStringLiteral("용지와 여백을 정합니다."),
         {}},
        {previewAction(*bar, "Print"), "actPrint", QStringLiteral("인쇄(&P)"), QStringLiteral("인쇄합니다."),
         QKeySequence(Qt::CTRL | Qt::Key_P)},
        {savePdf, "actSavePdf", QStringLiteral("PDF로 저장(&S)"), QStringLiteral("PDF 파일로 저장합니다."),
         QKeySequence(Qt::CTRL | Qt::Key_S)},
    };
    for (const KeyedTool& tool : tools)
        giveKeys(*bar, tool, enterPresses);
}

} // namespace PreviewKeys
