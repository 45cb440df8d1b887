/*
 * Provides the sign-in dialog and records the signed-in user in SignInState. The constructor signs
 * the current user out, picks the picture, builds the controls and starts the clock sync when a
 * network is present. The first showEvent runs prepare once: it asks for update consent, makes
 * sure the master user exists and fills the user list. A sign-in click reads the user's row, then
 * hashes the password in a BackgroundJob held by m_check. signInChecked receives the result,
 * records failures and successes with SignInThrottle, may require a new password of the user's
 * own, and only then fills SignInState and accepts.
 */
#include "TFrmLogIn.h"

#include "app/AutoUpdateConsent.h"
#include "app/PasswordReset.h"
#include "app/SignInThrottle.h"
#include "app/TimeServerSync.h"
#include "common/BackgroundJob.h"
#include "common/FilePath.h"
#include "common/gui/BrandPicture.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "settings/ProgramFiles.h"
#include "settings/Settings.h"
#include "settings/SignInState.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {
// The built-in picture is drawn at this same size, so it fills the window exactly.
constexpr int dialogWidth = 420;
constexpr int dialogHeight = 280;
const QString logInCaption = QStringLiteral("로그인");
const QString unknownUserCaption = QStringLiteral("등록되지 않은 사용자.");
const QString wrongPasswordCaption = QStringLiteral("비밀번호가 틀립니다.");
const QString ownPasswordCaption = QStringLiteral("새 비밀번호를 정해야 합니다.");

// White bold text so the labels stand out over the picture and its dark veil.
QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    return label;
}
} // namespace

TFrmLogIn::TFrmLogIn(TDm& dm, const QString& programFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_dm(dm)
    , m_programFolder(programFolder)
{
    // Signing out first means a cancelled dialog leaves nobody signed in.
    SignInState::current().SignedIn = false;
    setFixedSize(dialogWidth, dialogHeight);
    // Not drawn (the window has no frame), but names the window to the system.
    setWindowTitle(QStringLiteral("사용자 로그인"));
    const QPixmap file(FilePath::join(programFolder, QStringLiteral("pic/login.jpg")));
    // A missing or unreadable file gives a null pixmap, and the drawn picture is used instead.
    m_pictureFromFile = !file.isNull();
    m_picture = m_pictureFromFile ? file : builtInPicture();
    buildControls();
    if (ProgramFiles::IsNetworkPresent())
        startClockSync();
}

TFrmLogIn::~TFrmLogIn() = default;

void TFrmLogIn::buildControls()
{
    m_userCombo = new QComboBox(this);
    m_userCombo->setEditable(true);
    // Typed names are not added to the list. Whatever text is typed is still looked up by name at
    // sign-in.
    m_userCombo->setInsertPolicy(QComboBox::NoInsert);
    m_userCombo->setObjectName(QStringLiteral("userCombo"));
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    m_passwordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_cancelButton = ButtonRow::plainButton(QStringLiteral("취소"), this, QStringLiteral("btnCancel"));
    m_logInButton = ButtonRow::confirmButton(this, logInCaption, QStringLiteral("btnLogIn"));
    for (QPushButton* button : {m_cancelButton, m_logInButton})
        button->setMinimumHeight(28);
    m_logInButton->setMinimumWidth(180);

    auto* form = new QGridLayout(this);
    // The top margin of 118 puts the fields below the picture's title area and inside the veil
    // painted from y 104.
    form->setContentsMargins(60, 118, 60, 24);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);
    form->addWidget(fieldLabel(QStringLiteral("사 용 자"), this), 0, 0);
    form->addWidget(m_userCombo, 0, 1);
    form->addWidget(fieldLabel(QStringLiteral("비밀번호"), this), 1, 0);
    form->addWidget(m_passwordEdit, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_logInButton);
    // The stretch in row 2 pushes the buttons to the bottom edge.
    form->setRowStretch(2, 1);
    form->addLayout(buttons, 3, 0, 1, 2);

    // Enter in the user list goes on to the password; Enter there signs in.
    DialogKeys::install(this);
    DialogKeys::keepEnter(m_passwordEdit);
    // Going through click() makes Enter take the same path as a mouse press on the sign-in button.
    connect(m_passwordEdit, &QLineEdit::returnPressed, m_logInButton, &QPushButton::click);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_logInButton, &QPushButton::clicked, this, &TFrmLogIn::btnLogInClick);
}

void TFrmLogIn::startClockSync()
{
    // Parented to the dialog, so it is deleted with it.
    m_clockSync = new TimeServerSync(this);
    m_clockSync->startFromSettings(m_programFolder);
}

void TFrmLogIn::prepare()
{
    Settings settings(m_programFolder);
    const int consent = ReadAutoUpdateConsent(settings.file().path(), [this](const QString& question) {
        return Dialogs::instance().askYesNo(this, question);
    });
    // Only a consent value of 1 counts, and the check is wanted only when a network is present.
    m_wantsUpdateCheck = consent == 1 && ProgramFiles::IsNetworkPresent();

    UserAccounts accounts(m_dm.database());
    const QString initialPassword = settings.readText(SettingsKeys::InitialMasterPassword);
    // On an error the message is shown. True means the master user was just created, so the button
    // shows the initial password read from settings.
    const Result<bool> created = accounts.ensureMasterUser(initialPassword);
    if (!created) {
        Dialogs::instance().error(this, created.error());
    } else if (*created) {
        m_logInButton->setText(QStringLiteral("로그인(초기암호:%1)").arg(initialPassword));
    }
    m_userCombo->clear();
    m_userCombo->addItems(accounts.userNames());
    // The first user is preselected; an empty list leaves no selection.
    m_userCombo->setCurrentIndex(m_userCombo->count() > 0 ? 0 : -1);
}

