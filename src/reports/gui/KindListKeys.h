#pragma once

#include <QObject>
#include <functional>

class QComboBox;

// The kind list runs a kind only when it is chosen: Enter, or a pick in
// the opened list. The arrows only move through the kinds (a kind that
// asks for its designer would ask at every step), and the wheel and typed
// letters change nothing.
class KindListKeys : public QObject
{
public:
    KindListKeys(QComboBox* list, std::function<void()> choose);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_list;
    std::function<void()> m_choose;
};
