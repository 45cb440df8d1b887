#pragma once

#include <QVariantMap>
#include <QWidget>

class QLineEdit;
class QPushButton;
class TDm;

// The customer's last colour formula on the customer card, with the button
// ("처방", Alt+R) that opens the customer's formulas and photos.
class LastFormulaBox : public QWidget
{
    Q_OBJECT

public:
    explicit LastFormulaBox(QWidget* parent = nullptr);

    // Formulas stored anywhere (another counter's too) show at once.
    void setDataModule(TDm& dm);
    // Shows the last formula of a GoMast row's customer; an empty row empties it.
    void showCustomer(const QVariantMap& row);
    // Reads the shown customer's last formula again.
    void refresh();

    QLineEdit* formulaText() const { return m_text; }
    QPushButton* historyButton() const { return m_history; }

signals:
    void historyRequested();

private:
    TDm* m_dm = nullptr;
    QString m_gono;
    QLineEdit* m_text = nullptr;
    QPushButton* m_history = nullptr;
};
