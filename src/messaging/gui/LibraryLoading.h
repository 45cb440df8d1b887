#pragma once

#include "TFrmDllDownLoad.h"

#include <functional>

class QWidget;

// Loads a service library; when that fails, offers the download dialog for
// its files and loads again after the dialog closed with OK.
bool LoadOrDownloadLibrary(QWidget* owner, const QString& programFolder, const std::function<bool()>& load,
                           const QList<TFrmDllDownLoad::File>& files);
