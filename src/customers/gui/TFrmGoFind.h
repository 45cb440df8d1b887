#pragma once

#include "customers/CustomerSearch.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class ResultModel;
class QTableView;
class TDm;

// "고객찾기": finds customers by part of a telephone number or a name, by
// part of a family member's name, or by the customer number. Accepted with
// the chosen customer's counter value; the condition last used is kept in
// the settings file.
class TFrmGoFind : public QDialog
{
    Q_OBJECT

public:
    TFrmGoFind(TDm& dm, int readEnd, QWidget* parent = nullptr);

    qint64 chosenCustomerNo() const { return m_chosenNo; }
    CustomerSearch::Condition condition() const;
    void setCondition(CustomerSearch::Condition condition);

    QLineEdit* searchEdit() const { return m_text; }
    QTableView* resultGrid() const { return m_grid; }
    int resultCount() const;

    void find();
    void choose();

    // Keeps the condition for the next time, however the dialog closes.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildConditions();
    void showResultColumns();
    void acceptCustomer(qint64 customerNo);

    TDm& m_dm;
    int m_readEnd;
    QButtonGroup* m_conditions = nullptr;
    QLineEdit* m_text = nullptr;
    ResultModel* m_result = nullptr;
    QTableView* m_grid = nullptr;
    qint64 m_chosenNo = -1;
};
