#pragma once

#include "salon/FormulaLine.h"

#include <QDialog>
#include <QKeySequence>

class FormulaGrid;
class QLabel;
class QPushButton;
class TDm;

// "염색 처방": the formula lines of one colour visit, typed into a grid by
// keyboard alone. "지난 처방 불러오기" (F6) fills the lines from the
// customer's last formula. OK hands the lines back; the caller stores them
// with the visit, or for a stored visit on its own.
class TFrmFormula : public QDialog
{
    Q_OBJECT

public:
    TFrmFormula(TDm& dm, const QString& gono, const FormulaLines& lines, QWidget* parent = nullptr);

    // The lines as OK read them (blank lines left out).
    const FormulaLines& lines() const { return m_lines; }

    FormulaGrid* grid() const { return m_grid; }
    QPushButton* lastFormulaButton() const { return m_btnLast; }
    QPushButton* okButton() const { return m_btnOk; }
    QPushButton* cancelButton() const { return m_btnCancel; }

    static QKeySequence lastFormulaKey();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadLastFormula();
    void btnOkClick();

    TDm& m_dm;
    QString m_gono;
    FormulaLines m_lines;
    FormulaGrid* m_grid = nullptr;
    QPushButton* m_btnLast = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
