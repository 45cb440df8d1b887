/*
 * Builds Qt's own, non-native file dialog with a proxy model that rewrites the file list's date
 * text, then runs it modally for an existing file, a save name or a folder. Each dialog is owned
 * by a unique_ptr and deleted when its function returns, and the proxy, its child, goes with it. A
 * cancel, or an accept with nothing selected, gives an empty string.
 */
#include "KoreanFileDialog.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace {

// The file system model dates its files in the system locale, whatever the
// program's own locale is; this column shows them the program's way.
class KoreanDates : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        constexpr int dateColumn = 3;
        // Only the display text of that column is replaced; every other role and column, and any
        // source that is not a file system model, goes to the identity proxy unchanged.
        if (role == Qt::DisplayRole && index.column() == dateColumn)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return files->lastModified(mapToSource(index)).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        return QIdentityProxyModel::data(index, role);
    }
};

QString chosen(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

namespace KoreanFileDialog {

std::unique_ptr<QFileDialog> make(QWidget* parent, const QString& caption, const QString& path,
                                  const QString& filter)
{
    auto dialog = std::make_unique<QFileDialog>(parent, caption, path, filter);
    // The platform's dialog would speak the system's language.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new KoreanDates(dialog.get()));
    return dialog;
}

QString openFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    const std::unique_ptr<QFileDialog> dialog = make(parent, caption, folder, filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return chosen(*dialog);
}

QString saveFile(QWidget* parent, const QString& caption, const QString& path, const QString& filter,
                 QString* chosenFilter)
{
    const std::unique_ptr<QFileDialog> dialog = make(parent, caption, path, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    const QString file = chosen(*dialog);
    // Set even on cancel: it is whatever filter entry the dialog had selected when it closed.
    if (chosenFilter)
        *chosenFilter = dialog->selectedNameFilter();
    return file;
}

QString folder(QWidget* parent, const QString& caption, const QString& folder)
{
    const std::unique_ptr<QFileDialog> dialog = make(parent, caption, folder, {});
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return chosen(*dialog);
}

} // namespace KoreanFileDialog
