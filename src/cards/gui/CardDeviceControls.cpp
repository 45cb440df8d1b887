/*
 * Connects the card device to the register window: it builds the port and the device, offers read
 * and eject actions plus an issue entry for a popup menu, and turns device signals into traces,
 * warnings and its own signals. The constructor resets the shared CardContext and installs
 * WriteCardAfterOperation as the card hand-over callback, which the destructor removes. The
 * actions stay disabled until OpenCardDevice succeeds on a device that has card buttons.
 */
#include "CardDeviceControls.h"

#include "cards/CardContext.h"
#include "cards/CardDevice.h"
#include "cards/CardHandOver.h"
#include "cards/QtCardPort.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "salon/CounterOperation.h"
#include "settings/ProgramFiles.h"
#include "settings/StoreSettings.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

CardDeviceControls::CardDeviceControls(TDm& dm, const QString& programFolder, CardRegisterView view,
                                       QWidget* window)
    : QObject(window)
    , m_dm(dm)
    , m_register(std::move(view))
    , m_window(window)
{
    // The device works on the shared context, so the context is reset first, dropping any card
    // state left from before.
    CardContext::current() = CardContext();
    m_port = new QtCardPort(ProgramFiles::settingsFile(programFolder), this);
    m_device = new CardDevice(dm.database(), *m_port, CardContext::current(), this);
    m_device->setSettingsFile(ProgramFiles::settingsFile(programFolder));
    // When the device asks for attention, the window is raised and activated.
    connect(m_device, &CardDevice::attentionWanted, window, [window] {
        window->raise();
        window->activateWindow();
    });

    m_btnRead = new QAction(QStringLiteral("읽기"), this);
    m_btnRead->setObjectName(QStringLiteral("btnRead"));
    m_btnRead->setToolTip(QStringLiteral("페트(PET)단말기에서 카드 입수를 거부시  사용합니다."));
    m_btnInit = new QAction(QStringLiteral("배출"), this);
    m_btnInit->setObjectName(QStringLiteral("btnInit"));
    m_btnInit->setToolTip(QStringLiteral("페트(PET) 단말기에서 카드를 배출합니다."));
    // Both buttons start disabled, and only OpenCardDevice enables them.
    for (QAction* button : {m_btnRead, m_btnInit})
        button->setEnabled(false);
    connect(m_btnRead, &QAction::triggered, m_device, &CardDevice::ResumeCardIntake);
    connect(m_btnInit, &QAction::triggered, m_device, &CardDevice::EjectCard);

    connect(m_device, &CardDevice::traced, this, &CardDeviceControls::addTrace);
    connect(m_device, &CardDevice::message, this, &CardDeviceControls::showLater);
    // Queued, so customerRead and numberSwiped are emitted from the event loop after the device's
    // own handler has returned.
    connect(
        m_device, &CardDevice::cardCustomerRead, this,
        [this](const QString&, qint64 customerNo) { emit customerRead(customerNo); }, Qt::QueuedConnection);
    connect(m_device, &CardDevice::numberSwiped, this, &CardDeviceControls::numberSwiped,
            Qt::QueuedConnection);
    // The hand-over calls back into this object, so the destructor uninstalls it with an empty
    // function.
    CardHandOver::install([this](const QString& reader) { return WriteCardAfterOperation(reader); });
}

CardDeviceControls::~CardDeviceControls()
{
    CardHandOver::install({});
}

QList<QAction*> CardDeviceControls::actions() const
{
    return {m_btnRead, m_btnInit};
}

void CardDeviceControls::attachPopupEntry(QMenu* popup, QAction* issueEntry)
{
    connect(popup, &QMenu::aboutToShow, issueEntry,
            [this, issueEntry] { issueEntry->setEnabled(m_device->canIssueBlankCard()); });
    connect(issueEntry, &QAction::triggered, this, &CardDeviceControls::IssueBlankCard);
}

void CardDeviceControls::OpenCardDevice()
{
    const Result<SetupRow> setup = StoreSettings::read(m_dm.database());
    // Without readable store settings the device is not opened, and no warning is shown.
    if (!setup)
        return;
    const Status opened = m_device->OpenCardDevice(setup->Reader, setup->Port);
    // The buttons follow the result: enabled only for an opened device with card buttons, and
    // disabled again after a failed open.
    const bool buttons = opened.ok() && m_device->hasCardButtons();
    m_btnRead->setEnabled(buttons);
    m_btnInit->setEnabled(buttons);
    if (!opened)
        Dialogs::instance().warn(m_window, opened.error());
}

void CardDeviceControls::CloseCardDevice()
{
    m_device->CloseCardDevice();
}

bool CardDeviceControls::WriteCardAfterOperation(const QString& reader)
{
    const bool written = m_device->WriteCardAfterOperation(reader, m_register.currentCustomerNo());
    // cardWritten is emitted whether or not the write succeeded.
    emit cardWritten();
    return written;
}

void CardDeviceControls::IssueBlankCard()
{
    // Nothing is issued when the register has no customers.
    if (!m_register.hasCustomers())
        return;
    // The issue-only flag and the posted state are set before the write step, which reads both.
    CardContext::current().IssueOnly = true;
    CounterOperation::setPosted(true);
    const Result<SetupRow> setup = StoreSettings::read(m_dm.database());
    if (setup)
        WriteCardAfterOperation(setup->Reader);
}

void CardDeviceControls::showLater(const QString& text)
{
    // The protocols go on at once; the box must not hold up the device's events.
    QMetaObject::invokeMethod(
        this, [this, text] { Dialogs::instance().warn(m_window, text); }, Qt::QueuedConnection);
}

void CardDeviceControls::addTrace(const QString& line)
{
    QPlainTextEdit* memo = m_register.traceMemo;
    // Traces that arrive while the memo is hidden are dropped, not kept for later.
    if (!memo->isHidden())
        memo->appendPlainText(line);
}
