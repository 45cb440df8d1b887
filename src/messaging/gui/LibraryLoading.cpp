/*
 * Tries the load first; when it fails, shows the download dialog and, only if that dialog is
 * accepted, tries the load once more.
 */
#include "LibraryLoading.h"

bool LoadOrDownloadLibrary(QWidget* owner, const QString& programFolder, const std::function<bool()>& load,
                           const QList<TFrmDllDownLoad::File>& files)
{
    if (load())
        return true;
    TFrmDllDownLoad dialog(programFolder, files, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return load();
}
