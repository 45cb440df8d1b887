#pragma once

#include <QDialog>
#include <QVariantMap>

class ResultModel;
class QTableView;
class TDm;

// "우편번호 찾기(선택 후 엔터를 누르세요)": the postal codes of the towns
// whose name contains the typed text; Enter or a double click chooses one.
class TFrmPostFind : public QDialog
{
    Q_OBJECT

public:
    TFrmPostFind(TDm& dm, const QString& town, QWidget* parent = nullptr);

    bool hasRows() const;
    QVariantMap chosen() const { return m_chosen; }
    QTableView* grid() const { return m_grid; }
    void chooseCurrent();

private:
    ResultModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QVariantMap m_chosen;
};