bool TFrmLogIn::isChecking() const
{
    // The QPointer becomes null once the job object is gone, so a finished or deleted job reads as
    // not checking.
    return m_check && m_check->isRunning();
}

void TFrmLogIn::btnLogInClick()
{
    // Enter pressed again while the hash is checked is not a second try.
    if (isChecking())
        return;
    SignInThrottle& throttle = SignInThrottle::shared();
    // While the throttle demands a wait, the button shows the remaining seconds and no check
    // starts or is counted.
    if (const int wait = throttle.secondsToWait(); wait > 0) {
        m_logInButton->setText(SignInThrottle::waitCaption(wait));
        return;
    }
    // The hash check costs a fifth of a second and much memory by design:
    // it runs off the window's thread, the user's row is read here.
    const std::optional<UserAccounts::User> user
        = UserAccounts(m_dm.database()).findByName(m_userCombo->currentText());
    const QString password = m_passwordEdit->text();
    // The lambdas hold copies of user and password. The result comes back to signInChecked
    // together with the password, which chooseOwnPassword needs.
    m_check = BackgroundJob::start<UserAccounts::SignInCheck>(
        this, [user, password](JobControl&) { return UserAccounts::checkPassword(user, password); },
        [this, password](const UserAccounts::SignInCheck& check) { signInChecked(check, password); });
}

void TFrmLogIn::signInChecked(const UserAccounts::SignInCheck& check, const QString& password)
{
    SignInThrottle& throttle = SignInThrottle::shared();
    switch (check.outcome) {
    case UserAccounts::SignInOutcome::UnknownUser:
        // Both an unknown user and a wrong password count towards the throttle. Only a wrong
        // password also clears the field.
        throttle.recordFailure();
        m_logInButton->setText(unknownUserCaption);
        return;
    case UserAccounts::SignInOutcome::WrongPassword:
        throttle.recordFailure();
        m_logInButton->setText(wrongPasswordCaption);
        m_passwordEdit->clear();
        m_passwordEdit->setFocus();
        return;
    case UserAccounts::SignInOutcome::SignedIn:
        break;
    }
    // Declining the new password keeps the dialog open and records neither success nor failure.
    if (!chooseOwnPassword(check.name, password)) {
        m_logInButton->setText(ownPasswordCaption);
        m_passwordEdit->clear();
        m_passwordEdit->setFocus();
        return;
    }
    // Success is recorded only after the own-password step has passed.
    throttle.recordSuccess();
    SignInState& state = SignInState::current();
    // A name typed in another letter case signs in under the name as stored.
    state.SignedInUser = check.name;
    state.SignedInLevel = check.level;
    // SignedIn is set last, after the name and level it refers to.
    state.SignedIn = true;
    accept();
}

bool TFrmLogIn::chooseOwnPassword(const QString& name, const QString& setPassword)
{
    const Result<bool> required = PasswordReset::isRequired(m_dm.database(), name);
    // If the requirement cannot be read, sign-in is blocked rather than skipped.
    if (!required) {
        Dialogs::instance().error(this, required.error());
        return false;
    }
    if (!*required)
        return true;
    // Repeats until chooseNew accepts. Cancelling either prompt returns false.
    for (;;) {
        const std::optional<QString> password
            = Dialogs::instance().inputText(this, PasswordReset::title, PasswordReset::prompt, {}, true);
        if (!password)
            return false;
        const std::optional<QString> confirmation = Dialogs::instance().inputText(
            this, PasswordReset::title, PasswordReset::confirmPrompt, {}, true);
        if (!confirmation)
            return false;
        const Status chosen
            = PasswordReset::chooseNew(m_dm.database(), name, *password, *confirmation, setPassword);
        if (chosen)
            return true;
        // After the warning, both the password and its confirmation are asked for again.
        Dialogs::instance().warn(this, chosen.error());
    }
}

void TFrmLogIn::showEvent(QShowEvent* event)
{
    // Each show centres the dialog on the primary screen's usable area.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    // The flag keeps prepare to the first show. It runs after QDialog::showEvent, so its questions
    // appear over a visible window.
    if (!m_prepared) {
        m_prepared = true;
        prepare();
        m_userCombo->setFocus();
    }
}

void TFrmLogIn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture is stretched over the whole window.
    painter.drawPixmap(rect(), m_picture);
    // A veil under the fields keeps them readable on any picture.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    // With the fixed width of 420, the veil spans x 40 to 380 and y 104 to 192, behind both field
    // rows.
    painter.drawRoundedRect(QRect(40, 104, width() - 80, 88), 8, 8);
}

QPixmap TFrmLogIn::builtInPicture()
{
    // Draws a picture the size of the dialog with two centred lines of text.
    const BrandPicture picture{QSize(dialogWidth, dialogHeight),
                               QPointF(dialogWidth, dialogHeight),
                               QColor(0x5b, 0x2c, 0x7a),
                               {{QStringLiteral("미용실 관리"), QRect(0, 30, dialogWidth, 44), 30, true},
                                {QStringLiteral("사용자 로그인"), QRect(0, 72, dialogWidth, 22), 14}}};
    return picture.draw();
}
