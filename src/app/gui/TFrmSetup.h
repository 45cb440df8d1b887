#pragma once

#include "settings/SetupRow.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TDm;
class TNumIntEdit;

// "기초설정": the salon-wide settings row and this PC's consent to the update
// check. "확인" stores the row and closes; any other way of closing leaves
// the row as it was. The consent is written whichever way the dialog closes.
class TFrmSetup : public QDialog
{
    Q_OBJECT

public:
    TFrmSetup(TDm& dm, const QString& programFolder, QWidget* parent = nullptr);

    // The settings as the controls show them now.
    SetupRow shownRow() const;

    QCheckBox* updateCheckBox() const { return m_chkAutoUpdate; }
    QComboBox* lunarList() const { return m_cmbLunar; }
    QPushButton* okButton() const { return m_btnOk; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Rate edits of one group: [level][cash, card, other].
    using RateEdits = std::array<std::array<QLineEdit*, 3>, SetupRow::levelCount>;

    QGroupBox* createReaderGroup();
    QGroupBox* createRateGroup(const QString& title, const char* objectPrefix, RateEdits& edits);
    QGroupBox* createOtherGroup();
    void showRow(const SetupRow& row);
    void btnOkClick();

    TDm& m_dm;
    QString m_settingsFile;
    SetupRow m_row;
    bool m_consentRead = false;

    QComboBox* m_cmbReader = nullptr;
    QComboBox* m_cmbPort = nullptr;
    TNumIntEdit* m_edtReadStart = nullptr;
    TNumIntEdit* m_edtReadEnd = nullptr;
    RateEdits m_treatmentRates{};
    RateEdits m_saleRates{};
    TNumIntEdit* m_edtBirthChk = nullptr;
    QComboBox* m_cmbLunar = nullptr;
    TNumIntEdit* m_edtBackupChk = nullptr;
    QLineEdit* m_edtBackupPath = nullptr;
    QLineEdit* m_edtTitle = nullptr;
    QCheckBox* m_chkAutoUpdate = nullptr;
    QPushButton* m_btnOk = nullptr;
};
