#pragma once

#include "app/UserAccounts.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>

class BackgroundJob;
class QComboBox;
class QLineEdit;
class QPushButton;
class TimeServerSync;
class TDm;

// The sign-in dialog: borderless, centred, over the picture "pic/login.jpg"
// of the program folder (or a drawn one). Creating it signs the current user
// out (SignedIn false) and, with a network, sets the computer's clock from
// the time server in the background. When it is first shown it asks for the
// update consent once, creates the master user in an empty user list and
// lists every user. Failures of a sign-in are shown on the sign-in button.
class TFrmLogIn : public QDialog
{
    Q_OBJECT

public:
    TFrmLogIn(TDm& dm, const QString& programFolder, QWidget* parent = nullptr);
    ~TFrmLogIn() override;

    bool usesPictureFile() const { return m_pictureFromFile; }
    // The user agreed to look for a newer version and a network is present.
    bool wantsUpdateCheck() const { return m_wantsUpdateCheck; }

    QComboBox* userCombo() const { return m_userCombo; }
    QLineEdit* passwordEdit() const { return m_passwordEdit; }
    QPushButton* logInButton() const { return m_logInButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    // The clock synchronisation started at creation; nullptr without a network.
    TimeServerSync* clockSync() const { return m_clockSync; }

    static QPixmap builtInPicture();
    // The password is being checked (off the window's thread).
    bool isChecking() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void startClockSync();
    void prepare();
    void btnLogInClick();
    void signInChecked(const UserAccounts::SignInCheck& check, const QString& password);
    // For a user whose password was set for them: asks for their own; false
    // when they cancelled.
    bool chooseOwnPassword(const QString& name, const QString& setPassword);

    TDm& m_dm;
    QString m_programFolder;
    QPixmap m_picture;
    bool m_pictureFromFile = false;
    bool m_prepared = false;
    bool m_wantsUpdateCheck = false;
    QComboBox* m_userCombo = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QPushButton* m_logInButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    TimeServerSync* m_clockSync = nullptr;
    QPointer<BackgroundJob> m_check;
};
